#pragma once

#include <juce_core/juce_core.h>

/** The folder of part models in the bundle that the build lays out next to the test binaries. */
inline juce::File bundledModelFolder()
{
    const auto contents = juce::SystemStats::getEnvironmentVariable ("TOVRANE_BUNDLE_CONTENTS_DIR", {});

    if (contents.isNotEmpty())
        return juce::File (contents).getChildFile ("Resources/Models");

    return juce::File::getSpecialLocation (juce::File::currentExecutableFile)
        .getParentDirectory().getParentDirectory().getParentDirectory()
        .getChildFile ("ZQ417MRiggingCalculator.app/Contents/Resources/Models");
}
