/*
 * Drives the main window, a persistence manager and the scripted File commands together to check
 * that a project survives a save and a load, and that a failed save or load raises exactly one
 * titled failure and leaves the panel and the files as they were. The constructor registers the
 * window with the manager, hands the manager to the commands and then drains pending messages, so
 * each test starts from a settled window. setState and getState go through the panel's controls as
 * a user would, and RigState compares what they read, including one camera string per view built
 * from its persisted zoom and offset. Every test works in its own temporary folder, which the
 * destructor deletes after releasing the window.
 */
#include "AppTestSupport.h"

#include "app/CommandIDs.h"
#include "app/TovraneApplication.h"
#include "app/TVRMenuBarModel.h"
#include "model/PersistenceManager.h"
#include "platform/MainMenuBar.h"
#include "support/FifoWithoutWriter.h"
#include "support/SmallFileSystem.h"
#include "support/SaveOutcomePrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace AppTestSupport;

namespace
{
    /** The state a project holds, as the user sees it. */
    struct RigState
    {
        // The module count as the field's text reads as an int.
        int modules;
        // The selector's item id, compared against LineArrayType values cast to int.
        int type;
        // The splay angle in table row 2, the third module's, read back as an int.
        int splayAngleOfModule3;
        float aimingAngle;
        int width, height;
        juce::String upperCamera, lowerCamera; // each view's zoom and pan as it writes them; not set by setState

        bool operator== (const RigState& other) const
        {
            // Every field must match exactly except the aiming angle. That angle is written as
            // text with one decimal and read back as a float, so a tolerance of 0.001 absorbs
            // rounding: -5.5f goes out as "-5.5" and comes back within it.
            return modules == other.modules && type == other.type && splayAngleOfModule3 == other.splayAngleOfModule3
                && std::abs (aimingAngle - other.aimingAngle) < 0.001f && width == other.width && height == other.height
                && upperCamera == other.upperCamera && lowerCamera == other.lowerCamera;
        }

        bool operator!= (const RigState& other) const { return ! operator== (other); }
    };

    // Googletest finds PrintTo in this namespace by argument-dependent lookup and uses it to print
    // both states when a comparison of RigState values fails.
    void PrintTo (const RigState& s, std::ostream* os)
    {
        *os << "{modules " << s.modules << ", type " << s.type << ", splay " << s.splayAngleOfModule3
            << ", aiming " << s.aimingAngle << ", " << s.width << " x " << s.height
            << ", upper " << s.upperCamera << ", lower " << s.lowerCamera << "}";
    }

    /** The main window under a persistence manager and the File commands, as the application
        links them, with dialogs that answer from a script.
    */
    class ProjectFileTest : public ::testing::Test
    {
    protected:
        // The window is registered before the commands get the manager, so a save or load through
        // the commands reaches the window's tree. dispatchPending delivers the messages posted
        // while the objects were built.
        ProjectFileTest()
        {
            folder.createDirectory();
            manager->registerPersistentChild (window);
            commands.setPersistenceManager (manager);
            dispatchPending();
        }

        ~ProjectFileTest() override
        {
            // The window is released before its folder is deleted, and deleteRecursively removes
            // whatever the tests made there, including links and FIFOs.
            window.reset();
            folder.deleteRecursively();
        }

        // Reached through the main component on every call, so it always follows the component the
        // window currently holds.
        RiggingCalcComponent& panel() const { return window->getMainComponent().getRiggingCalcComponent(); }

        /** Sets the state as the user would: choosing, typing, editing cells and resizing. */
        void setState (const RigState& state)
        {
            // The type is chosen before the count is typed, so the typed count is checked against
            // the new type's rules rather than the old type's.
            PanelControls controls (panel());
            controls.selector.setSelectedId (state.type, juce::sendNotificationSync);
            controls.replaceFieldText (juce::String (state.modules));
            // Row 2 exists only if the count just typed is at least 3; every state the tests set
            // has 5 or more modules.
            controls.splayAngleTable.setText (SplayAngleTable::splayAngleColumnId, 2, juce::String (state.splayAngleOfModule3));

            // For a single pick point the row-0 aiming cell is skipped and keeps its value. Other
            // types get the angle with one decimal, for example -5.5f typed as "-5.5".
            if (state.type != (int) LineArrayType::singlePickPoint)
                controls.splayAngleTable.setText (SplayAngleTable::aimingAngleColumnId, 0, juce::String (state.aimingAngle, 1));

            // The main component's size is what its MainComponent element stores as width and
            // height, so this is the size a project saves.
            window->getMainComponent().setSize (state.width, state.height);
            // Delivers the messages these edits posted, so the model and the views agree before
            // anything is read back.
            dispatchPending();
        }

