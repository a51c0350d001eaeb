#include "RunningApplication.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

// The real application binary on a private X display, with HOME at a fresh folder, started and
// quit as a user would, with what it writes into the last run compared with what it read.
namespace
{
    class LastRunEndToEndTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! EndToEnd::RunningApplication::findBinary().existsAsFile())
                GTEST_SKIP() << "the application is not built: " << EndToEnd::RunningApplication::findBinary().getFullPathName();

            ASSERT_FALSE (display.getName().empty()) << "Xvfb did not start";
            home.createDirectory();
        }

        ~LastRunEndToEndTest() override { home.deleteRecursively(); }

        juce::File getLastRun() const { return home.getChildFile ("Documents/ZQ417M Rigging Calculator/LastRun.xml"); }

        /** The file's bytes. */
        std::string readLastRun() const
        {
            juce::MemoryBlock bytes;
            getLastRun().loadFileAsData (bytes);
            return std::string (static_cast<const char*> (bytes.getData()), bytes.getSize());
        }

        /** The document as the program writes it. */
        static std::string write (const juce::XmlElement& document)
        {
            juce::XmlElement::TextFormat format;
            format.customEncoding = "UTF-8";
            format.lineWrapLength = 60;

            juce::MemoryOutputStream stream;
            document.writeTo (stream, format);
            return std::string (static_cast<const char*> (stream.getData()), stream.getDataSize());
        }

        /** Starts the program with what HOME holds, waits until it has settled, hands it to the
            check and quits it; false (with a failure) if it did not settle or quit cleanly.
        */
        bool runOnce (const std::function<void (EndToEnd::RunningApplication&)>& check = {})
        {
            EndToEnd::RunningApplication run (display.getName(), home);

            if (! run.waitUntilSettled())
            {
                ADD_FAILURE() << "the program did not settle in time; it waited for " << run.getAwaited();
                return false;
            }

            if (check)
                check (run);

            const auto status = run.quit();
            EXPECT_EQ (status, 0);
            return status == 0;
        }

        EndToEnd::VirtualDisplay display;
        juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tovrane-home", {}, false) };
    };

    juce::XmlElement* findChild (juce::XmlElement& root, const juce::String& path)
    {
        auto* element = &root;

        for (const auto& name : juce::StringArray::fromTokens (path, "/", {}))
            if (element != nullptr)
                element = element->getChildByName (name);

        return element;
    }
}

TEST_F (LastRunEndToEndTest, AZoomedViewComesBackExactlyAndIsWrittenBackAsItWasRead)
{
    // A first run writes the default last run, in the program's own form.
    ASSERT_TRUE (runOnce());
    const auto defaults = juce::parseXML (getLastRun());
    ASSERT_NE (defaults, nullptr);
    ASSERT_EQ (write (*defaults), readLastRun()) << "the test writes documents as the program does";

    // The upper view zoomed in three wheel steps, at a zoom and an offset that the layouts of a
    // quit (the menu bar taken away and the content's size put back) once moved to 5.0780087
    // and -158, shifting the picture by a pixel at the next start.
    auto* upperView = findChild (*defaults, "MainWindow/MainComponent/RiggingComponent/LineArrayComponent");
    ASSERT_NE (upperView, nullptr);
    upperView->setAttribute ("pixelsPerInch", "5.0780096054077148438");
    upperView->setAttribute ("userOffset", "-100, -159");
    const auto zoomed = write (*defaults);
    ASSERT_TRUE (getLastRun().replaceWithData (zoomed.data(), zoomed.size()));

    std::optional<EndToEnd::ScreenImage> firstPicture;

    for (int restart = 1; restart <= 2; ++restart)
    {
        SCOPED_TRACE ("start " + std::to_string (restart));
        EndToEnd::ScreenImage picture;
        ASSERT_TRUE (runOnce ([&picture] (auto& run) { picture = run.capture (run.getUpperViewBounds()); }));

        EXPECT_EQ (readLastRun(), zoomed);

        if (! firstPicture.has_value())
            firstPicture = std::move (picture);
        else
            EXPECT_TRUE (picture.pixels == firstPicture->pixels) << "the upper view's picture moved";
    }
}

