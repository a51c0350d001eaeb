/*
 * Checks the command layer without a window: the controller's registration of every command in the
 * table, the chain of command groups from the file commands to the help commands, the menu bar
 * model fed by the controller's manager, and the dialogs and outcomes of the file commands. File
 * commands run as ScriptedFileCommands, which keep each dialog they are asked for in dialogs and
 * answer with the file set in answer. A RecordingPersistenceManager keeps each file it is asked to
 * save or restore and reports the outcome set on it. Each test reads what those objects kept.
 */
#include "AppTestSupport.h"

#include "app/CommandController.h"
#include "app/CommandIDs.h"
#include "app/FileCommands.h"
#include "app/HelpCommands.h"
#include "app/TVRMenuBarModel.h"
#include "model/IPersistenceManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using AppTestSupport::RecordingPersistenceManager;
using AppTestSupport::ScriptedFileCommands;

namespace
{
    // One row per command the controller must register; since the first test also requires the
    // manager's count to equal the table's size, a command added to the controller needs a row
    // here too.
    struct CommandCase
    {
        juce::CommandID id;
        const char* shortName;
        const char* description;
        const char* category;
    };

    // quit is the framework's standard command; the other IDs come from CommandIDs, and save and
    // load share one category.
    const CommandCase commandTable[] = {
        { juce::StandardApplicationCommandIDs::quit, "Quit", "Quit", "Quit" },
        { CommandIDs::showAbout, "About...", "Show about dialog", "About" },
        { CommandIDs::saveProject, "Save Project...", "Save project settings", "Configurations" },
        { CommandIDs::loadProject, "Load Project...", "Load project settings", "Configurations" },
    };

    // perform may pass the command on along the target's chain; false means no target took it.
    bool invoke (juce::ApplicationCommandTarget& target, juce::CommandID id)
    {
        return target.perform (juce::ApplicationCommandTarget::InvocationInfo (id));
    }

    /** The items of a menu as text: "-" for a separator, else the item's text, its command ID
        and, when it has one, its shortcut.
    */
    juce::StringArray describe (const juce::PopupMenu& menu)
    {
        juce::StringArray items;

        // The iterator is built without its recursive flag, so items of submenus are not listed.
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
                items.add ("-");
            else
                items.add (item.text + " " + juce::String::toHexString (item.itemID)
                           + (item.shortcutKeyDescription.isNotEmpty() ? " [" + item.shortcutKeyDescription + "]" : ""));
        }

        return items;
    }
}

TEST (CommandControllerTest, RegistersEveryCommandOfTheTableWithoutKeysAndWithoutVisualFeedback)
{
    CommandController controller;
    auto& manager = controller.getCommandManager();

    // Equal counts show no command is registered beyond the table's rows.
    EXPECT_EQ (manager.getNumCommands(), (int) std::size (commandTable));

    for (const auto& expected : commandTable)
    {
        SCOPED_TRACE (expected.shortName);
        const auto* info = manager.getCommandForID (expected.id);
        ASSERT_NE (info, nullptr);
        EXPECT_EQ (info->shortName, expected.shortName);
        EXPECT_EQ (info->description, expected.description);
        EXPECT_EQ (info->categoryName, expected.category);
        // The flags must be exactly this one flag; any other flag set on a command fails the
        // check.
        EXPECT_EQ (info->flags, juce::ApplicationCommandInfo::dontTriggerVisualFeedback);
        EXPECT_TRUE (info->defaultKeypresses.isEmpty());
        // Both the command's default keys and the manager's key mappings must be empty, so no
        // shortcut shows in the menus.
        EXPECT_TRUE (manager.getKeyMappings()->getKeyPressesAssignedToCommand (expected.id).isEmpty());
    }
}

TEST (CommandControllerTest, ChainsTheFileCommandsToTheHelpCommandsAndEndsThere)
{
    CommandController controller;
    auto& manager = controller.getCommandManager();

    // Whatever the command, the manager must start its search at the file group.
    auto* first = dynamic_cast<FileCommands*> (manager.getFirstCommandTarget (0));
    ASSERT_NE (first, nullptr);

    auto* next = dynamic_cast<HelpCommands*> (first->getNextCommandTarget());
    ASSERT_NE (next, nullptr);
    // The help group ends the chain, both in the controller's answer and in its own next target.
    EXPECT_EQ (controller.getNextCommandGroup (next), nullptr);
    EXPECT_EQ (next->getNextCommandTarget(), nullptr);

    // A help group built with this controller but not held by it is not part of its chain, and
    // neither is null.
    HelpCommands stranger (&controller);
    EXPECT_EQ (controller.getNextCommandGroup (&stranger), nullptr);
    EXPECT_EQ (controller.getNextCommandGroup (nullptr), nullptr);

    // Each command is answered by its group; quit by neither (the application object answers it,
    // and a test has none).
    EXPECT_EQ (first->getTargetForCommand (CommandIDs::saveProject), first);
    EXPECT_EQ (first->getTargetForCommand (CommandIDs::loadProject), first);
    EXPECT_EQ (first->getTargetForCommand (CommandIDs::showAbout), next);
    // No group claims quit, and with no application object in a test, performing it from either
    // group reports false.
    EXPECT_EQ (first->getTargetForCommand (juce::StandardApplicationCommandIDs::quit), nullptr);
    EXPECT_FALSE (invoke (*first, juce::StandardApplicationCommandIDs::quit));
    EXPECT_FALSE (invoke (*next, juce::StandardApplicationCommandIDs::quit));
}

