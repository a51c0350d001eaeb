#pragma once

#include "model/FrameAssembly.h"
#include "model/IGroundFrameAssembly.h"

/**
    The ground frame on which a ground stack stands: frame kind 2, a speaker offset angle of 10
    degrees, and aiming-angle limits of -5.8 and 5.8.

    Used on the message thread, and read on the render thread while the message thread is held.
*/
class GroundFrameAssembly : public FrameAssembly,
                            public virtual IGroundFrameAssembly
{
public:
    GroundFrameAssembly() = default;
    ~GroundFrameAssembly() override = default;

    float getMass() const override;
    void getCenterOfGravity (glm::vec3& centerOfGravity) const override;
    void getOffsetToFrontSpeakerConnection (glm::vec3& offset) const override;
    void getBoundingRect (juce::Rectangle<float>& rect) const override;

    /** Returns 2. */
    int getType() const override;

    /** Returns 10. */
    float getSpeakerOffsetAngle() const override;

    /** Returns -5.8. */
    float getMinimumAngle() const override;

    /** Returns 5.8. */
    float getMaximumAngle() const override;

private:
    JUCE_DECLARE_NON_COPYABLE (GroundFrameAssembly)
};
