#include "model/PersistenceManager.h"

#include "model/SafeFileWriter.h"
#include "model/SafeXmlParser.h"
#include "platform/ApplicationBundle.h"

#include <juce_events/juce_events.h>

namespace
{
    constexpr const char* lastRunFileName = "LastRun.xml";

    juce::String getRunningApplicationName()
    {
        if (auto* application = juce::JUCEApplicationBase::getInstance())
            return application->getApplicationName();

        // Without an application object there is no name to file the documents under: give it
        // to the other constructor.
        jassertfalse;
        return {};
    }
}

PersistenceManager::PersistenceManager()
    : PersistenceManager (getRunningApplicationName())
{
}

PersistenceManager::PersistenceManager (const juce::String& applicationName)
    : PersistentObjectBase (1)
    , defaultPath (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName()
                   + "/" + applicationName + "/")
{
    // createDirectory also makes missing parents and succeeds when the folder exists.
    if (juce::File (defaultPath).createDirectory().wasOk())
        lastRunPath = defaultPath + lastRunFileName;
}

SaveOutcome PersistenceManager::persistAll (const juce::File* file) const
{
    juce::XmlElement root (getElementName());
    PersistentObjectBase::persistAll (&root);

    const auto target = getTarget (file);

    // No last-run path (its folder could not be made), or no file at all: an empty path would
    // put the temporary file in the file system's root.
    if (target == juce::File())
        return SaveOutcome::notSaved;

    juce::XmlElement::TextFormat format;
    format.customEncoding = "UTF-8";
    format.lineWrapLength = 60;

    juce::MemoryOutputStream document;
    root.writeTo (document, format);

    return SafeFileWriter (target).replaceTarget (document.getData(), document.getDataSize());
}

bool PersistenceManager::restoreAll (const juce::File* file)
{
    const auto source = getTarget (file);

    if (source == juce::File())
        return false;

    if (file == nullptr)
    {
        // Only a save killed before its rename leaves these; none of them is the last run.
        SafeFileWriter::removeStaleTemporaryFiles (source);

        // A first run has no last run to restore; that is not a failure.
        if (! source.exists())
            return true;
    }

    const auto document = SafeXmlParser::parseFile (source);

    if (document == nullptr || document->getTagName() != getElementName())
        return false;

    PersistentObjectBase::restoreAll (document.get());
    return true;
}

juce::String PersistenceManager::getDefaultPath() const
{
    return defaultPath;
}

juce::String PersistenceManager::getLastRunPath() const
{
    return defaultPath + lastRunFileName;
}

juce::String PersistenceManager::getElementName() const
{
    return "TVR";
}

void PersistenceManager::persist (juce::XmlElement* element) const
{
    element->setAttribute ("appVersion", Platform::ApplicationBundle::getRunningApplicationVersion());
}

void PersistenceManager::restore (const juce::XmlElement* element)
{
    juce::ignoreUnused (element);
}

juce::File PersistenceManager::getTarget (const juce::File* file) const
{
    if (file != nullptr)
        return *file;

    return lastRunPath.isEmpty() ? juce::File() : juce::File (lastRunPath);
}
