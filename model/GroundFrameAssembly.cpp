/*
 * Answers each of the ground frame's queries with a fixed value in its own frame of reference (x
 * to the front, y up); FrameAssembly supplies the pick-point row and current hole.
 */
#include "model/GroundFrameAssembly.h"

float GroundFrameAssembly::getMass() const
{
    return 58.519f;
}

void GroundFrameAssembly::getCenterOfGravity (glm::vec3& centerOfGravity) const
{
    centerOfGravity = { -10.07f, 3.120496f, 0.0f };
}

void GroundFrameAssembly::getOffsetToFrontSpeakerConnection (glm::vec3& offset) const
{
    offset = { -0.556102f, 5.866496f, 0.0f };
}

void GroundFrameAssembly::getBoundingRect (juce::Rectangle<float>& rect) const
{
    // As x, y, width and height, this spans x from -26.778543 to about 6.375 and y from 1.593996
    // to 5.221496, enclosing the hole row.
    rect = { -26.778543f, 1.593996f, 33.15354f, 3.6275f };
}

int GroundFrameAssembly::getType() const
{
    return 2;
}

float GroundFrameAssembly::getSpeakerOffsetAngle() const
{
    return 10.0f;
}

float GroundFrameAssembly::getMinimumAngle() const
{
    return -5.8f;
}

float GroundFrameAssembly::getMaximumAngle() const
{
    return 5.8f;
}
