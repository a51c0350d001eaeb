#include "app/TovraneApplication.h"

// The framework's standard entry: main() creates the application object, runs its start-up,
// the message loop and its shutdown.
START_JUCE_APPLICATION (TovraneApplication)
