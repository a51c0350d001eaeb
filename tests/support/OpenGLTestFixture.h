#pragma once

#include "tests/support/OpenGLTestHost.h"
#include "tests/support/OpenGLTestView.h"

#include <gtest/gtest.h>

namespace GLTest
{
    /**
        A GoogleTest fixture with a fresh OpenGLTestHost per test. Add views (host->createView)
        before showHost(); the host, with its context and every view it owns, is gone before the
        next test starts. Needs an X display (the test command starts Xvfb).
    */
    class OpenGLTestFixture : public ::testing::Test
    {
    protected:
        /** Shows the host at the top left of the screen and waits for its context and a first
            frame; fails when either does not come.
        */
        ::testing::AssertionResult showHost (int width = 320, int height = 240);

        void TearDown() override;

        std::unique_ptr<OpenGLTestHost> host = std::make_unique<OpenGLTestHost>();
    };
}
