#include "tests/fuzz/ProjectRestoreHarness.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
    // Every run writes and syncs files: in memory where the system has a folder for it.
    juce::File getTemporaryFolder()
    {
        const juce::File sharedMemory ("/dev/shm");
        return sharedMemory.isDirectory() ? sharedMemory : juce::File::getSpecialLocation (juce::File::tempDirectory);
    }
}

// libFuzzer's entry: every input is loaded as a project file. A model answer that its rules do
// not allow is a crash like any other, so that the fuzzer keeps the input and stops.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto temporaryFolder = getTemporaryFolder();
    const auto problems = ProjectRestoreHarness::restoreProjectFile (data, size, temporaryFolder);

    if (! problems.isEmpty())
    {
        std::fprintf (stderr, "The model came out of the restore wrong:\n%s\n", problems.joinIntoString ("\n").toRawUTF8());
        std::abort();
    }

    return 0;
}
