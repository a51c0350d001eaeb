/*
 * Tests OpenGL::OpenGLComponent views inside an OpenGLTestHost: how top-left JUCE bounds become
 * bottom-left GL origins, how getViewportRectangle scales to whole pixels, and what each view
 * clears and scissors. They also cover scissor-state restoration, render order of registered
 * views, and the kind of context the host creates. Further tests show that the host renders only
 * on demand and that the lighting shader follows the context through detach and reattach. Layout
 * and viewport tests run without a context, while the fixture tests show the host and read back
 * frames or GL state on the render thread.
 */
#include "tests/support/OpenGLTestFixture.h"

using namespace juce::gl;
using GLTest::FramebufferPixels;
using GLTest::OpenGLTestHost;
using GLTest::OpenGLTestView;

namespace
{
    struct OriginCase
    {
        int hostHeight;
        juce::Rectangle<int> viewBounds;
        juce::Point<int> expectedOrigin;
    };

    class GlOriginTest : public ::testing::TestWithParam<OriginCase>
    {
    };

    // The origin's y is hostHeight - (top + height); for a 600-high host and bounds (10, 20, 300,
    // 200) that is 600 - 220 = 380, while x stays 10.
    TEST_P (GlOriginTest, TurnsTheViewsTopLeftBoundsIntoABottomLeftOrigin)
    {
        const auto& c = GetParam();
        OpenGLTestHost host;
        host.setSize (700, c.hostHeight);
        auto& view = host.createView<OpenGLTestView> (c.viewBounds);

        EXPECT_EQ (view.getGLOrigin(), c.expectedOrigin);
        // The recorded size is the view's width and height in component units.
        EXPECT_EQ (view.getRecordedSize(), juce::Point<int> (c.viewBounds.getWidth(), c.viewBounds.getHeight()));
    }

    // Views touching the host's bottom edge get y = 0, and a view reaching below it gets a
    // negative y: 600 - (590 + 20) = -10.
    INSTANTIATE_TEST_SUITE_P (Layouts, GlOriginTest,
                              ::testing::Values (OriginCase { 600, { 10, 20, 300, 200 }, { 10, 380 } },
                                                 OriginCase { 200, { 0, 0, 100, 200 }, { 0, 0 } },
                                                 OriginCase { 600, { 5, 400, 50, 200 }, { 5, 0 } },
                                                 OriginCase { 600, { 0, 590, 700, 20 }, { 0, -10 } }));

    // A host whose layout gives its one view the lower half: the origins must follow that layout.
    class HalfLayoutHost : public OpenGLTestHost
    {
    public:
        // Moves the first registered view into the lower half on every resize, so the origin must
        // be computed from the bounds this layout sets.
        void componentResized() override
        {
            if (auto* view = getRegisteredViews().getFirst())
                view->setBounds (0, getHeight() / 2, getWidth(), getHeight() / 2);
        }
    };

    TEST (OpenGLComponentHostLayout, ComputesTheOriginsAfterTheDerivedLayout)
    {
        HalfLayoutHost host;
        auto& view = host.createView<OpenGLTestView> ({ 40, 40, 10, 10 });

        // After layout the bounds are (0, 100, 300, 100), so the origin is 200 - (100 + 100) = 0.
        host.setSize (300, 200);
        EXPECT_EQ (view.getBounds(), juce::Rectangle<int> (0, 100, 300, 100));
        EXPECT_EQ (view.getGLOrigin(), juce::Point<int> (0, 0));

        // Moving the view to the top is undone by the next resize, which places it at y = 120,
        // giving 240 - (120 + 120) = 0.
        view.setTopLeftPosition (0, 0);
        host.setSize (300, 240);
        EXPECT_EQ (view.getGLOrigin(), juce::Point<int> (0, 0));
        EXPECT_EQ (view.getBounds().getY(), 120);
    }

    struct ViewportCase
    {
        juce::Point<int> origin;
        int width, height;
        double scale;
        juce::Rectangle<int> expected;
    };

    class ViewportRectangleTest : public ::testing::TestWithParam<ViewportCase>
    {
    };

    // The start is scaled and floored and the end is scaled and ceiled. For origin (11, 381), size
    // 301 x 200 and scale 1.5, x runs from 16.5 to 468, giving 16 with width 452, and y runs from
    // 571.5 to 871.5, giving 571 with height 301.
    TEST_P (ViewportRectangleTest, WidensTheScaledAreaToWholePixels)
    {
        const auto& c = GetParam();
        EXPECT_EQ (OpenGL::OpenGLComponent::getViewportRectangle (c.origin, c.width, c.height, c.scale), c.expected);
    }

