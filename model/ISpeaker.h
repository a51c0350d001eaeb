#pragma once

#include "model/IPersistent.h"

#include <glm/vec3.hpp>
#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

/**
    One loudspeaker module of the array.

    A module answers geometry questions in its own frame of reference: the origin is its front-top
    rigging connection, x points to the front, y up, and the module stands with its top level (its
    aiming angle is then getAimingAngleWhenTopParallelToFloor()). Lengths are in inches, masses in
    pounds, angles in degrees; z is always 0. Its only state is its splay angle.

    Called on the message thread, and through the line-array model's const queries on the render
    thread while the message thread is held.
*/
class ISpeaker : public virtual IPersistent
{
public:
    ~ISpeaker() override = default;

    /** Returns the splay angle in whole degrees: the angle between this module and the one
        before it.
    */
    virtual int getSplayAngle() const = 0;

    /** Sets the splay angle. Returns false and changes nothing if the angle is not one of
        getValidSplayAngles(); returns true otherwise, also when the angle was already set.
    */
    virtual bool setSplayAngle (int angle) = 0;

    /** Returns a copy of the valid splay angles, in ascending order. */
    virtual juce::Array<int> getValidSplayAngles() const = 0;

    /** Returns the module's aiming angle when its top is level. */
    virtual float getAimingAngleWhenTopParallelToFloor() const = 0;

    /** Returns the module's mass in pounds. */
    virtual float getMass() const = 0;

    /** Fills in the module's centre of gravity relative to its front-top connection. */
    virtual void getCenterOfGravity (glm::vec3& centerOfGravity) const = 0;

    /** Fills in the vector from the front-top to the front-bottom connection. */
    virtual void getOffsetFromFrontTopConnectionToFrontBottomConnection (glm::vec3& offset) const = 0;

    /** Fills in the vector from the front-top to the rear-top connection: at the current splay
        angle, or, when atLargestSplayAngle is set, at the largest valid splay angle.
    */
    virtual void getOffsetFromFrontTopConnectionToRearTopConnection (glm::vec3& offset, bool atLargestSplayAngle) const = 0;

    /** Fills in the position of the splay-angle pin, which depends on the splay angle, relative to
        the front-top connection.
    */
    virtual void getOffsetFromFrontTopConnectionToSplayAnglePin (glm::vec3& offset) const = 0;

    /** Fills in the vector from the front-bottom to the rear-bottom connection, which does not
        depend on the splay angle.
    */
    virtual void getOffsetFromFrontBottomConnectionToRearBottomConnection (glm::vec3& offset) const = 0;

    /** Fills in the module's bounding rectangle in its own frame of reference. */
    virtual void getBoundingRect (juce::Rectangle<float>& rect) const = 0;
};
