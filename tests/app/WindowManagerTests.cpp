// The framework's own connection to the display, for the round trips that make the program's
// requests reach the server; its X declarations must come before any other header of it.
#include "support/DisplayConnection.h"

#include "AppTestSupport.h"
#include "DesktopProbe.h"
#include "EndToEndSupport.h"
#include "RunningApplication.h"
#include "TopLevelWatcher.h"

#include "app/CommandController.h"
#include "app/ComponentAbout.h"
#include "app/TVRMenuBarModel.h"
#include "app/TovraneApplication.h"
#include "platform/FileDialog.h"
#include "platform/MainMenuBar.h"
#include "platform/x11/X11Hooks.h"
#include "support/BusyCores.h"
#include "support/DesktopScale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace AppTestSupport;
using DesktopScale::toPhysical;

// The program on a desktop with a window manager, on a machine whose every core is busy, as a
// build machine's may be: what the user types and clicks must reach it at once, each input
// given once and the pointer left where it is, and its windows must be where and as large as
// it asks, at the desktop's scale. These run on a display with a window manager of its own
// (tests/support/run-on-own-display.sh --window-manager), at desktop scale 1 and at scale 2.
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

    unsigned long getWindowId (const juce::Component& window)
    {
        auto* peer = window.getPeer();
        return peer != nullptr ? (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
    }

    /** The first descendant of the given type, depth first, or nullptr. */
    template <typename Type>
    Type* findDescendant (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* typed = dynamic_cast<Type*> (child))
                return typed;

            if (auto* found = findDescendant<Type> (*child))
                return found;
        }

        return nullptr;
    }

    bool isMenuOpen()
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        return modal != nullptr && modal->isShowing();
    }

    std::string describe (const EndToEnd::WindowArea& area)
    {
        return std::to_string (area.x) + " " + std::to_string (area.y) + " " + std::to_string (area.width) + " "
             + std::to_string (area.height);
    }

    /** The main window as the application shows it: its menu bar and its commands first, then
        on the desktop, framed by the window manager and given the focus.
    */
    struct ShownMainWindow : private juce::MenuBarModel::Listener
    {
        ShownMainWindow()
        {
            commands.setupMenuBarCommands (menus);
            menus->addListener (this);
            Platform::MainMenuBar::setMainMenu (menus.get(), &window);
            window.showOnDesktop();
        }

        ~ShownMainWindow() override
        {
            Platform::MainMenuBar::setMainMenu (nullptr, &window);
            menus->removeListener (this);
        }

        /** Waits until the window manager has framed the window and given it the focus. */
        bool waitUntilFramed()
        {
            return dispatchUntil ([this]
            {
                auto* peer = window.getPeer();
                const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();
                return window.isShowing() && frame && (*frame).getTopAndBottom() > 0 && window.isActiveWindow();
            });
        }

        /** How often one of the menu bar's menus has opened, however soon it closed again. */
        int menusOpened = 0;

        std::shared_ptr<TVRMenuBarModel> menus = std::make_shared<TVRMenuBarModel>();
        CommandController commands;
        TovraneApplication::MainWindow window { "ZQ417M Rigging Calculator" };

    private:
        void menuBarItemsChanged (juce::MenuBarModel*) override {}
        void menuCommandInvoked (juce::MenuBarModel*, const juce::ApplicationCommandTarget::InvocationInfo&) override {}
        void menuBarActivated (juce::MenuBarModel*, bool isActive) override { menusOpened += isActive ? 1 : 0; }
    };

    class WindowManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Without a window manager the framework's windows get no frame and no focus from it.
            const auto manager = EndToEnd::run ({ "xprop", "-root", "_NET_SUPPORTING_WM_CHECK" }, { "DISPLAY=" + getOwnDisplay(), "XAUTHORITY" });
            ASSERT_NE (manager.output.find ("window id"), std::string::npos) << "no window manager runs on this display";
            ASSERT_TRUE (probe.isOpen());
            ASSERT_EQ (DesktopScale::getFrameworks(), DesktopScale::getStarted()) << "the desktop's scale did not reach the framework";

            // As the application's start-up does, for the windows made here.
            Platform::X11Hooks::install();
        }

        /** Has the window manager handle what the program asked of it so far, and the program
            what the window manager answered.
        */
        bool settleWithWindowManager()
        {
            DisplayConnection::makeRoundTrip();
            return probe.waitForWindowManager() && DisplayConnection::handleWhatHasArrived();
        }

        /** What is wrong with a dialog as the window manager shows it: its area on the screen
            must be its size in physical pixels, at least the given logical one, with every button
            of it inside. Empty if nothing is.
        */
        std::string checkShownWhole (juce::TopLevelWindow& dialog, juce::Rectangle<int> fullSize)
        {
            if (! settleWithWindowManager())
                return "the window manager never answered";

            const auto area = probe.getArea (getWindowId (dialog));
            std::string problems;

            if (area.width != toPhysical (dialog.getWidth()) || area.height != toPhysical (dialog.getHeight())
                || area.width < toPhysical (fullSize.getWidth()) || area.height < toPhysical (fullSize.getHeight()))
                problems += "shown at " + describe (area) + " for " + dialog.getBounds().toString().toStdString() + "; ";

            const juce::Rectangle<int> onScreen (area.x, area.y, area.width, area.height);
            std::function<void (juce::Component&)> findButtons = [&] (juce::Component& component)
            {
                for (auto* child : component.getChildren())
                {
                    if (! child->isVisible())
                        continue;

                    if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getWidth() > 0)
                    {
                        const auto bounds = juce::Desktop::getInstance().getDisplays().logicalToPhysical (button->getScreenBounds());

                        const auto label = button->getButtonText().isNotEmpty() ? button->getButtonText() : button->getName();

                        if (! onScreen.contains (bounds))
                            problems += "\"" + label.toStdString() + "\" at "
                                      + bounds.toString().toStdString() + " is cut off; ";
                    }

                    findButtons (*child);
                }
            };

            findButtons (dialog);
            return problems;
        }

        EndToEnd::DesktopProbe probe { getOwnDisplay() };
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

