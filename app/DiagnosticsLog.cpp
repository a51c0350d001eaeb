#include "app/DiagnosticsLog.h"

juce::File DiagnosticsLog::getLogFile (const juce::String& applicationName)
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName();
    return juce::File (documents + "/" + applicationName + "/" + "Logs" + "/" + "diagnostics.txt");
}

juce::String DiagnosticsLog::getWelcomeMessage (const juce::String& bundleVersion)
{
    return "Starting up version " + bundleVersion;
}

std::unique_ptr<juce::FileLogger> DiagnosticsLog::open (const juce::File& logFile, const juce::String& bundleVersion)
{
    // The framework's file logger trims, creates and writes the start-up block exactly so.
    return std::make_unique<juce::FileLogger> (logFile, getWelcomeMessage (bundleVersion), maximumInitialSize);
}
