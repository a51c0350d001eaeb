/*
 * Tests LineArrayCamera, which turns a pixel size, a user offset in pixels and a zoom in pixels
 * per inch into a view rectangle in inches, limited by the array type. Each test sets the size
 * first, then any offset and zoom, and calls update, passing true only right after a setSize.
 * beginPan records a drag start, which panBy and the limits then move from. Parameterised suites
 * carry their expected numbers in case tables; the other tests check pans, per-type cameras and
 * far offsets that must stay within largestOffset.
 */
#include "view/LineArrayCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

namespace
{
    // Type codes passed as plain ints to update, zoomAbout and switchToType; the cases also use 3
    // and 0 directly.
    constexpr int singlePickPoint = 1;
    constexpr int frontBack = 2;
    constexpr int groundStack = 4;

    // Inches of slack for view edges computed in float; the tests that compare bit for bit use
    // none.
    constexpr float tolerance = 1.0e-3f;

    // The size is set before any update, since an update without area computes nothing (see
    // WithoutAreaNothingIsComputedUntilTheFirstRealSize).
    LineArrayCamera makeCamera (bool closeUp, int width, int height)
    {
        LineArrayCamera camera (closeUp);
        camera.setSize (width, height);
        return camera;
    }

    //==============================================================================
    struct RectangleCase
    {
        // Names the generated test, through the lambda at the end of INSTANTIATE_TEST_SUITE_P and
        // through operator<<.
        const char* name;
        bool closeUp;
        int type;
        // Window size in pixels; width over zoom gives the view's width in inches, for example 600
        // / 2 = 300, running from -200 to 100.
        int width, height;
        // Set before update: each pixel of x moves the view right by 1/zoom inch, and each pixel
        // of y moves the top up by 1/zoom inch.
        juce::Point<int> offset;
        float zoom;
        // Expected view edges in inches after update.
        float left, right, top, bottom;
        // The offset after the type's limits have moved it, as update writes it back.
        juce::Point<int> offsetAfter;
    };

    // Lets GoogleTest show a failing case by its name instead of its bytes.
    std::ostream& operator<< (std::ostream& stream, const RectangleCase& c) { return stream << c.name; }

    class CameraRectangle : public ::testing::TestWithParam<RectangleCase>
    {
    };

    TEST_P (CameraRectangle, FollowsOffsetZoomAndTypeLimits)
    {
        const auto& c = GetParam();
        auto camera = makeCamera (c.closeUp, c.width, c.height);
        camera.setUserOffset (c.offset);
        camera.setPixelsPerInch (c.zoom);

        // update returns false only when it could compute nothing; with a real size every case
        // must compute.
        ASSERT_TRUE (camera.update (false, c.type));

        EXPECT_NEAR (camera.getViewLeft(), c.left, tolerance);
        EXPECT_NEAR (camera.getViewRight(), c.right, tolerance);
        EXPECT_NEAR (camera.getViewTop(), c.top, tolerance);
        EXPECT_NEAR (camera.getViewBottom(), c.bottom, tolerance);
        EXPECT_EQ (camera.getUserOffset(), c.offsetAfter);
        EXPECT_FLOAT_EQ (camera.getPixelsPerInch(), c.zoom);
        EXPECT_TRUE (camera.isInitialised());
    }