TEST_F (WindowManagerTest, AFreshStartShowsOneWindowOnceCentredAtTheSizeItOpensWith)
{
    if (! EndToEnd::RunningApplication::findBinary().existsAsFile())
        GTEST_SKIP() << "the application is not built: " << EndToEnd::RunningApplication::findBinary().getFullPathName();

    struct Case
    {
        const char* name;
        std::optional<juce::Point<int>> restoredSize; // of the main component, from the last run
        juce::Point<int> openedSize;                  // of the main component, logical
    };

    const Case cases[] = {
        { "the default size", {}, { 875, 560 } },
        { "a restored size", juce::Point<int> (1200, 700), { 1200, 700 } },
    };

    const auto menuBar = juce::LookAndFeel_V4().getDefaultMenuBarHeight();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tovrane-home", {}, false);
        const auto lastRun = home.getChildFile ("Documents/ZQ417M Rigging Calculator/LastRun.xml");

        if (c.restoredSize)
        {
            ASSERT_TRUE (lastRun.getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE (lastRun.replaceWithText ("<TVR version=\"1\"><MainWindow version=\"1\"><MainComponent version=\"1\" width=\""
                                                  + juce::String (c.restoredSize->x) + "\" height=\"" + juce::String (c.restoredSize->y)
                                                  + "\"/></MainWindow></TVR>"));
        }

        std::vector<EndToEnd::TopLevelWatcher::Shown> shown;
        EndToEnd::WindowArea opened;

        {
            EndToEnd::TopLevelWatcher watcher (getOwnDisplay());
            ASSERT_TRUE (watcher.isWatching());

            EndToEnd::RunningApplication run (getOwnDisplay(), home);
            ASSERT_TRUE (run.waitUntilSettled()) << "the program did not settle; it waited for " << run.getAwaited();
            shown = watcher.stop();

            const auto bounds = run.getWindowBounds();
            opened = { bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight() };
            EXPECT_EQ (run.quit(), 0);
        }

        // The main window is the last one shown.
        EXPECT_EQ (shown.size(), 1u) << "the program showed more than its main window";
        ASSERT_FALSE (shown.empty()) << "the program showed no window";

        std::string frames;

        for (const auto& area : shown.back().frameAreas)
            frames += "(" + describe (area) + ") ";

        EXPECT_EQ (shown.back().frameAreas.size(), 1u) << "the window moved or changed its size once shown: " << frames;

        EXPECT_EQ (opened.width, toPhysical (c.openedSize.x));
        EXPECT_EQ (opened.height, toPhysical (c.openedSize.y + menuBar));

        // Centred in whole logical pixels.
        const auto screen = probe.getWorkArea();
        const auto halfPixel = toPhysical (1);
        EXPECT_NEAR (opened.x + opened.width / 2, screen.x + screen.width / 2, halfPixel) << "not centred: " << describe (opened);
        EXPECT_NEAR (opened.y + opened.height / 2, screen.y + screen.height / 2, halfPixel) << "not centred: " << describe (opened);

        // Shown at the size it was saved at, it is saved at it again.
        if (c.restoredSize)
        {
            const auto saved = juce::parseXML (lastRun);
            ASSERT_NE (saved, nullptr);
            auto* mainComponent = saved->getChildByName ("MainWindow") != nullptr ? saved->getChildByName ("MainWindow")->getChildByName ("MainComponent") : nullptr;
            ASSERT_NE (mainComponent, nullptr);
            EXPECT_EQ (mainComponent->getIntAttribute ("width"), c.restoredSize->x);
            EXPECT_EQ (mainComponent->getIntAttribute ("height"), c.restoredSize->y);
        }

        home.deleteRecursively();
    }
}

