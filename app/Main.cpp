#include "app/TovraneApplication.h"
#include "platform/DisplayCheck.h"

#include <cstdio>

JUCE_CREATE_APPLICATION_DEFINE (TovraneApplication)

// The framework's standard entry: main() creates the application object, runs its start-up,
// the message loop and its shutdown. Without a display the framework's GUI would crash, so that
// is checked first, before anything is read or written.
extern "C" int main (int argc, char* argv[])
{
    const auto missingDisplay = Platform::DisplayCheck::describeMissingDisplay();

    if (missingDisplay.isNotEmpty())
    {
        std::fprintf (stderr, "%s\n", missingDisplay.toRawUTF8());
        return 1;
    }

    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, (const char**) argv);
}
