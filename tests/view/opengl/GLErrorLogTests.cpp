/*
 * Checks how OpenGL errors are written to the log, one line per error, each ending with the place
 * the check was made. The first test feeds a made-up error queue to the writer through a callback.
 * The second test raises a real error in a live context and checks that the check both logs it and
 * empties the queue.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/OpenGLTestFixture.h"
#include "view/opengl/GLErrorLog.h"

using namespace juce::gl;

namespace
{
    struct ErrorQueueCase
    {
        std::vector<GLenum> pending;
        std::vector<const char*> expectedLines;
    };

    class GLErrorLogTest : public ::testing::TestWithParam<ErrorQueueCase>
    {
    };

    // Drivers may keep only one pending error (Mesa does), so the queue is simulated here.
    TEST_P (GLErrorLogTest, WritesOneLineperPendingErrorInQueueOrder)
    {
        const auto& c = GetParam();
        GLTest::LogCapture log;
        // Equal to the queue's length afterwards only if the writer read every queued error.
        size_t next = 0;

        OpenGL::writeGLErrorsToLog ("OpenGLComponent::renderOpenGL entrance", [&]
        {
            return next < c.pending.size() ? c.pending[next++] : (GLenum) GL_NO_ERROR;
        });

        juce::StringArray expected;
        for (auto* line : c.expectedLines)
            expected.add (line);

        EXPECT_EQ (log.getLines(), expected);
        EXPECT_EQ (next, c.pending.size());
    }

    INSTANTIATE_TEST_SUITE_P (Queues, GLErrorLogTest,
                              ::testing::Values (ErrorQueueCase { {}, {} },
                                                 ErrorQueueCase { { GL_INVALID_OPERATION, GL_INVALID_ENUM },
                                                                  { "***** openGL error 1282 OpenGLComponent::renderOpenGL entrance",
                                                                    "***** openGL error 1280 OpenGLComponent::renderOpenGL entrance" } },
                                                 ErrorQueueCase { { GL_OUT_OF_MEMORY },
                                                                  { "***** openGL error 1285 OpenGLComponent::renderOpenGL entrance" } }));

    class CheckGLErrorTest : public GLTest::OpenGLTestFixture
    {
    };

    TEST_F (CheckGLErrorTest, DrainsTheRealErrorQueueOfTheCurrentContext)
    {
        host->createView<GLTest::OpenGLTestView> ({ 0, 0, 50, 50 });
        ASSERT_TRUE (showHost (50, 50));

        GLTest::LogCapture log;
        GLenum leftOver = GL_NO_ERROR;

        host->runOnRenderThread ([&]
        {
            // Clears errors left by earlier GL calls, so the first check has nothing to log.
            while (glGetError() != GL_NO_ERROR) {}

            OpenGL::IRenderer<OpenGL::ILightingShader>::checkGLError ("no error");
            glEnable (0x1234); // not a capability: GL_INVALID_ENUM
            OpenGL::IRenderer<OpenGL::ILightingShader>::checkGLError ("LineArrayComponent::performOpenGLRendering exit");
            // GL_NO_ERROR here shows that the second check took the error out of the queue rather
            // than leaving it pending.
            leftOver = glGetError();
        });

        EXPECT_EQ (log.getLines(), juce::StringArray ("***** openGL error 1280 LineArrayComponent::performOpenGLRendering exit"));
        EXPECT_EQ (leftOver, (GLenum) GL_NO_ERROR);
    }
}