        /** Zooms the upper view and pans the lower one, as the mouse does. */
        void moveCameras (float wheel, juce::Point<float> pan)
        {
            // Zooms one view and pans the other, so the two camera strings change in different
            // attributes.
            turnWheel (panel().getUpperView(), wheel);
            dragWithRightButton (panel().getLowerView(), pan);
        }

        static juce::String describeCamera (const LineArrayComponent& view)
        {
            // Reads the same attributes the view writes into a project, so RigState compares
            // exactly what a save keeps. The string has the form "<pixelsPerInch> @ <userOffset>".
            juce::XmlElement element ("LineArrayComponent");
            view.persist (&element);
            return element.getStringAttribute ("pixelsPerInch") + " @ " + element.getStringAttribute ("userOffset");
        }

        /** Reads the state as the panel shows it. */
        RigState getState() const
        {
            // Reads the controls and the main component rather than the model, so a load counts
            // only if the user would see it.
            PanelControls controls (panel());
            const auto& table = controls.splayAngleTable;
            const auto& main = window->getMainComponent();
            // The braces follow RigState's field order: count, type, splay, aiming, width, height,
            // then the upper and lower cameras.
            return { controls.field.getText().getIntValue(), controls.selector.getSelectedId(),
                     table.getText (SplayAngleTable::splayAngleColumnId, 2).getIntValue(),
                     table.getText (SplayAngleTable::aimingAngleColumnId, 0).getFloatValue(),
                     main.getWidth(), main.getHeight(),
                     describeCamera (panel().getUpperView()), describeCamera (panel().getLowerView()) };
        }

        // getNonexistentChildFile picks an unused name, so each fixture gets its own empty folder,
        // which the constructor then creates.
        juce::File folder { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("tovrane-project-test", {}, false) };
        std::shared_ptr<TovraneApplication::MainWindow> window = std::make_shared<TovraneApplication::MainWindow> ("ZQ417M Rigging Calculator");
        std::shared_ptr<PersistenceManager> manager = std::make_shared<PersistenceManager> ("ZQ417M Rigging Calculator");
        // Answers each file dialog with answer and records every failure's title and message;
        // tests clear these lists before any case that counts them.
        ScriptedFileCommands commands;
    };
}

TEST_F (ProjectFileTest, TheWindowOpensAtItsMinimumWidthAndFollowsTheRestoredSize)
{
    const auto& main = window->getMainComponent();
    // The main component is the window's content, so its size and the window's width move
    // together.
    EXPECT_EQ (window->getContentComponent(), &main);
    EXPECT_EQ (main.getWidth(), 875);
    EXPECT_EQ (main.getHeight(), 560);
    EXPECT_EQ (window->getWidth(), 875);
    EXPECT_TRUE (window->isResizable());

    // Built off the desktop, so that nothing of it shows before it opens where it stays.
    EXPECT_FALSE (window->isOnDesktop());
    window->showOnDesktop();
    EXPECT_TRUE (window->isOnDesktop());
    EXPECT_TRUE (window->isVisible());
    // The minimum width equals the opening width of 875, so the window opens as narrow as it may
    // be.
    EXPECT_EQ (window->getConstrainer()->getMinimumWidth(), 875);
    EXPECT_EQ (window->getConstrainer()->getMinimumHeight(), 468);

    // No maximum that any screen reaches, but one that the framework can turn into a display's
    // pixels: times a desktop scale of 8, an int still holds it.
    for (const auto maximum : { window->getConstrainer()->getMaximumWidth(), window->getConstrainer()->getMaximumHeight() })
    {
        EXPECT_GE (maximum, 16384);
        // For example, 16384 times 8 is 131072, far below the int maximum of 2147483647.
        EXPECT_LE (8.0 * maximum, (double) std::numeric_limits<int>::max());
    }

    juce::XmlElement element ("MainWindow");
    window->persistAll (&element);
    // Only the version attribute sits on MainWindow; the size lives in its MainComponent child.
    EXPECT_EQ (element.getNumAttributes(), 1);
    EXPECT_EQ (element.getIntAttribute ("version"), 1);
    ASSERT_NE (element.getChildByName ("MainComponent"), nullptr);

    // A width above the minimum is kept as given, but a height of 0 is below the minimum and comes
    // back as 468.
    element.getChildByName ("MainComponent")->setAttribute ("width", 1111);
    element.getChildByName ("MainComponent")->setAttribute ("height", 0);
    window->restoreAll (&element);
    EXPECT_EQ (main.getWidth(), 1111);
    EXPECT_EQ (main.getHeight(), 468);
    EXPECT_EQ (window->getWidth(), 1111);
    EXPECT_EQ (window->getHeight(), 468);
}

