/*
 * Tests for OpenGL::Model, which imports COLLADA, Wavefront and DirectX files and turns them into
 * meshes and textures. Each test writes its model, and any images, into a TemporaryFolder and
 * loads it by path. It then checks the meshes, the loaded textures, the lines printed to stdout,
 * or what a RecordingLightingShader records during Draw. Import-only tests run directly. Tests
 * that upload textures or draw use the ModelOnGL fixture, which shows a 64 x 64 host and runs each
 * job on its render thread so that a context is current.
 */
#include "tests/support/OpenGLTestFixture.h"
#include "tests/view/opengl/ModelTestSupport.h"
#include "view/opengl/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace juce::gl;
using ModelTest::ColladaMaterial;
using ModelTest::ColladaNode;
using ModelTest::makeCollada;
using ModelTest::RecordingLightingShader;
using ModelTest::StdoutCapture;
using ModelTest::TemporaryFolder;

namespace
{
    // The Model constructor takes a std::string path, so each juce::File is passed by its full
    // path name.
    std::string pathOf (const juce::File& file)
    {
        return file.getFullPathName().toStdString();
    }

    // Compares element by element with a tolerance of 1e-5, because products of several matrices
    // pick up rounding error; glm indexes a matrix as [column][row].
    bool nearlyEqual (const glm::mat4& a, const glm::mat4& b)
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (std::abs (a[c][r] - b[c][r]) > 1.0e-5f)
                    return false;