TEST (CommandGroupTest, DescribesOnlyItsOwnCommands)
{
    ScriptedFileCommands file;
    HelpCommands help (nullptr);

    juce::Array<juce::CommandID> fileIds, helpIds;
    file.getAllCommands (fileIds);
    help.getAllCommands (helpIds);
    EXPECT_EQ (fileIds, juce::Array<juce::CommandID> ({ CommandIDs::saveProject, CommandIDs::loadProject }));
    EXPECT_EQ (helpIds, juce::Array<juce::CommandID> ({ CommandIDs::showAbout }));

    for (auto* group : std::initializer_list<juce::ApplicationCommandTarget*> { &file, &help })
    {
        // 0x7777 is no command of either group: getCommandInfo must leave the info as given and
        // perform must decline it.
        juce::ApplicationCommandInfo info (0x7777);
        info.shortName = "untouched";
        group->getCommandInfo (0x7777, info);
        EXPECT_EQ (info.shortName, "untouched");
        EXPECT_FALSE (invoke (*group, 0x7777));
    }
}

TEST (MenuBarModelTest, FileAndHelpMenusShowTheCommandsWithoutShortcuts)
{
    auto model = std::make_shared<TVRMenuBarModel>();
    // Index 0 is File and 1 is Help; any other index, including 2 and -1, gives an empty menu.
    EXPECT_EQ (model->getMenuBarNames(), juce::StringArray ({ "File", "Help" }));

    // Without a command manager there is nothing to show.
    EXPECT_EQ (model->getMenuForIndex (0, "File").getNumItems(), 0);

    CommandController controller;
    controller.setupMenuBarCommands (model);

    // No item has a bracketed shortcut, since the first test leaves every command without keys;
    // the separator sets Quit apart from the project commands.
    EXPECT_EQ (describe (model->getMenuForIndex (0, "File")),
               juce::StringArray ({ "Save Project... 2041", "Load Project... 2042", "-", "Quit 1001" }));
    EXPECT_EQ (describe (model->getMenuForIndex (1, "Help")), juce::StringArray ({ "About... 2000" }));
    EXPECT_EQ (model->getMenuForIndex (2, {}).getNumItems(), 0);
    EXPECT_EQ (model->getMenuForIndex (-1, {}).getNumItems(), 0);
}

TEST (MenuBarModelTest, IsDetachedFromTheCommandManagerBeforeTheManagerGoes)
{
    auto model = std::make_shared<TVRMenuBarModel>();

    {
        CommandController controller;
        controller.setupMenuBarCommands (model);
        ASSERT_EQ (model->getMenuForIndex (1, {}).getNumItems(), 1);

        // A second model takes the first one's place; the first is detached.
        auto other = std::make_shared<TVRMenuBarModel>();
        // Only one model is attached at a time: attaching another leaves the first with empty
        // menus.
        controller.setupMenuBarCommands (other);
        EXPECT_EQ (model->getMenuForIndex (1, {}).getNumItems(), 0);
        EXPECT_EQ (other->getMenuForIndex (1, {}).getNumItems(), 1);
        controller.setupMenuBarCommands (model);
    }

    // The controller is gone: the model would watch a destroyed manager if it were still attached.
    EXPECT_EQ (model->getMenuForIndex (0, {}).getNumItems(), 0);
    model->menuItemsChanged();
}

// With no persistence manager, both commands still count as handled, yet they open no dialog and
// report no failure, even with an answer ready.
TEST (FileCommandsTest, WithoutAPersistenceManagerTheCommandsShowNoDialogAndAreHandled)
{
    ScriptedFileCommands commands;
    commands.answer = juce::File ("/projects/a.tvr");

    EXPECT_TRUE (invoke (commands, CommandIDs::saveProject));
    EXPECT_TRUE (invoke (commands, CommandIDs::loadProject));
    EXPECT_TRUE (commands.dialogs.empty());
    EXPECT_TRUE (commands.failureTitles.isEmpty());
}

