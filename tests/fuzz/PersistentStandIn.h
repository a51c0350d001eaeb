#pragma once

#include "model/PersistentObjectBase.h"

/**
    A persistent object that holds a place in the project tree for an object that cannot be built
    here (the main window, which would need a window on the screen): it has the element name and
    version of the object it stands for, no attributes of its own, and passes the walks on to the
    children registered with it.

    Message thread only. Non-copyable.
*/
class PersistentStandIn final : public PersistentObjectBase
{
public:
    PersistentStandIn (juce::String elementNameToUse, int persistenceVersion)
        : PersistentObjectBase (persistenceVersion), elementName (std::move (elementNameToUse))
    {
    }

    juce::String getElementName() const override { return elementName; }
    void persist (juce::XmlElement*) const override {}
    void restore (const juce::XmlElement*) override {}

private:
    const juce::String elementName;

    JUCE_DECLARE_NON_COPYABLE (PersistentStandIn)
};