        return true;
    }

    //==============================================================================================
    TEST (ModelImport, AccumulatesTheNodeTransformsDownTheSceneGraph)
    {
        TemporaryFolder folder;
        // Only the child names a material, and the assertions below expect exactly one mesh; that
        // mesh must carry the root translation times the child rotation.
        ColladaNode child { "child", glm::rotate (glm::mat4 (1.0f), glm::radians (90.0f), glm::vec3 (0, 0, 1)), "plain", {} };
        ColladaNode root { "root", glm::translate (glm::mat4 (1.0f), glm::vec3 (1, 0, 0)), "", { child } };
        const auto file = folder.write ("nodes.dae", makeCollada ({ { "plain" } }, { root }));

        // Importing happens in the constructor, so the model is fully built by the next line.
        const OpenGL::Model model (pathOf (file));

        ASSERT_EQ (model.getMeshes().size(), 1u);
        const auto& mesh = model.getMeshes().front();
        ASSERT_EQ (mesh.vertices.size(), 3u);
        EXPECT_EQ (mesh.indices, (std::vector<unsigned int> { 0, 1, 2 }));

        // The corner (1, 0, 0): turned to (0, 1, 0) by the child, moved to (1, 1, 0) by the root.
        const auto corner = std::find_if (mesh.vertices.begin(), mesh.vertices.end(),
                                          [] (const OpenGL::Vertex& v) { return v.position == glm::vec3 (1, 0, 0); });
        ASSERT_NE (corner, mesh.vertices.end());
        // The position is extended with w = 1 so the root's translation applies as well as the
        // rotation.
        const auto drawnAt = glm::vec3 (mesh.transform * glm::vec4 (corner->position, 1.0f));
        EXPECT_NEAR (drawnAt.x, 1.0f, 1.0e-5f);
        EXPECT_NEAR (drawnAt.y, 1.0f, 1.0e-5f);
        EXPECT_NEAR (drawnAt.z, 0.0f, 1.0e-5f);
        // The model's directory is the folder holding the imported file, not the file path itself.
        EXPECT_EQ (model.getDirectory(), pathOf (folder.get()));
    }

    struct BrokenFileCase
    {
        const char* label;
        // Used to build the "Missing" case, which leaves the path without any file behind it.
        const char* contents; // null: no file at all

        // Lets googletest print the case by its label in failure messages.
        friend std::ostream& operator<< (std::ostream& out, const BrokenFileCase& c) { return out << c.label; }
    };

    class ModelImportFailure : public ::testing::TestWithParam<BrokenFileCase>
    {
    };

    TEST_P (ModelImportFailure, PrintsTheImportersMessageAndLeavesTheModelEmpty)
    {
        TemporaryFolder folder;
        // getChildFile only names the path; nothing is created until replaceWithText runs.
        auto file = folder.get().getChildFile ("part.dae");

        if (GetParam().contents != nullptr)
            file.replaceWithText (GetParam().contents);

        // The capture must start before the constructor runs, because the importer's error is
        // printed during construction.
        StdoutCapture out;
        const OpenGL::Model model (pathOf (file));

        EXPECT_TRUE (model.getMeshes().empty());
        EXPECT_TRUE (model.getLoadedTextures().empty());
        const auto lines = out.getLines();
        ASSERT_EQ (lines.size(), 1u);
        const std::string prefix = "ERROR::ASSIMP:: ";
        // rfind with position 0 only matches at the start, so this checks that the line begins
        // with the prefix.
        EXPECT_EQ (lines[0].rfind (prefix, 0), 0u) << lines[0];
        // A line longer than the prefix shows that the importer's own text was appended to it.
        EXPECT_GT (lines[0].size(), prefix.size()) << "the importer's message is missing";
    }

    // The lambda names each instance by its label, so runs appear as Files/…/Missing,
    // Files/…/NotXml and Files/…/TruncatedCollada.
    INSTANTIATE_TEST_SUITE_P (Files, ModelImportFailure,
                              ::testing::Values (BrokenFileCase { "Missing", nullptr },
                                                 BrokenFileCase { "NotXml", "this is not a model" },
                                                 BrokenFileCase { "TruncatedCollada", "<?xml version=\"1.0\"?>\n<COLLADA version=\"1.4.1\"><library_geo" }),
                              [] (const auto& info) { return std::string (info.param.label); });

    TEST (ModelImport, ReportsAMissingTextureByTheNameItsMaterialGives)
    {
        TemporaryFolder folder;
        // The material names an image that is never written to the folder, so loading it fails.
        ColladaMaterial material { "painted", "missing.png" };
        const auto file = folder.write ("part.dae", makeCollada ({ material }, { { "node", glm::mat4 (1.0f), "painted", {} } }));

        StdoutCapture out;
        const OpenGL::Model model (pathOf (file));

        // The message quotes the name exactly as the material gives it ("missing.png"), not a path
        // joined with the model's directory.
        EXPECT_EQ (out.getLines(), (std::vector<std::string> { "Texture failed to load at path: missing.png" }));
        ASSERT_EQ (model.getMeshes().size(), 1u);
        // The mesh still counts as textured: it samples a texture without an image.
        ASSERT_EQ (model.getMeshes()[0].textures.size(), 1u);
        EXPECT_EQ (model.getMeshes()[0].textures[0].type, "texture_diffuse");
        EXPECT_EQ (model.getMeshes()[0].textures[0].path, "missing.png");
    }

    //==============================================================================================
    // Tests with a real OpenGL context: uploads, texture state and drawing.
    class ModelOnGL : public GLTest::OpenGLTestFixture
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (showHost (64, 64));
        }

        template <typename Job>
        void onRenderThread (Job&& job)
        {
            host->runOnRenderThread (std::forward<Job> (job));
        }

        TemporaryFolder folder;
    };

    struct ImageCase
    {
        int width, height;
        bool alpha;

        friend std::ostream& operator<< (std::ostream& out, const ImageCase& c)
        {
            return out << c.width << " x " << c.height << (c.alpha ? " RGBA" : " RGB");
        }
    };

    class ModelTextureUpload : public ModelOnGL,
                               public ::testing::WithParamInterface<ImageCase>
    {
    };

    // A 3-channel image whose rows are not a multiple of 4 bytes long (333 x 3 = 999) came out
    // sheared with OpenGL's default unpack alignment, and the upload read past the end of the
    // decoded pixels.
    TEST_P (ModelTextureUpload, UploadsTheImageUnshearedWithAFullMipmapChain)
    {
        const auto [width, height, alpha] = GetParam();
        // RGBA images upload as 4 bytes per pixel and RGB images as 3; this also sizes the
        // readback buffer below.
        const int channels = alpha ? 4 : 3;
        juce::Image image (alpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
        std::vector<juce::uint8> expected;

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                // The channels vary with x and y so that a sheared row would not match. Red wraps
                // in 8 bits, and every alpha is 255. For example, x = 1, y = 2 gives (9, 10, 3,
                // 255).
                const auto colour = juce::Colour ((juce::uint8) (x * 7 + y), (juce::uint8) (y * 5), (juce::uint8) (x ^ y), (juce::uint8) 255);
                image.setPixelAt (x, y, colour);
                // The expected bytes are laid out row by row with no padding, matching a readback
                // made with a pack alignment of 1.
                expected.insert (expected.end(), { colour.getRed(), colour.getGreen(), colour.getBlue() });
                if (alpha)
                    expected.push_back (255);
            }
        }

        folder.writeImage ("odd.png", image);
        const auto file = folder.write ("part.dae", makeCollada ({ { "painted", "odd.png" } }, { { "node", glm::mat4 (1.0f), "painted", {} } }));

        onRenderThread ([&]
        {
            // A non-default alignment of 2 lets the test tell whether the loader restores the
            // value it found, rather than resetting it to 4.
            glPixelStorei (GL_UNPACK_ALIGNMENT, 2);
            StdoutCapture out;
            const OpenGL::Model model (pathOf (file));

            EXPECT_TRUE (out.getLines().empty());
            GLint alignment = 0;
            glGetIntegerv (GL_UNPACK_ALIGNMENT, &alignment);
            EXPECT_EQ (alignment, 2) << "the unpack alignment was not restored";
            // Puts the context back to OpenGL's default of 4 for the checks below and for later
            // tests.
            glPixelStorei (GL_UNPACK_ALIGNMENT, 4);

            ASSERT_EQ (model.getLoadedTextures().size(), 1u);
            const auto id = model.getLoadedTextures()[0].id;
            ASSERT_NE (id, 0u);
            glBindTexture (GL_TEXTURE_2D, id);

            GLint alphaBits = -1, redBits = -1;
            // Both queries read level 0. Red should be 8 bits, and alpha should be 8 bits only
            // when the image was RGBA.
            glGetTexLevelParameteriv (GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &redBits);
            glGetTexLevelParameteriv (GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
            EXPECT_EQ (redBits, 8);
            EXPECT_EQ (alphaBits, alpha ? 8 : 0);

            // The last level of a full chain is floor(log2(max side)): 333 gives 8, 64 x 32 gives
            // 6, 7 x 5 gives 2. Each side there is max(1, side >> level), e.g. 32 >> 6 = 0, which
            // becomes 1.
            const int lastLevel = (int) std::floor (std::log2 ((double) std::max (width, height)));
            GLint lastWidth = 0, lastHeight = 0;
            glGetTexLevelParameteriv (GL_TEXTURE_2D, lastLevel, GL_TEXTURE_WIDTH, &lastWidth);
            glGetTexLevelParameteriv (GL_TEXTURE_2D, lastLevel, GL_TEXTURE_HEIGHT, &lastHeight);
            EXPECT_EQ (lastWidth, std::max (1, width >> lastLevel));
            EXPECT_EQ (lastHeight, std::max (1, height >> lastLevel));

            // For 333 x 333 RGB this is 332,667 bytes, one tightly packed copy of level 0.
            std::vector<juce::uint8> uploaded ((size_t) (width * height * channels), 0);
            // A pack alignment of 1 keeps readback rows unpadded, so a 999-byte row is not padded
            // to 1000.
            glPixelStorei (GL_PACK_ALIGNMENT, 1);
            glGetTexImage (GL_TEXTURE_2D, 0, alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, uploaded.data());
            EXPECT_TRUE (uploaded == expected) << "the texture's rows differ from the image's";
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        });
    }

    // Rows are 999, 21, 192 and 20 bytes long, so only 64 x 32 RGB has rows that are a multiple of
    // 4. Instances are named like 333x333Rgb.
    INSTANTIATE_TEST_SUITE_P (Images, ModelTextureUpload,
                              ::testing::Values (ImageCase { 333, 333, false },
                                                 ImageCase { 7, 5, false },
                                                 ImageCase { 64, 32, false },
                                                 ImageCase { 5, 3, true }),
                              [] (const auto& info)
                              {
                                  return std::to_string (info.param.width) + "x" + std::to_string (info.param.height)
                                       + (info.param.alpha ? "Rgba" : "Rgb");
                              });

    TEST_F (ModelOnGL, LoadsATextureThatTwoMaterialsNameOnce)
    {
        // A 4 x 4 RGB image cleared to black; its contents do not matter here.
        folder.writeImage ("shared.png", juce::Image (juce::Image::RGB, 4, 4, true));
        const auto file = folder.write ("part.dae", makeCollada ({ { "first", "shared.png" }, { "second", "shared.png" } },
                                                                 { { "a", glm::mat4 (1.0f), "first", {} }, { "b", glm::mat4 (1.0f), "second", {} } }));

        onRenderThread ([&]
        {
            // Two materials name the same file; loading it once means both meshes share one
            // texture id.
            const OpenGL::Model model (pathOf (file));

            ASSERT_EQ (model.getLoadedTextures().size(), 1u);
            ASSERT_EQ (model.getMeshes().size(), 2u);
            for (const auto& mesh : model.getMeshes())
            {
                ASSERT_EQ (mesh.textures.size(), 1u);
                EXPECT_EQ (mesh.textures[0].id, model.getLoadedTextures()[0].id);
                // A non-zero vertex array shows that each mesh made its GL objects on the render
                // thread.
                EXPECT_NE (mesh.vertexArray, 0u);
            }
        });
    }

    // A program that samples the given sampler names.
    class SamplerProgram
    {
    public:
        // The fragment shader samples every declared sampler and sums the results. A sampler that
        // is declared but never used can be dropped by the GLSL compiler, and its location would
        // then be -1. For { "a" }, the sum becomes "vec4 (0.0) + texture (a, vec2 (0.5))".
        explicit SamplerProgram (const std::vector<std::string>& names)
            : program (*juce::OpenGLContext::getCurrentContext())
        {
            std::string declarations, sum = "vec4 (0.0)";

            for (const auto& name : names)
            {
                declarations += "uniform sampler2D " + name + ";\n";
                sum += " + texture (" + name + ", vec2 (0.5))";
            }

            // The && chain stops at the first failing step; linked is true only if both shaders
            // compiled and the program linked.
            linked = program.addVertexShader ("#version 330 core\nlayout (location = 0) in vec3 p;\nvoid main() { gl_Position = vec4 (p, 1.0); }\n")
                  && program.addFragmentShader ("#version 330 core\n" + declarations + "out vec4 c;\nvoid main() { c = " + sum + "; }\n")
                  && program.link();
        }

        // A sampler uniform's integer value is the texture unit it reads from, which is what Draw
        // is expected to set.
        GLint getSampler (const std::string& name) const
        {
            GLint value = -1;
            glGetUniformiv (program.getProgramID(), glGetUniformLocation (program.getProgramID(), name.c_str()), &value);
            return value;
        }

        juce::OpenGLShaderProgram program;
        bool linked = false;
    };

    struct SamplerCase
    {
        const char* name;
        std::vector<const char*> images;                 // written as 2 x 2 pictures
        // Each entry is written in order; the test loads the path returned by the last write.
        std::vector<std::pair<const char*, std::string>> files; // the model file comes last
        struct Binding
        {
            const char* sampler;
            const char* path;
            bool hasImage;
        };
        std::vector<Binding> bindings;                   // on units 0, 1, ... in this order
        // The exact stdout lines expected while the model loads.
        std::vector<std::string> printed;

        friend std::ostream& operator<< (std::ostream& out, const SamplerCase& c) { return out << c.name; }
    };

    class ModelSamplers : public ModelOnGL,
                          public ::testing::WithParamInterface<SamplerCase>
    {
    };

    // A DirectX mesh whose material names its textures in the given order.
    std::string directXTriangle (std::initializer_list<const char*> textures)
    {
        std::string names;

        // Each name becomes one TextureFilename entry of the single material, in the order given.
        for (auto* texture : textures)
            names += std::string ("   TextureFilename { \"") + texture + "\"; }\n";

        // One triangle with a single normal, three texture coordinates and one material, written
        // as DirectX text format.
        return "xof 0303txt 0032\n\nMesh part {\n 3;\n 0.0;0.0;0.0;,\n 1.0;0.0;0.0;,\n 0.0;1.0;0.0;;\n 1;\n 3;0,1,2;;\n"
               " MeshNormals {\n  1;\n  0.0;0.0;1.0;;\n  1;\n  3;0,0,0;;\n }\n"
               " MeshTextureCoords {\n  3;\n  0.0;0.0;,\n  1.0;0.0;,\n  0.0;1.0;;\n }\n"
               " MeshMaterialList {\n  1;\n  1;\n  0;;\n  Material textured {\n   1.0;1.0;1.0;1.0;;\n   8.0;\n"
               "   0.0;0.0;0.0;;\n   0.0;0.0;0.0;;\n" + names + "  }\n }\n}\n";
    }

    TEST_P (ModelSamplers, BindsEachTextureToTheSamplerNamedAfterItsTypeAndCount)
    {
        const auto& c = GetParam();

        for (auto* name : c.images)
            folder.writeImage (name, juce::Image (juce::Image::RGB, 2, 2, true));

        juce::File file;

        // file is overwritten on each iteration, so the file listed last is the one imported.
        for (const auto& [name, text] : c.files)
            file = folder.write (name, text);

        onRenderThread ([&]
        {
            std::vector<std::string> names;

            for (const auto& binding : c.bindings)
                names.push_back (binding.sampler);

            // The program is built before the model and while the context is current; a failed
            // link would make every sampler check meaningless.
            SamplerProgram sampler (names);
            ASSERT_TRUE (sampler.linked);

            StdoutCapture out;
            const OpenGL::Model model (pathOf (file));
            EXPECT_EQ (out.getLines(), c.printed);
            ASSERT_EQ (model.getMeshes().size(), 1u);
            const auto& textures = model.getMeshes()[0].textures;
            ASSERT_EQ (textures.size(), c.bindings.size());

            // The recording shader wraps the same program id, so the uniforms Draw sets land in
            // the program queried below.
            RecordingLightingShader shader (sampler.program.getProgramID());
            sampler.program.use();
            model.Draw (shader);

            GLint activeUnit = 0;
            glGetIntegerv (GL_ACTIVE_TEXTURE, &activeUnit);
            // Draw leaves texture unit 0 active even after binding textures on higher units.
            EXPECT_EQ (activeUnit, (GLint) GL_TEXTURE0);

            for (size_t unit = 0; unit < c.bindings.size(); ++unit)
            {
                const auto& expected = c.bindings[unit];
                // Textures go to units 0, 1, … in the order of the mesh's texture list, and each
                // sampler named after its type and count receives that unit.
                EXPECT_EQ (sampler.getSampler (expected.sampler), (GLint) unit) << expected.sampler;
                EXPECT_EQ (textures[unit].path, expected.path);

                // A texture whose image did not load keeps its name, which never gets an image.
                GLint bound = 0, width = -1;
                // Selects the unit so the binding and level-0 width queries read that unit's
                // texture.
                glActiveTexture (GL_TEXTURE0 + (GLenum) unit);
                glGetIntegerv (GL_TEXTURE_BINDING_2D, &bound);
                glGetTexLevelParameteriv (GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
                EXPECT_NE (textures[unit].id, 0u) << expected.sampler;
                EXPECT_EQ ((unsigned int) bound, textures[unit].id) << expected.sampler;
                // A texture with a loaded image reports the 2 x 2 picture's width, while one whose
                // image failed reports width 0.
                EXPECT_EQ (width, expected.hasImage ? 2 : 0) << expected.sampler;
            }

            // Restores unit 0, which the per-unit queries changed.
            glActiveTexture (GL_TEXTURE0);
            // One mesh was drawn, and it was drawn as textured.
            EXPECT_EQ (shader.useTextureFlags, (std::vector<bool> { true }));
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        });
    }

    INSTANTIATE_TEST_SUITE_P (
        Materials, ModelSamplers,
        ::testing::Values (
            // Wavefront files give all four kinds of texture; the height map goes by the name of
            // a normal map and the ambient map by that of a height map.
            SamplerCase { "FourKinds", { "d.png", "s.png", "h.png", "a.png" },
                          { { "part.mtl", "newmtl textured\nKd 1 1 1\nmap_Kd d.png\nmap_Ks s.png\nmap_bump h.png\nmap_Ka a.png\n" },
                            { "part.obj", "mtllib part.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\n"
                                          "usemtl textured\nf 1/1/1 2/2/1 3/3/1\n" } },
                          { { "texture_diffuse1", "d.png", true }, { "texture_specular1", "s.png", true },
                            { "texture_normal1", "h.png", true }, { "texture_height1", "a.png", true } },
                          {} },
            // DirectX files may name several textures of one kind: each is counted in its kind.
            SamplerCase { "TwoDiffuseAndASpecular", { "first.png", "second.png", "shine_spec.png" },
                          { { "part.x", directXTriangle ({ "first.png", "second.png", "shine_spec.png" }) } },
                          { { "texture_diffuse1", "first.png", true }, { "texture_diffuse2", "second.png", true },
                            { "texture_specular1", "shine_spec.png", true } },
                          {} },
            SamplerCase { "MissingImage", { "second.png" },
                          { { "part.x", directXTriangle ({ "missing.png", "second.png" }) } },
                          { { "texture_diffuse1", "missing.png", false }, { "texture_diffuse2", "second.png", true } },
                          { "Texture failed to load at path: missing.png" } }),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST_F (ModelOnGL, DrawsEachMeshAtTheCallersMatrixTimesItsNodeTransformAndRestoresIt)
    {
        folder.writeImage ("d.png", juce::Image (juce::Image::RGB, 2, 2, true));
        ColladaMaterial textured { "textured", "d.png" };
        ColladaMaterial plain { "plain" };
        plain.diffuse = { 0.75f, 0.5f, 0.25f };
        // Root and child both use this shift of 2 along z, so the child accumulates shift * shift,
        // a shift of 4.
        const auto shift = glm::translate (glm::mat4 (1.0f), glm::vec3 (0, 0, 2));
        const auto file = folder.write ("part.dae", makeCollada ({ textured, plain },
                                                                 { { "root", shift, "textured", { { "child", shift, "plain", {} } } } }));

        onRenderThread ([&]
        {
            SamplerProgram sampler ({ "texture_diffuse1" });
            ASSERT_TRUE (sampler.linked);
            const OpenGL::Model model (pathOf (file));
            ASSERT_EQ (model.getMeshes().size(), 2u);

            RecordingLightingShader shader (sampler.program.getProgramID());
            // A uniform scale of 3 stands for the matrix the caller has already set up before
            // Draw.
            const auto callers = glm::scale (glm::mat4 (1.0f), glm::vec3 (3.0f));
            shader.place (callers);
            sampler.program.use();
            model.Draw (shader);

            // The untextured mesh draws with its material's colour.
            EXPECT_EQ (shader.useTextureFlags, (std::vector<bool> { true, false }));
            ASSERT_EQ (shader.diffuseColours.size(), 2u);
            // Entry 1 belongs to the child's mesh, which uses the "plain" material.
            EXPECT_EQ (shader.diffuseColours[1], plain.diffuse);

            // Each mesh records two matrices: callers times its own transform, then callers again
            // to restore it. The order is callers*shift, callers, callers*shift*shift, callers.
            ASSERT_EQ (shader.modelMatrices.size(), 4u);
            EXPECT_TRUE (nearlyEqual (shader.modelMatrices[0], callers * shift));
            EXPECT_TRUE (nearlyEqual (shader.modelMatrices[1], callers));
            EXPECT_TRUE (nearlyEqual (shader.modelMatrices[2], callers * shift * shift));
            EXPECT_TRUE (nearlyEqual (shader.modelMatrices[3], callers));
            // After Draw, the shader's current matrix is back to exactly what the caller placed.
            EXPECT_TRUE (nearlyEqual (shader.current, callers));
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        });
    }
}