TEST_F (WindowManagerTest, ARestoredSizeLargerThanTheScreenOpensWithItsFrameOnTheScreen)
{
    if (! EndToEnd::RunningApplication::findBinary().existsAsFile())
        GTEST_SKIP() << "the application is not built: " << EndToEnd::RunningApplication::findBinary().getFullPathName();

    // Saved maximised on a larger screen. Before the window is shown nobody knows its frame:
    // once the window manager has framed it, the title bar must still be on the screen.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tovrane-home", {}, false);
    const auto lastRun = home.getChildFile ("Documents/ZQ417M Rigging Calculator/LastRun.xml");
    ASSERT_TRUE (lastRun.getParentDirectory().createDirectory().wasOk());
    ASSERT_TRUE (lastRun.replaceWithText ("<TVR version=\"1\"><MainWindow version=\"1\"><MainComponent version=\"1\" width=\"2000\" "
                                          "height=\"1500\"/></MainWindow></TVR>"));

    {
        EndToEnd::RunningApplication run (getOwnDisplay(), home);
        ASSERT_TRUE (run.waitUntilDrawn()) << "the program did not show; it waited for " << run.getAwaited();

        // The framework knows the frame in its whole logical pixels, rounded down: a border
        // may reach less than one of them past the edge.
        const auto work = probe.getWorkArea();
        const auto belowOneLogicalPixel = toPhysical (1) - 1;
        const auto frameIsOnTheScreen = [&]
        {
            const auto area = probe.getArea (run.getWindow());
            const auto frame = probe.getFrame (run.getWindow());
            std::string problems;

            if (frame.top <= 0)
                problems += "the window manager gave the window no title bar; ";

            if (area.y - frame.top < work.y)
                problems += "the title bar is off the screen; ";

            if (area.x - frame.left < work.x - belowOneLogicalPixel || area.x + area.width + frame.right > work.x + work.width + belowOneLogicalPixel
                || area.y + area.height + frame.bottom > work.y + work.height + belowOneLogicalPixel)
                problems += "the frame reaches past the screen; ";

            return problems.empty() ? problems : problems + "the window has " + describe (area);
        };

        // Once the window manager has framed and placed the window, which it does after
        // showing it, the window is moved onto the screen once; then it stays there.
        EXPECT_TRUE (dispatchUntil ([&] { return frameIsOnTheScreen().empty(); })) << frameIsOnTheScreen();
        ASSERT_TRUE (run.waitUntilSettled()) << "the program did not settle; it waited for " << run.getAwaited();
        EXPECT_EQ (frameIsOnTheScreen(), "");
        EXPECT_EQ (run.quit(), 0);
    }

    home.deleteRecursively();
}

