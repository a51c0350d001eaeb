#pragma once

#include "model/PersistentObjectBase.h"

#include <memory>
#include <utility>
#include <vector>

/**
    A persistent object for the tests: a fixed element name and version, an integer attribute
    "value" that it writes and restores, further text attributes that it only writes, and a count
    of the restores that reached it.
*/
class PersistentTestObject : public PersistentObjectBase
{
public:
    explicit PersistentTestObject (juce::String elementName, int persistenceVersion = 1, int initialValue = 0)
        : PersistentObjectBase (persistenceVersion)
        , name (std::move (elementName))
        , value (initialValue)
    {
    }

    static std::shared_ptr<PersistentTestObject> make (const juce::String& elementName, int initialValue = 0)
    {
        return std::make_shared<PersistentTestObject> (elementName, 1, initialValue);
    }

    /** Creates a child, registers it and returns it; the caller keeps it alive. */
    std::shared_ptr<PersistentTestObject> addChild (const juce::String& elementName, int initialValue = 0)
    {
        auto child = make (elementName, initialValue);
        registerPersistentChild (child);
        return child;
    }

    juce::String getElementName() const override { return name; }

    void persist (juce::XmlElement* element) const override
    {
        element->setAttribute ("value", value);

        for (const auto& [attributeName, attributeValue] : extraAttributes)
            element->setAttribute (attributeName, attributeValue);
    }

    void restore (const juce::XmlElement* element) override
    {
        ++restoreCount;
        value = element->getIntAttribute ("value", value);
    }

    juce::String name;
    int value;
    int restoreCount = 0;
    std::vector<std::pair<juce::String, juce::String>> extraAttributes;
};
