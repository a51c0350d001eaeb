#pragma once

#include "model/FrameAssembly.h"

/**
    The flybar from which every hanging array is rigged: frame kind 1, no speaker offset angle.

    Used on the message thread, and read on the render thread while the message thread is held.
*/
class HangingFrameAssembly : public FrameAssembly
{
public:
    HangingFrameAssembly() = default;
    ~HangingFrameAssembly() override = default;

    float getMass() const override;
    void getCenterOfGravity (glm::vec3& centerOfGravity) const override;
    void getOffsetToFrontSpeakerConnection (glm::vec3& offset) const override;
    void getBoundingRect (juce::Rectangle<float>& rect) const override;

    /** Returns 1. */
    int getType() const override;

    /** Returns 0. */
    float getSpeakerOffsetAngle() const override;

private:
    JUCE_DECLARE_NON_COPYABLE (HangingFrameAssembly)
};
