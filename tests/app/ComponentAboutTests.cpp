/*
 * Tests the About dialog's content, its licences dialog and the collapsible section header: first
 * as plain components whose children are found by position in the order they were added, then as
 * real modal dialogs on an X display. Layout, text, fonts and painted pixels are checked on
 * components built directly. The dialog tests open windows through ComponentAbout::showAboutDialog
 * and follow them through the modal component manager and SafePointers. They run the message loop
 * until a click, close or deletion has taken effect. A JUCEApplication object on the stack
 * supplies the name shown, and licence versions are compared with what dpkg-query reports.
 */
#include "app/ComponentAbout.h"
#include "app/ComponentAboutLicenses.h"
#include "app/ConcertinaHeader.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
    using Rect = juce::Rectangle<int>;

    /** Stands in for the running application, whose name the About dialog shows. Its version
        differs from the dialog's own version text on purpose.
    */
    class StandInApplication final : public juce::JUCEApplication
    {
    public:
        // Constructing an object of this class makes it the running JUCEApplication instance for
        // as long as it lives, which is where the dialog's name text comes from.
        const juce::String getApplicationName() override { return "ZQ417M Rigging Calculator"; }
        const juce::String getApplicationVersion() override { return "9.8.7"; }
        void initialise (const juce::String&) override {}
        void shutdown() override {}
    };

    /** The child at the index, in the order the content adds its children. */
    template <typename ChildType>
    ChildType& childAt (juce::Component& parent, int index)
    {
        // dynamic_cast yields null both for an index out of range, where getChildComponent returns
        // null, and for a child of another type; googletest catches the exception and fails the
        // test.
        auto* child = dynamic_cast<ChildType*> (parent.getChildComponent (index));
        if (child == nullptr)
            throw std::runtime_error ("unexpected child " + std::to_string (index));
        return *child;
    }

    /** The upstream version of an installed Debian package ("5.2.5" for "5.2.5~ds0"), or an
        empty string when the package database cannot be asked.
    */
    juce::String installedPackageVersion (const juce::String& package)
    {
        juce::ChildProcess query;

        // A failed start, such as no dpkg-query on the path, gives an empty string, which the
        // title test takes as a reason to skip.
        if (! query.start (juce::StringArray { "dpkg-query", "-W", "-f=${source:Upstream-Version}", package }))
            return {};

        // The output is read first, and only then is the exit awaited and checked; an exit code
        // other than zero, or no exit within the patience limit, discards the output.
        const auto output = query.readAllProcessOutput();

        if (! query.waitForProcessToFinish (Waiting::patienceMs) || query.getExitCode() != 0)
            return {};

        // Everything from the first character that is neither a digit nor a dot is cut off, so an
        // output that starts with another character yields an empty string.
        return output.initialSectionContainingOnly ("0123456789.");
    }

    // One expected layout of the About content: each rectangle is a child's bounds, in the order
    // the children were added.
    struct AboutLayoutCase
    {
        const char* name;
        // True builds the content with its built-in logo, false with bytes that no image format
        // decodes.
        bool decodableLogo;
        Rect logo, applicationName, version, licenses, copyright, close;
    };

    class ComponentAboutLayout : public ::testing::TestWithParam<AboutLayoutCase>
    {
    };
}

TEST_P (ComponentAboutLayout, StacksTheChildrenBelowTheLogo)
{
    const auto& param = GetParam();
    const char notAnImage[] = "this is not an image";

    // sizeof counts the terminating zero, so the bytes passed are the text plus one.
    auto about = param.decodableLogo ? std::make_unique<ComponentAbout>()
                                     : std::make_unique<ComponentAbout> (notAnImage, sizeof (notAnImage));

    // The content sizes itself to 400 by 275 whichever logo it got.
    EXPECT_EQ (about->getBounds(), Rect (0, 0, 400, 275));
    ASSERT_EQ (about->getNumChildComponents(), 6);
    EXPECT_EQ (childAt<juce::ImageComponent> (*about, 0).getBounds(), param.logo);
    EXPECT_EQ (childAt<juce::Label> (*about, 1).getBounds(), param.applicationName);
    EXPECT_EQ (childAt<juce::Label> (*about, 2).getBounds(), param.version);
    EXPECT_EQ (childAt<juce::TextButton> (*about, 3).getBounds(), param.licenses);
    EXPECT_EQ (childAt<juce::Label> (*about, 4).getBounds(), param.copyright);
    EXPECT_EQ (childAt<juce::TextButton> (*about, 5).getBounds(), param.close);

    // Even the empty logo of the undecodable case must count as visible.
    for (int i = 0; i < about->getNumChildComponents(); ++i)
        EXPECT_TRUE (about->getChildComponent (i)->isVisible()) << "child " << i;
}

