#include "tests/fuzz/ProjectRestoreHarness.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Brings up JUCE's GUI once for the whole run: the tree holds the application's components. The
// displays' size bounds the size that a restore may give the main component, so a display is
// needed (tests/fuzz/run-fuzzer.sh starts a virtual one when there is none).
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Never shut down: libFuzzer ends the process with exit(), and JUCE's shutdown would then run
    // after some of JUCE's own function-local statics have been destroyed.
    juce::initialiseJuce_GUI();

    if (juce::Desktop::getInstance().getDisplays().getTotalBounds (true).isEmpty())
    {
        std::fprintf (stderr, "The fuzzer of the project-file restore needs an X display (DISPLAY is \"%s\").\n",
                      juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).toRawUTF8());
        std::exit (1);
    }

    return 0;
}

// libFuzzer's entry: every input is loaded as a project file. A model answer or a saved view
// that the rules do not allow is a crash like any other, so that the fuzzer keeps the input and
// stops.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Every run writes and syncs files, in the system's folder for temporary files.
    static const auto temporaryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const auto problems = ProjectRestoreHarness::restoreProjectFile (data, size, temporaryFolder);

    if (! problems.isEmpty())
    {
        std::fprintf (stderr, "The project came out of the restore wrong:\n%s\n", problems.joinIntoString ("\n").toRawUTF8());
        std::abort();
    }

    return 0;
}
