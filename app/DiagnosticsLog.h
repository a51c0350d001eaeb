#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    The diagnostics log: "diagnostics.txt" in the "Logs" folder of the system's folder in the
    user's documents folder, a text file with CR LF line ends.

    Opening it cuts a log larger than 1 MiB to its last 1 MiB, starting at the first line break
    in that tail, then appends the start-up block: an empty line, a row of 58 asterisks,
    "Starting up version " with the bundle's version, "Log started: " with the local time (as in
    "5 Dec 2019 3:07:09pm"), and an empty line. A clean exit ends the log with closingLine.

    The logger serialises its writes, so the message thread and the OpenGL render thread may both
    write through it. Each write opens the file, appends and closes it.
*/
class DiagnosticsLog final
{
public:
    DiagnosticsLog() = delete;

    /** A log larger than this is cut at start-up. */
    static constexpr juce::int64 maximumInitialSize = 1024 * 1024;

    /** The last line of the log of a run that ended cleanly. */
    static constexpr const char* closingLine = "...Closing down logger on a clean exit";

    /** Returns the log file of the application of the given name: <documents>/<name>/Logs/
        diagnostics.txt, the path joined as text.
    */
    static juce::File getLogFile (const juce::String& applicationName);

    /** Returns the start-up block's welcome line for the given bundle version. */
    static juce::String getWelcomeMessage (const juce::String& bundleVersion);

    /** Trims the file if it is too large, creates it with its folders if it is missing and
        appends the start-up block, then returns the logger that appends to it. A trim that cannot
        be completed leaves the log whole; a file that cannot be created or written loses the
        writes silently.
    */
    static std::unique_ptr<juce::FileLogger> open (const juce::File& logFile, const juce::String& bundleVersion);
};
