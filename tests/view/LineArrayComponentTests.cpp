/*
 * Drives a LineArrayComponent through a fixture that builds it with a fake controller and a
 * renderer that only records what the view asks of it, then feeds it synthetic drags, wheel turns
 * and double clicks, saves and restores it as XML, and reads its private camera, projection and
 * grid labels through the inspector. Most suites are parameterised: each case struct has a name
 * that gtest prints and uses as the test's suffix. Every test builds its own fixture, so no view
 * state passes between tests, except the C library's numeric locale, which the locale guard puts
 * back when it goes out of scope.
 */
#include "FakeLineArrayController.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "LineArrayComponentInspector.h"
#include "StandInArrayRenderer.h"
#include "SyntheticMouse.h"
#include "view/LineArrayComponent.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>
#include <vector>

namespace
{
    using Inspector = LineArrayComponentInspector;

    /** A renderer that draws nothing and records what the view asks of it. */
    class FakeArrayRenderer : public StandInArrayRenderer
    {
    public:
        // Appends each switch in the order it arrives, so two toggling double clicks leave {true,
        // false}, and a double click that does not toggle leaves nothing.
        void setDiagnosticMode (bool on) override { modes.push_back (on); }
        // The base declares this const, so the recorded points live in a mutable vector; the
        // answer is whatever module the test last set, -1 until then.
        int getModuleAtPoint (const juce::Point<float>& point) const override
        {
            hitTestPoints.push_back (point);
            return module;
        }

        // Every diagnostic-mode switch the view has sent, oldest first.
        std::vector<bool> modes;
        // The world points the view hit-tested, in call order; tests read back() for the latest.
        mutable std::vector<juce::Point<float>> hitTestPoints;
        // The module every hit test reports; tests change it between clicks.
        int module = -1;
    };

    using Keys = juce::ModifierKeys;

    // Owns the view, and through it the fake renderer; renderer stays a plain pointer into the
    // view, valid only while view lives.
    struct ViewFixture
    {
        // The view gets its area from setSize after construction; a zero width or height leaves
        // the camera uninitialised, as the test of a view without area shows.
        explicit ViewFixture (LineArrayComponent::StartingMode mode, bool grid = false, int w = 600, int h = 400)
        {
            // The raw pointer is taken before the move, since fakeRenderer is empty afterwards.
            auto fakeRenderer = std::make_unique<FakeArrayRenderer>();
            renderer = fakeRenderer.get();
            // controller already holds its fake here, because default member initialisers run
            // before the constructor body.
            view = std::make_unique<LineArrayComponent> (controller, grid, mode, std::move (fakeRenderer));
            view->setSize (w, h);
        }

        const LineArrayCamera& camera() const { return Inspector::camera (*view); }

        // position is where the mouse is now and downPosition where its button went down; clicks
        // is 2 for a double click.
        juce::MouseEvent event (juce::Point<float> position, juce::Point<float> downPosition, int mods, int clicks = 1) const
        {
            return SyntheticMouse::event (*view, position, downPosition, mods, clicks);
        }

        // Sends one press and one drag, with no release, so the drag's whole distance is measured
        // from from.
        void drag (juce::Point<float> from, juce::Point<float> to, int mods)
        {
            view->mouseDown (event (from, from, mods));
            view->mouseDrag (event (to, from, mods));
        }

        // reversed flips the wheel's sense: a reversed turn up zooms out, as the wheel cases
        // expect.
        void wheel (juce::Point<float> at, float deltaY, bool reversed = false)
        {
            SyntheticMouse::wheel (*view, at, deltaY, reversed);
        }

        /** Saves the view into a "LineArrayComponent" element. */
        std::unique_ptr<juce::XmlElement> save() const
        {
            // The element takes the view's own name, which the defaults test expects to be
            // "LineArrayComponent".
            auto element = std::make_unique<juce::XmlElement> (view->getElementName());
            view->persistAll (element.get());
            return element;
        }

        // Shared with the view; tests write its type and force fields directly and then call
        // recalculateView themselves.
        std::shared_ptr<Fakes::LineArrayController> controller = std::make_shared<Fakes::LineArrayController>();
        FakeArrayRenderer* renderer = nullptr;
        std::unique_ptr<LineArrayComponent> view;
    };

    //==============================================================================
    struct DragCase
    {
        // Shown by gtest and used as the case's test name, so it must be unique and hold only
        // letters and digits.
        const char* name;
        LineArrayComponent::StartingMode mode;
        // Modifier flags of the held button, from juce::ModifierKeys.
        int buttons;
        // How far the mouse moves from the press, in pixels.
        juce::Point<float> distance;
        // The user offset expected afterwards: the horizontal sign flips and the vertical one
        // stays, so a move of (30, 20) gives (-30, 20).
        juce::Point<int> offsetAfter;
    };

    // Lets gtest print a case by its name rather than as raw bytes in failure messages.
    std::ostream& operator<< (std::ostream& stream, const DragCase& c) { return stream << c.name; }

    class ViewDrag : public ::testing::TestWithParam<DragCase>
    {
    };

    TEST_P (ViewDrag, RightButtonPansTheSceneWithTheMouse)
    {
        const auto& c = GetParam();
        // Built at 600 x 400 without a grid.
        ViewFixture f (c.mode);

        const juce::Point<float> start (100.0f, 100.0f);
        f.drag (start, start + c.distance, c.buttons);

        // In the rounding case, (-12.4, -7.6) becomes (12, -8): each coordinate is rounded to the
        // nearest whole pixel after the horizontal sign flip.
        EXPECT_EQ (f.camera().getUserOffset(), c.offsetAfter);
    }

