/*
 * Tests a repository that maps six model identifiers to files in a folder, imports each model on
 * its first request, and caches the result, including an empty model when an import fails. Import
 * errors are detected by capturing standard output, and temporary folders hold COLLADA files built
 * by the shared support helpers. With a live context, each shipped model is checked for uploaded
 * meshes and textures. Other tests compare the committed model folder with what its Python
 * generator writes and with what the build copies into the application bundle.
 */
#include "tests/support/OpenGLTestFixture.h"
#include "tests/view/opengl/ModelTestSupport.h"
#include "view/opengl/ModelRepository.h"

#include <set>

using namespace juce::gl;
using OpenGL::ModelRepository;
using ModelTest::StdoutCapture;
using ModelTest::TemporaryFolder;

namespace
{
    // In the bundle the executable is Contents/MacOS/<name> and the models are in
    // Contents/Resources/Models. This test binary is <build>/tests/view/opengl/opengl_tests, so
    // its "Contents" folder is <build>/tests/view.
    TEST (ModelRepository, LooksForTheModelsInTheBundlesResourcesBesideTheExecutablesFolder)
    {
        // The test runner sets this variable to the application bundle's Contents folder; two
        // parents above it is the build folder.
        const auto bundleContents = juce::SystemStats::getEnvironmentVariable ("TOVRANE_BUNDLE_CONTENTS_DIR", {});
        ASSERT_TRUE (bundleContents.endsWith ("/ZQ417MRiggingCalculator.app/Contents")) << "run through CTest";
        const auto build = juce::File (bundleContents).getParentDirectory().getParentDirectory();

        // A repository made without a folder derives one from the executable's location: the
        // executable folder <build>/tests/view/opengl gives <build>/tests/view/Resources/Models.
        EXPECT_EQ (ModelRepository().getModelFolder().getFullPathName(), build.getFullPathName() + "/tests/view/Resources/Models");
    }

    TEST (ModelRepository, HasNoModelOutsideTheSixIdentifiers)
    {
        TemporaryFolder folder;
        ModelRepository repository (folder.get());
        StdoutCapture out;

        // The casts force 0, 7 and -1, which lie outside the six valid identifiers, into the enum
        // type.
        for (int id : { 0, 7, -1 })
            EXPECT_EQ (repository.getModel ((ModelRepository::ModelId) id), nullptr) << id;

        // A failed import prints an error line, so empty output shows that no import was even
        // attempted.
        EXPECT_TRUE (out.getLines().empty()) << "nothing should have been imported";
    }

    TEST (ModelRepository, ImportsEachModelOnceAndKeepsIt)
    {
        TemporaryFolder folder;
        // The file carries the name the repository uses for the rear link, and its single steel
        // triangle gives exactly one mesh.
        const auto file = folder.write ("Rear Link.dae", ModelTest::makeCollada ({ { "steel" } }, { { "link", glm::mat4 (1.0f), "steel", {} } }));
        ModelRepository repository (folder.get());

        const auto first = repository.getModel (ModelRepository::rearLinkModel);
        ASSERT_NE (first, nullptr);
        EXPECT_EQ (first->getMeshes().size(), 1u);

        // The file is not read again, even when it is gone.
        file.deleteFile();
        // Getting the same pointer back shows the cached model is returned without reading the
        // now-deleted file.
        EXPECT_EQ (repository.getModel (ModelRepository::rearLinkModel), first);
    }

    TEST (ModelRepository, CachesAFailedImportAsAnEmptyModelWithoutRetrying)
    {
        TemporaryFolder folder;
        // The folder is empty, so the import is bound to fail.
        ModelRepository repository (folder.get());
        StdoutCapture out;

        const auto first = repository.getModel (ModelRepository::quickReleasePinModel);
        ASSERT_NE (first, nullptr);
        EXPECT_TRUE (first->getMeshes().empty());
        ASSERT_EQ (out.getLines().size(), 1u);
        // rfind with a start position of 0 can only match at index 0, so this checks that the line
        // begins with the importer's error prefix.
        EXPECT_EQ (out.getLines()[0].rfind ("ERROR::ASSIMP:: ", 0), 0u);

        // A file that appears later is not looked at: the empty model stays.
        folder.write ("Q-Pin.dae", ModelTest::makeCollada ({ { "steel" } }, { { "pin", glm::mat4 (1.0f), "steel", {} } }));
        // The same pointer, still empty, and no new error line together show the failure is cached
        // rather than retried.
        EXPECT_EQ (repository.getModel (ModelRepository::quickReleasePinModel), first);
        EXPECT_TRUE (first->getMeshes().empty());
        EXPECT_EQ (out.getLines().size(), 1u);
    }