// In the built-in case, centred items sit at (400 − width) / 2: 85 for the 230-wide logo, 160 for
// Licenses, 170 for Close. Each top is the previous bottom plus a gap: 10 + 85 + 10 = 105 for the
// name, 105 + 30 + 7 = 142, 142 + 20 + 7 = 169, 169 + 20 + 20 = 209 and 209 + 20 + 7 = 236. The
// undecodable case keeps the same gaps starting from 10: 47, 74, 114, 141.
INSTANTIATE_TEST_SUITE_P (
    Cases, ComponentAboutLayout,
    ::testing::Values (
        AboutLayoutCase { "BuiltInLogo", true,
                          { 85, 10, 230, 85 }, { 0, 105, 400, 30 }, { 0, 142, 400, 20 },
                          { 160, 169, 80, 20 }, { 0, 209, 400, 20 }, { 170, 236, 60, 20 } },
        // An empty logo keeps its zero size at the origin and the name label moves up to y 10.
        AboutLayoutCase { "UndecodableLogo", false,
                          { 0, 0, 0, 0 }, { 0, 10, 400, 30 }, { 0, 47, 400, 20 },
                          { 160, 74, 80, 20 }, { 0, 114, 400, 20 }, { 170, 141, 60, 20 } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (ComponentAbout, ShowsTheLogoTheNameTheFixedVersionAndTheCopyrightLine)
{
    // Declared before the content, so the application exists while the content is built and is
    // destroyed only after it.
    StandInApplication application;
    ComponentAbout about;

    const auto logo = childAt<juce::ImageComponent> (about, 0).getImage();
    // 230 by 85 is the logo image's own size, the same as its bounds in the layout case.
    EXPECT_EQ (logo.getWidth(), 230);
    EXPECT_EQ (logo.getHeight(), 85);

    auto& name = childAt<juce::Label> (about, 1);
    EXPECT_EQ (name.getText(), "ZQ417M Rigging Calculator");
    EXPECT_EQ (name.getFont().getHeight(), 21.0f);
    EXPECT_TRUE (name.getFont().isBold());
    EXPECT_EQ (name.getJustificationType(), juce::Justification (juce::Justification::centred));

    // The dialog's own version text, not the application's reported one.
    auto& version = childAt<juce::Label> (about, 2);
    // A match with 9.8.7 here would mean the application's version had been used instead.
    EXPECT_EQ (version.getText(), "Version: 1.0.308.2");
    EXPECT_EQ (version.getFont().getHeight(), 15.0f);
    EXPECT_FALSE (version.getFont().isBold());

    EXPECT_EQ (childAt<juce::TextButton> (about, 3).getButtonText(), "Licenses");

    // The program is under the GPL: the line names it and reserves no rights, on one line that
    // is drawn at its full width rather than squeezed into the label.
    auto& copyright = childAt<juce::Label> (about, 4);
    const auto line = copyright.getText();
    // Either spelling of the licence's name passes.
    EXPECT_TRUE (line.contains ("GNU GPL") || line.contains ("GNU General Public License")) << line;
    EXPECT_FALSE (line.containsIgnoreCase ("all rights reserved")) << line;
    // containsAnyOf looks for each character on its own, so either a CR or an LF fails the check.
    EXPECT_FALSE (line.containsAnyOf ("\r\n"));
    EXPECT_EQ (copyright.getFont().getHeight(), 15.0f);
    // The room for text is the label's local bounds less the border its look and feel puts around
    // label text; the line's width in the label's font must fit inside it.
    const auto room = copyright.getLookAndFeel().getLabelBorderSize (copyright).subtractedFrom (copyright.getLocalBounds());
    EXPECT_LE (copyright.getFont().getStringWidthFloat (line), room.toFloat().getWidth()) << line;

    EXPECT_EQ (childAt<juce::TextButton> (about, 5).getButtonText(), "Close");
}

TEST (ComponentAbout, ShowsNoNameWithoutARunningApplication)
{
    ComponentAbout about;
    // With no JUCEApplication instance the name label is still there as child 1, only empty.
    EXPECT_EQ (childAt<juce::Label> (about, 1).getText(), "");
}

TEST (ComponentAbout, IgnoresOtherButtonsAndNone)
{
    ComponentAbout about;
    juce::TextButton other ("other");

    // Outside a dialog, and for buttons that are not its own, nothing happens.
    about.buttonClicked (nullptr);
    about.buttonClicked (&other);
    // Nothing happening is observed as no modal component having been opened by either call.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST (ComponentAboutLicenses, LaysOutTheHeadingThePanelAndTheCloseButton)
{
    struct Case
    {
        int width, height;
        Rect heading, panel, close;
    };

    // At 400 by 275, Close sits 10 above the bottom (275 − 10 − 20 = 245), centred at (400 − 60) /
    // 2 = 170. The panel is inset 20 at each side, so it is 360 wide, and runs from 60 down to 15
    // above Close (245 − 15 − 60 = 170 high). At height 100, Close moves up to 70, and 70 − 15 =
    // 55 lies above 60.
    const Case cases[] = {
        { 400, 275, { 0, 10, 400, 20 }, { 20, 60, 360, 170 }, { 170, 245, 60, 20 } },
        // Too low for the gap under the heading: the panel's top follows the Close button and
        // its height is 0, so the empty area leaves it where it was.
        { 400, 100, { 0, 10, 400, 20 }, { 20, 55, 360, 0 }, { 170, 70, 60, 20 } },
    };

    for (const auto& c : cases)
    {
        // A fresh component for each case, so the second size is never applied on top of the
        // first.
        ComponentAboutLicenses licenses;
        licenses.setSize (c.width, c.height);

        ASSERT_EQ (licenses.getNumChildComponents(), 3);
        EXPECT_EQ (childAt<juce::Label> (licenses, 0).getBounds(), c.heading) << c.height;
        EXPECT_EQ (childAt<juce::ConcertinaPanel> (licenses, 1).getBounds(), c.panel) << c.height;
        EXPECT_EQ (childAt<juce::TextButton> (licenses, 2).getBounds(), c.close) << c.height;
    }
}

TEST (ComponentAboutLicenses, ShowsEachLicenseInAReadOnlySectionUnderItsHeader)
{
    ComponentAboutLicenses licenses;

    auto& heading = childAt<juce::Label> (licenses, 0);
    EXPECT_EQ (heading.getText(), "Portions of this software are supported by:");
    EXPECT_EQ (heading.getFont().getHeight(), 15.0f);
    EXPECT_EQ (childAt<juce::TextButton> (licenses, 2).getButtonText(), "Close");

    struct Section
    {
        const char* header;
        juce::String text;
    };
    // Listed in the panel's order: GLM first, then Assimp.
    const Section sections[] = {
        { "OpenGL Mathematics (GLM)", ComponentAboutLicenses::getGlmLicense() },
        { "Open Asset Import Library (Assimp)", ComponentAboutLicenses::getAssimpLicense() },
    };

    auto& panel = childAt<juce::ConcertinaPanel> (licenses, 1);
    ASSERT_EQ (panel.getNumPanels(), 2);

    for (int i = 0; i < 2; ++i)
    {
        // getPanel must return the editor itself as the section's component.
        auto* editor = dynamic_cast<juce::TextEditor*> (panel.getPanel (i));
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getText(), sections[i].text);
        EXPECT_TRUE (editor->isReadOnly());
        EXPECT_TRUE (editor->isMultiLine());

        // The panel holds each section together with its header.
        ConcertinaHeader* header = nullptr;
        // The header is found among the editor's siblings under its parent, not by index; if there
        // were several, the last one found would be the one checked.
        for (auto* sibling : editor->getParentComponent()->getChildren())
            if (auto* h = dynamic_cast<ConcertinaHeader*> (sibling))
                header = h;
        ASSERT_NE (header, nullptr);
        EXPECT_EQ (header->getName(), sections[i].header);
        EXPECT_EQ (header->getHeaderText(), sections[i].header);
        // Each section's header is expected to be 20 pixels high, whatever the length of its text.
        EXPECT_EQ (header->getHeight(), 20);
    }
}

namespace
{
    /** A library whose licence the dialog shows, and the Debian package it comes from. */
    struct LicensedLibrary
    {
        // The static getter that returns the library's licence text.
        juce::String (*text)();
        const char* title;
        const char* package;
    };

    // Each title ends in a space, so the version test can append the version and " - " directly,
    // as in "OpenGL Mathematics (GLM) " + version + " - ".
    const LicensedLibrary glm { &ComponentAboutLicenses::getGlmLicense, "OpenGL Mathematics (GLM) ", "libglm-dev" };
    const LicensedLibrary assimp { &ComponentAboutLicenses::getAssimpLicense, "Open Asset Import Library (Assimp) ", "libassimp-dev" };
}

TEST (ComponentAboutLicenses, LicenseTextsAreTheLibrariesOwnPlainText)
{
    struct Case
    {
        // Refers to the namespace-scope constants, which outlive the array.
        const LicensedLibrary& library;
        std::vector<const char*> contains;
        std::vector<const char*> excludes;
    };

    // Each entry in contains must appear with its exact line breaks; none of the entries in
    // excludes may appear.
    const Case cases[] = {
        { glm,
          { " - Expat License\n\nCopyright (c) 2005-2015 G-Truc Creation",
            "\n\nPermission is hereby granted, free of charge, to any person obtaining a copy of this software",
            "\n\nThe above copyright notice and this permission notice shall be included",
            "OR OTHER DEALINGS IN THE SOFTWARE.\n" },
          // The package's own packaging credits are not the library's licence.
          { "Guus Sliepen", "Files:" } },
        { assimp,
          { " - BSD-3-clause License\n\nCopyright (c) 2006-2022, ASSIMP Development Team\n\n",
            "Redistribution and use in source and binary forms, with or without modification,",
            "\n1. Redistributions of source code must retain the above copyright notice, this list",
            "\n2. Redistributions in binary form",
            "\n3. Neither the names of the copyright holders",
            "EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.\n" },
          // The stanza's comment and the other licences of the copyright file stay out.
          { "Some of the files include", "Apache", "GNU General Public", "Boost" } },
    };

    for (const auto& c : cases)
    {
        const auto text = c.library.text();
        // Only the title with its trailing space is checked here; the version after it is left to
        // the next test.
        EXPECT_TRUE (text.startsWith (c.library.title)) << text;

        // One title line, then the text.
        EXPECT_FALSE (text.upToFirstOccurrenceOf ("\n", false, false).contains ("Copyright"));

        for (auto* part : c.contains)
            EXPECT_TRUE (text.contains (part)) << part;
        for (auto* part : c.excludes)
            EXPECT_FALSE (text.contains (part)) << part;

        EXPECT_FALSE (text.containsChar ('\r'));
        EXPECT_FALSE (text.contains ("\n ")) << "continuation indents are removed";
        // Iterating a juce::String gives whole characters, so anything outside printable ASCII
        // fails, tab included; newline is the one control character allowed.
        for (auto character : text)
            EXPECT_TRUE ((character >= ' ' && character < 127) || character == '\n') << (int) character;
    }
}

// The version is the library the program runs with, as its package says, whatever the library's
// CMake files call it.
TEST (ComponentAboutLicenses, TitlesNameTheVersionOfTheInstalledPackage)
{
    // GTEST_SKIP returns from the test, so when GLM's version cannot be read, Assimp's title is
    // not checked either.
    for (const auto* library : { &glm, &assimp })
    {
        const auto version = installedPackageVersion (library->package);

        if (version.isEmpty())
            GTEST_SKIP() << "the package database cannot be asked for " << library->package
                         << " (no dpkg-query, or the package is not installed), so the version in its title is not checked";

        const auto text = library->text();
        // With version 5.2.5, GLM's text must start with "OpenGL Mathematics (GLM) 5.2.5 - ".
        EXPECT_TRUE (text.startsWith (library->title + version + " - ")) << version << ": " << text.upToFirstOccurrenceOf ("\n", false, false);
    }
}

namespace
{
    // A header size with the label bounds and triangle bounds expected for it.
    struct HeaderGeometryCase
    {
        int width, height;
        Rect label;
        juce::Rectangle<float> triangle;
    };

    class ConcertinaHeaderGeometry : public ::testing::TestWithParam<HeaderGeometryCase>
    {
    };
}

TEST_P (ConcertinaHeaderGeometry, GivesTheLabelAllButTheSquareAtTheRightEnd)
{
    const auto& param = GetParam();
    ConcertinaHeader header ("OpenGL Mathematics (GLM)");
    header.setSize (param.width, param.height);

    ASSERT_EQ (header.getNumChildComponents(), 1);
    EXPECT_EQ (header.getChildComponent (0)->getBounds(), param.label);
    EXPECT_EQ (header.getTriangle().getBounds(), param.triangle);
}

// The square at the right end is as wide as the header is high, but never wider than the header,
// and the cases fit a triangle inset from it by a fifth of the height. At 360 by 20 the square
// starts at 340, leaving the label 340 wide and giving the triangle 344, 4, 12 by 12. At 30 by 5
// the inset is 1, which gives 26, 1, 3 by 3. At 10 by 20 an inset of 4 leaves 10 − 8 = 2 for the
// width.
INSTANTIATE_TEST_SUITE_P (
    Cases, ConcertinaHeaderGeometry,
    ::testing::Values (
        HeaderGeometryCase { 360, 20, { 0, 0, 340, 20 }, { 344.0f, 4.0f, 12.0f, 12.0f } },
        // Narrower than high: the square is the header's width and the label gets nothing.
        HeaderGeometryCase { 10, 20, { 0, 0, 0, 20 }, { 4.0f, 4.0f, 2.0f, 12.0f } },
        HeaderGeometryCase { 30, 5, { 0, 0, 25, 5 }, { 26.0f, 1.0f, 3.0f, 3.0f } }));

TEST (ConcertinaHeader, ShowsItsTextInWhiteAndLetsTheMousePassToTheHeader)
{
    ConcertinaHeader header ("Open Asset Import Library (Assimp)");

    auto& label = childAt<juce::Label> (header, 0);
    EXPECT_EQ (label.getText(), "Open Asset Import Library (Assimp)");
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centredLeft));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::white);

    // Both start true, so the test fails unless getInterceptsMouseClicks writes false to each;
    // clicks on the label then reach the header itself.
    bool clicksSelf = true, clicksChildren = true;
    label.getInterceptsMouseClicks (clicksSelf, clicksChildren);
    EXPECT_FALSE (clicksSelf);
    EXPECT_FALSE (clicksChildren);
}

