/*
 * Tests how the persistence manager saves a small tree of test objects and restores it, both for a
 * project file and for the last-run file in an application folder under the documents folder. The
 * fixture points HOME at a temporary folder, and each test then calls makeManager to build a
 * MainWindow with a MainComponent below it. All calls go through the IPersistenceManager
 * interface. Parameterised suites cover failed saves and failed restores. For failed saves they
 * check that the old files and the folder listing are unchanged. For failed restores they check
 * that nothing is restored and that the call does not block on a FIFO.
 */
#include "model/PersistenceManager.h"
#include "model/SafeXmlParser.h"
#include "platform/ApplicationBundle.h"
#include "PersistentTestObject.h"
#include "TemporaryFolder.h"
#include "support/FifoWithoutWriter.h"
#include "support/SaveOutcomePrinter.h"
#include "support/SmallFileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    // Names both the manager and its folder inside Documents, and the tests build their expected
    // paths from it.
    const juce::String applicationName ("ZQ417M Rigging Calculator");

    // Gives a file's whole content as bytes, so tests can compare documents exactly and show that
    // an old file was not touched.
    std::string readBytes (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data.toString().toStdString();
    }

    /*  Points HOME, and with it the user's documents folder, at a temporary folder of its own for
        the life of the fixture, so that no test touches a real documents folder.
    */
    class PersistenceManagerTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // Keeps any earlier HOME so that TearDown can put it back, or unset HOME if there was
            // none. Without this, later tests in the same process would still point at this
            // fixture's folder.
            if (const auto* value = std::getenv ("HOME"))
                previousHome = value;

            ::setenv ("HOME", home.getFolder().getFullPathName().toRawUTF8(), 1);
        }

        void TearDown() override
        {
            if (previousHome.has_value())
                ::setenv ("HOME", previousHome->c_str(), 1);
            else
                ::unsetenv ("HOME");
        }

        /** Makes the manager with a small tree: MainWindow, MainComponent below it. */
        void makeManager()
        {
            // The manager is made only here, after SetUp. Tests that replace the documents folder
            // or point HOME elsewhere therefore do that before calling this.
            manager = std::make_shared<PersistenceManager> (applicationName);
            // Window value 1 and component value 2 are the values that later checks expect to
            // survive a failed or partial restore.
            window = PersistentTestObject::make ("MainWindow", 1);
            component = window->addChild ("MainComponent", 2);
            // Only the root is registered, and the component is reached as the window's child.
            manager->registerPersistentChild (window);
        }

        /** The manager as its callers see it. */
        IPersistenceManager& documents() const { return *manager; }

        juce::File getDocumentsFolder() const { return home.getFolder().getChildFile ("Documents"); }
        juce::File getLastRunFile() const { return getDocumentsFolder().getChildFile (applicationName).getChildFile ("LastRun.xml"); }

        // Both counts at zero mean that a restore changed nothing in the tree.
        bool nothingRestored() const { return window->restoreCount == 0 && component->restoreCount == 0; }

        // home stands in for HOME and so holds the Documents folder, while files holds project
        // files kept outside it.
        TemporaryFolder home, files;
        std::optional<std::string> previousHome;
        std::shared_ptr<PersistenceManager> manager;
        std::shared_ptr<PersistentTestObject> window, component;
    };
}

//==============================================================================
TEST_F (PersistenceManagerTest, MakesItsFolderInTheDocumentsFolderAndKeepsTheLastRunThere)
{
    makeManager();

    // The default path ends in a slash, and the manager has already created the folder.
    EXPECT_EQ (documents().getDefaultPath(), getDocumentsFolder().getFullPathName() + "/" + applicationName + "/");
    EXPECT_TRUE (juce::File (documents().getDefaultPath()).isDirectory());
    EXPECT_EQ (documents().getLastRunPath(), getLastRunFile().getFullPathName());

    // With no LastRun.xml yet, a start-up restore (nullptr) counts as success and calls no restore
    // at all.
    EXPECT_TRUE (documents().restoreAll (nullptr)) << "a first run has nothing to restore";
    EXPECT_TRUE (nothingRestored());

    window->value = 11;
    component->value = 22;
    // Passing nullptr saves to the last-run file rather than to a project.
    ASSERT_EQ (documents().persistAll (nullptr), SaveOutcome::saved);
    ASSERT_TRUE (getLastRunFile().existsAsFile());

    // A later run, with the folder already there, restores it.
    window->value = component->value = 0;
    // A second manager over the same folder and the same window acts as the next start-up of the
    // application.
    PersistenceManager nextRun (applicationName);
    nextRun.registerPersistentChild (window);

    EXPECT_TRUE (static_cast<IPersistenceManager&> (nextRun).restoreAll (nullptr));
    EXPECT_EQ (window->value, 11);
    EXPECT_EQ (component->value, 22);
}

