#pragma once

#include <juce_core/juce_core.h>

namespace Platform
{
    /**
        The application's bundle: the folder layout <bundle>/Contents/MacOS/<executable>, with the
        information list at <bundle>/Contents/Info.plist and the resources beside it.

        On macOS the version comes from the system, through juce::File::getVersion. Elsewhere the
        build lays the application out the same way, and the version string is read from the
        information list's "CFBundleShortVersionString" entry.

        Called on the message thread.
    */
    class ApplicationBundle final
    {
    public:
        ApplicationBundle() = delete;

        /** Returns the short version string of the bundle that holds the given executable, or an
            empty string when the bundle has no information list or the list names no version.
        */
        static juce::String getVersion (const juce::File& executable);

        /** Returns the version string of the running application's bundle. */
        static juce::String getRunningApplicationVersion();

        /** Returns the information list of the bundle holding the given executable. */
        static juce::File getInformationListFile (const juce::File& executable);
    };
}
