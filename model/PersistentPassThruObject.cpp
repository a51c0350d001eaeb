/*
 * Forwards every persistence call to the weakly held target, holding a strong reference only for
 * the length of each call so the target stays alive while it runs; once the target is gone each
 * call does nothing.
 */
#include "model/PersistentPassThruObject.h"

juce::String PersistentPassThruObject::getElementName() const
{
    if (const auto strongTarget = target.lock())
        return strongTarget->getElementName();

    // PersistentObjectBase writes no element for a child that answers this empty name.
    return {};
}

void PersistentPassThruObject::persist (juce::XmlElement* element) const
{
    if (const auto strongTarget = target.lock())
        strongTarget->persist (element);
}

void PersistentPassThruObject::restore (const juce::XmlElement* element)
{
    if (const auto strongTarget = target.lock())
        strongTarget->restore (element);
}

void PersistentPassThruObject::persistAll (juce::XmlElement* element) const
{
    if (const auto strongTarget = target.lock())
        strongTarget->persistAll (element);
}

void PersistentPassThruObject::restoreAll (const juce::XmlElement* element)
{
    if (const auto strongTarget = target.lock())
        strongTarget->restoreAll (element);
}
