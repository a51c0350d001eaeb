#include "model/PersistentObjectBase.h"

#include <limits>

namespace
{
    /** The text with an exponent of more than nine significant digits cut to 999999999. The scan
        follows JUCE's reader: white space, a sign, digits with at most one point, then the
        exponent.
    */
    juce::String withReadableExponent (const juce::String& text)
    {
        auto p = text.getCharPointer().findEndOfWhitespace();

        if (*p == '-' || *p == '+')
            ++p;

        bool digitsFound = false, pointFound = false;

        for (; p.isDigit() || (*p == '.' && ! pointFound); ++p)
        {
            digitsFound = digitsFound || p.isDigit();
            pointFound = pointFound || *p == '.';
        }

        if (! digitsFound || (*p != 'e' && *p != 'E'))
            return text;

        if (*++p == '-' || *p == '+')
            ++p;

        while (*p == '0')
            ++p;

        const auto firstSignificantDigit = p;
        int significantDigits = 0;

        for (; p.isDigit(); ++p)
            ++significantDigits;

        if (significantDigits <= 9)
            return text;

        return juce::String (text.getCharPointer(), firstSignificantDigit) + "999999999";
    }
}

double PersistentObjectBase::readDoubleAttribute (const juce::XmlElement& element, const juce::Identifier& name, double defaultValue)
{
    if (! element.hasAttribute (name.toString()))
        return defaultValue;

    return withReadableExponent (element.getStringAttribute (name)).getDoubleValue();
}

std::optional<int> PersistentObjectBase::readInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    // Stops as soon as the value leaves the range, however many digits follow.
    const auto limit = negative ? -(juce::int64) std::numeric_limits<int>::min() : (juce::int64) std::numeric_limits<int>::max();
    juce::int64 value = 0;

    for (; p.isDigit(); ++p)
    {
        value = value * 10 + (*p - '0');

        if (value > limit)
            return std::nullopt;
    }

    return (int) (negative ? -value : value);
}

int PersistentObjectBase::readIntAttribute (const juce::XmlElement& element, const juce::Identifier& name, int defaultValue)
{
    if (! element.hasAttribute (name.toString()))
        return defaultValue;

    return readInteger (element.getStringAttribute (name)).value_or (defaultValue);
}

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
