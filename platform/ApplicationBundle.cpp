/*
 * Finds the version string of the bundle around an executable. On macOS the system reads it;
 * elsewhere the information list is parsed and its dictionary scanned for the short version key.
 */
#include "platform/ApplicationBundle.h"

namespace Platform
{
    juce::File ApplicationBundle::getInformationListFile (const juce::File& executable)
    {
        // Two levels up from <bundle>/Contents/MacOS/<executable> is Contents, which holds the
        // list.
        return executable.getParentDirectory().getParentDirectory().getChildFile ("Info.plist");
    }

    juce::String ApplicationBundle::getVersion (const juce::File& executable)
    {
       #if JUCE_MAC
        return executable.getVersion();
       #else
        const auto plist = getInformationListFile (executable);

        // The list is a few hundred bytes; anything much larger is not ours.
        if (! plist.existsAsFile() || plist.getSize() > 64 * 1024)
            return {};

        juce::XmlDocument document (plist.loadFileAsString());
        const auto root = document.getDocumentElement();

        if (root == nullptr)
            return {};

        // Only a direct child of the root is looked at, the dictionary in <plist><dict>.
        const auto* dict = root->getChildByName ("dict");

        if (dict == nullptr)
            return {};

        // A property list's dictionary alternates <key> and value elements.
        for (const auto* key = dict->getFirstChildElement(); key != nullptr; key = key->getNextElement())
        {
            if (key->hasTagName ("key") && key->getAllSubText().trim() == "CFBundleShortVersionString")
            {
                // The value is the element right after the matching key; if it is not a <string>,
                // the search ends with an empty string rather than looking further.
                const auto* value = key->getNextElement();
                return value != nullptr && value->hasTagName ("string") ? value->getAllSubText().trim()
                                                                        : juce::String();
            }
        }

        return {};
       #endif
    }

    juce::String ApplicationBundle::getRunningApplicationVersion()
    {
        return getVersion (juce::File::getSpecialLocation (juce::File::currentApplicationFile));
    }
}
