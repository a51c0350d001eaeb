#include "tests/support/LogCapture.h"
#include "tests/support/OpenGLTestFixture.h"
#include "tests/view/opengl/ScopedDesktopScale.h"
#include "view/opengl/IPath.h"

using namespace juce::gl;
using GLTest::FramebufferPixels;
using GLTest::OpenGLTestView;

// A view that keeps its rendered scene must show what drawing it gives in every frame: when the
// driver refuses the copies, when the framebuffer area changes without a resize.
namespace
{
    /** A test view that keeps its scene between frames, as the array views do. */
    class KeepingView : public OpenGLTestView
    {
    public:
        KeepingView()
        {
            setKeepsRenderedScene (true);
        }
    };

    /** A multisampled disc on the views' background: its edge shows any sample that a copy loses. */
    OpenGL::IPath& addDisc (OpenGLTestView& view)
    {
        auto& disc = view.addRenderer (std::unique_ptr<OpenGL::IPath> (OpenGL::IPath::createInstance()));
        disc.addEllipse (70.0f, 55.0f, 45.0f, 30.0f);
        disc.setColour (juce::Colours::darkblue);
        return disc;
    }

    /** Whether two rectangles of the same size (top-left coordinates) hold the same pixels. */
    ::testing::AssertionResult sameArea (const FramebufferPixels& pixels, juce::Rectangle<int> a, juce::Rectangle<int> b)
    {
        int different = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (pixels.getPixel (a.getX() + x, a.getY() + y) != pixels.getPixel (b.getX() + x, b.getY() + y))
                    ++different;

        if (different == 0)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << different << " pixels differ";
    }

    /** Renders the view once on the render thread, outside a frame, into a multisampled framebuffer
        of the window's size whose colour buffer holds integers, which a driver will not copy
        to or from the kept scene's: the copy fails for real. What is drawn there is not looked at.
    */
    void renderIntoIntegerFramebuffer (GLTest::OpenGLTestHost& host, OpenGL::OpenGLComponent& view, juce::Point<int> size)
    {
        host.runOnRenderThread ([&]
        {
            GLint samples = 0, previousDraw = 0;
            glGetIntegerv (GL_SAMPLES, &samples);
            glGetIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);

            GLuint colour = 0, frameBuffer = 0;
            glGenRenderbuffers (1, &colour);
            glBindRenderbuffer (GL_RENDERBUFFER, colour);
            glRenderbufferStorageMultisample (GL_RENDERBUFFER, samples, GL_RGBA8UI, size.x, size.y);
            glBindRenderbuffer (GL_RENDERBUFFER, 0);
            glGenFramebuffers (1, &frameBuffer);
            glBindFramebuffer (GL_DRAW_FRAMEBUFFER, frameBuffer);
            glFramebufferRenderbuffer (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
            ASSERT_EQ (glCheckFramebufferStatus (GL_DRAW_FRAMEBUFFER), (GLenum) GL_FRAMEBUFFER_COMPLETE);

            view.renderOpenGL();

            glBindFramebuffer (GL_DRAW_FRAMEBUFFER, (GLuint) previousDraw);
            glDeleteFramebuffers (1, &frameBuffer);
            glDeleteRenderbuffers (1, &colour);
        });
    }

    // The keeping view and, beside it, a view that always draws the same scene.
    // At twice the scale the host is half as large, and the views still fit in it.
    const juce::Rectangle<int> keepingArea (20, 20, 160, 120), drawingArea (200, 20, 160, 120);
    constexpr int hostWidth = 800, hostHeight = 400;

    class KeptScene : public GLTest::OpenGLTestFixture
    {
    protected:
        void SetUp() override
        {
            keeping = &host->createView<KeepingView> (keepingArea);
            drawing = &host->createView<OpenGLTestView> (drawingArea);
            keptDisc = &addDisc (*keeping);
            drawnDisc = &addDisc (*drawing);
        }

        /** What a capture's frames did: how many the host rendered, from the request to the
            captured one (the window may ask for more than the test does), and in how many of
            them the keeping view drew its scene.
        */
        struct FrameCount
        {
            int frames = 0, keepingViewDraws = 0;
        };

        /** Captures a frame and counts what its frames did. Both counts are read on the render
            thread, between frames and at the captured frame's end, so that a frame under way is
            counted whole or not at all.
        */
        FramebufferPixels captureFrame (FrameCount& count)
        {
            int framesBefore = 0, drawsBefore = 0, framesAfter = 0, drawsAfter = 0;
            host->runOnRenderThread ([&]
            {
                framesBefore = host->framesRendered.load();
                drawsBefore = keeping->framesRendered.load();
            });

            auto pixels = host->captureFrame ([&]
            {
                framesAfter = host->framesRendered.load();
                drawsAfter = keeping->framesRendered.load();
            });

            count = { framesAfter - framesBefore, drawsAfter - drawsBefore };
            return pixels;
        }

        /** Captures frames until one copies the kept scene back (the frames of the window's
            set-up draw it); fails when none does.
        */
        ::testing::AssertionResult settle (FramebufferPixels& pixels)
        {
            for (int frame = 0; frame < 10; ++frame)
            {
                FrameCount count;
                pixels = captureFrame (count);

                if (pixels.isValid() && count.keepingViewDraws == 0)
                    return ::testing::AssertionSuccess();
            }

            return ::testing::AssertionFailure() << "the view draws its scene in every frame";
        }

        KeepingView* keeping = nullptr;
        OpenGLTestView* drawing = nullptr;
        OpenGL::IPath* keptDisc = nullptr;
        OpenGL::IPath* drawnDisc = nullptr;
    };