    // In overview a drag of 40 pixels down only reaches an offset of 10, the top limit; the left
    // and middle buttons do not pan at all.
    INSTANTIATE_TEST_SUITE_P (
        Cases, ViewDrag,
        ::testing::Values (
            DragCase { "CloseUpRightAndDown", LineArrayComponent::closeUp, Keys::rightButtonModifier, { 30.0f, 20.0f }, { -30, 20 } },
            DragCase { "FractionsRoundToWholePixels", LineArrayComponent::closeUp, Keys::rightButtonModifier, { -12.4f, -7.6f }, { 12, -8 } },
            DragCase { "OverviewStopsAtTheTopLimit", LineArrayComponent::overview, Keys::rightButtonModifier, { 0.0f, 40.0f }, { 0, 10 } },
            DragCase { "LeftButtonDoesNothing", LineArrayComponent::closeUp, Keys::leftButtonModifier, { 30.0f, 20.0f }, { 0, 0 } },
            DragCase { "MiddleButtonDoesNothing", LineArrayComponent::closeUp, Keys::middleButtonModifier, { 30.0f, 20.0f }, { 0, 0 } }),
        [] (const auto& info) { return std::string (info.param.name); });

    // Once a drag has pushed past the limit, moving back starts to pan straight away instead of
    // first giving back the pixels beyond it.
    TEST (ViewDrag, DraggingBackFromTheLimitMovesAtOnce)
    {
        // Overview starts at 2 pixels per inch, so 2 pixels of mouse travel are one inch.
        ViewFixture f (LineArrayComponent::overview);
        const juce::Point<float> start (100.0f, 100.0f);
        const auto right = Keys::rightButtonModifier;

        f.view->mouseDown (f.event (start, start, right));
        f.view->mouseDrag (f.event (start + juce::Point<float> (0.0f, 50.0f), start, right));
        // A drag of 50 pixels stops with the view's top at 20 inches, the limit.
        EXPECT_FLOAT_EQ (f.camera().getViewTop(), 20.0f);

        f.view->mouseDrag (f.event (start + juce::Point<float> (0.0f, 48.0f), start, right));
        // Coming back 2 pixels moves the top down by one inch at once, from 20 to 19.
        EXPECT_FLOAT_EQ (f.camera().getViewTop(), 19.0f);
    }

    // Shrinking the view keeps its vertical range and lowers the zoom, and a later drag pans by
    // the new zoom.
    TEST (ViewDrag, ADragAfterAResizeKeepsAGroundStackInView)
    {
        // 800 pixels high at 2 pixels per inch, shrunk to 211 pixels, then dragged by a pixel.
        ViewFixture f (LineArrayComponent::overview, false, 600, 800);
        f.controller->type = LineArrayType::groundStack;
        // The fake controller does not switch the view by itself, so the test does it.
        f.view->recalculateView();
        ASSERT_FLOAT_EQ (f.camera().getViewTop(), 390.0f);

        f.view->setSize (600, 211);
        // The top stays at 390 and the bottom at -10, so 400 inches now span 211 pixels, about
        // 0.53 pixels per inch.
        EXPECT_FLOAT_EQ (f.camera().getViewTop(), 390.0f);
        EXPECT_FLOAT_EQ (f.camera().getViewBottom(), -10.0f);

        // At about 0.53 pixels per inch one pixel is close to 1.9 inches, hence the tolerance of 2
        // on the top below.
        f.drag ({ 100.0f, 100.0f }, { 100.0f, 101.0f }, Keys::rightButtonModifier);
        EXPECT_NEAR (f.camera().getViewTop(), 390.0f, 2.0f);
    }

    //==============================================================================
    struct WheelCase
    {
        // Names the case for gtest output.
        const char* name;
        // Wheel movement; the cases fit a zoom factor of 1 + deltaY / 2, so 0.5 gives 1.25 and
        // -0.5 gives 0.75.
        float deltaY;
        bool reversed;
        // Pixels per inch expected after one turn from the close-up's 10.
        float zoomAfter;
    };

    std::ostream& operator<< (std::ostream& stream, const WheelCase& c) { return stream << c.name; }

    class ViewWheel : public ::testing::TestWithParam<WheelCase>
    {
    };

    TEST_P (ViewWheel, ZoomsAboutTheCursor)
    {
        const auto& c = GetParam();
        ViewFixture f (LineArrayComponent::closeUp);
        // The front-back type is set before the turn so the zoom applies to its camera.
        f.controller->type = LineArrayType::frontBack;
        f.view->recalculateView();

        const juce::Point<float> cursor (400.0f, 150.0f);
        // The world point under the cursor; zooming about the cursor must leave it there.
        const auto before = f.camera().viewToWorld (cursor);

        f.wheel (cursor, c.deltaY, c.reversed);

        EXPECT_FLOAT_EQ (f.camera().getPixelsPerInch(), c.zoomAfter);
        const auto after = f.camera().viewToWorld (cursor);
        // The tolerance is one pixel expressed in inches at the new zoom.
        EXPECT_NEAR (after.x, before.x, 1.0f / c.zoomAfter);
        EXPECT_NEAR (after.y, before.y, 1.0f / c.zoomAfter);

        // The projection follows the camera.
        const auto corner = Inspector::projection (*f.view) * glm::vec4 (f.camera().getViewLeft(), f.camera().getViewTop(), 0.0f, 1.0f);
        EXPECT_NEAR (corner.x, -1.0f, 1.0e-4f);
        EXPECT_NEAR (corner.y, 1.0f, 1.0e-4f);
    }

    // With factor 1 + deltaY / 2, a deltaY of -2 gives factor 0 and -3 gives -0.5, both refused;
    // 100 gives 51, which would reach 510 and stops at 200 instead.
    INSTANTIATE_TEST_SUITE_P (
        Cases, ViewWheel,
        ::testing::Values (
            WheelCase { "UpZoomsIn", 0.5f, false, 12.5f },
            WheelCase { "DownZoomsOut", -0.5f, false, 7.5f },
            WheelCase { "ReversedUpZoomsOut", 0.5f, true, 7.5f },
            WheelCase { "FactorZeroIgnored", -2.0f, false, 10.0f },
            WheelCase { "NegativeFactorIgnored", -3.0f, false, 10.0f },
            WheelCase { "FarUpStopsAtTheUpperLimit", 100.0f, false, 200.0f }),
        [] (const auto& info) { return std::string (info.param.name); });

