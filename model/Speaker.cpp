/*
 * Supplies one loudspeaker module's fixed geometry and mass as constant vectors and numbers. It
 * also keeps the module's splay angle, chosen from a sorted list. Alongside the angle it caches
 * the rear-top connection offset, which each accepted angle change recomputes by turning the
 * offset measured at the largest angle.
 */
#include "model/Speaker.h"

#include "model/AttributeNumberReader.h"
#include "model/Rotation.h"

#include <algorithm>

const juce::Identifier Speaker::SPLAY_ANGLE_PERSISTENCE_NAME ("splayAngle");

const glm::vec3 Speaker::centerOfGravityFromFrontTopConnectionAt0AimingAngle (-6.6396f, -6.608f, 0.0f);
const glm::vec3 Speaker::offsetFromFrontTopConnectionToRearTopConnectionAtLargestSplayAngle (-9.055118f, 0.0f, 0.0f);

// The angle list must stay in ascending order, since setSplayAngle looks angles up by binary
// search. The cache is filled here for the default angle of 20, whose difference from the largest
// angle is 0.
Speaker::Speaker()
    : PersistentObjectBase (1)
    , validSplayAngles ({ 0, 2, 4, 6, 8, 10, 12, 14, 16, 20 })
{
    updateRearTopConnection();
}

juce::String Speaker::getElementName() const
{
    return "Speaker";
}

void Speaker::persist (juce::XmlElement* element) const
{
    element->setAttribute (SPLAY_ANGLE_PERSISTENCE_NAME, getSplayAngle());
}

void Speaker::restore (const juce::XmlElement* element)
{
    // The current angle is the fallback, and setSplayAngle's refusal is ignored, so a missing
    // attribute or a value such as 18, which is not in the list, leaves the angle as it was.
    setSplayAngle (AttributeNumberReader::readIntAttribute (*element, SPLAY_ANGLE_PERSISTENCE_NAME, getSplayAngle()));
}

int Speaker::getSplayAngle() const
{
    return splayAngle;
}

bool Speaker::setSplayAngle (int angle)
{
    // For example 18 lies between 16 and 20 but is not found, so the call returns false and
    // neither the angle nor the cached offset changes.
    if (! std::binary_search (validSplayAngles.begin(), validSplayAngles.end(), angle))
        return false;

    splayAngle = angle;
    updateRearTopConnection();
    return true;
}

juce::Array<int> Speaker::getValidSplayAngles() const
{
    return validSplayAngles;
}

float Speaker::getAimingAngleWhenTopParallelToFloor() const
{
    return -10.0f;
}

float Speaker::getMass() const
{
    return 63.771f;
}

void Speaker::getCenterOfGravity (glm::vec3& centerOfGravity) const
{
    // A constant: turned once into the module's own frame, where its top is level.
    static const glm::vec3 inModuleFrame = Rotation (-10.0f) * centerOfGravityFromFrontTopConnectionAt0AimingAngle;
    // The turn of -10 equals getAimingAngleWhenTopParallelToFloor's value, and the static is
    // computed on the first call made by any Speaker.
    centerOfGravity = inModuleFrame;
}

void Speaker::getOffsetFromFrontTopConnectionToFrontBottomConnection (glm::vec3& offset) const
{
    offset = { -2.305f, -13.0733f, 0.0f };
}

void Speaker::getOffsetFromFrontTopConnectionToRearTopConnection (glm::vec3& offset, bool atLargestSplayAngle) const
{
    if (atLargestSplayAngle)
    {
        // This path ignores the current splay angle and gives the constant as measured.
        offset = offsetFromFrontTopConnectionToRearTopConnectionAtLargestSplayAngle;
        return;
    }

    offset = rearTopConnectionAtSplayAngle;
}

void Speaker::updateRearTopConnection()
{
    // Every pass of the rig asks for it, so it is turned once per splay angle.
    const int largestSplayAngle = validSplayAngles.isEmpty() ? 0 : validSplayAngles.getLast();
    // For example a splay angle of 12 against the largest of 20 turns the constant by -8, and at
    // 20 the turn is 0; an empty list takes 0 as the largest.
    rearTopConnectionAtSplayAngle = Rotation ((float) (splayAngle - largestSplayAngle)) * offsetFromFrontTopConnectionToRearTopConnectionAtLargestSplayAngle;
}

void Speaker::getOffsetFromFrontTopConnectionToSplayAnglePin (glm::vec3& offset) const
{
    // The pin has two holes: one serves the multiples of 4, the other the angles in between.
    if ((splayAngle & 3) == 0)
        offset = { -8.26277f, -1.49043f, 0.0f };
    else
        offset = { -7.75474f, -0.84586f, 0.0f };
}

void Speaker::getOffsetFromFrontBottomConnectionToRearBottomConnection (glm::vec3& offset) const
{
    offset = { -8.509029f, 3.097033f, 0.0f };
}

void Speaker::getBoundingRect (juce::Rectangle<float>& rect) const
{
    rect = { -19.8f, -12.5f, 20.2f, 12.3f };
}