TEST_F (ProjectFileTest, AWindowWithItsMenuBarComesBackAtTheSizeItWasSavedAt)
{
    // As the application shows it where the system has no main menu bar: inside the window.
    TVRMenuBarModel menus;
    // Puts the menu bar inside the window, above its content; the saved size must still come back
    // exactly.
    Platform::MainMenuBar::setMainMenu (&menus, window.get());
    const auto file = folder.getChildFile ("LastRun.xml");

    // 875 x 468 is the minimum size from the first test, and 1000 x 700 is a size above it.
    for (const auto& saved : { juce::Rectangle<int> (875, 468), juce::Rectangle<int> (1000, 700) })
    {
        SCOPED_TRACE (saved.toString());
        window->setSize (saved.getWidth(), saved.getHeight());
        ASSERT_EQ (manager->persistAll (&file), SaveOutcome::saved);

        // A third size between the save and the restore, so a restore that did nothing would fail
        // the checks below.
        window->setSize (1100, 800);
        ASSERT_TRUE (manager->restoreAll (&file));
        EXPECT_EQ (window->getWidth(), saved.getWidth());
        EXPECT_EQ (window->getHeight(), saved.getHeight());
    }

    // menus is a local that dies when this body ends, before the fixture releases the window, so
    // the window drops it first.
    Platform::MainMenuBar::setMainMenu (nullptr, window.get());
}

TEST_F (ProjectFileTest, ASavedProjectLoadsBackTheArrayAndTheSizes)
{
    // The camera strings are left empty because setState does not use them; they are read back
    // from the views.
    setState ({ 12, (int) LineArrayType::frontBack, 6, -5.5f, 1000, 700, {}, {} });
    const auto unmoved = getState();
    moveCameras (0.6f, { 30.0f, -40.0f });
    const auto saved = getState();
    // The move has to change both cameras, or the load could not show that they were restored.
    ASSERT_NE (saved.upperCamera, unmoved.upperCamera);
    ASSERT_NE (saved.lowerCamera, unmoved.lowerCamera);

    const auto file = folder.getChildFile ("My Rig.tvr");
    commands.answer = file;
    EXPECT_TRUE (commands.invoke (CommandIDs::saveProject));
    EXPECT_TRUE (commands.failureTitles.isEmpty());
    ASSERT_TRUE (file.existsAsFile());

    // Differs from the saved state in every field, so each comparison after the load checks a
    // value the load restored.
    setState ({ 5, (int) LineArrayType::groundStack, 2, 0.0f, 900, 500, {}, {} });
    moveCameras (-0.3f, { -20.0f, 25.0f });
    ASSERT_NE (getState().upperCamera, saved.upperCamera);
    ASSERT_NE (getState().lowerCamera, saved.lowerCamera);

    EXPECT_TRUE (commands.invoke (CommandIDs::loadProject));
    EXPECT_TRUE (commands.failureTitles.isEmpty());
    // Delivers the messages the load posted before the state is read.
    dispatchPending();
    EXPECT_EQ (getState(), saved);
    // The panel takes the restored width of 1000.
    EXPECT_EQ (panel().getWidth(), 1000);
}