    // A 1 x 1 view at scale 1.5 covers 0 to 1.5, which widens to a 2 x 2 rectangle.
    INSTANTIATE_TEST_SUITE_P (RenderingScales, ViewportRectangleTest,
                              ::testing::Values (ViewportCase { { 10, 380 }, 300, 200, 1.0, { 10, 380, 300, 200 } },
                                                 ViewportCase { { 10, 380 }, 300, 200, 2.0, { 20, 760, 600, 400 } },
                                                 ViewportCase { { 10, 380 }, 301, 200, 1.5, { 15, 570, 452, 300 } },
                                                 ViewportCase { { 11, 381 }, 301, 200, 1.5, { 16, 571, 452, 301 } },
                                                 ViewportCase { { 0, 0 }, 1, 1, 1.5, { 0, 0, 2, 2 } }));

    class OpenGLComponentHostTest : public GLTest::OpenGLTestFixture
    {
    };

    TEST_F (OpenGLComponentHostTest, EachViewClearsOnlyItsOwnRectangleInItsOwnColour)
    {
        const juce::Rectangle<int> redArea (20, 30, 150, 100), blueArea (200, 150, 180, 120);
        auto& red = host->createView<OpenGLTestView> (redArea, juce::Colours::red);
        host->createView<OpenGLTestView> (blueArea, juce::Colours::blue);

        juce::Rectangle<int> viewport, scissorBox;
        double renderingScale = 0.0;
        // Runs during the red view's render, so the viewport, scissor box and scale are read while
        // that view is drawing.
        red.onRender = [&] (OpenGLTestView& view)
        {
            GLint v[4], s[4];
            glGetIntegerv (GL_VIEWPORT, v);
            glGetIntegerv (GL_SCISSOR_BOX, s);
            viewport = { v[0], v[1], v[2], v[3] };
            scissorBox = { s[0], s[1], s[2], s[3] };
            renderingScale = view.getCurrentContext()->getRenderingScale();
        };

        ASSERT_TRUE (showHost (400, 300));
        const auto pixels = host->captureFrame();
        ASSERT_TRUE (pixels.isValid());

        // The expected rectangle uses the view's unscaled size and the context's actual rendering
        // scale, so the check holds on high-density displays too.
        const auto expectedViewport = OpenGL::OpenGLComponent::getViewportRectangle (red.getGLOrigin(), 150, 100, renderingScale);
        EXPECT_EQ (viewport, expectedViewport);
        EXPECT_EQ (scissorBox, expectedViewport);
        // 300 - (30 + 100) = 170.
        EXPECT_EQ (red.getGLOrigin(), juce::Point<int> (20, 170));

        // Builds a per-colour predicate that uses FramebufferPixels::isNear rather than exact
        // equality.
        auto is = [] (juce::Colour expected) { return [expected] (juce::Colour c) { return FramebufferPixels::isNear (c, expected); }; };
        EXPECT_EQ (pixels.countPixels (redArea, is (juce::Colours::red)), redArea.getWidth() * redArea.getHeight());
        EXPECT_EQ (pixels.countPixels (blueArea, is (juce::Colours::blue)), blueArea.getWidth() * blueArea.getHeight());

        // Everything else keeps the host's white.
        const auto total = pixels.countPixels ({ 0, 0, 400, 300 }, is (juce::Colours::white));
        EXPECT_EQ (total, 400 * 300 - redArea.getWidth() * redArea.getHeight() - blueArea.getWidth() * blueArea.getHeight());
    }

    class ScissorStateTest : public GLTest::OpenGLTestFixture,
                             public ::testing::WithParamInterface<bool>
    {
    };

    TEST_P (ScissorStateTest, AViewLeavesTheScissorTestAsItFoundIt)
    {
        auto& view = host->createView<OpenGLTestView> ({ 10, 10, 100, 80 });
        ASSERT_TRUE (showHost (200, 150));

        const auto enabledBefore = GetParam();
        // Starts opposite to the expected value, so a render that never sets it fails the check.
        bool enabledAfter = ! enabledBefore;
        bool enabledDuring = false;
        view.onRender = [&] (OpenGLTestView&) { enabledDuring = glIsEnabled (GL_SCISSOR_TEST) == GL_TRUE; };

        host->runOnRenderThread ([&]
        {
            if (enabledBefore)
                glEnable (GL_SCISSOR_TEST);
            else
                glDisable (GL_SCISSOR_TEST);

            // Called directly on the render thread, so the scissor state set just above is what
            // the view finds.
            view.renderOpenGL();
            enabledAfter = glIsEnabled (GL_SCISSOR_TEST) == GL_TRUE;
            // Leaves scissoring off afterwards so later frames and tests start from a known state.
            glDisable (GL_SCISSOR_TEST);
        });

        EXPECT_TRUE (enabledDuring);
        EXPECT_EQ (enabledAfter, enabledBefore);
    }

    INSTANTIATE_TEST_SUITE_P (EnabledBefore, ScissorStateTest, ::testing::Bool());