TEST (ConcertinaHeader, PaintsDarkGreyWithAWhiteTriangleAndABlackFrame)
{
    ConcertinaHeader header ("OpenGL Mathematics (GLM)");
    header.setSize (360, 20);
    // A snapshot at scale 1 with the children drawn, so pixel coordinates are the header's own.
    const auto image = header.createComponentSnapshot (header.getLocalBounds(), true, 1.0f);

    // In the 360 by 20 header the triangle covers 344 to 356 across and 4 to 16 down, so (350, 7)
    // lies inside it and (350, 18) lies below it.
    EXPECT_EQ (image.getPixelAt (350, 7), juce::Colours::white);    // inside the triangle
    EXPECT_EQ (image.getPixelAt (350, 18), juce::Colours::darkgrey); // below it
    EXPECT_EQ (image.getPixelAt (300, 10), juce::Colours::darkgrey); // past the text
    // Column 0 and row 19 are the header's left and bottom edge pixels.
    EXPECT_EQ (image.getPixelAt (0, 10), juce::Colours::black);      // the frame
    EXPECT_EQ (image.getPixelAt (200, 19), juce::Colours::black);
}

namespace
{
    // Counts the change messages delivered to it.
    class CountingListener final : public juce::ChangeListener
    {
    public:
        void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
        int changes = 0;
    };