namespace
{
    // One scenario: whether the dialog is cancelled, what the manager reports, and how many saves,
    // restores and failure messages must follow.
    struct FileCommandCase
    {
        const char* name;
        juce::CommandID command;
        bool userCancels;
        SaveOutcome saveOutcome;
        bool restores;
        int expectedSaves, expectedRestores;
        const char* expectedFailureTitle; // nullptr: no message
        const char* expectedLastSentence; // of the message
    };

    // Lets the test framework print a case by its name rather than as raw bytes.
    void PrintTo (const FileCommandCase& testCase, std::ostream* os) { *os << testCase.name; }

    class FileCommandsOutcomeTest : public ::testing::TestWithParam<FileCommandCase>
    {
    };
}

TEST_P (FileCommandsOutcomeTest, SavesOrLoadsTheChosenFileAndSaysWhenThatFailed)
{
    const auto& param = GetParam();
    // The chosen file has no extension, so any extension the command added would show up in the
    // comparisons below.
    const juce::File chosen ("/projects/folder/My Rig");

    auto manager = std::make_shared<RecordingPersistenceManager>();
    manager->saveOutcome = param.saveOutcome;
    manager->restores = param.restores;

    ScriptedFileCommands commands;
    commands.setPersistenceManager (manager);

    // Leaving answer unset makes the scripted dialog return no file, as a cancelled chooser does.
    if (! param.userCancels)
        commands.answer = chosen;

    EXPECT_TRUE (invoke (commands, param.command));

    // The dialogs as set up for the system's own chooser: save mode with files and the
    // overwrite warning (134), or open mode with files (5), for project files only.
    const auto saving = param.command == CommandIDs::saveProject;
    ASSERT_EQ (commands.dialogs.size(), 1u);
    const auto& dialog = commands.dialogs[0];
    EXPECT_EQ (dialog.title, saving ? "Save Project File" : "Load Project File");
    EXPECT_EQ (dialog.initialLocation, juce::File ("/projects/folder"));
    EXPECT_EQ (dialog.filePattern, "*.tvr");
    EXPECT_EQ (dialog.flags, saving ? 134 : 5);
    EXPECT_TRUE (dialog.native);

    // A cancelled dialog reaches the manager neither to save nor to restore; each chosen file is
    // passed exactly once.
    ASSERT_EQ ((int) manager->saved.size(), param.expectedSaves);
    ASSERT_EQ ((int) manager->restored.size(), param.expectedRestores);

    // The file goes to the manager as the dialog returned it: the command adds no extension.
    for (const auto& file : manager->saved)
        EXPECT_EQ (file, chosen);
    for (const auto& file : manager->restored)
        EXPECT_EQ (file, chosen);

    if (param.expectedFailureTitle == nullptr)
    {
        EXPECT_TRUE (commands.failureTitles.isEmpty());
    }
    else
    {
        ASSERT_EQ (commands.failureTitles.size(), 1);
        EXPECT_EQ (commands.failureTitles[0], param.expectedFailureTitle);
        // The message must name the chosen file's full path and end with the sentence the case
        // expects.
        EXPECT_TRUE (commands.failureMessages[0].contains (chosen.getFullPathName()));
        EXPECT_TRUE (commands.failureMessages[0].endsWith (param.expectedLastSentence)) << commands.failureMessages[0];
    }
}

// The last argument names each generated test after its case, as in ".../SaveFailed"; in
// LoadFailed the save outcome plays no part, since only restores decides that failure.
INSTANTIATE_TEST_SUITE_P (
    Cases, FileCommandsOutcomeTest,
    ::testing::Values (
        FileCommandCase { "SaveCancelled", CommandIDs::saveProject, true, SaveOutcome::saved, true, 0, 0, nullptr, nullptr },
        FileCommandCase { "LoadCancelled", CommandIDs::loadProject, true, SaveOutcome::saved, true, 0, 0, nullptr, nullptr },
        FileCommandCase { "Saved", CommandIDs::saveProject, false, SaveOutcome::saved, true, 1, 0, nullptr, nullptr },
        FileCommandCase { "Loaded", CommandIDs::loadProject, false, SaveOutcome::saved, true, 0, 1, nullptr, nullptr },
        FileCommandCase { "SaveFailed", CommandIDs::saveProject, false, SaveOutcome::notSaved, true, 1, 0, "Save Project",
                          "The file was not changed." },
        // The file was replaced: it must not be called unchanged.
        FileCommandCase { "SavedButNameNotSynced", CommandIDs::saveProject, false, SaveOutcome::savedButNameNotSynced, true, 1, 0,
                          "Save Project", "The new file is in place, but its name may not survive a power cut." },
        FileCommandCase { "LoadFailed", CommandIDs::loadProject, false, SaveOutcome::saved, false, 0, 1, "Load Project",
                          "Nothing was changed." }),
    [] (const auto& info) { return std::string (info.param.name); });
