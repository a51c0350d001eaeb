#include "view/ModulePopupText.h"

#include <cmath>

namespace
{
    /** The sign of v times the whole number just above |v|, a value within 0.01 above a whole
        number counting as that number.
    */
    juce::String roundUpForDisplay (float v)
    {
        if (! std::isfinite (v))
            return juce::String (v);

        const auto magnitude = (juce::int64) std::ceil (std::abs (v) - 0.01f);
        return juce::String (v < 0.0f ? -magnitude : magnitude);
    }
}

juce::String ModulePopupText::make (int module, float totalWeight, glm::vec3 front, glm::vec3 rear)
{
    const auto forceLine = [] (const char* name, glm::vec3 force)
    {
        return juce::String ("\n") + name + " [" + roundUpForDisplay (force.x) + ", " + roundUpForDisplay (force.y)
               + "]=" + roundUpForDisplay (glm::length (force));
    };

    return "Module " + juce::String (module) + " " + juce::String (std::ceil (totalWeight)) + " lbs"
           + forceLine ("Front", front) + forceLine ("Rear", rear);
}
