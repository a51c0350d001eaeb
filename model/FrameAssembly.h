#pragma once

#include "model/IFrameAssembly.h"

#include <juce_core/juce_core.h>

/**
    The row of pick points shared by both frames: 32 holes from the rear end at -20.403543 to the
    front end at 0, evenly spaced, and the current hole.

    The concrete frames add their constants. Used on the message thread, and read through the
    line-array model's const queries on the render thread while the message thread is held.
    Non-copyable.
*/
class FrameAssembly : public IFrameAssembly
{
public:
    ~FrameAssembly() override = default;

    /** Moves the current pick point to the hole closest to the distance (through
        getClosestPickPoint) and takes that hole's position. Returns true.
    */
    bool setPickPointDistance (float distance) override;

    /** Returns the position of hole 0 to 31, or the current pick point's for any other index. */
    float getPickPointDistance (int hole) const override;

    /** Returns the index of the hole nearest to the distance: an exact match if there is one,
        otherwise the nearer neighbour, the higher index when both are equally far; 0 below the
        row and the last index above it.
    */
    int getClosestPickPoint (float distance) const override;

    /** Returns the number of holes, 32. */
    int getTotalNumberOfPickPoints() const override;

protected:
    FrameAssembly();

private:
    float pickPointDistance = 0.0f;
    juce::Array<float> pickPointDistances;

    JUCE_DECLARE_NON_COPYABLE (FrameAssembly)
};