TEST_F (PersistenceManagerTest, WithoutItsFolderRestoresNothingAndWritesNothing)
{
    // A documents "folder" that is a file cannot hold the system's folder.
    ASSERT_TRUE (getDocumentsFolder().replaceWithText ("not a folder"));
    // This snapshot shows that the manager creates nothing anywhere under home when its folder
    // cannot exist.
    const auto before = home.listContents();

    makeManager();

    EXPECT_EQ (documents().getDefaultPath(), getDocumentsFolder().getFullPathName() + "/" + applicationName + "/");
    EXPECT_EQ (documents().getLastRunPath(), getLastRunFile().getFullPathName()) << "named in the log's line";
    // Both calls fail instead of writing around the blocked folder, and readBytes then shows the
    // file in its place is unchanged.
    EXPECT_EQ (documents().persistAll (nullptr), SaveOutcome::notSaved);
    EXPECT_FALSE (documents().restoreAll (nullptr));
    EXPECT_TRUE (nothingRestored());
    EXPECT_EQ (home.listContents(), before);
    EXPECT_EQ (readBytes (getDocumentsFolder()), "not a folder");
}

//==============================================================================
TEST_F (PersistenceManagerTest, WritesTheDocumentTextByteForByte)
{
    makeManager();
    // Children added without a value are saved with value 0.
    const auto fits = window->addChild ("Long");
    const auto wraps = window->addChild ("Wrap");

    // After version="1" (12 characters) and value="0" (10), an attribute a of 33 characters
    // fills the line to exactly 60, so b still follows on it; one more character breaks the line.
    fits->extraAttributes = { { "a", juce::String::repeatedString ("x", 33) }, { "b", "1" } };
    wraps->extraAttributes = { { "a", juce::String::repeatedString ("x", 34) }, { "b", "1" } };

    const auto target = files.getFolder().getChildFile ("project.tvr");
    ASSERT_EQ (documents().persistAll (&target), SaveOutcome::saved);

    const auto appVersion = Platform::ApplicationBundle::getRunningApplicationVersion().toStdString();
    // The expected document uses CRLF line endings and two spaces of indent per level. The
    // children appear as Long, MainComponent, Wrap rather than in the order they were added. A
    // wrapped attribute continues under the first one, 4 spaces plus the 6 characters of "<Wrap "
    // giving 10 spaces.
    const auto expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "\r\n"
                          "<TVR version=\"1\" appVersion=\"" + appVersion + "\">\r\n"
                          "  <MainWindow version=\"1\" value=\"1\">\r\n"
                          "    <Long version=\"1\" value=\"0\" a=\"" + std::string (33, 'x') + "\" b=\"1\"/>\r\n"
                          "    <MainComponent version=\"1\" value=\"2\"/>\r\n"
                          "    <Wrap version=\"1\" value=\"0\" a=\"" + std::string (34, 'x') + "\"\r\n"
                          "          b=\"1\"/>\r\n"
                          "  </MainWindow>\r\n"
                          "</TVR>\r\n";

    EXPECT_EQ (readBytes (target), expected);
}

TEST_F (PersistenceManagerTest, ReplacesAnExistingFileKeepingItsPermissionBitsAndLeavesNoTemporaryFileBehind)
{
    makeManager();
    // The existing file gets owner-only permissions, and after the save the test checks that the
    // replacement kept them.
    const auto target = files.write ("project.tvr", "old content");
    ::chmod (target.getFullPathName().toRawUTF8(), 0600);
    window->value = 5;

    ASSERT_EQ (documents().persistAll (&target), SaveOutcome::saved);

    // Only the target remains in the folder, so no temporary file used for the save was left
    // behind.
    EXPECT_EQ (files.listContents(), juce::StringArray ("project.tvr"));

    // A private file stays private.
    struct stat info;
    ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);

    window->value = 0;
    EXPECT_TRUE (documents().restoreAll (&target));
    EXPECT_EQ (window->value, 5);
}

