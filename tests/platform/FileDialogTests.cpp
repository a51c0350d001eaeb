#include "platform/FileDialog.h"
#include "support/Waiting.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
    template <typename Type>
    Type* findInside (juce::Component& parent, const std::function<bool (Type&)>& matches = [] (Type&) { return true; })
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* typed = dynamic_cast<Type*> (child); typed != nullptr && matches (*typed))
                return typed;

            if (auto* found = findInside<Type> (*child, matches))
                return found;
        }

        return nullptr;
    }

    /** Plays the user in the framework's own dialogs while the dialog under test waits in its
        modal loop: each step waits for the next modal window, notes what it shows and answers
        it. A window that no step is left for, or one that a step cannot answer within the
        limit of every wait, is cancelled, so that a failing test ends.
    */
    class DialogUser : private juce::Timer
    {
    public:
        /** The name to type into the chooser and confirm, or, for a question, the button. */
        struct Step
        {
            bool question;
            juce::String answer;
        };

        explicit DialogUser (std::vector<Step> stepsToPlay) : steps (std::move (stepsToPlay))
        {
            startTimer (20);
        }

        ~DialogUser() override { stopTimer(); }

        /** One line per modal window met: "chooser <title> <save|open> <filter>", followed by
            " at <name>" when it starts at a file, or "question <title>". The filter is "*.tvr"
            when the chooser lists project files and no others.
        */
        juce::StringArray seen;

    private:
        void timerCallback() override
        {
            auto* modal = juce::Component::getCurrentlyModalComponent();

            if (modal == nullptr || modal == answered.getComponent())
                return;

            auto* browser = findInside<juce::FileBrowserComponent> (*modal);

            if (waitingSince == 0)
            {
                waitingSince = juce::Time::getMillisecondCounter();
                const auto start = browser != nullptr ? browser->getSelectedFile (0) : juce::File();
                startName = start == juce::File() || start.isDirectory() ? juce::String() : " at " + start.getFileName();
            }

            if (next >= steps.size() || juce::Time::getMillisecondCounter() - waitingSince > (juce::uint32) Waiting::patienceMs)
            {
                seen.add ("unanswered " + modal->getName());
                modal->exitModalState (0);
                answered = modal;
                waitingSince = 0;
                return;
            }

            const auto& step = steps[next];

            if (step.question != (browser == nullptr))
                return;

            const auto button = step.question ? step.answer : (browser->isSaveMode() ? "Save" : "Open");
            auto* press = findInside<juce::TextButton> (*modal, [&] (juce::TextButton& b) { return b.getButtonText() == button; });

            if (browser != nullptr)
                browser->setFileName (step.answer);

            if (press == nullptr || ! press->isEnabled())
                return;

            if (browser == nullptr)
            {
                seen.add ("question " + modal->getName());
            }
            else
            {
                const auto projectsOnly = browser->isFileSuitable (juce::File ("/a/rig.tvr")) && ! browser->isFileSuitable (juce::File ("/a/rig.xml"));
                seen.add ("chooser " + modal->getName() + (browser->isSaveMode() ? " save" : " open")
                          + (projectsOnly ? " *.tvr" : " other files") + startName);
            }

            press->triggerClick();
            answered = modal;
            waitingSince = 0;
            ++next;
        }

        std::vector<Step> steps;
        size_t next = 0;
        juce::Component::SafePointer<juce::Component> answered;
        juce::uint32 waitingSince = 0;
        juce::String startName;
    };

    constexpr int saveFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                            | juce::FileBrowserComponent::warnAboutOverwriting;
    constexpr int openFlags = juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;

    struct DialogCase
    {
        const char* name;
        int flags;
        std::vector<const char*> existing;   // files in the folder before
        std::vector<DialogUser::Step> steps;
        const char* expected;                // the file returned, or "" for none
        std::vector<const char*> expectedSeen;

        friend void PrintTo (const DialogCase& c, std::ostream* os) { *os << c.name; }
    };

    class FileDialogTest : public ::testing::TestWithParam<DialogCase>
    {
    protected:
        void SetUp() override
        {
            // Both passes of the test command give each binary a display of its own; only a
            // binary started by hand without one comes here.
            if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
                GTEST_SKIP() << "needs an X display";
        }

        ~FileDialogTest() override { folder.deleteRecursively(); }

        juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tovrane-dialog", {}, false) };
    };
}