    // Repeated zooming out stops at the last zoom above the lower limit instead of reaching it.
    TEST (ViewWheel, NeverZoomsOutToTheLowerLimit)
    {
        ViewFixture f (LineArrayComponent::overview);

        // Each turn multiplies the zoom by 0.75, starting from overview's 2.
        for (int i = 0; i < 40; ++i)
            f.wheel ({ 300.0f, 200.0f }, -0.5f);

        // 2 x 0.75^10 is about 0.1126, inside this window; one more step would give about 0.084,
        // below the lower limit of 0.1, so it is refused and the zoom stays at 0.1126.
        EXPECT_GT (f.camera().getPixelsPerInch(), 0.1f);
        EXPECT_LT (f.camera().getPixelsPerInch(), 0.14f);
    }

    //==============================================================================
    struct DoubleClickCase
    {
        // Names the case for gtest output.
        const char* name;
        // Modifier and button flags held during the double click.
        int mods;
        // Whether the first double click is expected to turn the mode on.
        bool toggles;
    };

    std::ostream& operator<< (std::ostream& stream, const DoubleClickCase& c) { return stream << c.name; }

    class ViewDiagnosticMode : public ::testing::TestWithParam<DoubleClickCase>
    {
    };

    TEST_P (ViewDiagnosticMode, DoubleClickWithShiftAndControlSwitchesIt)
    {
        const auto& c = GetParam();
        ViewFixture f (LineArrayComponent::overview);
        const juce::Point<float> at (50.0f, 50.0f);

        // Double clicks are sent with a click count of 2, like a real second click.
        f.view->mouseDoubleClick (f.event (at, at, c.mods, 2));
        EXPECT_EQ (Inspector::diagnosticMode (*f.view), c.toggles);

        // A second double click turns the mode back off when the first turned it on, and changes
        // nothing when it did not, so the mode is false either way.
        f.view->mouseDoubleClick (f.event (at, at, c.mods, 2));
        EXPECT_FALSE (Inspector::diagnosticMode (*f.view));

        // The renderer is told only of real switches, so a case that never toggles expects no
        // calls at all.
        const auto expectedModes = c.toggles ? std::vector<bool> { true, false } : std::vector<bool>();
        EXPECT_EQ (f.renderer->modes, expectedModes);
    }

    // Shift and Control with the left button are needed, other keys such as Alt may be added, and
    // the right button never switches the mode.
    INSTANTIATE_TEST_SUITE_P (
        Cases, ViewDiagnosticMode,
        ::testing::Values (
            DoubleClickCase { "ShiftControlLeft", Keys::shiftModifier | Keys::ctrlModifier | Keys::leftButtonModifier, true },
            DoubleClickCase { "FurtherKeysMayBeHeld", Keys::shiftModifier | Keys::ctrlModifier | Keys::altModifier | Keys::leftButtonModifier, true },
            DoubleClickCase { "ShiftOnly", Keys::shiftModifier | Keys::leftButtonModifier, false },
            DoubleClickCase { "ControlOnly", Keys::ctrlModifier | Keys::leftButtonModifier, false },
            DoubleClickCase { "RightButton", Keys::shiftModifier | Keys::ctrlModifier | Keys::rightButtonModifier, false }),
        [] (const auto& info) { return std::string (info.param.name); });

    // Counts only the view's direct children that are bubble messages; other children are ignored.
    int countBubbles (const juce::Component& view)
    {
        auto bubbles = 0;

        for (auto* child : view.getChildren())
            bubbles += dynamic_cast<juce::BubbleMessageComponent*> (child) != nullptr ? 1 : 0;

        return bubbles;
    }

    // In diagnostic mode a left click hit-tests the world point under it, and only a module number
    // above 0 shows a bubble with that module's data.
    TEST (ViewDiagnosticMode, LeftClickOnAModuleShowsOneBubble)
    {
        ViewFixture f (LineArrayComponent::closeUp);
        const auto diagnostic = Keys::shiftModifier | Keys::ctrlModifier | Keys::leftButtonModifier;
        const juce::Point<float> click (90.0f, 120.0f);

        // Without the mode a click asks nothing.
        f.view->mouseDown (f.event (click, click, Keys::leftButtonModifier));
        // Outside the mode a left click makes no hit test at all.
        EXPECT_TRUE (f.renderer->hitTestPoints.empty());

        f.view->mouseDoubleClick (f.event (click, click, diagnostic, 2));

        // Module numbers -1 and 0 show no bubble, though each click is still hit-tested.
        for (const auto element : { -1, 0 })
        {
            f.renderer->module = element;
            f.view->mouseDown (f.event (click, click, Keys::leftButtonModifier));
            EXPECT_EQ (countBubbles (*f.view), 0) << "element " << element;
        }

        f.renderer->module = 3;
        // Forces and weights for three modules so that the bubble for module 3 has data to show.
        f.controller->frontForces.assign (3, { -250.0f, 900.0f, 0.0f });
        f.controller->rearForces.assign (3, { 0.0f, -815.0f, 0.0f });
        f.controller->totalWeights.assign (3, 96.3f);
        f.view->mouseDown (f.event (click, click, Keys::leftButtonModifier));
        // Exactly one bubble, not one per click.
        EXPECT_EQ (countBubbles (*f.view), 1);

        // The hit test got the world point under the click: close up, 600 x 400, zoom 10.
        const auto world = f.renderer->hitTestPoints.back();
        // Close up at zoom 10 the pixel (90, 120) lies 9 inches right of the left edge at -20 and
        // 12 inches below the top at 5, so the world point is (-11, -7).
        EXPECT_NEAR (world.x, -20.0f + 9.0f, 1.0e-4f);
        EXPECT_NEAR (world.y, 5.0f - 12.0f, 1.0e-4f);

        // A right click in the mode starts a pan and shows nothing more.
        f.view->mouseDown (f.event (click, click, Keys::rightButtonModifier));
        // The right click pans instead; the earlier bubble is still the only one.
        EXPECT_EQ (countBubbles (*f.view), 1);
    }

