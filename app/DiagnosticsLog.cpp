#include "app/DiagnosticsLog.h"

#include "model/SafeFileWriter.h"

namespace
{
    /*  Cuts the log to its last maximumInitialSize bytes from their first line break, as the
        framework's logger does, but so that a cut that cannot be completed (a full disk) leaves
        the log whole: the framework's own trim renames a temporary file over the log whatever
        its writes did, and a full disk turns a log of megabytes into a few bytes.
    */
    void trim (const juce::File& logFile)
    {
        const auto size = logFile.getSize();

        if (size <= DiagnosticsLog::maximumInitialSize)
            return;

        juce::FileInputStream in (logFile);

        if (! in.openedOk() || ! in.setPosition (size - DiagnosticsLog::maximumInitialSize))
            return;

        juce::MemoryBlock tail;
        in.readIntoMemoryBlock (tail);

        const auto* bytes = static_cast<const char*> (tail.getData());

        for (size_t i = 0; i < tail.getSize(); ++i)
        {
            // A zero byte before any line break leaves the log as it is.
            if (bytes[i] == 0)
                return;

            if (bytes[i] == '\n' || bytes[i] == '\r')
            {
                SafeFileWriter (logFile).replaceTarget (bytes + i, tail.getSize() - i);
                return;
            }
        }
    }
}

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
    trim (logFile);

    // The framework's file logger creates the log and writes the start-up block exactly so; a
    // negative size keeps it from trimming again.
    return std::make_unique<juce::FileLogger> (logFile, getWelcomeMessage (bundleVersion), -1);
}