#if ! JUCE_MAC
TEST_P (FileDialogTest, GivesASavedNameThePatternsExtensionAndAsksAboutTheFileReallyWritten)
{
    const auto& c = GetParam();
    ASSERT_TRUE (folder.createDirectory().wasOk());

    for (auto* name : c.existing)
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("old"));

    // The framework's own chooser, which the test can drive; the system's would be another program.
    const auto title = (c.flags & juce::FileBrowserComponent::saveMode) != 0 ? "Save Project File" : "Load Project File";
    const Platform::FileDialog dialog (title, folder, "*.tvr", c.flags, false);
    DialogUser user (c.steps);
    const auto result = dialog.show();

    const auto expected = juce::String (c.expected).isEmpty() ? juce::File() : folder.getChildFile (c.expected);
    EXPECT_EQ (result.getFullPathName(), expected.getFullPathName());
    EXPECT_EQ (user.seen.joinIntoString (" | "),
               juce::StringArray (c.expectedSeen.data(), (int) c.expectedSeen.size()).joinIntoString (" | "));

    for (auto* name : c.existing)
        EXPECT_EQ (folder.getChildFile (name).loadFileAsString(), "old") << "the dialog writes nothing";
}

INSTANTIATE_TEST_SUITE_P (
    Cases, FileDialogTest,
    ::testing::Values (
        DialogCase { "NewNameGetsTheExtension", saveFlags, {}, { { false, "rig12" } }, "rig12.tvr",
                     { "chooser Save Project File save *.tvr" } },
        // Only the file with the extension exists: the framework would not have asked.
        DialogCase { "ReplacingTheFileWrittenIsAskedFirst", saveFlags, { "rig12.tvr" },
                     { { false, "rig12" }, { true, "Overwrite" } }, "rig12.tvr",
                     { "chooser Save Project File save *.tvr", "question File already exists" } },
        DialogCase { "DecliningGoesBackToTheChooser", saveFlags, { "rig12.tvr" },
                     { { false, "rig12" }, { true, "Cancel" }, { false, "rig13" } }, "rig13.tvr",
                     { "chooser Save Project File save *.tvr", "question File already exists", "chooser Save Project File save *.tvr at rig12.tvr" } },
        // The framework would have asked about "rig12", which is not the file written.
        DialogCase { "AFileWithoutTheExtensionIsNotTheOneWritten", saveFlags, { "rig12" }, { { false, "rig12" } }, "rig12.tvr",
                     { "chooser Save Project File save *.tvr" } },
        // A dot in the name is no extension: the project file is written, and asked about.
        DialogCase { "ANameWithADotGetsTheExtensionToo", saveFlags, { "Gig v1.2", "Gig v1.2.tvr" },
                     { { false, "Gig v1.2" }, { true, "Overwrite" } }, "Gig v1.2.tvr",
                     { "chooser Save Project File save *.tvr", "question File already exists" } },
        DialogCase { "ANameEndingInTheExtensionIsLeftAsItIs", saveFlags, { "rig12.TVR" },
                     { { false, "rig12.TVR" }, { true, "Overwrite" } }, "rig12.TVR",
                     { "chooser Save Project File save *.tvr", "question File already exists" } },
        DialogCase { "WithoutTheWarningNothingIsAsked", saveFlags & ~juce::FileBrowserComponent::warnAboutOverwriting,
                     { "rig12.tvr" }, { { false, "rig12" } }, "rig12.tvr", { "chooser Save Project File save *.tvr" } },
        DialogCase { "CancellingChoosesNothing", saveFlags, {}, {}, "", { "unanswered Save Project File" } },
        DialogCase { "AnOpenedFileIsReturnedAsItIs", openFlags, { "rig12.tvr", "rig12" }, { { false, "rig12" } }, "rig12",
                     { "chooser Load Project File open *.tvr" } }),
    [] (const auto& info) { return std::string (info.param.name); });
#endif

TEST (FileDialog, TheExtensionComesFromThePatternAndEveryNameNotEndingInItGetsIt)
{
    const juce::File folder ("/projects");

    struct Case
    {
        const char* chosen;
        const char* pattern;
        const char* expected;
    };

    const Case cases[] = {
        { "rig12", "*.tvr", "rig12.tvr" },
        { "rig12.tvr", "*.tvr", "rig12.tvr" },
        { "rig12.TVR", "*.tvr", "rig12.TVR" },
        { "rig12.Tvr", "*.tvr", "rig12.Tvr" },
        { "rig.12", "*.tvr", "rig.12.tvr" },
        { "Gig v1.2", "*.tvr", "Gig v1.2.tvr" },
        { "rig12.xml", "*.tvr", "rig12.xml.tvr" },
        { "rig12.tvr.bak", "*.tvr", "rig12.tvr.bak.tvr" },
        { "rig12tvr", "*.tvr", "rig12tvr.tvr" },
        { "rig12", "*.xml;*.tvr", "rig12.xml" },
        { "rig12.tvr", "*.xml;*.tvr", "rig12.tvr" },
        { "rig.12", "*; *.tvr", "rig.12.tvr" },
        { "rig12", "*", "rig12" },
        { "rig12", "*.*", "rig12" },
        { "rig12", "", "rig12" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Platform::FileDialog::withDefaultExtension (folder.getChildFile (c.chosen), c.pattern).getFullPathName(),
                   folder.getChildFile (c.expected).getFullPathName())
            << c.chosen << " with " << c.pattern;

    EXPECT_EQ (Platform::FileDialog::withDefaultExtension ({}, "*.tvr"), juce::File());
}