    //==============================================================================
    TEST (ViewTypes, EachTypeKeepsItsCameraAcrossSwitches)
    {
        // The fake starts on the type the test returns to at the end, so the first camera belongs
        // to singlePickPoint.
        ViewFixture f (LineArrayComponent::overview);
        // Pan and zoom change the first type's camera so the values can be recognised later.
        f.drag ({ 100.0f, 100.0f }, { 130.0f, 80.0f }, Keys::rightButtonModifier);
        f.wheel ({ 200.0f, 200.0f }, 0.5f);
        const auto offset = f.camera().getUserOffset();
        const auto zoom = f.camera().getPixelsPerInch();
        const auto left = f.camera().getViewLeft();
        const auto top = f.camera().getViewTop();

        // The first visit of the ground stack uses the construction camera.
        f.controller->type = LineArrayType::groundStack;
        // The ground stack has not been shown yet, so it gets the construction camera: zoom 2,
        // left edge at -200, bottom at -10.
        f.view->recalculateView();
        EXPECT_FLOAT_EQ (f.camera().getPixelsPerInch(), 2.0f);
        EXPECT_FLOAT_EQ (f.camera().getViewLeft(), -200.0f);
        EXPECT_FLOAT_EQ (f.camera().getViewBottom(), -10.0f);

        f.controller->type = LineArrayType::singlePickPoint;
        f.view->recalculateView();
        // Switching back restores offset, zoom and visible area exactly as they were before the
        // ground stack was shown.
        EXPECT_EQ (f.camera().getUserOffset(), offset);
        EXPECT_FLOAT_EQ (f.camera().getPixelsPerInch(), zoom);
        EXPECT_FLOAT_EQ (f.camera().getViewLeft(), left);
        EXPECT_FLOAT_EQ (f.camera().getViewTop(), top);
    }

    // A type value of 0, which matches none of the types named in these tests, falls back to the
    // default zoom and still gives a finite camera.
    TEST (ViewTypes, AnUnknownTypeGetsTheDefaultZoom)
    {
        for (const auto mode : { LineArrayComponent::overview, LineArrayComponent::closeUp })
        {
            ViewFixture f (mode);
            f.wheel ({ 10.0f, 10.0f }, 0.5f);

            // Cast from an integer, so the view gets a type value it has no per-type camera for.
            f.controller->type = static_cast<LineArrayType> (0);
            f.view->recalculateView();
            EXPECT_FLOAT_EQ (f.camera().getPixelsPerInch(), f.camera().getDefaultPixelsPerInch());
            EXPECT_TRUE (std::isfinite (f.camera().getViewLeft()));
            EXPECT_TRUE (std::isfinite (f.camera().getViewBottom()));

            // The wheel works, and what is saved is a usable zoom.
            f.wheel ({ 10.0f, 10.0f }, 0.5f);
            // One turn of 0.5 multiplies the default zoom by 1.25, so zooming still works after
            // the fallback.
            EXPECT_FLOAT_EQ (f.camera().getPixelsPerInch(), 1.25f * f.camera().getDefaultPixelsPerInch());
            // The saved zoom stays above the lower limit of 0.1, so restoring it would be
            // accepted.
            EXPECT_GT (f.save()->getDoubleAttribute (LineArrayComponent::PIXELS_PER_INCH_PERSISTENCE_NAME), 0.1);
        }
    }

    //==============================================================================
    TEST (ViewPersistence, AFreshViewWritesItsDefaults)
    {
        // A fresh view writes its defaults: zoom 10 close up, 2 in overview, offsets 0, 0.
        for (const auto mode : { LineArrayComponent::overview, LineArrayComponent::closeUp })
        {
            ViewFixture f (mode);
            const auto element = f.save();
            const auto zoom = mode == LineArrayComponent::closeUp ? "10" : "2";

            EXPECT_EQ (element->getTagName(), "LineArrayComponent");
            // The version attribute comes first and its value is 2.
            EXPECT_EQ (element->getAttributeName (0), "version");
            EXPECT_EQ (element->getIntAttribute ("version"), 2);
            EXPECT_EQ (element->getNumChildElements(), 0);

            // The general camera comes first, then singlePickPoint, frontBack and groundStack,
            // each as a zoom followed by an offset.
            const char* names[] = { "pixelsPerInch", "userOffset", "singlePickPoint_PPI", "singlePickPoint_userOffset",
                                    "frontBack_PPI", "frontBack_userOffset", "groundStack_PPI", "groundStack_userOffset" };
            // One version attribute plus four pairs.
            ASSERT_EQ (element->getNumAttributes(), 9);

            for (int i = 0; i < 8; ++i)
            {
                EXPECT_EQ (element->getAttributeName (i + 1), names[i]);
                // Even positions in names are zooms and odd ones offsets, so i % 2 picks which
                // default is expected.
                EXPECT_EQ (element->getAttributeValue (i + 1), juce::String (i % 2 == 0 ? zoom : "0, 0")) << names[i];
            }
        }
    }

    // Gives each type's camera its own change, saves the view, restores it into a second view and
    // compares every type's camera in both.
    TEST (ViewPersistence, CamerasOfEveryTypeSurviveASaveAndALoad)
    {
        ViewFixture saved (LineArrayComponent::closeUp);
        saved.controller->type = LineArrayType::groundStack;
        saved.view->recalculateView();
        // The ground stack's camera is panned.
        saved.drag ({ 100.0f, 100.0f }, { 60.0f, 90.0f }, Keys::rightButtonModifier);
        saved.controller->type = LineArrayType::frontBack;
        saved.view->recalculateView();
        // The front-back camera is zoomed: 10 times 1.5 gives 15.
        saved.wheel ({ 300.0f, 100.0f }, 1.0f);
        saved.controller->type = LineArrayType::singlePickPoint;
        saved.view->recalculateView();
        // singlePickPoint, the type current when the view is saved, is panned as well.
        saved.drag ({ 100.0f, 100.0f }, { 110.0f, 70.0f }, Keys::rightButtonModifier);
        const auto element = saved.save();

        // The loading document restores the model first, whose type change switches the view.
        ViewFixture loaded (LineArrayComponent::closeUp);
        // The loaded view stays on its own current type; its other cameras come back when the loop
        // switches it to them.
        loaded.view->restoreAll (element.get());

        for (const auto type : { LineArrayType::singlePickPoint, LineArrayType::groundStack, LineArrayType::frontBack })
        {
            // Both fixtures switch to the same type, so the values compared belong to that type's
            // camera.
            saved.controller->type = loaded.controller->type = type;
            saved.view->recalculateView();
            loaded.view->recalculateView();

            EXPECT_EQ (loaded.camera().getUserOffset(), saved.camera().getUserOffset()) << (int) type;
            EXPECT_FLOAT_EQ (loaded.camera().getPixelsPerInch(), saved.camera().getPixelsPerInch()) << (int) type;
            EXPECT_FLOAT_EQ (loaded.camera().getViewTop(), saved.camera().getViewTop()) << (int) type;
            EXPECT_FLOAT_EQ (loaded.camera().getViewLeft(), saved.camera().getViewLeft()) << (int) type;
        }
    }

