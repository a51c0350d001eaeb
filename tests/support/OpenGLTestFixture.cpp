/*
 * Shows the fixture's host, checks that a context and then a first frame arrive, and destroys the
 * host after each test.
 */
#include "tests/support/OpenGLTestFixture.h"

namespace GLTest
{
    ::testing::AssertionResult OpenGLTestFixture::showHost (int width, int height)
    {
        host->showOnDesktop (width, height);

        if (! host->waitForContext())
            return ::testing::AssertionFailure() << "no OpenGL context was created (is there an X display?)";

        if (! host->renderFrame())
            return ::testing::AssertionFailure() << "the host rendered no frame";

        return ::testing::AssertionSuccess();
    }

    void OpenGLTestFixture::TearDown()
    {
        // The host's destructor detaches its context while its owned views are still alive, before
        // the next test makes a new host.
        host.reset();
    }
}
