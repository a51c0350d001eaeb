#pragma once

#include "model/IPersistent.h"

#include <map>
#include <memory>

/**
    The base of every persistent window, component and model object: it writes the common "version"
    attribute and recurses through the children registered with it.

    Children are held weakly, keyed by the element name they reported when they were registered and
    kept in the order of juce::String's less-than (case-sensitive, by code point); children of equal
    names stay in registration order. A child that has been destroyed drops out of both walks.

    Used on the message thread only.
*/
class PersistentObjectBase : public virtual IPersistent
{
public:
    ~PersistentObjectBase() override = default;

    /** Writes "version", then the object's own attributes, then a child element per live child,
        in map order, named by the child's current element name. A child that answers an empty
        name gets no element. Does nothing when the element is null or its tag is not exactly
        this object's element name.
    */
    void persistAll (juce::XmlElement* element) const override;

    /** Restores the object's own attributes, then its children. Does nothing when the element is
        null or its tag is not exactly this object's element name.
    */
    void restoreAll (const juce::XmlElement* element) override;

    /** Registers a child, which must be alive. The child is asked for its element name once; a
        child registered twice is written twice.
    */
    virtual void registerPersistentChild (std::weak_ptr<IPersistent> child);

protected:
    explicit PersistentObjectBase (int persistenceVersion) noexcept : version (persistenceVersion) {}

    /** Restores the registered children from the child elements of the given element: the n-th
        live child registered under a name receives the n-th element of that name (found ignoring
        case) in document order. Unclaimed elements are ignored.
    */
    void restoreChildren (const juce::XmlElement* element);

    /** The persistence version of the concrete class, written as the "version" attribute. */
    int version;

private:
    std::multimap<juce::String, std::weak_ptr<IPersistent>> children;

    JUCE_DECLARE_NON_COPYABLE (PersistentObjectBase)
};