    /** Switches the C library's number formatting to a locale whose decimal separator is a
        comma while it exists; isActive() is false when no such locale is installed.
    */
    class ScopedDecimalCommaLocale
    {
    public:
        // The current locale's name is copied into a string straight away, since the C library may
        // overwrite the buffer setlocale returns on a later call.
        ScopedDecimalCommaLocale() : previous (std::setlocale (LC_NUMERIC, nullptr))
        {
            // Tries each name in turn; setlocale returns null for a locale that is not installed.
            for (const auto* name : { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8" })
            {
                // A locale is accepted only if its decimal point really is a comma, not just
                // because its name is known.
                if (std::setlocale (LC_NUMERIC, name) != nullptr && std::string (std::localeconv()->decimal_point) == ",")
                {
                    active = true;
                    return;
                }
            }

            // Nothing suitable was found, so the first locale is put back and isActive() stays
            // false.
            std::setlocale (LC_NUMERIC, previous.c_str());
        }

        // Runs whether or not a comma locale was found; if none was, it sets the same locale
        // again.
        ~ScopedDecimalCommaLocale() { std::setlocale (LC_NUMERIC, previous.c_str()); }

        // True only while a comma locale is in effect.
        bool isActive() const noexcept { return active; }

    private:
        // The locale name to restore.
        std::string previous;
        // Set only when a comma locale was chosen.
        bool active = false;
    };

    struct ZoomTextCase
    {
        // Names the case for gtest output.
        const char* name;
        // The zoom restored from the element.
        double zoom;
        const char* text; // the float widened to double, in the C locale's %.20g
    };

    std::ostream& operator<< (std::ostream& stream, const ZoomTextCase& c) { return stream << c.name; }

    class ViewZoomText : public ::testing::TestWithParam<ZoomTextCase>
    {
    protected:
        /** The zoom attributes of a view that was restored to the case's zoom. */
        static std::vector<std::string> writtenZooms()
        {
            // Overview, with the zoom restored through the general attribute only.
            ViewFixture f (LineArrayComponent::overview);
            juce::XmlElement element ("LineArrayComponent");
            // Written as a double; the view keeps the zoom as a float, so 0.3 comes back as the
            // float's value widened to double.
            element.setAttribute ("pixelsPerInch", GetParam().zoom);
            // Only the general zoom is given, and the test expects all four saved zooms to equal
            // it, so it also becomes every type's zoom.
            f.view->restoreAll (&element);

            std::vector<std::string> zooms;
            const auto saved = f.save();

            // The general zoom and the three per-type zooms, in the order they are saved.
            for (const auto* name : { "pixelsPerInch", "singlePickPoint_PPI", "frontBack_PPI", "groundStack_PPI" })
                zooms.push_back (saved->getStringAttribute (name).toStdString());

            return zooms;
        }
    };

    // Project files are read the same way on every machine: a zoom is written with a point,
    // whatever the user's locale says.
    TEST_P (ViewZoomText, IsWrittenAsInTheCLocaleWhateverTheLocale)
    {
        // All four written zooms must read the case's text exactly.
        const std::vector<std::string> allExpected (4, GetParam().text);

        // First under the C locale in which the test starts.
        EXPECT_EQ (writtenZooms(), allExpected) << "C locale";

        // Lives until the end of the test, so the second save runs under the comma locale and the
        // locale is restored afterwards even when an expectation fails.
        const ScopedDecimalCommaLocale comma;

        // Skipped only after the C-locale part has run, so that part is always checked.
        if (! comma.isActive())
            GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/install-deps.sh generates de_DE.UTF-8)";

        // The same text, with a point, must come out under the comma locale.
        EXPECT_EQ (writtenZooms(), allExpected) << "decimal-comma locale";
    }

    // 2 and 3.5 are exact as floats and print short; 0.3 and 123.456 are not, so all twenty
    // significant digits of the widened float appear.
    INSTANTIATE_TEST_SUITE_P (
        Zooms, ViewZoomText,
        ::testing::Values (ZoomTextCase { "Whole", 2.0, "2" },
                           ZoomTextCase { "Half", 3.5, "3.5" },
                           ZoomTextCase { "NotABinaryFraction", 0.3, "0.30000001192092895508" },
                           ZoomTextCase { "TwentyDigits", 123.456, "123.45600128173828125" }),
        [] (const auto& info) { return std::string (info.param.name); });

    /** A stand-in for the rigging panel: the parent of a view and the model in the document,
        and the model's listener, which switches the view to a new type as the panel does.
    */
    class PanelStandIn : public PersistentObjectBase,
                         public ILineArray::Listener
    {
    public:
        // The view is registered as a child before the controller; the test still expects the
        // model's element first in the saved document.
        PanelStandIn() : PersistentObjectBase (1)
        {
            // Registers as a listener so that a change of the model's type reaches
            // lineArrayTypeChanged.
            controller->addLineArrayChangedListener (this);
            registerPersistentChild (view);
            registerPersistentChild (controller);
            // Gives the view an area so its camera is set up.
            view->setSize (600, 400);
        }

        // The element name under which the panel saves its children.
        juce::String getElementName() const override { return "RiggingComponent"; }
        // The panel saves no values of its own, only its children through persistAll.
        void persist (juce::XmlElement*) const override {}
        void restore (const juce::XmlElement*) override {}

        void numberOfModulesChanged (int) override {}
        void splayAngleChanged() override {}
        void aimingAngleChanged() override {}
        // Switches the view's camera to the new type, as the test's panel does.
        void lineArrayTypeChanged() override { view->recalculateView(); }

        // A real controller and model, so setType and restoring the document go through the
        // listener.
        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (std::make_shared<LineArray>());
        // Declared after controller, so its initialiser sees the controller already built;
        // swapping the two would hand the view an empty pointer.
        std::shared_ptr<LineArrayComponent> view = std::make_shared<LineArrayComponent> (controller, true, LineArrayComponent::overview);
    };