TEST_F (PersistenceManagerTest, RestoresTheRootAndWhatTheDocumentHoldsLeavingTheRestAsItWas)
{
    makeManager();
    // The document holds the root but no MainComponent, and its MainWindow carries no version
    // attribute.
    const auto file = files.write ("project.tvr", R"(<TVR version="1"><MainWindow value="5"/></TVR>)");

    EXPECT_TRUE (documents().restoreAll (&file));
    EXPECT_EQ (window->value, 5);
    // The component missing from the document is not restored, so it keeps the value 2 that
    // makeManager gave it.
    EXPECT_EQ (component->restoreCount, 0);
    EXPECT_EQ (component->value, 2);
}

//==============================================================================
namespace
{
    constexpr uid_t unprivilegedUser = 65534;
    constexpr gid_t unprivilegedGroup = 65534;

    /** Runs the save as a user whom folder permissions bind: as the user running the tests, or,
        for the superuser, in a child process that drops to the unprivileged user first. The
        test binary has only the one thread, so the child may go on using the manager.
        Returns the save's result, or nothing if the child could not run it.
    */
    std::optional<bool> saveAsUnprivilegedUser (const IPersistenceManager& documents, const juce::File& target)
    {
        // A user other than the superuser is already bound by folder permissions, so the save runs
        // in this process.
        if (::geteuid() != 0)
            return documents.persistAll (&target) == SaveOutcome::saved;

        const auto child = ::fork();

        if (child == 0)
        {
            // Supplementary groups and the group are dropped before the user, because once setuid
            // succeeds the process may no longer change its groups. Exit code 2 means the drop
            // failed, which is kept apart from 1 for saved and 0 for not saved.
            if (::setgroups (0, nullptr) != 0 || ::setgid (unprivilegedGroup) != 0 || ::setuid (unprivilegedUser) != 0)
                ::_exit (2);

            ::_exit (documents.persistAll (&target) == SaveOutcome::saved ? 1 : 0);
        }

        int status = 0;

        // A failed fork, a failed wait, a death by signal or exit code 2 all mean the save's
        // result is unknown.
        if (child < 0 || ::waitpid (child, &status, 0) != child || ! WIFEXITED (status) || WEXITSTATUS (status) > 1)
            return std::nullopt;

        return WEXITSTATUS (status) == 1;
    }

    struct SaveFailureCase
    {
        // Shown as the test's name through PrintTo and the name generator.
        const char* name;
        // Prepares the folder and returns the target of the save, or nothing to skip the case.
        std::function<std::optional<juce::File> (const juce::File& folder)> prepare;
        // Set for cases whose failure rests on folder permissions, which the superuser would
        // otherwise pass through.
        bool asUnprivilegedUser = false;
    };

    // Makes gtest print a case by its name instead of dumping the struct's bytes.
    void PrintTo (const SaveFailureCase& testCase, std::ostream* os) { *os << testCase.name; }

    class PersistenceManagerSaveFailureTest : public PersistenceManagerTest,
                                              public ::testing::WithParamInterface<SaveFailureCase>
    {
    };

    /** The folder "old" with the file "project.tvr" that anyone may write, so that a save that
        wrote straight into it would succeed where only the folder stops a new file.
    */
    juce::File makeOldProject (const juce::File& folder, mode_t folderMode)
    {
        const auto old = folder.getChildFile ("old");
        old.createDirectory();
        // The file is written and made writable by anyone before the folder's mode is set, since a
        // mode such as 0555 would stop the file being created at all.
        const auto project = old.getChildFile ("project.tvr");
        project.replaceWithText ("old content");
        ::chmod (project.getFullPathName().toRawUTF8(), 0666);
        ::chmod (old.getFullPathName().toRawUTF8(), folderMode);
        return project;
    }
}