TEST_F (WindowManagerTest, AClickOnFileAfterTheWindowSatUnpaintedLeavesTheMenuOpenAndTheWindowWhereItWasPut)
{
    ShownMainWindow shown;
    auto& window = shown.window;
    ASSERT_TRUE (shown.waitUntilFramed()) << "the window manager never framed the window";
    const auto id = getWindowId (window);

    struct Case
    {
        const char* name;
        std::optional<juce::Point<int>> moveBy; // from where it opened, in the screen's pixels
    };

    // At a desktop scale of 2 an odd pixel is no whole logical one.
    const Case cases[] = {
        { "where it opened", {} },
        { "moved by an odd number of pixels", juce::Point<int> (-101, -51) },
        { "moved by an even number of pixels", juce::Point<int> (150, 80) },
        { "moved by one pixel", juce::Point<int> (1, 1) },
    };

    const auto opened = probe.getArea (id);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        if (c.moveBy)
        {
            // As a user moves it; the program has its new place once it has handled the notice.
            const auto before = probe.getArea (id);
            probe.requestMove (id, opened.x + c.moveBy->x, opened.y + c.moveBy->y);
            ASSERT_TRUE (dispatchUntil ([&]
            {
                const auto area = probe.getArea (id);
                const auto logical = juce::Desktop::getInstance().getDisplays().physicalToLogical (juce::Rectangle<int> (area.x, area.y, area.width, area.height));
                return (area.x != before.x || area.y != before.y) && window.getPeer()->getBounds() == logical;
            })) << "the window was never moved";
        }

        const auto placed = probe.getArea (id);

        // The framework lets go of its picture of a window that it has not painted for three
        // seconds; its next paint asks X for the window's place again. The loop runs meanwhile,
        // as the program's does while the user does nothing.
        const auto idleUntil = juce::Time::getMillisecondCounter() + 3500;
        dispatchUntil ([idleUntil] { return juce::Time::getMillisecondCounter() >= idleUntil; });

        const auto file = EndToEnd::RunningApplication::getFileMenuPoint ({ placed.x, placed.y, placed.width, placed.height });

        {
            const auto opened = shown.menusOpened;
            UserInput click ({ "mousemove", std::to_string (file.x), std::to_string (file.y), "click", "1" });
            ASSERT_TRUE (dispatchUntil ([&] { return click.isDone() && shown.menusOpened > opened; })) << "the click on File opened no menu";
        }

        // The paint that the click asked for, if it has not been made yet; then whatever the
        // window manager answers to what it asked of X.
        window.getPeer()->performAnyPendingRepaintsNow();
        ASSERT_TRUE (settleWithWindowManager());

        EXPECT_TRUE (isMenuOpen()) << "the menu closed again";

        const auto area = probe.getArea (id);
        EXPECT_EQ (describe (area), describe (placed)) << "the window crept";

        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (dispatchUntil ([] { return ! isMenuOpen(); }));
    }
}

TEST_F (WindowManagerTest, TheWindowInsideItsFrameIsNeverMadeSmallerThanItsMinimum)
{
    ShownMainWindow shown;
    ASSERT_TRUE (shown.waitUntilFramed()) << "the window manager never framed the window";

    // As a drag of the frame's corner does, ask the window manager for less than the minimum:
    // it gives as little as the window lets it, in the screen's pixels.
    const auto given = EndToEnd::requestWindowSize (getOwnDisplay(), getWindowId (shown.window), 600, 300);
    ASSERT_GT (given.width, 0) << "the window was never resized";

    EXPECT_GE (given.width, toPhysical (MainComponent::minimumWidth));
    EXPECT_LE (given.width, toPhysical (MainComponent::minimumWidth) + 1);
    EXPECT_GE (given.height, toPhysical (MainComponent::minimumHeight));
    EXPECT_LE (given.height, toPhysical (MainComponent::minimumHeight) + 1);
}

TEST_F (WindowManagerTest, AMaximisedWindowFillsTheWorkArea)
{
    ShownMainWindow shown;
    auto& window = shown.window;
    ASSERT_TRUE (shown.waitUntilFramed()) << "the window manager never framed the window";
    const auto id = getWindowId (window);

    const auto limits = probe.getLimits (id);
    EXPECT_GE (limits.maximumWidth, limits.minimumWidth);
    EXPECT_GE (limits.maximumHeight, limits.minimumHeight);

    probe.requestMaximise (id);

    const auto work = probe.getWorkArea();
    const auto fillsTheWorkArea = [&]
    {
        const auto area = probe.getArea (id);
        const auto frame = probe.getFrame (id);
        return area.width + frame.left + frame.right == work.width && area.height + frame.top + frame.bottom == work.height;
    };

    EXPECT_TRUE (dispatchUntil (fillsTheWorkArea)) << "maximised, the window has " << describe (probe.getArea (id)) << " of "
                                                   << describe (work);

    // And the content follows: the window is as large as the server has it.
    ASSERT_TRUE (settleWithWindowManager());
    const auto area = probe.getArea (id);
    EXPECT_EQ (toPhysical (window.getWidth()), area.width);
}

