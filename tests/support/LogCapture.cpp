/*
 * Makes itself juce::Logger's current logger for its lifetime and appends each message under
 * linesLock, which getLines() and clear() also take, so a read never sees a line half added by
 * another thread.
 */
#include "tests/support/LogCapture.h"

namespace GLTest
{
    LogCapture::LogCapture()
        : previousLogger (juce::Logger::getCurrentLogger())
    {
        juce::Logger::setCurrentLogger (this);
    }

    LogCapture::~LogCapture()
    {
        juce::Logger::setCurrentLogger (previousLogger);
    }

    juce::StringArray LogCapture::getLines() const
    {
        const juce::ScopedLock sl (linesLock);
        return lines;
    }

    void LogCapture::clear()
    {
        const juce::ScopedLock sl (linesLock);
        lines.clear();
    }

    void LogCapture::logMessage (const juce::String& message)
    {
        const juce::ScopedLock sl (linesLock);
        lines.add (message);
    }
}