TEST_F (ProjectFileTest, EveryKindOfProjectThatTheSystemWritesLoadsBack)
{
    // The most modules of each type, with both views moved: the largest documents it writes.
    for (const auto& [type, modules] : { std::pair<LineArrayType, int> { LineArrayType::singlePickPoint, 99 },
                                         { LineArrayType::frontBack, 99 }, { LineArrayType::groundStack, 8 } })
    {
        SCOPED_TRACE ((int) type);
        // The splay angle is set on module 3, which every count in this loop has.
        setState ({ modules, (int) type, 6, -2.5f, 1000, 700, {}, {} });
        moveCameras (0.6f, { 30.0f, -40.0f });

        const auto file = folder.getChildFile ("every.tvr");
        commands.answer = file;
        ASSERT_TRUE (commands.invoke (CommandIDs::saveProject));
        // Keeps the first save's text so it can be compared with a second save made after loading
        // it back.
        const auto saved = file.loadFileAsString();

        EXPECT_TRUE (commands.invoke (CommandIDs::loadProject));
        dispatchPending();
        EXPECT_TRUE (commands.invoke (CommandIDs::saveProject));
        EXPECT_TRUE (commands.failureTitles.isEmpty()) << commands.failureTitles.joinIntoString (", ");
        // Byte-for-byte equality shows the load restored everything the save writes, with nothing
        // lost or reordered.
        EXPECT_EQ (file.loadFileAsString(), saved);
    }
}

TEST_F (ProjectFileTest, ASaveOverALinkWritesTheFileItNamesAndKeepsTheLink)
{
    const auto shows = folder.getChildFile ("shows");
    ASSERT_TRUE (shows.createDirectory().wasOk());
    const auto real = shows.getChildFile ("real.tvr");
    ASSERT_TRUE (real.replaceWithText ("old project"));
    const auto link = folder.getChildFile ("proj.tvr");
    // A relative link: the system resolves it from the link's own folder, so proj.tvr names
    // shows/real.tvr.
    ASSERT_EQ (::symlink ("shows/real.tvr", link.getFullPathName().toRawUTF8()), 0);

    setState ({ 12, (int) LineArrayType::frontBack, 6, -5.5f, 1000, 700, {}, {} });
    const auto saved = getState();
    commands.answer = link;
    EXPECT_TRUE (commands.invoke (CommandIDs::saveProject));
    EXPECT_TRUE (commands.failureTitles.isEmpty());

    // The link is still a link with the same relative target text, so the save wrote through it
    // instead of replacing it with a regular file.
    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (link.getNativeLinkedTarget(), juce::String ("shows/real.tvr"));
    // Searched recursively, the folder holds exactly three entries: shows, real.tvr and the link.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, true).size(), 3) << "no temporary file may be left behind";

    // The file the link names holds the project.
    setState ({ 5, (int) LineArrayType::groundStack, 2, 0.0f, 900, 500, {}, {} });
    // Loads the target directly, bypassing the link, to show the data landed in it.
    commands.answer = real;
    EXPECT_TRUE (commands.invoke (CommandIDs::loadProject));
    EXPECT_TRUE (commands.failureTitles.isEmpty());
    dispatchPending();
    EXPECT_EQ (getState(), saved);
}

TEST_F (ProjectFileTest, LoadingAFifoSaysItIsNotAProjectWithoutWaitingForAWriter)
{
    const auto before = getState();
    const auto file = folder.getChildFile ("pipe.tvr");
    // Makes a FIFO at the path that no process opens for writing.
    FifoWithoutWriter fifo (file);
    ASSERT_TRUE (fifo.wasCreated());
    commands.answer = file;

    // Opening a FIFO for reading normally blocks until a writer appears, so the load must return
    // without one; returnsOnItsOwn reports whether it did.
    EXPECT_TRUE (fifo.returnsOnItsOwn ([&] { EXPECT_TRUE (commands.invoke (CommandIDs::loadProject)); })) << "the load waited for a writer";

    ASSERT_EQ (commands.failureTitles.size(), 1);
    EXPECT_EQ (commands.failureTitles[0], "Load Project");
    EXPECT_EQ (getState(), before);
}

