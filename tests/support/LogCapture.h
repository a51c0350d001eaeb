#pragma once

#include <juce_core/juce_core.h>

namespace GLTest
{
    /**
        Collects what is written through juce::Logger while it exists: it makes itself the
        current logger and puts the previous one back when it goes. Lines may come from any
        thread.
    */
    class LogCapture : public juce::Logger
    {
    public:
        LogCapture();
        ~LogCapture() override;

        juce::StringArray getLines() const;
        void clear();

    protected:
        void logMessage (const juce::String& message) override;

    private:
        juce::Logger* previousLogger;
        juce::CriticalSection linesLock;
        juce::StringArray lines;

        JUCE_DECLARE_NON_COPYABLE (LogCapture)
    };
}
