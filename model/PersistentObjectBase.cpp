#include "model/PersistentObjectBase.h"

void PersistentObjectBase::persistAll (juce::XmlElement* element) const
{
    if (element == nullptr || element->getTagName() != getElementName())
        return;

    element->setAttribute ("version", version);
    persist (element);

    for (const auto& [key, weakChild] : children)
    {
        juce::ignoreUnused (key);

        const auto child = weakChild.lock();

        if (child == nullptr)
            continue;

        const auto childName = child->getElementName();

        // A child that answers no name (a pass-through whose target is gone) has nothing to
        // write, and an element without a name would be written as "</>", which closes its
        // parent early when the document is read back.
        if (childName.isEmpty())
            continue;

        child->persistAll (element->createNewChildElement (childName));
    }
}

void PersistentObjectBase::restoreAll (const juce::XmlElement* element)
{
    if (element == nullptr || element->getTagName() != getElementName())
        return;

    restore (element);
    restoreChildren (element);
}

void PersistentObjectBase::registerPersistentChild (std::weak_ptr<IPersistent> child)
{
    const auto strongChild = child.lock();

    // Callers register an object right after creating it; a child that is already gone has no
    // name to be filed under and is left out.
    if (strongChild == nullptr)
        return;

    // multimap::insert places an element after every element with an equal key.
    children.insert ({ strongChild->getElementName(), std::move (child) });
}

void PersistentObjectBase::restoreChildren (const juce::XmlElement* element)
{
    if (element == nullptr)
        return;

    juce::String previousKey;
    const juce::XmlElement* current = nullptr;

    const auto findFrom = [] (const juce::XmlElement* start, const juce::String& name) -> const juce::XmlElement*
    {
        for (auto* candidate = start; candidate != nullptr; candidate = candidate->getNextElement())
            if (candidate->getTagName().equalsIgnoreCase (name))
                return candidate;

        return nullptr;
    };

    for (const auto& [key, weakChild] : children)
    {
        const auto child = weakChild.lock();

        if (child == nullptr)
            continue;

        if (key == previousKey)
        {
            if (current == nullptr)
                continue;

            current = findFrom (current->getNextElement(), key);
        }
        else
        {
            previousKey = key;
            current = findFrom (element->getFirstChildElement(), key);
        }

        if (current != nullptr)
            child->restoreAll (current);
    }
}