TEST_F (LastRunEndToEndTest, ARestoredWindowOpensCentredWithinTheWorkAreaAndIsSavedAtTheSizeItHas)
{
    // The display is 1280 x 1024. The window opens centred at the size it opens with, the
    // restored one included, with its menu bar, then moved into the work area where needed.
    juce::Rectangle<int> opened;
    ASSERT_TRUE (runOnce ([&opened] (auto& run) { opened = run.getWindowBounds(); }));
    ASSERT_EQ (opened.getWidth(), 875);
    const auto menuBar = opened.getHeight() - 560;
    EXPECT_EQ (opened.getCentre().toString(), juce::Point<int> (640, 512).toString()) << "not centred with its menu bar";

    struct Case
    {
        const char* name;
        int savedWidth, savedHeight;
        std::optional<juce::Rectangle<int>> desktopWorkArea; // a panel's space taken off the screen
        juce::Rectangle<int> expected;                       // the window, its menu bar included
    };

    const Case cases[] = {
        // Saved maximised on a larger screen: shrunk to the screen, at its corner.
        { "LargerThanTheScreen", 1600, 1157, {}, { 0, 0, 1280, 1024 } },
        // A restored size that fits opens centred, as the default one does.
        { "FittingTheScreen", 1200, 900, {}, { (1280 - 1200) / 2, (1024 - 900 - menuBar) / 2, 1200, 900 + menuBar } },
        // A panel along the top edge leaves 944 pixels below it: centred, the window would
        // reach under it, and is moved down by just enough.
        { "CentredUnderAPanel", 1000, 880, juce::Rectangle<int> (0, 80, 1280, 944), { (1280 - 1000) / 2, 80, 1000, 880 + menuBar } },
        { "LargerThanTheWorkAreaBelowAPanel", 1600, 1157, juce::Rectangle<int> (0, 80, 1280, 944), { 0, 80, 1280, 944 } },
        // A work area far off the screen, whose right edge is beyond the range of an int, says
        // nothing of this screen: the window has all of it, at no less than its minimum size.
        { "AWorkAreaFarOffTheScreen", 1200, 1000, juce::Rectangle<int> (2147483000, 0, 2000, 1000), { (1280 - 1200) / 2, 0, 1200, 1000 + menuBar } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        if (c.desktopWorkArea.has_value())
        {
            // What a window manager publishes for a desktop with a panel; the display keeps it
            // (it does not reset when its last client leaves).
            const auto& area = *c.desktopWorkArea;
            const auto value = juce::StringArray { juce::String (area.getX()), juce::String (area.getY()), juce::String (area.getWidth()),
                                                   juce::String (area.getHeight()) }.joinIntoString (", ");
            ASSERT_EQ (EndToEnd::run ({ "xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", value.toStdString() },
                                      { "DISPLAY=" + display.getName(), "XAUTHORITY" }).exitStatus, 0);
        }

        auto lastRun = juce::parseXML (getLastRun());
        ASSERT_NE (lastRun, nullptr);
        auto* mainComponent = findChild (*lastRun, "MainWindow/MainComponent");
        ASSERT_NE (mainComponent, nullptr);
        mainComponent->setAttribute ("width", c.savedWidth);
        mainComponent->setAttribute ("height", c.savedHeight);
        ASSERT_TRUE (lastRun->writeTo (getLastRun()));

        juce::Rectangle<int> shown;

        if (! runOnce ([&shown] (auto& run) { shown = run.getWindowBounds(); }))
            continue;

        EXPECT_EQ (shown.toString().toStdString(), c.expected.toString().toStdString());

        // The size saved is the one the window had, so that the next start shows it as it was.
        lastRun = juce::parseXML (getLastRun());
        ASSERT_NE (lastRun, nullptr);
        mainComponent = findChild (*lastRun, "MainWindow/MainComponent");
        ASSERT_NE (mainComponent, nullptr);
        EXPECT_EQ (mainComponent->getIntAttribute ("width"), shown.getWidth());
        EXPECT_EQ (mainComponent->getIntAttribute ("height"), shown.getHeight() - menuBar);
    }
}