TEST_P (PersistenceManagerSaveFailureTest, ReportsFailureAndLeavesEverythingAsItWas)
{
    makeManager();
    // Each case builds its setup inside the fixture's files folder.
    const auto target = GetParam().prepare (files.getFolder());

    if (! target.has_value())
        GTEST_SKIP() << "the case needs another user's file, which only the superuser can make";

    const auto before = files.listContents();
    // The old file's bytes are taken before the save, to show afterwards that a failed save did
    // not touch them.
    const auto oldBytes = readBytes (files.getFolder().getChildFile ("old/project.tvr"));

    // Cases bound by permissions run as an unprivileged user. The rest run directly, and their
    // result is wrapped in an optional so both paths give the same type.
    const auto saved = GetParam().asUnprivilegedUser ? saveAsUnprivilegedUser (documents(), *target)
                                                     : std::optional<bool> (documents().persistAll (&*target) == SaveOutcome::saved);
    ASSERT_TRUE (saved.has_value()) << "the save could not be run as an unprivileged user";
    EXPECT_FALSE (*saved);

    EXPECT_EQ (files.listContents(), before) << "no temporary file may be left behind";
    EXPECT_EQ (readBytes (files.getFolder().getChildFile ("old/project.tvr")), oldBytes);

    // Gives "old" and its contents write permission again, recursively, since a 0555 folder would
    // stop its contents being deleted afterwards.
    files.getFolder().getChildFile ("old").setReadOnly (false, true);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, PersistenceManagerSaveFailureTest,
    ::testing::Values (
        // The temporary file cannot be made.
        SaveFailureCase { "ReadOnlyFolder",
                          [] (const juce::File& folder) -> std::optional<juce::File> { return makeOldProject (folder, 0555); },
                          true },
        // The temporary file is written but cannot take the target's name: in a folder with the
        // sticky bit only the owner of a file may replace it, and the file is the superuser's.
        SaveFailureCase { "StickyFolderAndAnotherUsersFile",
                          [] (const juce::File& folder) -> std::optional<juce::File>
                          {
                              // Only the superuser can create a file that the unprivileged user
                              // then does not own, so the case is skipped for anyone else.
                              if (::geteuid() != 0)
                                  return std::nullopt;

                              return makeOldProject (folder, 01777);
                          },
                          true },
        SaveFailureCase { "TargetThatIsAFolder",
                          [] (const juce::File& folder) -> std::optional<juce::File>
                          {
                              // The target is the folder "old" itself. The project file inside it
                              // gives the unchanged-bytes check something to compare.
                              const auto old = folder.getChildFile ("old");
                              old.createDirectory();
                              old.getChildFile ("project.tvr").replaceWithText ("old content");
                              return old;
                          } },
        SaveFailureCase { "FolderThatDoesNotExist",
                          [] (const juce::File& folder) -> std::optional<juce::File>
                          { return folder.getChildFile ("missing").getChildFile ("project.tvr"); } },
        SaveFailureCase { "FolderThatIsAFile",
                          [] (const juce::File& folder) -> std::optional<juce::File>
                          {
                              folder.getChildFile ("file").replaceWithText ("x");
                              return folder.getChildFile ("file").getChildFile ("project.tvr");
                          } },
        SaveFailureCase { "NoFile",
                          [] (const juce::File&) -> std::optional<juce::File> { return juce::File(); } }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PersistenceManagerTest, ASaveThatRunsOutOfSpaceLeavesTheOldFileAndReportsFailure)
{
    // A disk with one page left, too little for a document of about 6 KB (what 99 modules take).
    SmallFileSystem disk (64 * 1024);

    if (! disk.isMounted())
        GTEST_SKIP() << disk.getReasonNotMounted();

    // Lists the whole disk recursively and sorts the list, so two listings can be compared
    // whatever the order the iterator returns.
    const auto listDisk = [&disk]
    {
        juce::StringArray paths;

        for (const auto& entry : juce::RangedDirectoryIterator (disk.getFolder(), true, "*", juce::File::findFilesAndDirectories))
            paths.add (entry.getFile().getFullPathName());

        paths.sort (false);
        return paths;
    };

    ::setenv ("HOME", disk.getFolder().getFullPathName().toRawUTF8(), 1);
    makeManager();
    // An attribute of 6000 characters makes the document larger than the 4096 bytes left free.
    window->extraAttributes = { { "a", juce::String::repeatedString ("x", 6000) } };

    const auto project = disk.getFolder().getChildFile ("proj.tvr");
    const auto lastRun = juce::File (documents().getDefaultPath()).getChildFile ("LastRun.xml");
    ASSERT_TRUE (project.replaceWithText ("old project"));
    ASSERT_TRUE (lastRun.replaceWithText ("old last run"));
    // The old project and last run are written first, then the disk is filled until only 4096
    // bytes remain.
    disk.fillLeaving ("filler", 4096);
    const auto before = listDisk();

    // Both kinds of save, to a project and to the last-run file, must fail and keep the old
    // contents.
    EXPECT_EQ (documents().persistAll (&project), SaveOutcome::notSaved);
    EXPECT_EQ (documents().persistAll (nullptr), SaveOutcome::notSaved);

    EXPECT_EQ (readBytes (project), "old project");
    EXPECT_EQ (readBytes (lastRun), "old last run");
    EXPECT_EQ (listDisk(), before) << "no temporary file may be left behind";
}

TEST_F (PersistenceManagerTest, AtStartUpRemovesWhatAKilledSaveOfTheLastRunLeftBehind)
{
    makeManager();
    window->value = 7;
    ASSERT_EQ (documents().persistAll (nullptr), SaveOutcome::saved);

    const auto folder = getLastRunFile().getParentDirectory();
    // Named like a temporary file left by a save of LastRun.xml, and filled with XML that never
    // closes its root.
    const auto stale = folder.getChildFile (".LastRun.xml.0badcafe.tmp");
    // A temporary-looking file for another document in the same folder must survive the clean-up.
    const auto otherFiles = folder.getChildFile (".proj.tvr.0badcafe.tmp");
    ASSERT_TRUE (stale.replaceWithText ("<TVR version=\"1\"><MainWindow value=\"3\"/>"));
    ASSERT_TRUE (otherFiles.replaceWithText ("<TVR version=\"1\"><MainWindow value=\"3\"/>"));

    // Loading a project is not a start-up.
    const auto project = files.write ("project.tvr", readBytes (getLastRunFile()));
    // Restoring a project does not count as a start-up, so the stale file is still there
    // afterwards.
    EXPECT_TRUE (documents().restoreAll (&project));
    EXPECT_TRUE (stale.existsAsFile());

    window->value = 0;
    // The start-up restore reads the saved value 7 from LastRun.xml rather than the 3 in the stale
    // file, and it removes only the stale LastRun temporary.
    EXPECT_TRUE (documents().restoreAll (nullptr));

    EXPECT_EQ (window->value, 7);
    EXPECT_FALSE (stale.exists());
    EXPECT_TRUE (otherFiles.existsAsFile());
}

//==============================================================================
namespace
{
    struct RestoreFailureCase
    {
        const char* name;
        std::string document;
        // Large documents are built by a function, so their megabytes are made only when their
        // case runs rather than when the suite is set up.
        std::string (*makeLargeDocument)() = nullptr; // used instead, and only when the case runs
    };

    // Printing the name keeps gtest from writing megabytes of document into the log.
    void PrintTo (const RestoreFailureCase& testCase, std::ostream* os) { *os << testCase.name; }

    class PersistenceManagerRestoreFailureTest : public PersistenceManagerTest,
                                                 public ::testing::WithParamInterface<RestoreFailureCase>
    {
    };
}

TEST_P (PersistenceManagerRestoreFailureTest, ReportsFailureAndRestoresNothing)
{
    makeManager();

    // What a document type declaration could pull in if the parser were allowed to read files:
    // a text, a declaration, and one that never ends, since nothing writes into it.
    files.write ("secret.txt", "42");
    // A declaration that would define e, the entity the ExternalDocumentType case uses, if the
    // parser read it.
    files.write ("secret.dtd", R"(<!ENTITY e "42">)");
    // A FIFO that nothing opens for writing, so any attempt to read it would block.
    // returnsOnItsOwn then reports whether the restore returned without waiting.
    FifoWithoutWriter endless (files.getFolder().getChildFile ("endless.dtd"));
    ASSERT_TRUE (endless.wasCreated());

    const auto& param = GetParam();
    // The file is written before the restore, whichever way the case supplies its document.
    const auto file = files.write ("project.tvr", param.makeLargeDocument != nullptr ? param.makeLargeDocument() : param.document);

    EXPECT_TRUE (endless.returnsOnItsOwn ([&] { EXPECT_FALSE (documents().restoreAll (&file)); }))
        << "the restore waited for what the document type names";
    EXPECT_TRUE (nothingRestored());
    // The window keeps the value 1 that makeManager gave it.
    EXPECT_EQ (window->value, 1);
}

namespace
{
    std::string binaryGarbage()
    {
        // A fixed seed gives the same 4096 bytes on every run.
        juce::Random random (417);
        std::string bytes (4096, '\0');

        for (auto& byte : bytes)
            byte = (char) random.nextInt (256);

        return bytes;
    }

    std::string severalMegabytes()
    {
        std::string nested;

        // One million opening tags of 12 characters each make about 12 MB of elements nested a
        // million deep that are never closed.
        for (int i = 0; i < 1000000; ++i)
            nested += "<MainWindow>";

        return R"(<TVR><MainWindow value="5"/>)" + nested + "</TVR>";
    }

    std::string overTheSizeLimit()
    {
        // The padding alone reaches the parser's size limit, so the root's tags take the file over
        // it.
        return R"(<TVR><MainWindow value="5"/>)" + std::string ((size_t) SafeXmlParser::maximumFileSize, ' ') + "</TVR>";
    }

    // Serves as the base for the Truncated case and the harmless document-type case.
    const std::string validDocument = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                      "<TVR version=\"1\" appVersion=\"1.0\">\r\n"
                                      "  <MainWindow version=\"1\" value=\"5\">\r\n"
                                      "    <MainComponent version=\"1\" value=\"6\"/>\r\n"
                                      "  </MainWindow>\r\n"
                                      "</TVR>\r\n";
}

INSTANTIATE_TEST_SUITE_P (
    Cases, PersistenceManagerRestoreFailureTest,
    ::testing::Values (
        RestoreFailureCase { "EmptyFile", "" },
        RestoreFailureCase { "NotXml", "ZQ417M rigging project\r\nmodules=12\r\n" },
        RestoreFailureCase { "Truncated", validDocument.substr (0, validDocument.find ("<MainComponent") + 20) },
        RestoreFailureCase { "BinaryGarbage", {}, &binaryGarbage },
        RestoreFailureCase { "RootInLowerCase", R"(<tvr version="1"><MainWindow value="5"/></tvr>)" },
        RestoreFailureCase { "OtherRoot", R"(<Project><MainWindow value="5"/></Project>)" },
        RestoreFailureCase { "SeveralMegabytes", {}, &severalMegabytes },
        RestoreFailureCase { "OverTheSizeLimit", {}, &overTheSizeLimit },
        RestoreFailureCase { "ExternalEntity", R"(<!DOCTYPE TVR [<!ENTITY e SYSTEM "secret.txt">]><TVR><MainWindow value="&e;"/></TVR>)" },
        RestoreFailureCase { "ExternalDocumentType", R"(<!DOCTYPE TVR SYSTEM "secret.dtd"><TVR><MainWindow value="&e;"/></TVR>)" },
        RestoreFailureCase { "ExternalDocumentTypeThatNeverEnds", R"(<!DOCTYPE TVR SYSTEM "endless.dtd"><TVR><MainWindow value="&e;"/></TVR>)" },
        RestoreFailureCase { "ParameterEntity", R"(<!DOCTYPE TVR [<!ENTITY % p SYSTEM "secret.dtd"> %p;]><TVR><MainWindow value="&e;"/></TVR>)" },
        RestoreFailureCase { "EntityThatExpandsToItself", R"(<!DOCTYPE TVR [<!ENTITY a "&a;">]><TVR><MainWindow value="&a;"/></TVR>)" },
        RestoreFailureCase { "HarmlessDocumentTypeDeclaration", "<!DOCTYPE TVR>" + validDocument.substr (validDocument.find ("<TVR")) }),
    [] (const auto& info) { return std::string (info.param.name); });

TEST_F (PersistenceManagerTest, AFifoIsNotAProjectNorALastRunAndReadingItNeverWaits)
{
    makeManager();

    // The same check runs for a project path and for the last-run path.
    for (const auto& path : { files.getFolder().getChildFile ("pipe.tvr"), getLastRunFile() })
    {
        SCOPED_TRACE (path.getFullPathName());
        FifoWithoutWriter fifo (path);
        ASSERT_TRUE (fifo.wasCreated());

        const auto isLastRun = path == getLastRunFile();
        // The last-run path is reached only through a start-up restore, which is why nullptr is
        // passed for it.
        EXPECT_TRUE (fifo.returnsOnItsOwn ([&] { EXPECT_FALSE (documents().restoreAll (isLastRun ? nullptr : &path)); }))
            << "the restore waited for a writer";
        EXPECT_TRUE (nothingRestored());
    }
}

TEST_F (PersistenceManagerTest, ReportsFailureForAFileThatIsNotThere)
{
    makeManager();
    const auto missing = files.getFolder().getChildFile ("missing.tvr");

    // A missing project fails, unlike a missing last-run file at start-up.
    EXPECT_FALSE (documents().restoreAll (&missing));
    EXPECT_TRUE (nothingRestored());
}