    // Builds the mouse-up event directly: the press was at downAt 50 ms before now, with one click
    // and the given dragged flag. Both the event and original components are the given one, so
    // positions are in its coordinates.
    juce::MouseEvent mouseUpEvent (juce::Component& component, juce::Point<float> downAt, juce::Point<float> upAt, bool dragged)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), upAt, juce::ModifierKeys(),
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &component, &component, now, downAt,
                                 now - juce::RelativeTime::milliseconds (50), 1, dragged);
    }
}

TEST (ConcertinaHeader, TellsItsListenersOfAClickButNotOfADrag)
{
    struct Case
    {
        const char* name;
        juce::Point<float> upAt;
        bool dragged;
        int expectedChanges;
    };

    // The click ends where it began; the drag ends 50 pixels lower, below the 20-high header, and
    // is flagged as dragged.
    const Case cases[] = {
        { "click", { 100.0f, 10.0f }, false, 1 },
        { "drag", { 100.0f, 60.0f }, true, 0 },
    };

    for (const auto& c : cases)
    {
        ConcertinaHeader header ("OpenGL Mathematics (GLM)");
        header.setSize (360, 20);
        CountingListener listener;
        header.addChangeListener (&listener);

        // mouseUp is called directly with no real mouse, so only the event's fields decide what
        // happens.
        header.mouseUp (mouseUpEvent (header, { 100.0f, 10.0f }, c.upAt, c.dragged));

        // The message is asynchronous: nothing arrives before it is dispatched.
        EXPECT_EQ (listener.changes, 0) << c.name;
        // dispatchPendingMessages delivers a pending change message at once, without running the
        // message loop.
        header.dispatchPendingMessages();
        EXPECT_EQ (listener.changes, c.expectedChanges) << c.name;

        // The listener is removed before it goes out of scope at the end of the iteration.
        header.removeChangeListener (&listener);
    }
}

