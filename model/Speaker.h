#pragma once

#include "model/ISpeaker.h"
#include "model/PersistentObjectBase.h"

/**
    One ZQ417M loudspeaker module: its fixed dimensions and mass, and its splay angle.

    Written as a "Speaker" element with the attribute "splayAngle". The line-array model creates
    each module in this default state (splay angle 20) and holds it through a shared pointer.

    Used on the message thread, and read through the model's const queries on the render thread
    while the message thread is held. Non-copyable.
*/
class Speaker : public ISpeaker,
                public PersistentObjectBase
{
public:
    Speaker();
    ~Speaker() override = default;

    /** The attribute that holds the splay angle. */
    static const juce::Identifier SPLAY_ANGLE_PERSISTENCE_NAME;

    //==============================================================================
    /** Returns "Speaker". */
    juce::String getElementName() const override;

    /** Writes "splayAngle". */
    void persist (juce::XmlElement* element) const override;

    /** Reads "splayAngle" (as a decimal integer; text without a leading number reads as 0) and
        applies it through setSplayAngle, so a missing or invalid value keeps the current angle.
    */
    void restore (const juce::XmlElement* element) override;

    //==============================================================================
    int getSplayAngle() const override;
    bool setSplayAngle (int angle) override;
    juce::Array<int> getValidSplayAngles() const override;
    float getAimingAngleWhenTopParallelToFloor() const override;
    float getMass() const override;
    void getCenterOfGravity (glm::vec3& centerOfGravity) const override;
    void getOffsetFromFrontTopConnectionToFrontBottomConnection (glm::vec3& offset) const override;
    void getOffsetFromFrontTopConnectionToRearTopConnection (glm::vec3& offset, bool atLargestSplayAngle) const override;
    void getOffsetFromFrontTopConnectionToSplayAnglePin (glm::vec3& offset) const override;
    void getOffsetFromFrontBottomConnectionToRearBottomConnection (glm::vec3& offset) const override;
    void getBoundingRect (juce::Rectangle<float>& rect) const override;

private:
    /** The centre of gravity relative to the front-top connection, measured with the module's
        aiming angle at 0.
    */
    static const glm::vec3 centerOfGravityFromFrontTopConnectionAt0AimingAngle;

    /** The front-top to rear-top connection vector with the module at its largest splay angle. */
    static const glm::vec3 offsetFromFrontTopConnectionToRearTopConnectionAtLargestSplayAngle;

    void updateRearTopConnection();

    juce::Array<int> validSplayAngles;
    int splayAngle = 20;
    glm::vec3 rearTopConnectionAtSplayAngle { 0.0f };

    JUCE_DECLARE_NON_COPYABLE (Speaker)
};