TEST_F (ProjectFileTest, ASaveThatCannotBeWrittenSaysSoAndChangesNoFile)
{
    // The parent folder is never created, so nothing can be written at this path.
    const auto missing = folder.getChildFile ("missing folder").getChildFile ("rig.tvr");
    const auto fifo = folder.getChildFile ("pipe.tvr");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0644), 0);
    const auto link = folder.getChildFile ("link.tvr");
    // A relative link to the FIFO, so the loop below also tries a FIFO reached through a link.
    ASSERT_EQ (::symlink ("pipe.tvr", link.getFullPathName().toRawUTF8()), 0);

    // A FIFO, named or linked to, is not a file to replace: it stays.
    for (const auto& target : { missing, fifo, link })
    {
        SCOPED_TRACE (target.getFileName());
        // Cleared for each target so that exactly one failure is counted per save.
        commands.failureTitles.clear();
        commands.failureMessages.clear();
        commands.answer = target;
        EXPECT_TRUE (commands.invoke (CommandIDs::saveProject));

        ASSERT_EQ (commands.failureTitles.size(), 1);
        EXPECT_EQ (commands.failureTitles[0], "Save Project");
        // The message names the full path and ends by saying the file was not changed.
        EXPECT_TRUE (commands.failureMessages[0].contains (target.getFullPathName()));
        EXPECT_TRUE (commands.failureMessages[0].endsWith ("The file was not changed."));
    }

    struct stat info;
    EXPECT_FALSE (missing.exists());
    // lstat does not follow links, so this proves the path is still the FIFO itself and not a file
    // written in its place.
    EXPECT_TRUE (::lstat (fifo.getFullPathName().toRawUTF8(), &info) == 0 && S_ISFIFO (info.st_mode));
    EXPECT_EQ (link.getNativeLinkedTarget(), juce::String ("pipe.tvr"));
    // Only the FIFO and the link remain; the missing folder was never made.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2) << "no temporary file may be left behind";
}

TEST_F (ProjectFileTest, ASaveOnAFullDiskSaysSoAndKeepsTheOldFile)
{
    // One page left: too little for the document of 99 modules (about 6 KB).
    SmallFileSystem disk (64 * 1024);

    // The test is skipped, not failed, where the small file system cannot be mounted.
    if (! disk.isMounted())
        GTEST_SKIP() << disk.getReasonNotMounted();

    // 99 front-back modules give the largest document, too big for the space left.
    setState ({ 99, (int) LineArrayType::frontBack, 6, -5.5f, 1000, 700, {}, {} });
    const auto target = disk.getFolder().getChildFile ("proj.tvr");
    // Written before the disk is filled, so the old contents already hold their space.
    ASSERT_TRUE (target.replaceWithText ("old project"));
    // Fills the disk until 4096 bytes remain.
    disk.fillLeaving ("filler", 4096);

    commands.answer = target;
    EXPECT_TRUE (commands.invoke (CommandIDs::saveProject));

    ASSERT_EQ (commands.failureTitles.size(), 1);
    EXPECT_EQ (commands.failureTitles[0], "Save Project");
    // The old text is still there, so the failed save did not truncate or replace the file.
    EXPECT_EQ (target.loadFileAsString(), "old project");
    // Only the project file and the filler remain in the small file system's folder.
    EXPECT_EQ (disk.getFolder().findChildFiles (juce::File::findFilesAndDirectories, false).size(), 2) << "no temporary file may be left behind";
}

TEST_F (ProjectFileTest, AFileThatIsNotAProjectSaysSoAndChangesNothing)
{
    setState ({ 10, (int) LineArrayType::singlePickPoint, 4, 0.0f, 950, 600, {}, {} });
    const auto before = getState();

    // Four inputs: an empty file, text that is not XML, a complete XML document, and a document
    // whose tags are never closed.
    for (const auto* content : { "", "not xml at all", "<?xml version=\"1.0\"?><tvr version=\"1\"/>", "<TVR><MainWindow>" })
    {
        SCOPED_TRACE (content);
        const auto file = folder.getChildFile ("bad.tvr");
        // Each case overwrites the same file.
        ASSERT_TRUE (file.replaceWithText (content));
        commands.answer = file;
        commands.failureTitles.clear();
        commands.failureMessages.clear();

        EXPECT_TRUE (commands.invoke (CommandIDs::loadProject));
        ASSERT_EQ (commands.failureTitles.size(), 1);
        EXPECT_EQ (commands.failureTitles[0], "Load Project");
        EXPECT_TRUE (commands.failureMessages[0].contains (file.getFullPathName()));
        // No failed load may change what the panel shows.
        EXPECT_EQ (getState(), before);
    }
}