namespace
{
    /** Real dialogs on the X display: each test starts and ends with no modal dialog open. */
    class AboutDialogs : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // With no DISPLAY variable no window can be put on the desktop, so the test body is
            // skipped.
            if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
                GTEST_SKIP() << "needs an X display";
        }

        void TearDown() override
        {
            // The closing that cancelling starts completes through the message loop, so the loop
            // runs until the manager holds none; otherwise the next test would start with dialogs
            // open.
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
            settleUntil ([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; });
        }

        /** Delivers what clicks, closing and deletion have posted so far. */
        static void settle() { Waiting::dispatchPending(); }

        /** Runs the message loop until the condition holds (a dialog opened or deleted). */
        static void settleUntil (const std::function<bool()>& condition) { Waiting::dispatchUntil (condition); }

        static juce::DialogWindow* topDialog()
        {
            auto* manager = juce::ModalComponentManager::getInstance();
            // Index 0 of the modal component manager is the most recently shown modal component.
            // The result is null when none is open or when it is not a DialogWindow.
            return manager->getNumModalComponents() > 0 ? dynamic_cast<juce::DialogWindow*> (manager->getModalComponent (0))
                                                        : nullptr;
        }

        /** Checks the form both dialogs share, and that escape, as the window receives it from
            the display, leaves the dialog open.
        */
        static void expectDialogForm (juce::Component::SafePointer<juce::DialogWindow>& dialog)
        {
            // An ASSERT in a void helper only returns from the helper, so callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE to stop as well.
            ASSERT_NE (dialog, nullptr);
            EXPECT_EQ (dialog->getName(), "About");
            EXPECT_TRUE (dialog->isOnDesktop());
            EXPECT_FALSE (dialog->isResizable());
            EXPECT_FALSE (dialog->isUsingNativeTitleBar());
            EXPECT_EQ (dialog->getContentComponent()->getWidth(), 400);
            EXPECT_EQ (dialog->getContentComponent()->getHeight(), 275);

            ASSERT_NE (dialog->getPeer(), nullptr);
            // The key goes to the window's peer, as a key from the display would, not to the
            // content; settle then delivers whatever the key press posted.
            dialog->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
            settle();
            // A SafePointer turns null once its window is deleted, which is how deletion is
            // detected here and below.
            ASSERT_NE (dialog, nullptr) << "escape deleted the dialog";
            EXPECT_TRUE (dialog->isVisible()) << "escape hid the dialog";
            EXPECT_TRUE (dialog->isCurrentlyModal());
        }

        StandInApplication application;
    };
}

