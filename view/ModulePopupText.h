#pragma once

#include <juce_core/juce_core.h>

#include <glm/glm.hpp>

/**
    The text of the array view's module pop-up in the diagnostic mode: the weight a module
    carries and its front and rear link forces, on three lines.

    Each number is rounded up to a whole number unless it lies within 0.01 above one, so that a
    force computed as 935.004 shows as 935 rather than 936. Plain arithmetic on any thread.
*/
class ModulePopupText
{
public:
    /** "Module n W lbs", "Front [x, y]=|front|" and "Rear [x, y]=|rear|", separated by line
        breaks; the weight is rounded up, the force components and lengths as described above.
    */
    static juce::String make (int module, float totalWeight, glm::vec3 front, glm::vec3 rear);

private:
    ModulePopupText() = delete;
};