    TEST_F (OpenGLComponentHostTest, RendersViewsInTheOrderFirstRegisteredAndOnlyThoseRegistered)
    {
        const juce::Rectangle<int> shared (20, 20, 100, 100), unregisteredArea (150, 20, 60, 60);
        auto& first = host->createView<OpenGLTestView> (shared, juce::Colours::red);
        auto& second = host->createView<OpenGLTestView> (shared, juce::Colours::lime);
        // Registering a view a second time leaves the registered list with two entries, as checked
        // below.
        host->addComponent (&first);

        // Added as an ordinary child but never registered, so the host must not render it and its
        // area stays white.
        OpenGLTestView unregistered (juce::Colours::yellow);
        host->addAndMakeVisible (unregistered);
        unregistered.setBounds (unregisteredArea);

        ASSERT_TRUE (showHost (240, 160));
        ASSERT_EQ (host->getRegisteredViews().size(), 2);
        EXPECT_EQ (host->getRegisteredViews()[0], &first);
        EXPECT_EQ (host->getRegisteredViews()[1], &second);

        const auto pixels = host->captureFrame();

        // The view registered second draws last, so its colour covers the shared rectangle; the
        // view registered twice is still drawn once per frame.
        EXPECT_TRUE (FramebufferPixels::isNear (pixels.getPixel (70, 70), juce::Colours::lime));
        // Equal frame counts show that the view registered twice is drawn once per frame, not
        // twice.
        EXPECT_EQ (first.framesRendered.load(), second.framesRendered.load());
        EXPECT_EQ (first.framesRendered.load(), host->framesRendered.load());
        EXPECT_EQ (unregistered.framesRendered.load(), 0);
        EXPECT_TRUE (FramebufferPixels::isNear (pixels.getPixel (180, 50), juce::Colours::white));
    }

    TEST_F (OpenGLComponentHostTest, MakesAThreePointTwoCoreContextAndRendersOnlyOnDemand)
    {
        auto& view = host->createView<OpenGLTestView> ({ 0, 0, 100, 100 });
        ASSERT_TRUE (showHost (100, 100));

        GLint major = 0, minor = 0, profile = 0;
        // The version and profile can only be queried with the context current, so the queries run
        // on the render thread.
        host->runOnRenderThread ([&]
        {
            glGetIntegerv (GL_MAJOR_VERSION, &major);
            glGetIntegerv (GL_MINOR_VERSION, &minor);
            glGetIntegerv (GL_CONTEXT_PROFILE_MASK, &profile);
        });
        // major * 10 + minor turns 3.3 into 33 and 4.1 into 41, so this accepts any version from
        // 3.2 up.
        EXPECT_GE (major * 10 + minor, 32);
        EXPECT_NE (profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);

        // Nothing may render while nothing changes: not the host, not its view. Continuous
        // repainting renders in every stretch of time; frames that were asked for, late as they
        // may come on busy cores, fill only some.
        auto expectNoFramesWhileNothingChanges = [&]
        {
            // Each lambda samples one counter. The result gives, per counter, how many stretches
            // saw it grow, and continuous rendering would grow in all quietStretches of them.
            const auto grown = OpenGLTestHost::countStretchesWithGrowth ({ [&] { return host->framesRendered.load(); },
                                                                           [&] { return view.framesRendered.load(); } });
            EXPECT_LT (grown[0], OpenGLTestHost::quietStretches) << "the host renders without being asked";
            EXPECT_LT (grown[1], OpenGLTestHost::quietStretches) << "the view renders without being asked";
        };

        expectNoFramesWhileNothingChanges();

        // A repaint of the host renders a frame, after which rendering stops again.
        const auto framesBefore = host->framesRendered.load();
        // A single requested frame must raise the host's count before it falls quiet again.
        ASSERT_TRUE (host->renderFrame());
        EXPECT_GT (host->framesRendered.load(), framesBefore);
        expectNoFramesWhileNothingChanges();
    }

    TEST_F (OpenGLComponentHostTest, DropsTheLightingShaderWhenTheContextClosesAndMakesANewOneInTheNext)
    {
        auto& view = host->createView<OpenGLTestView> ({ 0, 0, 100, 100 });
        ASSERT_TRUE (showHost (100, 100));

        // A weak_ptr observes the shader without keeping it alive, so expired() shows whether
        // every owner released it.
        std::weak_ptr<OpenGL::ILightingShader> firstShader = view.getLightingShader();
        ASSERT_FALSE (firstShader.expired());
        EXPECT_NE (view.getCurrentContext(), nullptr);

        // Detaching closes the context; the view must drop its shader and its context pointer at
        // that point.
        host->getContext().detach();
        EXPECT_EQ (host->contextsClosed.load(), 1);
        EXPECT_EQ (view.getLightingShader(), nullptr);
        EXPECT_EQ (view.getCurrentContext(), nullptr);
        EXPECT_TRUE (firstShader.expired());

        // The count is read before reattaching, so waitForContext waits for a context newer than
        // the one that was closed.
        const auto created = host->contextsCreated.load();
        host->getContext().attachTo (*host);
        ASSERT_TRUE (host->waitForContext (created));
        EXPECT_NE (view.getLightingShader(), nullptr);
        EXPECT_NE (view.getCurrentContext(), nullptr);
    }
}
