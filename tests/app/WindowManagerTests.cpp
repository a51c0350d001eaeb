#include "AppTestSupport.h"
#include "EndToEndSupport.h"
#include "RunningApplication.h"

#include "app/TovraneApplication.h"
#include "platform/x11/X11Hooks.h"
#include "support/BusyCores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace AppTestSupport;

// The program on a desktop with a window manager, on a machine whose every core is busy, as a
// build machine's may be: what the user types and clicks must reach it at once, each input
// given once and the pointer left where it is. These run on a display with a window manager of
// its own (tests/support/run-on-own-display.sh --window-manager).
namespace
{
    std::string getOwnDisplay()
    {
        const auto* name = std::getenv ("DISPLAY");
        return name != nullptr ? name : "";
    }

    /** Runs xdotool on this test's display on a thread of its own, as a user's keys and clicks
        arrive: one by one while the program goes on handling events and drawing frames.
    */
    class UserInput
    {
    public:
        explicit UserInput (std::vector<std::string> arguments)
        {
            arguments.insert (arguments.begin(), "xdotool");

            thread = std::thread ([this, arguments]
            {
                status = EndToEnd::run (arguments, { "DISPLAY=" + getOwnDisplay(), "XAUTHORITY" }).exitStatus;
                done = true;
            });
        }

        ~UserInput() { thread.join(); }

        bool isDone() const noexcept { return done; }
        int getExitStatus() const noexcept { return status; }

    private:
        std::atomic<bool> done { false };
        std::atomic<int> status { -1 };
        std::thread thread;
    };

    class WindowManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Without a window manager the framework's windows get no frame and no focus from it.
            const auto manager = EndToEnd::run ({ "xprop", "-root", "_NET_SUPPORTING_WM_CHECK" }, { "DISPLAY=" + getOwnDisplay(), "XAUTHORITY" });
            ASSERT_NE (manager.output.find ("window id"), std::string::npos) << "no window manager runs on this display";

            // As the application's start-up does, for the windows made here.
            Platform::X11Hooks::install();
        }

        BusyCores load;
    };
}

TEST_F (WindowManagerTest, EveryCountTypedIntoTheFieldReachesTheFieldAndTheModel)
{
    TovraneApplication::MainWindow window ("ZQ417M Rigging Calculator");
    window.showOnDesktop();
    auto& panel = window.getMainComponent().getRiggingCalcComponent();
    const auto& controller = panel.getController();
    PanelControls controls (panel);

    // The window manager gives a new window the focus; then the field is clicked, as a user
    // would. The server's notice of the focus comes before the click, so that the framework,
    // which gives the focus to the window itself on that notice, cannot take it from the field.
    ASSERT_TRUE (dispatchUntil ([&] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }))
        << "the window manager never gave the window the focus";

    const auto field = juce::Desktop::getInstance().getDisplays().logicalToPhysical (controls.field.getScreenBounds().getCentre());

    {
        UserInput click ({ "mousemove", std::to_string (field.x), std::to_string (field.y), "click", "1" });
        ASSERT_TRUE (dispatchUntil ([&] { return click.isDone() && controls.field.hasKeyboardFocus (false); }))
            << "the click on the field was never handled";
    }

    constexpr int rounds = 30;

    for (int round = 1; round <= rounds; ++round)
    {
        for (const std::string count : { "8", "12" })
        {
            // The program goes on handling events and drawing frames while the keys come.
            UserInput typist ({ "key", "ctrl+a", "type", "--delay", "80", count });
            ASSERT_TRUE (dispatchUntil ([&] { return typist.isDone(); })) << "xdotool never finished";
            ASSERT_EQ (typist.getExitStatus(), 0) << "xdotool failed";

            // xdotool's last act, the closing of its connection, waits until the server has
            // carried out its keys and sent them on: they are now on the program's connection,
            // on its socket or already in the X library's queue. Two turns of the message loop
            // must handle them, with no more input and however long the turns take; a key left
            // in the queue would wait there until something else arrived.
            ASSERT_TRUE (dispatchPending());
            ASSERT_TRUE (dispatchPending());

            EXPECT_EQ (controls.field.getText(), juce::String (count)) << "round " << round << ": typed " << count;
            ASSERT_EQ (controller.getNumberOfModules(), std::stoi (count)) << "round " << round << ": typed " << count
                                                                           << ", but the field shows \"" << controls.field.getText() << "\"";
        }
    }
}

TEST_F (WindowManagerTest, OneClickOnFileOpensTheMenuAtEveryFreshStart)
{
    if (! EndToEnd::RunningApplication::findBinary().existsAsFile())
        GTEST_SKIP() << "the application is not built: " << EndToEnd::RunningApplication::findBinary().getFullPathName();

    constexpr int starts = 12;

    for (int start = 1; start <= starts; ++start)
    {
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tovrane-home", {}, false);
        ASSERT_TRUE (home.createDirectory().wasOk());

        {
            EndToEnd::RunningApplication run (getOwnDisplay(), home);
            ASSERT_TRUE (run.waitUntilDrawn()) << "start " << start << ": the program did not show; it waited for " << run.getAwaited();
            EXPECT_TRUE (run.openFileMenu()) << "start " << start << ": one click on File did not open the menu";
            EXPECT_EQ (run.quit(), 0) << "start " << start;
        }

        home.deleteRecursively();
    }
}

TEST_F (WindowManagerTest, TheWindowInsideItsFrameIsNeverMadeSmallerThanItsMinimum)
{
    TovraneApplication::MainWindow window ("ZQ417M Rigging Calculator");
    window.showOnDesktop();

    const auto framed = [&]
    {
        auto* peer = window.getPeer();
        const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
        return window.isShowing() && frame && (*frame).getTopAndBottom() > 0;
    };

    // The window manager gives a window the focus once it has framed and mapped it.
    ASSERT_TRUE (dispatchUntil ([&] { return framed() && window.isActiveWindow(); })) << "the window manager never framed the window";

    // As a drag of the frame's corner does, ask the window manager for less than the minimum:
    // it gives as little as the window lets it.
    const auto id = (unsigned long) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();
    const auto given = EndToEnd::requestWindowSize (getOwnDisplay(), id, 600, 300);
    ASSERT_GT (given.width, 0) << "the window was never resized";

    EXPECT_EQ (given.width, MainComponent::minimumWidth);
    EXPECT_EQ (given.height, MainComponent::minimumHeight);
}
