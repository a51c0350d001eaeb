#include "AppTestSupport.h"

#include "app/TovraneApplication.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

// What the log says of the last run's save at quit: the user sees nothing else of it.
TEST (LastRunSaveTest, TheLogSaysWhatTheSaveDidToTheFile)
{
    const struct
    {
        const char* name;
        SaveOutcome outcome;
        juce::StringArray expectedLines;
    } cases[] = {
        { "saved", SaveOutcome::saved, {} },
        { "not saved", SaveOutcome::notSaved, { "Could not save the last run to /projects/folder/LastRun.xml" } },
        // The file was replaced: the line must not say that it could not be saved.
        { "name not synced", SaveOutcome::savedButNameNotSynced,
          { "Saved the last run to /projects/folder/LastRun.xml: the new file is in place, but its name may not survive a power cut" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        AppTestSupport::RecordingPersistenceManager manager;
        manager.saveOutcome = c.outcome;
        GLTest::LogCapture log;

        TovraneApplication::saveLastRun (manager);

        ASSERT_EQ (manager.saved.size(), 1u);
        EXPECT_EQ (manager.saved[0], juce::File()) << "the last run is the manager's own file";
        EXPECT_EQ (log.getLines().joinIntoString ("\n"), c.expectedLines.joinIntoString ("\n"));
    }
}
