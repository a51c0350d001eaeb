#pragma once

#include <glm/vec3.hpp>
#include <juce_graphics/juce_graphics.h>

/**
    The frame an array is rigged on: the flybar of a hanging array or the ground frame of a ground
    stack.

    A frame answers in its own frame of reference, x to the front and y up. Its pick points (the
    holes of its row) lie on its x axis; a hole's pick-point distance is its x coordinate. Its only
    state is the current pick point.

    Called on the message thread, and through the line-array model's const queries on the render
    thread while the message thread is held.
*/
class IFrameAssembly
{
public:
    virtual ~IFrameAssembly() = default;

    /** Returns the frame's mass in pounds. */
    virtual float getMass() const = 0;

    /** Makes the hole closest to the given distance the current pick point; its distance then is
        that hole's position, not the requested value. Returns true.
    */
    virtual bool setPickPointDistance (float distance) = 0;

    /** Returns the position of the given hole, or of the current pick point for an index out of
        range (the line-array model passes -1 for the current one).
    */
    virtual float getPickPointDistance (int hole) const = 0;

    /** Returns the index of the hole nearest to the given distance; exactly halfway between two
        holes, the higher index.
    */
    virtual int getClosestPickPoint (float distance) const = 0;

    /** Fills in the frame's centre of gravity. */
    virtual void getCenterOfGravity (glm::vec3& centerOfGravity) const = 0;

    /** Fills in the position of the first module's connection point. */
    virtual void getOffsetToFrontSpeakerConnection (glm::vec3& offset) const = 0;

    /** Returns the number of holes. */
    virtual int getTotalNumberOfPickPoints() const = 0;

    /** Fills in the frame's bounding rectangle in its own frame of reference. */
    virtual void getBoundingRect (juce::Rectangle<float>& rect) const = 0;

    /** Returns the frame kind: 1 for the flybar, 2 for the ground frame. */
    virtual int getType() const = 0;

    /** Returns the angle added to the first module's level angle to give that module's aiming
        angle at frame angle 0.
    */
    virtual float getSpeakerOffsetAngle() const = 0;
};
