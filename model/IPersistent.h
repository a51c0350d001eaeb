#pragma once

#include <juce_core/juce_core.h>

/**
    An object that writes its own state into one XML element and reads it back, and does the same,
    recursively, for the persistent children registered with it.

    The whole saved document is one recursive persistAll() from the root of the tree; loading it is
    one recursive restoreAll(). All operations run on the message thread.
*/
class IPersistent
{
public:
    virtual ~IPersistent() = default;

    /** Returns the tag name of the element that holds this object. */
    virtual juce::String getElementName() const = 0;

    /** Writes the object's own attributes into the given element. */
    virtual void persist (juce::XmlElement* element) const = 0;

    /** Reads the object's own attributes from the given element. */
    virtual void restore (const juce::XmlElement* element) = 0;

    /** Writes the object and, recursively, its children into the given element, which the caller
        has created with this object's element name.
    */
    virtual void persistAll (juce::XmlElement* element) const = 0;

    /** Restores the object and, recursively, its children from the given element. */
    virtual void restoreAll (const juce::XmlElement* element) = 0;
};
