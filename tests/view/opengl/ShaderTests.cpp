/*
 * Tests the basic and lighting shaders on the render thread of a test host: the uniforms they
 * send, the model matrix they keep for reading back, how they behave when a stage fails to
 * compile, and the colour they write. Output tests draw into a 4 x 4 RGBA8 framebuffer object with
 * blending off, so one pixel's exact colour and alpha can be read back. They use a one-texel
 * texture on unit 0 and a quad or square covering the target. Each GL helper here creates its
 * objects in its constructor and deletes them in its destructor, so it must live inside one
 * render-thread lambda. The last test draws with a view's own camera and light and reads the
 * host's captured frame.
 */
#include "tests/support/OpenGLTestFixture.h"
#include "view/opengl/BasicShader.h"
#include "view/opengl/LightingShader.h"
#include "view/opengl/PathVertex.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>

using namespace juce::gl;
using GLTest::FramebufferPixels;
using GLTest::OpenGLTestView;

namespace
{
    // A program stage that does not compile.
    constexpr const char* brokenSource = "#version 330 core\nvoid main() { undefinedThing = 1.0; }\n";

    // Builds the real program with one stage swapped for brokenSource; true swaps the vertex
    // stage, false the fragment stage.
    class BrokenBasicShader : public OpenGL::BasicShader
    {
    public:
        BrokenBasicShader (juce::OpenGLContext& c, bool brokenVertex)
            : BasicShader (c, brokenVertex ? brokenSource : VertexShader, brokenVertex ? FragmentShader : brokenSource) {}
    };

    // The same swap for the lighting shader.
    class BrokenLightingShader : public OpenGL::LightingShader
    {
    public:
        BrokenLightingShader (juce::OpenGLContext& c, bool brokenVertex)
            : LightingShader (c, brokenVertex ? brokenSource : VertexShader, brokenVertex ? FragmentShader : brokenSource) {}
    };

    // The context current on the calling thread, so this is only usable inside a render-thread
    // lambda; debug builds assert when no context is current.
    juce::OpenGLContext& currentContext()
    {
        auto* context = juce::OpenGLContext::getCurrentContext();
        jassert (context != nullptr);
        return *context;
    }

    // Reads back a program's mat4 uniform by name, in GL's column-major order.
    std::array<float, 16> uniformMatrix4 (GLuint program, const char* name)
    {
        std::array<float, 16> values {};
        glGetUniformfv (program, glGetUniformLocation (program, name), values.data());
        return values;
    }

    // glm also stores columns first, so the result compares element by element with what GL
    // returns.
    std::array<float, 16> toArray (const glm::mat4& m)
    {
        std::array<float, 16> values {};
        std::memcpy (values.data(), glm::value_ptr (m), sizeof (values));
        return values;
    }

    /** A 4 x 4 RGBA8 framebuffer object, so that alpha can be read back exactly. Render thread. */
    class SmallFramebuffer
    {
    public:
        // Binding the framebuffer and setting a 4 x 4 viewport makes later draws land here. Depth
        // test, blending and scissor are off, so each fragment's colour, alpha included, is stored
        // as the shader wrote it over a clear of transparent black.
        SmallFramebuffer()
        {
            glGenFramebuffers (1, &framebuffer);
            glGenRenderbuffers (1, &colour);
            glBindRenderbuffer (GL_RENDERBUFFER, colour);
            glRenderbufferStorage (GL_RENDERBUFFER, GL_RGBA8, size, size);
            glBindFramebuffer (GL_FRAMEBUFFER, framebuffer);
            glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
            glViewport (0, 0, size, size);
            glDisable (GL_DEPTH_TEST);
            glDisable (GL_BLEND);
            glDisable (GL_SCISSOR_TEST);
            glClearColor (0, 0, 0, 0);
            glClear (GL_COLOR_BUFFER_BIT);
        }