    //==============================================================================================
    // The models that ship with the application, each imported and uploaded once.
    class ShippedModel : public GLTest::OpenGLTestFixture,
                         public ::testing::WithParamInterface<ModelRepository::ModelId>
    {
    };

    TEST_P (ShippedModel, ImportsWithItsMaterialsAndUploadsEveryMeshAndTexture)
    {
        ASSERT_TRUE (ModelTest::getShippedModelFolder().getChildFile (ModelRepository::getFileName (GetParam())).existsAsFile())
            << "set TOVRANE_SOURCE_DIR to the source tree";
        ASSERT_TRUE (showHost (64, 64));
        ModelRepository repository (ModelTest::getShippedModelFolder());

        // The import runs on the render thread because it produces vertex arrays and textures,
        // which need the context.
        host->runOnRenderThread ([&]
        {
            StdoutCapture out;
            const auto model = repository.getModel (GetParam());

            // gtest streams the failure message only when the expectation fails, so front() is
            // called only on a non-empty vector.
            EXPECT_TRUE (out.getLines().empty()) << out.getLines().front();
            ASSERT_NE (model, nullptr);
            ASSERT_FALSE (model->getMeshes().empty());

            for (const auto& mesh : model->getMeshes())
            {
                EXPECT_NE (mesh.vertexArray, 0u);
                EXPECT_FALSE (mesh.indices.empty());
                // An index count divisible by three means the mesh is made of whole triangles.
                EXPECT_EQ (mesh.indices.size() % 3, 0u);
                // A lit material: either a colour or a texture gives the diffuse light something.
                EXPECT_TRUE (! mesh.textures.empty() || glm::length (mesh.diffuseColour) > 0.0f);
            }

            for (const auto& texture : model->getLoadedTextures())
            {
                GLint width = 0;
                glBindTexture (GL_TEXTURE_2D, texture.id);
                // A width of zero at mip level 0 would mean the texture name has no image behind
                // it.
                glGetTexLevelParameteriv (GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
                EXPECT_GT (width, 0) << texture.path;
            }

            EXPECT_EQ (repository.getModel (GetParam()), model);
            // glGetError reports an error left by any GL call made during the import and upload
            // above.
            EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
        });
    }

    // Each generated test is named after the integer value of its identifier.
    INSTANTIATE_TEST_SUITE_P (Parts, ShippedModel,
                              ::testing::Values (ModelRepository::speakerModel, ModelRepository::arrayFrameModel,
                                                 ModelRepository::rearLinkModel, ModelRepository::quickReleasePinModel,
                                                 ModelRepository::beamWithPinsModel, ModelRepository::groundStackFrameModel),
                              [] (const auto& info) { return std::to_string ((int) info.param); });

    // The model files are generated: what is committed must be exactly what the generator writes,
    // so that a change to one is never shipped without the other.
    TEST (ShippedModels, AreExactlyWhatTheirGeneratorWrites)
    {
        const auto shipped = ModelTest::getShippedModelFolder();
        ASSERT_TRUE (shipped.isDirectory()) << "set TOVRANE_SOURCE_DIR to the source tree";
        TemporaryFolder generated;

        juce::ChildProcess generator;
        // Runs python3 on the committed generator script, with the temporary folder as its output
        // directory.
        ASSERT_TRUE (generator.start (juce::StringArray { "python3", shipped.getChildFile ("generate_models.py").getFullPathName(),
                                                          generated.get().getFullPathName() }));
        // readAllProcessOutput waits for the generator to finish, so the exit code read next is
        // final, and the output explains a failure.
        const auto output = generator.readAllProcessOutput();
        ASSERT_EQ (generator.getExitCode(), 0u) << output;

        const auto generatedFiles = generated.get().findChildFiles (juce::File::findFiles, false);
        ASSERT_FALSE (generatedFiles.isEmpty());

        // This loop catches generated files that are missing or stale in the tree; the next loop
        // catches committed files the generator no longer writes.
        for (const auto& file : generatedFiles)
        {
            juce::MemoryBlock written, committed;
            ASSERT_TRUE (file.loadFileAsData (written));
            EXPECT_TRUE (shipped.getChildFile (file.getFileName()).loadFileAsData (committed)) << file.getFileName() << " is not committed";
            EXPECT_TRUE (written == committed) << file.getFileName() << " differs from what the generator writes";
        }

        // Nothing else is shipped beside the generator and its notes.
        for (const auto& file : shipped.findChildFiles (juce::File::findFiles, false))
        {
            if (file.getFileName() != "generate_models.py" && file.getFileName() != "README.md")
            {
                EXPECT_TRUE (generated.get().getChildFile (file.getFileName()).existsAsFile()) << file.getFileName() << " is not generated";
            }
        }
    }

    // The build lays the bundle's model folder out with what the repository reads from it: the
    // six part models and the textures their materials name, each as committed, and nothing else.
    TEST (ShippedModels, TheBundleHoldsTheSixModelsAndTheirTexturesOnly)
    {
        const auto shipped = ModelTest::getShippedModelFolder();
        const auto bundleContents = juce::SystemStats::getEnvironmentVariable ("TOVRANE_BUNDLE_CONTENTS_DIR", {});
        ASSERT_TRUE (shipped.isDirectory() && bundleContents.isNotEmpty()) << "run through CTest";
        const auto bundled = juce::File (bundleContents).getChildFile ("Resources/Models");

        std::set<juce::String> expected;
        ModelRepository repository (shipped);

        for (const auto id : { ModelRepository::speakerModel, ModelRepository::arrayFrameModel, ModelRepository::rearLinkModel,
                               ModelRepository::quickReleasePinModel, ModelRepository::beamWithPinsModel, ModelRepository::groundStackFrameModel })
        {
            expected.insert (ModelRepository::getFileName (id));

            // Texture paths are added as plain names, so they match the non-recursive listing
            // below only if they sit directly in the model folder.
            for (const auto& texture : repository.getModel (id)->getLoadedTextures())
                expected.insert (juce::String (texture.path));
        }

        std::set<juce::String> found;

        // Directories are listed as well, so a stray subfolder also breaks the set equality.
        for (const auto& file : bundled.findChildFiles (juce::File::findFilesAndDirectories, false))
            found.insert (file.getFileName());

        // Set equality fails on a missing entry and on an extra one alike.
        EXPECT_EQ (found, expected);

        for (const auto& name : expected)
        {
            juce::MemoryBlock inBundle, committed;
            EXPECT_TRUE (bundled.getChildFile (name).loadFileAsData (inBundle)) << name;
            EXPECT_TRUE (shipped.getChildFile (name).loadFileAsData (committed)) << name;
            EXPECT_TRUE (inBundle == committed) << name << " differs from the committed file";
        }
    }

    TEST (ShippedModels, NameATextureForTheModule)
    {
        ASSERT_TRUE (ModelTest::getShippedModelFolder().isDirectory()) << "set TOVRANE_SOURCE_DIR to the source tree";
        ModelRepository repository (ModelTest::getShippedModelFolder());
        const auto model = repository.getModel (ModelRepository::speakerModel);
        ASSERT_NE (model, nullptr);
        EXPECT_FALSE (model->getLoadedTextures().empty());

        // Each texture path must name an existing file relative to the directory the model
        // reports.
        for (const auto& texture : model->getLoadedTextures())
            EXPECT_TRUE (juce::File (juce::String (model->getDirectory())).getChildFile (texture.path).existsAsFile()) << texture.path;
    }
}