    // A saved document restores the model before the view, and the loaded view ends on the camera
    // of the restored type.
    TEST (ViewPersistence, TheViewIsRestoredAfterTheModelAndEndsOnTheRestoredTypesCamera)
    {
        PanelStandIn saved;
        // The real controller reports whether the type change succeeded.
        ASSERT_TRUE (saved.controller->setType (LineArrayType::groundStack));
        SyntheticMouse::rightDrag (*saved.view, { 100.0f, 100.0f }, { 70.0f, 120.0f });
        // The ground stack's offset after the pan, to compare with the loaded view.
        const auto groundCamera = Inspector::camera (*saved.view).getUserOffset();

        juce::XmlElement document ("RiggingComponent");
        saved.persistAll (&document);
        // The model's element comes before the view's, so restoring reads the model first.
        ASSERT_EQ (document.getChildElement (0)->getTagName(), "LineArray");
        ASSERT_EQ (document.getChildElement (1)->getTagName(), "LineArrayComponent");

        PanelStandIn loaded;
        // Restoring the model switches the loaded panel's view to the ground stack through the
        // listener before the view reads its own element.
        loaded.restoreAll (&document);

        EXPECT_EQ (loaded.controller->getType(), LineArrayType::groundStack);
        // The tests index saved cameras as 1 for singlePickPoint, 2 for frontBack and 4 for
        // groundStack, so 4 is the ground stack.
        EXPECT_EQ (Inspector::camera (*loaded.view).getCurrentViewType(), 4);
        EXPECT_EQ (Inspector::camera (*loaded.view).getUserOffset(), groundCamera);
        EXPECT_FLOAT_EQ (Inspector::camera (*loaded.view).getViewBottom(), Inspector::camera (*saved.view).getViewBottom());

        // The hanging camera saved when the view left type 1 comes back with the type.
        ASSERT_TRUE (loaded.controller->setType (LineArrayType::singlePickPoint));
        // The singlePickPoint camera was saved untouched, so its offset is back at 0, 0.
        EXPECT_EQ (Inspector::camera (*loaded.view).getUserOffset(), juce::Point<int> (0, 0));
    }

    struct RestoreCase
    {
        // Names the case for gtest output.
        const char* name;
        const char* zoomText;   // nullptr: attribute missing
        const char* offsetText; // nullptr: attribute missing
        // The zoom expected after the restore.
        float zoom;
        // The offset expected after the restore; (-1, -1) means the offset from before the
        // restore.
        juce::Point<int> offset;
    };

    std::ostream& operator<< (std::ostream& stream, const RestoreCase& c) { return stream << c.name; }

    class ViewRestore : public ::testing::TestWithParam<RestoreCase>
    {
    };

    // Sets a known camera (offset (5, 3), zoom 3), restores the case's attributes and checks which
    // values were taken and which kept.
    TEST_P (ViewRestore, ReadsUsableValuesAndKeepsTheRest)
    {
        const auto& c = GetParam();
        ViewFixture f (LineArrayComponent::overview);
        f.drag ({ 100.0f, 100.0f }, { 95.0f, 103.0f }, Keys::rightButtonModifier); // offset (5, 3)
        // Overview's 2 times 1.5 gives 3.
        f.wheel ({ 0.0f, 0.0f }, 1.0f);                                          // zoom 3
        const auto before = f.camera().getUserOffset();
        ASSERT_FLOAT_EQ (f.camera().getPixelsPerInch(), 3.0f);

        juce::XmlElement element ("LineArrayComponent");

        if (c.zoomText != nullptr)
        {
            // The same text goes to the front-back type's own zoom, so a rejected per-type zoom
            // can be told apart from a rejected general one.
            element.setAttribute ("pixelsPerInch", c.zoomText);
            element.setAttribute ("frontBack_PPI", c.zoomText);
        }

        // An absent offsetText leaves the attribute out altogether, unlike the empty string of the
        // EmptyOffsetIsZero case.
        if (c.offsetText != nullptr)
            element.setAttribute ("userOffset", c.offsetText);

        f.view->restoreAll (&element);

        EXPECT_FLOAT_EQ (f.camera().getPixelsPerInch(), c.zoom);
        // The sentinel (-1, -1) stands for the offset before the restore.
        EXPECT_EQ (f.camera().getUserOffset(), c.offset == juce::Point<int> (-1, -1) ? before : c.offset);

        // Per-type values: the restored ones are the defaults; an unusable zoom of its own keeps
        // the type's saved zoom (the construction value, 2).
        const auto& camera = f.camera();
        // The ground stack has no attribute of its own, so it takes the general zoom, which is the
        // current 3 when the text is unusable.
        EXPECT_FLOAT_EQ (camera.getSavedViewData (4).pixelsPerInch, c.zoom);
        // A case with zoom text whose expected zoom is the old 3 is one where the text was
        // rejected.
        const auto ownZoomUnusable = c.zoomText != nullptr && c.zoom == 3.0f;
        // Front-back has its own zoom text, so when that text is rejected it keeps its own value
        // of 2, not the current 3.
        EXPECT_FLOAT_EQ (camera.getSavedViewData (2).pixelsPerInch, ownZoomUnusable ? 2.0f : c.zoom);
        // The current type's stored offset matches the live camera after the restore.
        EXPECT_EQ (camera.getSavedViewData (1).userOffset, camera.getUserOffset());
        EXPECT_TRUE (std::isfinite (camera.getViewLeft()));
    }