    // Worked from the first case: at 2 pixels per inch the overview spans 300 by 200 inches, with
    // two thirds of the width left of zero and a top margin of 15, giving -200, 100, 15, -185. The
    // close-up at 10 puts one third left of zero and uses a margin of 5. A ground stack's bottom
    // is raised to -10 in the overview or 0 in the close-up: top 190 gives an offset of (190 - 15)
    // x 2 = 350. A hanging top is capped at 20: offset 100 would put it at 65, so the offset
    // becomes (20 - 15) x 2 = 10.
    INSTANTIATE_TEST_SUITE_P (
        Cases, CameraRectangle,
        ::testing::Values (
            RectangleCase { "OverviewHangingFresh", false, singlePickPoint, 600, 400, { 0, 0 }, 2.0f, -200, 100, 15, -185, { 0, 0 } },
            RectangleCase { "CloseUpHangingFresh", true, singlePickPoint, 600, 400, { 0, 0 }, 10.0f, -20, 40, 5, -35, { 0, 0 } },
            RectangleCase { "OverviewGroundStackLiftedToLowestBottom", false, groundStack, 600, 400, { 0, 0 }, 2.0f, -200, 100, 190, -10, { 0, 350 } },
            RectangleCase { "CloseUpGroundStackLiftedToLowestBottom", true, groundStack, 600, 400, { 0, 0 }, 10.0f, -20, 40, 40, 0, { 0, 350 } },
            RectangleCase { "OverviewGroundStackHighEnoughStays", false, groundStack, 600, 400, { 0, 400 }, 2.0f, -200, 100, 215, 15, { 0, 400 } },
            RectangleCase { "OverviewHangingTopLimitedTo20", false, singlePickPoint, 600, 400, { 0, 100 }, 2.0f, -200, 100, 20, -180, { 0, 10 } },
            RectangleCase { "FrontBackTopLimitedTo20", false, frontBack, 600, 400, { 0, 100 }, 2.0f, -200, 100, 20, -180, { 0, 10 } },
            RectangleCase { "TypeThreeIsLimitedLikeHanging", true, 3, 600, 400, { 0, 200 }, 10.0f, -20, 40, 20, -20, { 0, 150 } },
            RectangleCase { "PannedRightAndDown", false, singlePickPoint, 600, 400, { 60, -70 }, 2.0f, -170, 130, -20, -220, { 60, -70 } },
            RectangleCase { "OddSizeAndZoom", true, frontBack, 301, 199, { 7, -3 }, 3.5f, -26.666667f, 59.333333f, 4.142857f, -52.714286f, { 7, -3 } },
            // (6 - 15) x 2.5 = -22.5: the new offset is truncated toward zero, not floored.
            RectangleCase { "LimitOffsetTruncatedTowardZero", false, groundStack, 600, 40, { 0, -100 }, 2.5f, -160, 80, 6, -10, { 0, -22 } }),
        [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================
    TEST (CameraLimits, MovingTheTopShiftsADragInProgressByTheSameAmount)
    {
        // Overview, hanging, at the default zoom of 2: the top is 15.
        auto camera = makeCamera (false, 600, 400);
        ASSERT_TRUE (camera.update (false, singlePickPoint));
        // The drag start is now the offset (0, 0); panBy measures from it.
        camera.beginPan();

        // Dragging down 30 pixels would put the top 30 inches above the pick point: it stops at 20.
        camera.panBy ({ 0, 30 });
        // The capped top moves the offset back to 10 and the drag start by the same -20, so the
        // start plus the 30-pixel drag still gives 10.
        camera.update (false, singlePickPoint);
        EXPECT_FLOAT_EQ (camera.getViewTop(), 20.0f);
        EXPECT_EQ (camera.getUserOffset(), juce::Point<int> (0, 10));
        EXPECT_EQ (camera.getDragStartOffset(), juce::Point<int> (0, -20));

        // Further down changes nothing; the first pixel back up moves the scene at once.
        camera.panBy ({ 0, 40 });
        // Start -20 plus 40 gives 20 pixels, a top of 25, which is capped again, so the drag start
        // moves to -30.
        camera.update (false, singlePickPoint);
        EXPECT_FLOAT_EQ (camera.getViewTop(), 20.0f);

        // -30 plus 39 is 9 pixels, so the top comes down to 15 + 9 / 2 = 19.5 at once, without
        // first undoing the pixels dragged past the cap.
        camera.panBy ({ 0, 39 });
        camera.update (false, singlePickPoint);
        EXPECT_FLOAT_EQ (camera.getViewTop(), 19.5f);
    }

    TEST (CameraLimits, PanMovesTheSceneWithTheMouse)
    {
        auto camera = makeCamera (true, 600, 400);
        camera.update (false, singlePickPoint);
        camera.beginPan();
        // Dragging by (30, 20) gives an offset of (-30, 20): x is subtracted and y added, so the
        // scene follows the mouse.
        camera.panBy ({ 30, 20 });
        EXPECT_EQ (camera.getUserOffset(), juce::Point<int> (-30, 20));
    }

    //==============================================================================
    struct ResizeCase
    {
        const char* name;
        bool closeUp;
        int type;
        // The camera is set at the first height, then resized to the second with width 500; the
        // vertical range in inches from the first height is kept.
        int firstHeight, secondHeight;
        float zoom;          // after the second resize
        float top, bottom;   // after the second resize
        int offsetY;         // after the second resize
    };

    std::ostream& operator<< (std::ostream& stream, const ResizeCase& c) { return stream << c.name; }

    class CameraResize : public ::testing::TestWithParam<ResizeCase>
    {
    };

    TEST_P (CameraResize, KeepsTheVerticalRangeAndAnOffsetThatMatchesIt)
    {
        const auto& c = GetParam();
        auto camera = makeCamera (c.closeUp, 600, c.firstHeight);
        ASSERT_TRUE (camera.update (false, c.type));
        camera.beginPan();
        // Read after beginPan, so the drag start equals it and must move by the same amount as the
        // offset.
        const auto startOffset = camera.getUserOffset();

        camera.setSize (500, c.secondHeight);
        ASSERT_TRUE (camera.update (true, c.type));

        // The zoom becomes the second height over the kept range, held within the zoom limits.
        EXPECT_NEAR (camera.getPixelsPerInch(), c.zoom, 1.0e-5f);
        EXPECT_NEAR (camera.getViewTop(), c.top, tolerance);
        EXPECT_NEAR (camera.getViewBottom(), c.bottom, tolerance);
        EXPECT_EQ (camera.getUserOffset().y, c.offsetY);
        EXPECT_EQ (camera.getDragStartOffset().y - startOffset.y, c.offsetY - startOffset.y);

        // The next recomputation from the offset (a pan, a type switch) finds the same top,
        // to within one pixel of the truncated offset.
        camera.update (false, c.type);
        EXPECT_NEAR (camera.getViewTop(), c.top, 1.0f / c.zoom);
    }

    // Worked: HangingGrown keeps 200 inches, so 800 / 200 = 4, with the top still 15 and the
    // offset 0. CloseUpGroundStackShrunk keeps 0 to 40 inches, so 100 / 40 = 2.5, and the offset
    // (40 - 5) x 2.5 = 87.5 is truncated to 87. ZoomAboveTheUpperLimitIsLimited would need 9000 /
    // 40 = 225; it is held at 200, so the bottom is 5 - 9000 / 200 = -40. At the lower limit, 20 /
    // 200 = 0.1 is not a usable zoom, so the zoom is the next float above it.
    INSTANTIATE_TEST_SUITE_P (
        Cases, CameraResize,
        ::testing::Values (
            // 375 x 0.5275 = 197.8: the offset is truncated to 197.
            ResizeCase { "GroundStackShrunk", false, groundStack, 800, 211, 211.0f / 400.0f, 390, -10, 197 },
            ResizeCase { "HangingGrown", false, singlePickPoint, 400, 800, 4.0f, 15, -185, 0 },
            ResizeCase { "CloseUpGroundStackShrunk", true, groundStack, 400, 100, 2.5f, 40, 0, 87 },
            ResizeCase { "ZoomAboveTheUpperLimitIsLimited", true, singlePickPoint, 400, 9000, 200.0f, 5, -40, 0 },
            ResizeCase { "ZoomAtTheLowerLimitIsLimited", false, singlePickPoint, 400, 20, std::nextafter (0.1f, 1.0f), 15, -185, 0 }),
        [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================
    struct LayoutStepsCase
    {
        const char* name;
        bool closeUp;
        int type;
        juce::Point<int> offset;
        float zoom;
        std::vector<int> heights; // the layouts after the camera was set at 325 pixels
    };

    std::ostream& operator<< (std::ostream& stream, const LayoutStepsCase& c) { return stream << c.name; }

    class CameraLayoutSteps : public ::testing::TestWithParam<LayoutStepsCase>
    {
    };

    // A window laid out in steps (a menu bar taken away and the content size put back) passes
    // its views through sizes the user never chose: back at the size where the camera was set,
    // it must be that camera to the bit, or every start and quit would move a zoomed view.
    TEST_P (CameraLayoutSteps, BackAtTheSizeItWasSetAtTheCameraIsExactlyAsSet)
    {
        const auto& c = GetParam();
        // 395 by 325 is the size at which the camera is set; each case comes back to it.
        auto camera = makeCamera (c.closeUp, 395, 325);
        camera.setUserOffset (c.offset);
        camera.setPixelsPerInch (c.zoom);
        ASSERT_TRUE (camera.update (false, c.type));
        camera.beginPan();

        const auto offset = camera.getUserOffset();
        const auto zoom = camera.getPixelsPerInch();
        // Every value is compared bit for bit below, not within a tolerance.
        const auto top = camera.getViewTop(), bottom = camera.getViewBottom();
        const auto left = camera.getViewLeft(), right = camera.getViewRight();

        for (const auto height : c.heights)
        {
            camera.setSize (395, height);
            // Each intermediate size counts as a resize, so each one keeps the range and rescales
            // the zoom and offset.
            ASSERT_TRUE (camera.update (true, c.type));
        }

        camera.setSize (395, 325);
        ASSERT_TRUE (camera.update (true, c.type));

        EXPECT_EQ (camera.getPixelsPerInch(), zoom);
        EXPECT_EQ (camera.getUserOffset(), offset) << camera.getUserOffset().toString();
        EXPECT_EQ (camera.getDragStartOffset(), offset) << camera.getDragStartOffset().toString();
        EXPECT_EQ (camera.getViewTop(), top);
        EXPECT_EQ (camera.getViewBottom(), bottom);
        EXPECT_EQ (camera.getViewLeft(), left);
        EXPECT_EQ (camera.getViewRight(), right);
    }

    // The close-up case passes through 20000 pixels: over its range of about 325 / 7.77 = 42
    // inches, that would need a zoom near 478, beyond the limit of 200, before it returns to 325.
    INSTANTIATE_TEST_SUITE_P (
        Cases, CameraLayoutSteps,
        ::testing::Values (
            // Zoomed three wheel steps: the two layouts of a quit once wrote 5.0780087 and -158.
            LayoutStepsCase { "ZoomedUpperViewThroughTheMenuBarsHeight", false, singlePickPoint, { -100, -159 }, 5.0780096f, { 349 } },
            LayoutStepsCase { "ZoomedUpperViewThroughSeveralSizes", false, singlePickPoint, { -100, -159 }, 5.0780096f, { 349, 301, 1000, 60 } },
            LayoutStepsCase { "GroundStackLiftedToItsLowestBottom", false, groundStack, { 13, -500 }, 3.3f, { 349, 301 } },
            LayoutStepsCase { "CloseUpThroughAZoomLimitedSize", true, frontBack, { -7, 41 }, 7.77f, { 20000, 349 } }),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST (CameraResize, ResizesByTheUserFollowTheHeightOverTheKeptRange)
    {
        // A camera set at 325 pixels, then resized twice: each zoom is the height over the
        // range visible when the camera was set, and the top stays.
        auto camera = makeCamera (false, 395, 325);
        camera.setUserOffset ({ -100, -159 });
        camera.setPixelsPerInch (5.0780096f);
        ASSERT_TRUE (camera.update (false, singlePickPoint));
        const auto top = camera.getViewTop(), bottom = camera.getViewBottom();

        for (const auto height : { 349, 500 })
        {
            camera.setSize (395, height);
            ASSERT_TRUE (camera.update (true, singlePickPoint));
            // Exact equality: the zoom must be this very division of the range that was kept from
            // the first update.
            EXPECT_EQ (camera.getPixelsPerInch(), (float) height / (top - bottom));
            EXPECT_EQ (camera.getViewTop(), top);
            EXPECT_EQ (camera.getViewBottom(), bottom);
            // The offset is derived back from the kept top and truncated toward zero by the int
            // cast.
            EXPECT_EQ (camera.getUserOffset().y, (int) ((top - camera.getTopMargin()) * camera.getPixelsPerInch()));
        }
    }

    TEST (CameraResize, ADragAfterAResizeKeepsTheArrayInView)
    {
        // A ground stack 800 pixels high at 2 pixels per inch, shrunk to 211 pixels, then
        // dragged by one pixel: the top moves by about two inches, not to 1439 inches.
        auto camera = makeCamera (false, 600, 800);
        camera.update (false, groundStack);
        camera.setSize (600, 211);
        // The shrink keeps a top of 390 and a bottom of -10 at 211 / 400 pixels per inch, with an
        // offset of 197.
        camera.update (true, groundStack);

        camera.beginPan();
        // One pixel at 0.5275 pixels per inch is about 1.9 inches, inside the 2-inch tolerance.
        camera.panBy ({ 0, 1 });
        camera.update (false, groundStack);

        EXPECT_NEAR (camera.getViewTop(), 390.0f, 2.0f);
        EXPECT_NEAR (camera.getViewBottom(), -10.0f, 2.0f);
    }

    TEST (CameraResize, WithoutAreaNothingIsComputedUntilTheFirstRealSize)
    {
        // A zero height leaves update no area to work with.
        auto camera = makeCamera (false, 600, 0);
        camera.setUserOffset ({ 40, -60 });

        EXPECT_FALSE (camera.update (false, singlePickPoint));
        EXPECT_FALSE (camera.isInitialised());
        EXPECT_EQ (camera.getUserOffset(), juce::Point<int> (40, -60));
        // 2 is the overview's default zoom, still in place because nothing was computed.
        EXPECT_FLOAT_EQ (camera.getPixelsPerInch(), 2.0f);

        camera.setSize (600, 400);
        // With no earlier range, update starts from the offset: top 15 + (-60 / 2) = -15, bottom
        // -15 - 400 / 2 = -215, and the zoom is unchanged.
        ASSERT_TRUE (camera.update (true, singlePickPoint));
        EXPECT_FLOAT_EQ (camera.getViewTop(), -15.0f);
        EXPECT_FLOAT_EQ (camera.getViewBottom(), -215.0f);
        EXPECT_FLOAT_EQ (camera.getPixelsPerInch(), 2.0f);

        // A later update without area forgets the range, so the next one with area starts
        // again from the offset instead of keeping an empty range.
        camera.setSize (0, 400);
        EXPECT_FALSE (camera.update (false, singlePickPoint));
        camera.setSize (600, 300);
        ASSERT_TRUE (camera.update (true, singlePickPoint));
        // Not 300 / 200 = 1.5: the range was forgotten, so the zoom stays 2 and the bottom is -15
        // - 300 / 2 = -165.
        EXPECT_FLOAT_EQ (camera.getPixelsPerInch(), 2.0f);
        EXPECT_FLOAT_EQ (camera.getViewBottom(), -165.0f);
    }

    //==============================================================================
    struct ZoomCase
    {
        const char* name;
        float startZoom;
        float factor;
        bool accepted;
        float zoomAfter;
    };

    std::ostream& operator<< (std::ostream& stream, const ZoomCase& c) { return stream << c.name; }

    class CameraZoom : public ::testing::TestWithParam<ZoomCase>
    {
    };

    TEST_P (CameraZoom, KeepsTheWorldPointUnderTheCursor)
    {
        const auto& c = GetParam();
        auto camera = makeCamera (true, 600, 400);
        camera.setUserOffset ({ 15, -250 });
        camera.setPixelsPerInch (c.startZoom);
        camera.update (false, frontBack);
        // Begun before the zoom so that the test can check that the drag start follows the offset.
        camera.beginPan();

        const juce::Point<int> cursor (230, 170);
        const auto worldBefore = camera.viewToWorld (cursor.toFloat());
        const auto offsetBefore = camera.getUserOffset();
        const auto leftBefore = camera.getViewLeft();

        // A refused zoom returns false and must leave the offset and the edges as they were.
        EXPECT_EQ (camera.zoomAbout (c.factor, cursor, frontBack), c.accepted);
        EXPECT_FLOAT_EQ (camera.getPixelsPerInch(), c.zoomAfter);

        if (! c.accepted)
        {
            EXPECT_EQ (camera.getUserOffset(), offsetBefore);
            EXPECT_FLOAT_EQ (camera.getViewLeft(), leftBefore);
            return;
        }

        // The world point is again under the cursor to the nearest pixel, and a pan in progress
        // has been shifted with the offset.
        const auto worldAfter = camera.viewToWorld (cursor.toFloat());
        // The tolerance is one pixel in inches, since the offset is whole pixels.
        EXPECT_NEAR (worldAfter.x, worldBefore.x, 1.0f / c.zoomAfter);
        EXPECT_NEAR (worldAfter.y, worldBefore.y, 1.0f / c.zoomAfter);
        EXPECT_EQ (camera.getDragStartOffset(), camera.getUserOffset());
    }

    // At the lower limit, 0.125 x 0.8 = 0.1 is not usable, so the zoom is refused, while 0.81
    // gives 0.10125. Zooming in from 0.05 is accepted even though 0.075 is still below the limit.
    // 180 x 1.25 = 225 is cut to 200 and accepted; from 200, a further zoom in would change
    // nothing and is refused.
    INSTANTIATE_TEST_SUITE_P (
        Cases, CameraZoom,
        ::testing::Values (
            ZoomCase { "In", 10.0f, 1.25f, true, 12.5f },
            ZoomCase { "Out", 10.0f, 0.75f, true, 7.5f },
            ZoomCase { "ZeroFactorRefused", 10.0f, 0.0f, false, 10.0f },
            ZoomCase { "NegativeFactorRefused", 10.0f, -0.5f, false, 10.0f },
            ZoomCase { "OutToTheLowerLimitRefused", 0.125f, 0.8f, false, 0.125f },
            ZoomCase { "OutJustAboveTheLowerLimit", 0.125f, 0.81f, true, 0.10125f },
            ZoomCase { "InFromBelowTheLowerLimit", 0.05f, 1.5f, true, 0.075f },
            ZoomCase { "InStopsAtTheUpperLimit", 180.0f, 1.25f, true, 200.0f },
            ZoomCase { "InAtTheUpperLimitRefused", 200.0f, 1.5f, false, 200.0f },
            ZoomCase { "OutFromTheUpperLimit", 200.0f, 0.5f, true, 100.0f }),
        [] (const auto& info) { return std::string (info.param.name); });

    TEST (CameraZoom, UsableZoomRange)
    {
        // Usable means finite and within (0.1, 200]: 0.1 itself, anything past 200, zero,
        // negatives, infinity and NaN all fail.
        for (const auto zoom : { 0.1001f, 2.0f, 200.0f })
            EXPECT_TRUE (LineArrayCamera::isUsableZoom (zoom)) << zoom;

        for (const auto zoom : { 0.0f, -2.0f, 0.1f, 200.01f, std::numeric_limits<float>::infinity(), std::nanf ("") })
            EXPECT_FALSE (LineArrayCamera::isUsableZoom (zoom)) << zoom;
    }

    //==============================================================================
    // Offsets far from the origin, as a project file may restore them: what the camera computes
    // from them must stay within its limit, or the next pan or zoom overflows an int.
    struct FarOffsetCase
    {
        const char* name;
        int type;
        juce::Point<int> offset;
        float zoom;
        // Acts on the camera after update and beginPan; the limit checks follow it.
        std::function<void (LineArrayCamera&)> act;
    };

    std::ostream& operator<< (std::ostream& stream, const FarOffsetCase& c) { return stream << c.name; }

    class CameraFarOffset : public ::testing::TestWithParam<FarOffsetCase>
    {
    };

    TEST_P (CameraFarOffset, KeepsEveryOffsetWithinItsLimit)
    {
        const auto& c = GetParam();
        // 200 pixels high, so that resizeTaller to 500 multiplies the zoom by 2.5.
        auto camera = makeCamera (false, 600, 200);
        camera.setUserOffset (c.offset);
        camera.setPixelsPerInch (c.zoom);
        camera.update (false, c.type);
        camera.beginPan();

        c.act (camera);

        const auto limit = LineArrayCamera::largestOffset;

        for (const auto offset : { camera.getUserOffset(), camera.getDragStartOffset() })
        {
            // Widened to 64 bits so that abs of the smallest int is defined.
            EXPECT_LE (std::abs ((juce::int64) offset.x), limit) << offset.toString();
            EXPECT_LE (std::abs ((juce::int64) offset.y), limit) << offset.toString();
        }

        EXPECT_TRUE (std::isfinite (camera.getViewLeft()) && std::isfinite (camera.getViewTop()));
        EXPECT_TRUE (std::isfinite (camera.getViewRight()) && std::isfinite (camera.getViewBottom()));
    }

    // Three zooms of 1.5 from 0.125 reach about 0.42, far below the upper limit, so each one must
    // be accepted while the far offset is rescaled.
    const auto wheelInThreeTimes = [] (LineArrayCamera& camera)
    {
        for (int turn = 0; turn < 3; ++turn)
            EXPECT_TRUE (camera.zoomAbout (1.5f, { 17, 183 }, singlePickPoint));
    };

    const auto resizeTaller = [] (LineArrayCamera& camera)
    {
        camera.setSize (600, 500);
        camera.update (true, groundStack);
    };

    const auto dragAndWheel = [] (LineArrayCamera& camera)
    {
        // A large drag followed by a zoom about the window's centre, both starting from the far
        // offset.
        camera.panBy ({ -700, 700 });
        camera.update (false, frontBack);
        EXPECT_TRUE (camera.zoomAbout (1.5f, { 300, 100 }, frontBack));
    };

    const auto restoreBeyondTheLimit = [] (LineArrayCamera& camera)
    {
        // Offsets at the int extremes, far past largestOffset.
        camera.setUserOffset ({ std::numeric_limits<int>::max(), std::numeric_limits<int>::min() });
        camera.update (false, frontBack);
        camera.beginPan();
        camera.panBy ({ -5, -5 });
    };

    const auto switchToASavedFarCamera = [] (LineArrayCamera& camera)
    {
        // getViewData gives the stored camera of a type for writing; this stores one at the int
        // extremes for groundStack before switching to it.
        camera.getViewData (groundStack) = { { std::numeric_limits<int>::min(), std::numeric_limits<int>::max() }, 0.5f };
        camera.switchToType (groundStack);
        camera.update (false, groundStack);
    };

    INSTANTIATE_TEST_SUITE_P (
        Cases, CameraFarOffset,
        ::testing::Values (
            FarOffsetCase { "WheelZoomInFromTheRight", singlePickPoint, { 1 << 30, 0 }, 0.125f, wheelInThreeTimes },
            FarOffsetCase { "WheelZoomInFromBelowLeft", singlePickPoint, { -(1 << 30), -(1 << 30) }, 0.125f, wheelInThreeTimes },
            // The vertical offset follows the kept top: 2^30 x 500 / 200 before the limit.
            FarOffsetCase { "GroundStackResizedTaller", groundStack, { 0, 1 << 30 }, 0.125f, resizeTaller },
            FarOffsetCase { "HangingResizedTaller", singlePickPoint, { 0, -(1 << 30) }, 0.125f, resizeTaller },
            FarOffsetCase { "DragOutwardThenWheel", frontBack, { 1 << 30, -(1 << 30) }, 0.2f, dragAndWheel },
            FarOffsetCase { "OffsetBeyondTheLimit", frontBack, { 0, 0 }, 2.0f, restoreBeyondTheLimit },
            FarOffsetCase { "SavedCameraBeyondTheLimit", singlePickPoint, { 0, 0 }, 2.0f, switchToASavedFarCamera }),
        [] (const auto& info) { return std::string (info.param.name); });

    //==============================================================================
    TEST (CameraTypes, EachTypeKeepsItsOwnCamera)
    {
        auto camera = makeCamera (false, 600, 400);
        camera.setUserOffset ({ 12, -34 });
        camera.setPixelsPerInch (3.5f);

        // A type not seen before starts at offset (0, 0) and the default zoom of 2, while the
        // first type's offset and zoom are stored.
        camera.switchToType (groundStack);
        EXPECT_EQ (camera.getCurrentViewType(), groundStack);
        EXPECT_EQ (camera.getUserOffset(), juce::Point<int> (0, 0));
        EXPECT_FLOAT_EQ (camera.getPixelsPerInch(), 2.0f);

        camera.setUserOffset ({ 5, 6 });
        // Switching back restores the stored values and stores groundStack's (5, 6).
        camera.switchToType (singlePickPoint);
        EXPECT_EQ (camera.getUserOffset(), juce::Point<int> (12, -34));
        EXPECT_FLOAT_EQ (camera.getPixelsPerInch(), 3.5f);
        EXPECT_EQ (camera.getViewData (groundStack).userOffset, juce::Point<int> (5, 6));

        // Switching to the type in use changes nothing.
        camera.setUserOffset ({ 1, 1 });
        // The current camera is not reloaded from storage, so (1, 1) stays.
        camera.switchToType (singlePickPoint);
        EXPECT_EQ (camera.getUserOffset(), juce::Point<int> (1, 1));
    }

    TEST (CameraTypes, AnUnknownTypeStartsAtTheDefaultZoom)
    {
        for (const auto closeUp : { false, true })
        {
            auto camera = makeCamera (closeUp, 600, 400);
            camera.setPixelsPerInch (7.0f);
            // Type 0 is none of the named codes; the camera must still produce a finite view and
            // accept a zoom.
            camera.switchToType (0);

            EXPECT_FLOAT_EQ (camera.getPixelsPerInch(), camera.getDefaultPixelsPerInch());
            ASSERT_TRUE (camera.update (false, 0));
            EXPECT_TRUE (std::isfinite (camera.getViewLeft()));
            EXPECT_TRUE (std::isfinite (camera.getViewBottom()));
            EXPECT_TRUE (camera.zoomAbout (1.25f, { 10, 10 }, 0));
        }
    }
}
