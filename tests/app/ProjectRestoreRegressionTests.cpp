#include "tests/fuzz/ProjectRestoreHarness.h"

#include <gtest/gtest.h>

// The inputs with which the fuzzer of the project-file restore once found a fault, kept in
// tests/fuzz/regressions, each loaded again through the fuzzer's own harness into the application's
// tree: the restore must neither crash nor hang, nor leave the model or the views holding what
// their rules do not allow.
TEST (ProjectRestoreRegressionTests, EveryKeptInputLoadsCleanly)
{
    const auto folder = juce::File (juce::SystemStats::getEnvironmentVariable ("TOVRANE_SOURCE_DIR", {}))
                            .getChildFile ("tests/fuzz/regressions");
    ASSERT_TRUE (folder.isDirectory()) << folder.getFullPathName();

    auto inputs = folder.findChildFiles (juce::File::findFiles, false);
    inputs.sort();
    ASSERT_FALSE (inputs.isEmpty()) << "no regression inputs in " << folder.getFullPathName();

    for (const auto& input : inputs)
    {
        SCOPED_TRACE (input.getFileName().toStdString());

        juce::MemoryBlock bytes;
        ASSERT_TRUE (input.loadFileAsData (bytes));

        const auto problems = ProjectRestoreHarness::restoreProjectFile (bytes.getData(), bytes.getSize());
        EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n");
    }
}
