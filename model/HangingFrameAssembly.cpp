/*
 * Answers each of the flybar's queries with a fixed value in its own frame of reference;
 * FrameAssembly supplies the pick-point row.
 */
#include "model/HangingFrameAssembly.h"

float HangingFrameAssembly::getMass() const
{
    return 35.4f;
}

void HangingFrameAssembly::getCenterOfGravity (glm::vec3& centerOfGravity) const
{
    centerOfGravity = { -10.171907f, 0.164364f, 0.0f };
}

void HangingFrameAssembly::getOffsetToFrontSpeakerConnection (glm::vec3& offset) const
{
    offset = { -0.556102f, -1.66f, 0.0f };
}

void HangingFrameAssembly::getBoundingRect (juce::Rectangle<float>& rect) const
{
    // As x, y, width and height, this spans x from -21.06 to 0.66 and y from -1.95 to 1.8,
    // enclosing the row from -20.403543 to 0.
    rect = { -21.06f, -1.95f, 21.72f, 3.75f };
}

int HangingFrameAssembly::getType() const
{
    return 1;
}

float HangingFrameAssembly::getSpeakerOffsetAngle() const
{
    return 0.0f;
}
