#pragma once

#include "model/IPersistent.h"

#include <memory>

/**
    A persistent object that stands in the tree for another one: every call is forwarded to the
    weakly held target while it is alive, and ignored once it is gone. It has no version,
    attributes or children of its own.

    Used on the message thread only.
*/
class PersistentPassThruObject : public virtual IPersistent
{
public:
    explicit PersistentPassThruObject (std::weak_ptr<IPersistent> targetToForwardTo)
        : target (std::move (targetToForwardTo))
    {
    }

    ~PersistentPassThruObject() override = default;

    /** Returns the target's element name, or an empty string once the target is gone. */
    juce::String getElementName() const override;

    void persist (juce::XmlElement* element) const override;
    void restore (const juce::XmlElement* element) override;
    void persistAll (juce::XmlElement* element) const override;
    void restoreAll (const juce::XmlElement* element) override;

private:
    std::weak_ptr<IPersistent> target;

    JUCE_DECLARE_NON_COPYABLE (PersistentPassThruObject)
};