    // Zooms are accepted above 0.1 and up to 200 inclusive, so 0.1, 200.5, 0, negatives,
    // non-numbers and infinity are refused; offsets at the int limits are limited to plus or minus
    // 2^30, but a value beyond the int range makes the whole offset be refused.
    INSTANTIATE_TEST_SUITE_P (
        Cases, ViewRestore,
        ::testing::Values (
            RestoreCase { "Both", "3.5", "12, -34", 3.5f, { 12, -34 } },
            RestoreCase { "OneNumberIsBothCoordinates", "3.5", "7", 3.5f, { 7, 7 } },
            RestoreCase { "EmptyOffsetIsZero", "3.5", "", 3.5f, { 0, 0 } },
            RestoreCase { "MissingKeepsTheCurrentValues", nullptr, nullptr, 3.0f, { -1, -1 } },
            RestoreCase { "ZoomZeroKept", "0", "1, 2", 3.0f, { 1, 2 } },
            RestoreCase { "UnreadableZoomKept", "wide", "1, 2", 3.0f, { 1, 2 } },
            RestoreCase { "NegativeZoomKept", "-4", "1, 2", 3.0f, { 1, 2 } },
            RestoreCase { "ZoomAtTheLowerLimitKept", "0.1", "1, 2", 3.0f, { 1, 2 } },
            RestoreCase { "ZoomJustAboveTheLowerLimit", "0.125", "1, -2", 0.125f, { 1, -2 } },
            RestoreCase { "ZoomAtTheUpperLimit", "200", "1, 2", 200.0f, { 1, 2 } },
            RestoreCase { "ZoomAboveTheUpperLimitKept", "200.5", "1, 2", 3.0f, { 1, 2 } },
            RestoreCase { "InfiniteZoomKept", "1e999", "1, 2", 3.0f, { 1, 2 } },
            RestoreCase { "HugeOffsetsLimited", "2", "2147483647, -2147483648", 2.0f, { 1 << 30, -(1 << 30) } },
            RestoreCase { "OffsetPastTheIntRangeKept", "2", "4294967308, 5", 2.0f, { -1, -1 } },
            RestoreCase { "OffsetFarPastTheIntRangeKept", "2", "1, -99999999999", 2.0f, { -1, -1 } }),
        [] (const auto& info) { return std::string (info.param.name); });

    // A rejected per-type zoom keeps that type's construction zoom even when the general zoom is
    // accepted.
    TEST (ViewRestore, AnUnusablePerTypeZoomKeepsThatTypesCamera)
    {
        ViewFixture f (LineArrayComponent::closeUp);
        juce::XmlElement element ("LineArrayComponent");
        element.setAttribute ("pixelsPerInch", 4.0);
        // Zero is refused, so the ground stack keeps close-up's construction zoom of 10 instead of
        // the general 4.
        element.setAttribute ("groundStack_PPI", 0.0);
        element.setAttribute ("frontBack_PPI", 25.0);
        element.setAttribute ("frontBack_userOffset", "-3, 8");
        f.view->restoreAll (&element);

        // Type 1 has no attribute of its own, so it takes the general zoom of 4.
        EXPECT_FLOAT_EQ (f.camera().getSavedViewData (1).pixelsPerInch, 4.0f);
        EXPECT_FLOAT_EQ (f.camera().getSavedViewData (2).pixelsPerInch, 25.0f);
        EXPECT_EQ (f.camera().getSavedViewData (2).userOffset, juce::Point<int> (-3, 8));
        EXPECT_FLOAT_EQ (f.camera().getSavedViewData (4).pixelsPerInch, 10.0f);

        f.controller->type = LineArrayType::groundStack;
        f.view->recalculateView();
        // Switching to the ground stack brings back the kept zoom of 10.
        EXPECT_FLOAT_EQ (f.camera().getPixelsPerInch(), 10.0f);
    }

    //==============================================================================
    TEST (ViewWithoutArea, KeepsItsValuesUntilTheFirstRealSize)
    {
        // Built at 0 x 0 with a grid, so the restored values wait for a real area.
        ViewFixture f (LineArrayComponent::overview, true, 0, 0);

        juce::XmlElement element ("LineArrayComponent");
        element.setAttribute ("pixelsPerInch", 4.0);
        element.setAttribute ("userOffset", "0, -100");
        f.view->restoreAll (&element);
        f.view->recalculateView();
        // Without an area the camera stays uninitialised and no grid labels are made.
        EXPECT_FALSE (f.camera().isInitialised());
        EXPECT_EQ (Inspector::labelsInUse (*f.view), 0);

        // A width without a height is still no area.
        f.view->setSize (600, 0);
        EXPECT_FALSE (f.camera().isInitialised());

        // The first real size applies the restored values: 400 pixels at 4 pixels per inch span
        // 100 inches, from -10 down to -110.
        f.view->setSize (600, 400);
        ASSERT_TRUE (f.camera().isInitialised());
        EXPECT_FLOAT_EQ (f.camera().getPixelsPerInch(), 4.0f);
        EXPECT_FLOAT_EQ (f.camera().getViewTop(), -10.0f);
        EXPECT_FLOAT_EQ (f.camera().getViewBottom(), -110.0f);
        EXPECT_GT (Inspector::labelsInUse (*f.view), 0);

        // A second resize keeps the vertical range.
        f.view->setSize (500, 200);
        // At 200 pixels high the same 100 inches take 2 pixels per inch.
        EXPECT_FLOAT_EQ (f.camera().getPixelsPerInch(), 2.0f);
        EXPECT_FLOAT_EQ (f.camera().getViewTop(), -10.0f);
        EXPECT_FLOAT_EQ (f.camera().getViewBottom(), -110.0f);
    }

    //==============================================================================
    TEST (ViewGrid, LabelsOfTheFreshOverviewAreReusedForTheSameCamera)
    {
        // Overview with a grid at its default size and camera.
        ViewFixture f (LineArrayComponent::overview, true);

        // Six labels on the 50-inch lines (50 ... -200) and nine along the axis (-270 ... 130).
        ASSERT_EQ (Inspector::labelsInUse (*f.view), 15);
        EXPECT_EQ (Inspector::spareLabels (*f.view), 0);

        std::vector<const OpenGL::Label*> first;

        for (int i = 0; i < 15; ++i)
            first.push_back (Inspector::label (*f.view, i));

        // A rebuild for an unchanged camera must give back the very same label objects, compared
        // by address below.
        Inspector::setupGridPaths (*f.view);
        ASSERT_EQ (Inspector::labelsInUse (*f.view), 15);
        EXPECT_EQ (Inspector::spareLabels (*f.view), 0);

        for (int i = 0; i < 15; ++i)
            EXPECT_EQ (Inspector::label (*f.view, i), first[(size_t) i]) << i;

        // Zooming in shows fewer labels; the others wait as spares.
        f.wheel ({ 400.0f, 30.0f }, 2.0f);
        EXPECT_LT (Inspector::labelsInUse (*f.view), 15);
        // No label is destroyed: the ones not shown are kept as spares.
        EXPECT_EQ (Inspector::labelsInUse (*f.view) + Inspector::spareLabels (*f.view), 15);
    }

