#pragma once

#include "model/IPersistenceManager.h"
#include "model/PersistentObjectBase.h"

/**
    The root of the persistent object tree, element "TVR", and the writer and reader of its
    document files.

    Its folder is the application's folder in the user's documents folder, created at construction
    if missing; the last-run file "LastRun.xml" lies in it. When the folder cannot be created there
    is no last-run file: nothing is restored from it and nothing is written to it.

    A document is written through a temporary file beside the file it replaces (the one a link
    names, for a link), which takes that file's name only once it is on disk (SafeFileWriter). It
    is read with SafeXmlParser, so a file from someone else cannot make
    the program read other files, hang, crash or take memory without bound.

    Created once at start-up, after the main window; used on the message thread only.
*/
class PersistenceManager : public IPersistenceManager,
                           public PersistentObjectBase
{
public:
    /** Uses the name of the running application object for the folder; call it while the
        application object exists.
    */
    PersistenceManager();

    /** Uses the given application name for the folder in the user's documents folder. */
    explicit PersistenceManager (const juce::String& applicationName);

    ~PersistenceManager() override = default;

    //==============================================================================
    SaveOutcome persistAll (const juce::File* file) const override;
    bool restoreAll (const juce::File* file) override;
    juce::String getDefaultPath() const override;
    juce::String getLastRunPath() const override;

    //==============================================================================
    // The tree's recursion, which takes an element; with a null pointer, call it through
    // IPersistenceManager or IPersistent to say which one is meant.
    using PersistentObjectBase::persistAll;
    using PersistentObjectBase::restoreAll;

    /** Returns "TVR". */
    juce::String getElementName() const override;

    /** Writes "appVersion", the running application bundle's version string ("" when it has none). */
    void persist (juce::XmlElement* element) const override;

    /** Reads nothing: "appVersion" is informative only. */
    void restore (const juce::XmlElement* element) override;

private:
    juce::File getTarget (const juce::File* file) const;

    juce::String defaultPath;

    // Empty when the folder could not be created: then there is no last-run file to use.
    juce::String lastRunPath;

    JUCE_DECLARE_NON_COPYABLE (PersistenceManager)
};
