#pragma once

/**
    The part of the ground frame that the hanging frame lacks: the limits of a ground stack's
    aiming angle.

    Called on the message thread.
*/
class IGroundFrameAssembly
{
public:
    virtual ~IGroundFrameAssembly() = default;

    /** Returns the smallest aiming angle of a ground stack, in degrees. */
    virtual float getMinimumAngle() const = 0;

    /** Returns the largest aiming angle of a ground stack, in degrees. */
    virtual float getMaximumAngle() const = 0;
};