    struct LabelScaleCase
    {
        // Names the case for gtest output.
        const char* name;
        LineArrayComponent::StartingMode mode;
        // The zoom restored before the scale is applied.
        double pixelsPerInch;
        // The desktop scale a frame reports.
        double desktopScale;
        // Expected scale at which every label composes its text.
        float renderingScale;
    };

    std::ostream& operator<< (std::ostream& stream, const LabelScaleCase& c) { return stream << c.name; }

    class ViewGridLabels : public ::testing::TestWithParam<LabelScaleCase>
    {
    };

    // The labels' text is composed the sharper the more the view zooms in past its default zoom,
    // by whole steps from 1 to 20, times the desktop's scale. The view is laid out and restored
    // before a frame tells it that scale, as the application's window is before it is shown; the
    // rebuilds on the message thread that follow keep it.
    TEST_P (ViewGridLabels, ComposeTheirTextAtTheViewsScale)
    {
        const auto& c = GetParam();
        ViewFixture f (c.mode, true);
        juce::XmlElement element ("LineArrayComponent");
        // The zoom is restored before the desktop scale is applied, as the comment above the test
        // describes.
        element.setAttribute ("pixelsPerInch", c.pixelsPerInch);
        f.view->restoreAll (&element);
        // Under the view's lock, as a frame would report it.
        Inspector::followDesktopScale (*f.view, c.desktopScale);

        // An ASSERT inside this lambda only returns from the lambda, so the second call still runs
        // after a failure in the first.
        const auto expectScale = [&] (const char* when)
        {
            ASSERT_GT (Inspector::labelsInUse (*f.view), 0) << when;

            for (int i = 0; i < Inspector::labelsInUse (*f.view); ++i)
                EXPECT_EQ (Inspector::renderingScale (*Inspector::label (*f.view, i)), c.renderingScale) << when << ", label " << i;
        };

        expectScale ("once the scale is known");
        // A rebuild on the message thread must keep the scale learnt from the frame.
        Inspector::setupGridPaths (*f.view);
        expectScale ("after a rebuild on the message thread");
    }

    // Overview's default zoom is 2, so 5 is 2.5 steps, rounded down to 2; 1 is half a step, raised
    // to 1; 100 is 50 steps, capped at 20 before the desktop scale doubles it to 40.
    INSTANTIATE_TEST_SUITE_P (
        Zooms, ViewGridLabels,
        ::testing::Values (
            LabelScaleCase { "OverviewAtItsDefault", LineArrayComponent::overview, 2.0, 1.0, 1.0f },
            LabelScaleCase { "OverviewZoomedIn", LineArrayComponent::overview, 5.0, 1.0, 2.0f },
            LabelScaleCase { "OverviewZoomedOut", LineArrayComponent::overview, 1.0, 1.0, 1.0f },
            LabelScaleCase { "OverviewCappedAt20", LineArrayComponent::overview, 100.0, 1.0, 20.0f },
            LabelScaleCase { "CloseUpAtItsDefault", LineArrayComponent::closeUp, 10.0, 1.0, 1.0f },
            LabelScaleCase { "CloseUpZoomedIn", LineArrayComponent::closeUp, 35.0, 1.0, 3.0f },
            LabelScaleCase { "OverviewAtItsDefaultOnAHiDPIDesktop", LineArrayComponent::overview, 2.0, 2.0, 2.0f },
            LabelScaleCase { "CloseUpZoomedInOnAHiDPIDesktop", LineArrayComponent::closeUp, 35.0, 2.0, 6.0f },
            LabelScaleCase { "TheCapOf20IsOnTheZoomAlone", LineArrayComponent::overview, 100.0, 2.0, 40.0f },
            // 3.5 zoom steps are 3 before the scale of 1.5 multiplies them: 4.5, not 5.
            LabelScaleCase { "TheZoomStepsAreWholeBeforeAFractionalScale", LineArrayComponent::closeUp, 35.0, 1.5, 4.5f }),
        [] (const auto& info) { return std::string (info.param.name); });

    // At desktop scale 2 a label covers twice the framebuffer pixels each way, and its text's
    // image has them; back on a display of scale 1 it is as before.
    TEST (ViewGrid, LabelsImagesFollowTheDesktopScale)
    {
        // At desktop scale 1 the first label's image already has a size.
        ViewFixture f (LineArrayComponent::overview, true);
        ASSERT_GT (Inspector::labelsInUse (*f.view), 0);
        const auto atOne = Inspector::imageBounds (*Inspector::label (*f.view, 0));
        ASSERT_FALSE (atOne.isEmpty());

        Inspector::followDesktopScale (*f.view, 2.0);
        // Compared as strings so a failure prints both rectangles.
        EXPECT_EQ (Inspector::imageBounds (*Inspector::label (*f.view, 0)).toString(), (atOne * 2).toString());

        Inspector::followDesktopScale (*f.view, 1.0);
        // Going back to scale 1 restores the original image size.
        EXPECT_EQ (Inspector::imageBounds (*Inspector::label (*f.view, 0)).toString(), atOne.toString());
    }

    TEST (ViewGrid, AViewFarFromTheOriginStillGetsAGrid)
    {
        // 0.125 is just above the lower zoom limit and 10^9 lies within the offset limit of 2^30,
        // so both values are accepted unchanged.
        ViewFixture f (LineArrayComponent::overview, true);
        juce::XmlElement element ("LineArrayComponent");
        element.setAttribute ("pixelsPerInch", 0.125);
        element.setAttribute ("userOffset", "1000000000, -1000000000");
        f.view->restoreAll (&element);

        // The view really is far from the origin.
        EXPECT_GT (f.camera().getViewLeft(), 1.0e9f);
        // The grid is still built there, with a bounded number of labels.
        EXPECT_LT (Inspector::labelsInUse (*f.view), 1000);
    }
}