    //==============================================================================
    struct RefusalCase
    {
        const char* name;
        bool sceneChangedBefore; // drawn and kept in the refused frame, else copied back
        const char* step;
    };

    std::ostream& operator<< (std::ostream& stream, const RefusalCase& c) { return stream << c.name; }

    class KeptSceneRefused : public KeptScene,
                             public ::testing::WithParamInterface<RefusalCase>
    {
    };

    TEST_P (KeptSceneRefused, TheViewLogsItOnceAndDrawsItsSceneInEveryFrameFromThenOn)
    {
        const auto& c = GetParam();
        ASSERT_TRUE (showHost (hostWidth, hostHeight));

        FramebufferPixels pixels;
        ASSERT_TRUE (settle (pixels));
        ASSERT_TRUE (sameArea (pixels, keepingArea, drawingArea));

        GLTest::LogCapture log;

        if (c.sceneChangedBefore)
        {
            // The copy kept before this change would show the old colour.
            keptDisc->setColour (juce::Colours::crimson);
            drawnDisc->setColour (juce::Colours::crimson);
            keeping->invalidateScene();
        }

        const auto drawsBefore = keeping->framesRendered.load();
        renderIntoIntegerFramebuffer (*host, *keeping, { hostWidth, hostHeight });
        EXPECT_EQ (keeping->framesRendered.load() - drawsBefore, 1) << "the refused frame shows the scene drawn";

        const auto line = "***** openGL error 1282 OpenGLComponent::renderOpenGL while " + juce::String (c.step)
                          + "; the view draws its scene in every frame from now on";
        EXPECT_EQ (log.getLines().joinIntoString ("\n"), line);

        for (int frame = 0; frame < 3; ++frame)
        {
            FrameCount count;
            pixels = captureFrame (count);
            EXPECT_GE (count.frames, 1) << "frame " << frame;
            EXPECT_EQ (count.keepingViewDraws, count.frames) << "frame " << frame;
            EXPECT_TRUE (sameArea (pixels, keepingArea, drawingArea)) << "frame " << frame;
        }

        EXPECT_EQ (log.getLines().joinIntoString ("\n"), line) << "logged once only";
    }

    INSTANTIATE_TEST_SUITE_P (
        Cases, KeptSceneRefused,
        ::testing::Values (RefusalCase { "KeepingTheScene", true, "keeping the scene" },
                           RefusalCase { "CopyingTheSceneBack", false, "copying back the kept scene" }),
        [] (const auto& info) { return std::string (info.param.name); });

    // An error that the drawing leaves behind is the drawing's, not the copy's: it is logged as
    // the drawing's and the scene is still kept.
    TEST_F (KeptScene, AnErrorLeftByTheDrawingIsLoggedAsSuchAndTheSceneIsStillKept)
    {
        std::atomic<bool> armed { false };
        keeping->onRender = [&] (OpenGLTestView&)
        {
            if (armed.exchange (false))
                glEnable (0x1234); // not a capability: GL_INVALID_ENUM
        };

        ASSERT_TRUE (showHost (hostWidth, hostHeight));
        FramebufferPixels settled;
        ASSERT_TRUE (settle (settled));

        GLTest::LogCapture log;
        armed = true;
        keeping->invalidateScene();

        FrameCount count;
        const auto drawn = captureFrame (count);
        ASSERT_EQ (count.keepingViewDraws, 1);
        const juce::String line ("***** openGL error 1280 OpenGLComponent::renderOpenGL post performOpenGLRendering");
        EXPECT_EQ (log.getLines().joinIntoString ("\n"), line);

        const auto copied = captureFrame (count);
        EXPECT_EQ (count.keepingViewDraws, 0) << "the scene is copied back";
        EXPECT_TRUE (copied.rgba == drawn.rgba);
        EXPECT_EQ (log.getLines().joinIntoString ("\n"), line);
    }

    //==============================================================================
    // On a display of another scale the view's rectangle in the framebuffer changes size while
    // the view keeps its own: the kept copy is of the old size and must not be copied back.
    TEST_F (KeptScene, ANewRenderingScaleDrawsTheSceneAgainAndKeepsItAtTheNewSize)
    {
        ASSERT_TRUE (showHost (hostWidth, hostHeight));
        FramebufferPixels settled;
        ASSERT_TRUE (settle (settled));

        GLTest::LogCapture log;
        const auto resizedBefore = keeping->getRecordedSize();
        const auto drawsBefore = keeping->framesRendered.load();
        const GLTest::ScopedDesktopScale doubled (2.0f);
        ASSERT_TRUE (GLTest::OpenGLTestHost::waitUntil ([&] { return host->getContext().getRenderingScale() == 2.0; }));
        ASSERT_EQ (keeping->getBounds(), keepingArea) << "no resize of the view";
        ASSERT_EQ (keeping->getRecordedSize(), resizedBefore);

        // The framebuffer keeps its pixels; the views cover twice as many in each direction.
        const auto scaled = [] (juce::Rectangle<int> r) { return r * 2; };
        FrameCount count;
        const auto drawn = captureFrame (count);
        EXPECT_GE (keeping->framesRendered.load() - drawsBefore, 1) << "drawn at the new scale";
        EXPECT_TRUE (sameArea (drawn, scaled (keepingArea), scaled (drawingArea)));

        // And kept at the new size: the next frame copies it back.
        const auto copied = captureFrame (count);
        EXPECT_EQ (count.keepingViewDraws, 0);
        EXPECT_TRUE (sameArea (copied, scaled (keepingArea), scaled (drawingArea)));
        EXPECT_TRUE (log.getLines().isEmpty()) << log.getLines().joinIntoString ("\n");
    }
}
