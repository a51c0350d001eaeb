// Importing and uploading the six part models, which the application does once at start-up when
// its OpenGL context is created. Needs an X display (xvfb-run -a -s "-screen 0 1280x1024x24").
//
//   build/benchmarks/ModelImportBenchmark

#include "tests/support/OpenGLTestHost.h"
#include "view/opengl/ModelRepository.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

using namespace juce::gl;
using OpenGL::ModelRepository;

namespace
{
    // Tries the bundle's contents folder from the environment first, then the source tree's, and
    // otherwise the application bundle two folders above the executable.
    juce::File findModelFolder()
    {
        if (const char* bundle = std::getenv ("TOVRANE_BUNDLE_CONTENTS_DIR"))
            return juce::File (juce::String (bundle)).getChildFile ("Resources/Models");

        if (const char* source = std::getenv ("TOVRANE_SOURCE_DIR"))
            return juce::File (juce::String (source)).getChildFile ("Resources/Models");

        // build/benchmarks/<benchmark> beside build/ZQ417MRiggingCalculator.app
        return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
            .getParentDirectory()
            .getParentDirectory()
            .getChildFile ("ZQ417MRiggingCalculator.app/Contents/Resources/Models");
    }

    const juce::File& modelFolder()
    {
        // Worked out once, on the first call, so main's check and every iteration read the same
        // folder.
        static const auto folder = findModelFolder();
        return folder;
    }

    // The models never release their GL objects; between iterations the benchmark does.
    void deleteGLObjects (const OpenGL::Model& model)
    {
        // Each mesh holds one vertex array and two buffers, and each loaded texture one texture;
        // the context must be current, as it is on the render thread.
        for (const auto& mesh : model.getMeshes())
        {
            glDeleteVertexArrays (1, &mesh.vertexArray);
            glDeleteBuffers (1, &mesh.vertexBuffer);
            glDeleteBuffers (1, &mesh.elementBuffer);
        }

        for (const auto& texture : model.getLoadedTextures())
            glDeleteTextures (1, &texture.id);
    }

    void importModels (benchmark::State& state, std::initializer_list<ModelRepository::ModelId> ids)
    {
        std::size_t triangles = 0;

        // Only the repository's construction, the getModel calls and glFinish are timed; counting
        // and cleaning up run with timing paused.
        for (auto _ : state)
        {
            auto repository = std::make_unique<ModelRepository> (modelFolder());

            for (auto id : ids)
                benchmark::DoNotOptimize (repository->getModel (id));

            // Waits for the GPU so the uploads are counted in the iteration's time.
            glFinish();

            state.PauseTiming();
            // Reset each iteration, so the reported counter is the triangles of one pass over the
            // models.
            triangles = 0;

            for (auto id : ids)
            {
                const auto model = repository->getModel (id);

                // A model with no meshes stops the benchmark with an error; break leaves only this
                // loop, and the benchmark loop ends after SkipWithError.
                if (model->getMeshes().empty())
                {
                    state.SkipWithError ("a model did not import");
                    break;
                }

                for (const auto& mesh : model->getMeshes())
                    triangles += mesh.indices.size() / 3;

                deleteGLObjects (*model);
            }

            // Destroyed while paused, so its teardown is not in the timing.
            repository.reset();
            state.ResumeTiming();
        }

        state.counters["triangles"] = (double) triangles;
    }

    void BM_ImportAndUploadAllSixModels (benchmark::State& state)
    {
        importModels (state, { ModelRepository::speakerModel, ModelRepository::arrayFrameModel, ModelRepository::rearLinkModel,
                               ModelRepository::quickReleasePinModel, ModelRepository::beamWithPinsModel,
                               ModelRepository::groundStackFrameModel });
    }

    void BM_ImportAndUploadOneModel (benchmark::State& state)
    {
        // DenseRange gives 1 to 6, read as a model id, and each run is labelled with that model's
        // file name.
        const auto id = (ModelRepository::ModelId) state.range (0);
        state.SetLabel (ModelRepository::getFileName (id).toStdString());
        importModels (state, { id });
    }

    BENCHMARK (BM_ImportAndUploadAllSixModels)->Unit (benchmark::kMillisecond);
    BENCHMARK (BM_ImportAndUploadOneModel)->DenseRange (1, 6)->Unit (benchmark::kMillisecond);

    juce::JUCEApplicationBase* createNoApplication() { return nullptr; }
}

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    // Initialize removes the arguments it knows; any left over end the program with 1.
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    // Windows on a display without a window manager need JUCE's X error handler, which it
    // installs only for a standalone application.
    juce::JUCEApplicationBase::createInstance = &createNoApplication;
    // Must outlive the host window and every benchmark run below.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    // Checked before any window is opened, so a missing folder fails fast.
    if (! modelFolder().isDirectory())
    {
        std::cerr << "No model folder at " << modelFolder().getFullPathName() << std::endl;
        return 1;
    }

    // The models are imported on the render thread with the context current, as at start-up.
    GLTest::OpenGLTestHost host;
    // A small window is enough; it only needs an OpenGL context.
    host.showOnDesktop (64, 64);

    if (! host.waitForContext())
    {
        std::cerr << "No OpenGL context: run on an X display (xvfb-run)." << std::endl;
        return 1;
    }

    // Every benchmark runs on the render thread with the context current; Shutdown then runs back
    // on the main thread.
    host.runOnRenderThread ([] { benchmark::RunSpecifiedBenchmarks(); });
    benchmark::Shutdown();
    return 0;
}
