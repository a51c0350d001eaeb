#pragma once

#include "model/LineArrayType.h"

#include <juce_core/juce_core.h>

/**
    What the splay-angle table and its cells need of the line-array model: splay and aiming angles,
    the flybar holes and the array type.

    Module numbers are 1-based. Every answer, refusal and out-of-range result is the model's.
    Called on the message thread.
*/
class ISplayAngleTableController
{
public:
    virtual ~ISplayAngleTableController() = default;

    /** Returns a created module's splay angle in degrees, or 0. */
    virtual int getSplayAngle (int module) const = 0;

    /** Sets a created module's splay angle; returns false if the model refuses it. */
    virtual bool setSplayAngle (int module, int angle) = 0;

    /** Returns the splay angles a created module accepts, ascending, or an empty array. */
    virtual juce::Array<int> getValidSplayAngles (int module) const = 0;

    /** Returns the aiming angle of a module in use, or 0. */
    virtual float getAimingAngle (int module) const = 0;

    /** Sets module 1's aiming angle. */
    virtual bool setAimingAngle (float angle) = 0;

    /** Returns module 1's free-hanging aiming angle at the given hole (-1 for the current one). */
    virtual float getInitialAimingAngle (int hole) const = 0;

    /** Returns the smallest aiming angle the current type allows. */
    virtual float getMinimumAimingAngle() const = 0;

    /** Returns the largest aiming angle the current type allows. */
    virtual float getMaximumAimingAngle() const = 0;

    /** Returns the index of the flybar hole from which the array hangs at the given aiming angle
        of module 1.
    */
    virtual int getFlybarPickPoint (float aimingAngle) const = 0;

    /** Returns the number of flybar holes. */
    virtual int getTotalNumberOfPickPoints() const = 0;

    /** Returns the array type. */
    virtual LineArrayType getType() const = 0;
};