TEST_F (AboutDialogs, LicensesOpensOnTopAndEachCloseClosesOnlyItsOwnDialog)
{
    // The SafePointer follows the returned window without owning it.
    juce::Component::SafePointer<juce::DialogWindow> about (ComponentAbout::showAboutDialog());
    settle();
    ASSERT_NE (about, nullptr);
    ASSERT_EQ (topDialog(), about.getComponent());
    auto* aboutContent = dynamic_cast<ComponentAbout*> (about->getContentComponent());
    ASSERT_NE (aboutContent, nullptr);
    ASSERT_NO_FATAL_FAILURE (expectDialogForm (about));
    EXPECT_EQ (childAt<juce::Label> (*aboutContent, 1).getText(), "ZQ417M Rigging Calculator");

    // Child 3 is the Licenses button. The new dialog is recognised as a topmost modal window that
    // is not the About dialog.
    childAt<juce::TextButton> (*aboutContent, 3).triggerClick();
    settleUntil ([&] { return topDialog() != nullptr && topDialog() != about.getComponent(); });
    juce::Component::SafePointer<juce::DialogWindow> licenses (topDialog());
    ASSERT_NE (licenses, nullptr);
    ASSERT_NE (licenses.getComponent(), about.getComponent());
    auto* licensesContent = dynamic_cast<ComponentAboutLicenses*> (licenses->getContentComponent());
    ASSERT_NE (licensesContent, nullptr);
    ASSERT_NO_FATAL_FAILURE (expectDialogForm (licenses));
    ASSERT_NE (about, nullptr);
    // The About dialog must stay open and visible beneath the licences dialog.
    EXPECT_TRUE (about->isVisible());

    // Child 2 of the licences content is its Close button, which must delete only that dialog.
    childAt<juce::TextButton> (*licensesContent, 2).triggerClick();
    settleUntil ([&] { return licenses == nullptr; });
    EXPECT_EQ (licenses, nullptr);
    ASSERT_NE (about, nullptr);
    EXPECT_EQ (topDialog(), about.getComponent());

    // Child 5 is the About content's Close button; after it, no modal component may remain.
    childAt<juce::TextButton> (*aboutContent, 5).triggerClick();
    settleUntil ([&] { return about == nullptr; });
    EXPECT_EQ (about, nullptr);
    EXPECT_EQ (topDialog(), nullptr);
}

TEST_F (AboutDialogs, TheTitleBarCloseButtonClosesAndEachOpeningBuildsAFreshDialog)
{
    for (int round = 0; round < 2; ++round)
    {
        // Each round opens the dialog anew after the previous one was deleted.
        juce::Component::SafePointer<juce::DialogWindow> about (ComponentAbout::showAboutDialog());
        settle();
        ASSERT_NE (about, nullptr) << round;
        // Exactly one modal component shows that no earlier dialog is still stacked under this
        // one.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 1) << round;

        auto* closeButton = about->getCloseButton();
        ASSERT_NE (closeButton, nullptr);
        // Only the close button appears on the title bar.
        EXPECT_EQ (about->getMinimiseButton(), nullptr);
        EXPECT_EQ (about->getMaximiseButton(), nullptr);

        closeButton->triggerClick();
        settleUntil ([&] { return about == nullptr; });
        EXPECT_EQ (about, nullptr) << round;
    }
}