        ~SmallFramebuffer()
        {
            glBindFramebuffer (GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers (1, &framebuffer);
            glDeleteRenderbuffers (1, &colour);
        }

        // Reads pixel (2, 2), which any shape covering the target's middle colours.
        juce::Colour centrePixel() const
        {
            juce::uint8 p[4] = {};
            glPixelStorei (GL_PACK_ALIGNMENT, 1);
            glReadPixels (size / 2, size / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
            return juce::Colour (p[0], p[1], p[2], p[3]);
        }

        static constexpr int size = 4;

    private:
        GLuint framebuffer = 0, colour = 0;
    };

    /** A one-texel RGBA texture bound to unit 0. Render thread. */
    class OneTexelTexture
    {
    public:
        explicit OneTexelTexture (std::array<juce::uint8, 4> rgba)
        {
            glGenTextures (1, &texture);
            glActiveTexture (GL_TEXTURE0);
            glBindTexture (GL_TEXTURE_2D, texture);
            // Nearest filtering without mipmaps keeps the single level complete and returns the
            // texel exactly; the default minifying filter expects mipmaps and would leave the
            // texture incomplete.
            glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glPixelStorei (GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        }

        ~OneTexelTexture() { glDeleteTextures (1, &texture); }

    private:
        GLuint texture = 0;
    };

    /** A square in the x-y plane from -size to size with one normal, drawn as a strip; vertices
        are position, normal and texture coordinate (8 floats) or, for the basic shader, position
        and texture coordinate (5 floats). Render thread.
    */
    class Square
    {
    public:
        Square (float size, glm::vec3 normal, bool withNormals)
        {
            std::vector<float> data;
            // The corner order (-1, -1), (-1, 1), (1, -1), (1, 1) forms two triangles as a strip,
            // and texture coordinates map -1..1 to 0..1, so the centre samples (0.5, 0.5).
            for (auto corner : { glm::vec2 (-1, -1), glm::vec2 (-1, 1), glm::vec2 (1, -1), glm::vec2 (1, 1) })
            {
                data.insert (data.end(), { corner.x * size, corner.y * size, 0.0f });
                if (withNormals)
                    data.insert (data.end(), { normal.x, normal.y, normal.z });
                data.insert (data.end(), { (corner.x + 1) / 2, (corner.y + 1) / 2 });
            }

            glGenVertexArrays (1, &vertexArray);
            glBindVertexArray (vertexArray);
            glGenBuffers (1, &buffer);
            glBindBuffer (GL_ARRAY_BUFFER, buffer);
            glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (data.size() * sizeof (float)), data.data(), GL_STATIC_DRAW);

            if (withNormals)
            {
                // In the 8-float layout, attributes 0, 1 and 2 are position, normal and texture
                // coordinate.
                const auto stride = (GLsizei) (8 * sizeof (float));
                glVertexAttribPointer (0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
                glVertexAttribPointer (1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*> (3 * sizeof (float)));
                glVertexAttribPointer (2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*> (6 * sizeof (float)));
                for (GLuint i = 0; i < 3; ++i)
                    glEnableVertexAttribArray (i);
            }
        }

        ~Square()
        {
            glBindVertexArray (0);
            glDeleteVertexArrays (1, &vertexArray);
            glDeleteBuffers (1, &buffer);
        }

        void draw() const
        {
            glBindVertexArray (vertexArray);
            glDrawArrays (GL_TRIANGLE_STRIP, 0, 4);
        }

    private:
        GLuint vertexArray = 0, buffer = 0;
    };

    class ShaderTest : public GLTest::OpenGLTestFixture
    {
    protected:
        // Every test here needs a context, so a 64 x 64 view is shown before the body runs; the GL
        // work itself is posted to the render thread.
        void SetUp() override
        {
            host->createView<OpenGLTestView> ({ 0, 0, 64, 64 });
            ASSERT_TRUE (showHost (64, 64));
        }
    };

    TEST_F (ShaderTest, KeepsTheLastModelMatrixSentAndCopiesTheBytesAskedFor)
    {
        host->runOnRenderThread ([&]
        {
            OpenGL::BasicShader basic (currentContext());
            OpenGL::LightingShader lighting (currentContext());
            const auto identity = toArray (glm::mat4 (1.0f));
            const auto moved = glm::translate (glm::mat4 (1.0f), glm::vec3 (1, 2, 3));

            // Both shaders pass through the same checks; the model matrix accessors live on the
            // more specific interfaces, hence the casts.
            for (auto* shader : std::initializer_list<OpenGL::IShader*> { &basic, &lighting })
            {
                auto get = [&] (unsigned int bytes)
                {
                    std::array<float, 16> out;
                    // -7 marks the floats that a copy must leave untouched.
                    out.fill (-7.0f);
                    if (auto* b = dynamic_cast<OpenGL::IBasicShader*> (shader))
                        b->getModelMatrix4 (out.data(), bytes);
                    else
                        dynamic_cast<OpenGL::ILightingShader*> (shader)->getModelMatrix4 (out.data(), bytes);
                    return out;
                };

                // Before any set, the kept matrix is the identity.
                EXPECT_EQ (get (64), identity);

                // The program is made current first, so that the uniform call targets this
                // program.
                shader->useProgram();
                if (auto* b = dynamic_cast<OpenGL::IBasicShader*> (shader))
                    b->setModelMatrix4 (glm::value_ptr (moved));
                else
                    dynamic_cast<OpenGL::ILightingShader*> (shader)->setModelMatrix4 (glm::value_ptr (moved));

                EXPECT_EQ (get (64), toArray (moved));

                // 48 bytes are the first three columns; the fourth stays untouched.
                const auto firstColumns = get (48);
                for (int i = 0; i < 16; ++i)
                    EXPECT_EQ (firstColumns[(size_t) i], i < 12 ? toArray (moved)[(size_t) i] : -7.0f) << i;
            }
        });
    }

    TEST_F (ShaderTest, BasicShaderSendsColoursAsBytesOver255)
    {
        std::array<float, 4> sent {};

        host->runOnRenderThread ([&]
        {
            OpenGL::BasicShader basic (currentContext());
            basic.useProgram();
            basic.setColour (juce::Colour ((juce::uint8) 255, 128, 0, (juce::uint8) 255));
            // The colour 255, 128, 0 with full alpha arrives with each byte divided by 255, giving
            // exactly 1, 128 / 255, 0 and 1.
            glGetUniformfv (basic.getProgramID(), glGetUniformLocation (basic.getProgramID(), "color"), sent.data());
        });

        EXPECT_EQ (sent, (std::array<float, 4> { 1.0f, 128.0f / 255.0f, 0.0f, 1.0f }));
    }

    TEST_F (ShaderTest, LightingShaderSendsTheModelMatrixAndItsRotationAsNormalMatrix)
    {
        // The model is a 90 degree turn about z applied after a move by (5, 6, 7); its normal
        // matrix must equal the turn alone, without the move.
        const auto model = glm::translate (glm::rotate (glm::mat4 (1.0f), glm::radians (90.0f), glm::vec3 (0, 0, 1)),
                                           glm::vec3 (5, 6, 7));
        std::array<float, 16> sentModel {};
        std::array<float, 9> sentNormal {};

        host->runOnRenderThread ([&]
        {
            OpenGL::LightingShader lighting (currentContext());
            lighting.useProgram();
            lighting.setModelMatrix4 (glm::value_ptr (model));
            sentModel = uniformMatrix4 (lighting.getProgramID(), "model");
            glGetUniformfv (lighting.getProgramID(), glGetUniformLocation (lighting.getProgramID(), "normalMatrix"), sentNormal.data());
        });

        EXPECT_EQ (sentModel, toArray (model));

        // For a pure rotation, the upper-left 3 x 3 part already is the normal matrix, because its
        // inverse transpose is itself.
        const glm::mat3 rotation (glm::rotate (glm::mat4 (1.0f), glm::radians (90.0f), glm::vec3 (0, 0, 1)));
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR (sentNormal[(size_t) i], glm::value_ptr (rotation)[i], 1e-6f) << i;
    }

    class FailedLinkTest : public ShaderTest,
                           public ::testing::WithParamInterface<bool>
    {
    };

    TEST_P (FailedLinkTest, AProgramWithAStageThatDoesNotCompileMakesNoUniformCalls)
    {
        host->runOnRenderThread ([&]
        {
            BrokenBasicShader basic (currentContext(), GetParam());
            BrokenLightingShader lighting (currentContext(), GetParam());
            const auto identity = toArray (glm::mat4 (1.0f));
            const auto moved = glm::translate (glm::mat4 (1.0f), glm::vec3 (1, 2, 3));
            const float v[3] = { 0.5f, 0.5f, 0.5f };

            // Drains errors left by earlier calls, so that each glGetError below reports only the
            // step before it.
            while (glGetError() != GL_NO_ERROR) {}

            // Using an unlinked program is an error that the views' error check reports.
            for (auto* shader : std::initializer_list<OpenGL::IShader*> { &basic, &lighting })
            {
                shader->useProgram();
                EXPECT_EQ (glGetError(), (GLenum) GL_INVALID_OPERATION);
            }

            // With no program current any uniform call would raise GL_INVALID_OPERATION.
            glUseProgram (0);
            basic.setColour (juce::Colours::red);
            basic.setModelMatrix4 (glm::value_ptr (moved));
            basic.setProjectionMatrix4 (glm::value_ptr (moved));
            basic.setUseTexture (true);
            basic.setTextureId (0);
            lighting.setModelMatrix4 (glm::value_ptr (moved));
            lighting.setProjectionMatrix4 (glm::value_ptr (moved));
            lighting.setViewMatrix4 (glm::value_ptr (moved));
            lighting.setLightPosVec3 (v);
            lighting.setLightAmbientColorVec3 (v);
            lighting.setLightDiffuseColorVec3 (v);
            lighting.setLightSpecularColorVec3 (v);
            lighting.setAmbientColorVec3 (v);
            lighting.setDiffuseColorVec3 (v);
            lighting.setSpecularColorVec3 (v);
            lighting.setUseTexture (true);
            lighting.setViewPositionVec3 (v);
            lighting.setShininess (32.0f);
            // No error here shows that not one of the setters above made a uniform call.
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

            std::array<float, 16> basicMatrix {}, lightingMatrix {};
            basic.getModelMatrix4 (basicMatrix.data(), 64);
            lighting.getModelMatrix4 (lightingMatrix.data(), 64);
            // The matrix set above was not kept: a shader whose program failed to link still
            // reports the identity.
            EXPECT_EQ (basicMatrix, identity);
            EXPECT_EQ (lightingMatrix, identity);
        });
    }

    INSTANTIATE_TEST_SUITE_P (BrokenVertexOrFragmentStage, FailedLinkTest, ::testing::Bool());

    // One output case: whether the texture is read, the flat colour, the texel, and the exact
    // pixel expected.
    struct BasicOutputCase
    {
        bool readTexture;
        juce::Colour flatColour;
        std::array<juce::uint8, 4> texel;
        juce::Colour expected;
    };

    class BasicOutputTest : public ShaderTest,
                            public ::testing::WithParamInterface<BasicOutputCase>
    {
    };

    TEST_P (BasicOutputTest, OutputsTheColourOrTheTextureWithItsAlpha)
    {
        const auto& c = GetParam();
        juce::Colour drawn;

        host->runOnRenderThread ([&]
        {
            SmallFramebuffer target;
            OneTexelTexture texture (c.texel);
            OpenGL::BasicShader basic (currentContext());
            const glm::mat4 identity (1.0f);

            GLuint vertexArray = 0, buffer = 0;
            // Vertices are position then texture coordinate, and the quad spans clip space corner
            // to corner, so under identity matrices it fills the 4 x 4 target.
            const OpenGL::PathVertex quad[] = { { -1, -1, 0, 0, 0 }, { -1, 1, 0, 0, 1 }, { 1, -1, 0, 1, 0 }, { 1, 1, 0, 1, 1 } };
            glGenVertexArrays (1, &vertexArray);
            glBindVertexArray (vertexArray);
            glGenBuffers (1, &buffer);
            glBindBuffer (GL_ARRAY_BUFFER, buffer);
            glBufferData (GL_ARRAY_BUFFER, sizeof (quad), quad, GL_STATIC_DRAW);
            // Called after the vertex array and buffer are bound, since attribute pointers record
            // the buffer bound at the time.
            basic.enableVertexAttributes();

            basic.useProgram();
            basic.setModelMatrix4 (glm::value_ptr (identity));
            basic.setProjectionMatrix4 (glm::value_ptr (identity));
            basic.setColour (c.flatColour);
            basic.setTextureId (0);
            basic.setUseTexture (c.readTexture);
            glDrawArrays (GL_TRIANGLE_STRIP, 0, 4);
            drawn = target.centrePixel();

            basic.disableVertexAttributes();
            glBindVertexArray (0);
            glDeleteVertexArrays (1, &vertexArray);
            glDeleteBuffers (1, &buffer);
        });

        EXPECT_EQ (drawn.getARGB(), c.expected.getARGB()) << drawn.toDisplayString (true);
    }

    // Without the texture, the flat colour comes out unchanged, alpha 77 included, and the texel
    // is ignored; with it, the texel 40, 50, 60, 70 replaces flat red, alpha included.
    INSTANTIATE_TEST_SUITE_P (Modes, BasicOutputTest,
                              ::testing::Values (BasicOutputCase { false, juce::Colour ((juce::uint8) 10, 200, 30, (juce::uint8) 77), { 1, 2, 3, 4 },
                                                                   juce::Colour ((juce::uint8) 10, 200, 30, (juce::uint8) 77) },
                                                 BasicOutputCase { true, juce::Colours::red, { 40, 50, 60, 70 },
                                                                   juce::Colour ((juce::uint8) 40, 50, 60, (juce::uint8) 70) }));

    TEST_F (ShaderTest, LightingShaderTakesOnlyTheTexturesRgbAndIsAlwaysOpaque)
    {
        juce::Colour drawn;

        host->runOnRenderThread ([&]
        {
            SmallFramebuffer target;
            // The texel's alpha is 0, and the material's diffuse colour is blue; the result must
            // show neither.
            OneTexelTexture texture ({ 200, 100, 50, 0 });
            OpenGL::LightingShader lighting (currentContext());
            const Square square (1.0f, { 0, 0, 1 }, true);
            const glm::mat4 identity (1.0f);
            // Light and eye sit straight above the centre at (0, 0, 1000) and the normal is (0, 0,
            // 1), so n . l is 1 there. With light diffuse 1 and every ambient and specular term 0,
            // the pixel is the texture's colour times 1.
            const glm::vec3 zero (0.0f), one (1.0f), blue (0, 0, 1), lightAbove (0, 0, 1000);

            lighting.useProgram();
            // The sampler uniform is set by hand to unit 0, where OneTexelTexture bound its
            // texture.
            glUniform1i (glGetUniformLocation (lighting.getProgramID(), "texture_diffuse1"), 0);
            lighting.setModelMatrix4 (glm::value_ptr (identity));
            lighting.setViewMatrix4 (glm::value_ptr (identity));
            lighting.setProjectionMatrix4 (glm::value_ptr (identity));
            lighting.setLightPosVec3 (glm::value_ptr (lightAbove));
            lighting.setLightAmbientColorVec3 (glm::value_ptr (zero));
            lighting.setLightDiffuseColorVec3 (glm::value_ptr (one));
            lighting.setLightSpecularColorVec3 (glm::value_ptr (zero));
            lighting.setDiffuseColorVec3 (glm::value_ptr (blue));
            lighting.setAmbientColorVec3 (glm::value_ptr (zero));
            lighting.setSpecularColorVec3 (glm::value_ptr (zero));
            lighting.setShininess (32.0f);
            lighting.setViewPositionVec3 (glm::value_ptr (lightAbove));
            lighting.setUseTexture (true);
            square.draw();
            drawn = target.centrePixel();
        });

        // A tolerance of 1 allows for rounding from float to byte, while alpha must be exactly 255
        // even though the texel's is 0.
        EXPECT_NEAR (drawn.getRed(), 200, 1);
        EXPECT_NEAR (drawn.getGreen(), 100, 1);
        EXPECT_NEAR (drawn.getBlue(), 50, 1);
        EXPECT_EQ (drawn.getAlpha(), 255);
    }

    // The view's own camera and light, with the light colours it sets at context creation: a
    // square facing the light is lit by its diffuse term, one facing away only by the ambient.
    TEST (LightingShaderInAView, LightsAMeshFacingTheLightAndLeavesOneFacingAwayInTheAmbient)
    {
        GLTest::OpenGLTestHost host;
        // Two views side by side, each 100 x 100 with a black background, in one 200 x 100 window.
        const juce::Rectangle<int> towardsArea (0, 0, 100, 100), awayArea (100, 0, 100, 100);
        auto& towards = host.createView<OpenGLTestView> (towardsArea, juce::Colours::black);
        auto& away = host.createView<OpenGLTestView> (awayArea, juce::Colours::black);

        for (auto* view : { &towards, &away })
        {
            const auto normal = view == &towards ? glm::vec3 (0, 0, 1) : glm::vec3 (0, 0, -1);
            // An orthographic box from -1 to 1 maps the square of half-size 0.5 to the middle 50 x
            // 50 pixels of each view.
            view->setProjection (glm::ortho (-1.0f, 1.0f, -1.0f, 1.0f, -10.0f, 10.0f));
            view->onRender = [normal] (OpenGLTestView& v)
            {
                // The lighting shader as the view set it up, with its camera, light position and
                // light colours; the callback only sets the material.
                auto lighting = v.getLightingShader();
                const glm::vec3 red (1, 0, 0), none (0.0f);
                // Created inside the callback, so the square's buffers are made and deleted on the
                // render thread in each frame.
                const Square square (0.5f, normal, true);
                lighting->useProgram();
                lighting->setAmbientColorVec3 (glm::value_ptr (red));
                lighting->setDiffuseColorVec3 (glm::value_ptr (red));
                lighting->setSpecularColorVec3 (glm::value_ptr (none));
                lighting->setShininess (32.0f);
                lighting->setUseTexture (false);
                square.draw();
                glBindVertexArray (0);
            };
        }

        host.showOnDesktop (200, 100);
        ASSERT_TRUE (host.waitForContext());
        const auto pixels = host.captureFrame();
        ASSERT_TRUE (pixels.isValid());

        // Light at (212.132, 212.132, 300) seen from the centre: n . l = 300 / sqrt (2 * 212.132^2 + 300^2).
        const auto diffuse = 300.0 / std::sqrt (2.0 * 212.132 * 212.132 + 300.0 * 300.0);
        // The diffuse factor is about 0.707, so lit red is (0.2 + 0.75 * 0.707) * 255, about 186;
        // the square facing away gets only the ambient 0.2 * 255, about 51.
        const auto expectedLit = (int) std::round ((0.2 + 0.75 * diffuse) * 255.0);
        const auto expectedAmbient = (int) std::round (0.2 * 255.0);

        // (50, 50) and (150, 50) are the centres of the two views.
        const auto lit = pixels.getPixel (50, 50);
        const auto unlit = pixels.getPixel (150, 50);
        EXPECT_NEAR (lit.getRed(), expectedLit, 3);
        // Every colour in the material is red, so no light term can add green.
        EXPECT_EQ (lit.getGreen(), 0);
        EXPECT_NEAR (unlit.getRed(), expectedAmbient, 2);

        // Outside the square each view keeps its black.
        EXPECT_TRUE (FramebufferPixels::isNear (pixels.getPixel (5, 5), juce::Colours::black));
        EXPECT_TRUE (FramebufferPixels::isNear (pixels.getPixel (195, 95), juce::Colours::black));
    }
}