TEST_F (WindowManagerTest, DialogsOpenAtTheirFullSizeWithEveryButtonOnScreen)
{
    ShownMainWindow shown;
    ASSERT_TRUE (shown.waitUntilFramed()) << "the window manager never framed the window";

    // The About dialog and the licences dialog go their own way: launched and left open.
    const std::pair<const char*, std::function<juce::DialogWindow*()>> aboutDialogs[] = {
        { "About", [] { return ComponentAbout::showAboutDialog(); } },
        { "Licenses", [] { return ComponentAbout::showLicensesDialog(); } },
    };

    for (const auto& [name, launch] : aboutDialogs)
    {
        SCOPED_TRACE (name);
        juce::Component::SafePointer<juce::DialogWindow> dialog (launch());
        ASSERT_TRUE (dispatchUntil ([&] { return dialog != nullptr && dialog->isShowing(); }));
        EXPECT_EQ (checkShownWhole (*dialog, { 402, 303 }), "");
        dialog->exitModalState (1);
        ASSERT_TRUE (dispatchUntil ([&] { return dialog == nullptr; }));
    }

    // The save dialog and its question before a file is replaced run modal loops of their own:
    // a timer looks at each as it shows, then answers it as a user would, from within.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tovrane-dialogs", {}, false);
    ASSERT_TRUE (folder.createDirectory().wasOk());
    ASSERT_TRUE (folder.getChildFile ("existing.tvr").replaceWithText ("<TVR/>"));

    struct DialogAnswerer : public juce::Timer
    {
        std::function<void()> look;
        void timerCallback() override { look(); }
    };

    std::string chooserProblems = "never shown", alertProblems = "never shown";
    int choosersSeen = 0;
    DialogAnswerer answerer;

    const auto findShown = [] (const juce::String& title) -> juce::TopLevelWindow*
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (auto* w = juce::TopLevelWindow::getTopLevelWindow (i); w->getName() == title && w->isShowing() && w->getPeer() != nullptr)
                return w;

        return nullptr;
    };

    const auto press = [] (juce::Component& window, const juce::String& text)
    {
        std::function<bool (juce::Component&)> find = [&] (juce::Component& c)
        {
            for (auto* child : c.getChildren())
            {
                if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
                {
                    button->triggerClick();
                    return true;
                }

                if (find (*child))
                    return true;
            }

            return false;
        };

        return find (window);
    };

    bool looking = false;

    answerer.look = [&]
    {
        // Waiting for the window manager runs the message loop, and with it this timer.
        if (looking)
            return;

        const juce::ScopedValueSetter<bool> busy (looking, true);

        if (auto* alert = findShown ("File already exists"))
        {
            alertProblems = checkShownWhole (*alert, {});
            press (*alert, "Cancel");
        }
        else if (auto* chooser = findShown ("Save Project File"); chooser != nullptr && ! chooser->isCurrentlyBlockedByAnotherModalComponent())
        {
            // The first time, a file that exists is chosen; after the question, the chooser
            // opens again and is cancelled.
            if (choosersSeen++ == 0)
            {
                chooserProblems = checkShownWhole (*chooser, { 600, 500 });

                if (auto* browser = findDescendant<juce::FileBrowserComponent> (*chooser))
                    browser->setFileName ("existing");

                press (*chooser, "Save");
            }
            else
            {
                press (*chooser, "Cancel");
            }
        }
    };

    // As File > Save Project... opens it.
    const Platform::FileDialog saveDialog ("Save Project File", folder, "*.tvr",
                                           juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                               | juce::FileBrowserComponent::warnAboutOverwriting);
    answerer.startTimer (50);
    const auto chosen = saveDialog.show();
    answerer.stopTimer();
    folder.deleteRecursively();

    EXPECT_EQ (chosen, juce::File());
    EXPECT_EQ (chooserProblems, "") << "the save dialog";
    EXPECT_EQ (alertProblems, "") << "the question before a file is replaced";
}
