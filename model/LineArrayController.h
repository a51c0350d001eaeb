#pragma once

#include "model/ILineArray.h"
#include "model/ILineArrayController.h"
#include "model/PersistentPassThruObject.h"

#include <memory>

/**
    The controller through which the user interface and the array views reach the line-array
    model. It adds no logic: every operation is answered by the model's operation of the same name,
    except getFlybarPickPoint (the model's getFlybarPickPointForGivenAngle) and the listener
    operations (the model's listener list).

    It stands for the model in the persistent object tree: its element is the model's "LineArray"
    element, and every persistence call reaches the model.

    Changes on the message thread; const queries also on the render thread while the framework
    holds the message thread. The controller locks nothing. Non-copyable.
*/
class LineArrayController : public ILineArrayController,
                            public PersistentPassThruObject
{
public:
    /** Keeps the model, which lives as long as the controller. */
    explicit LineArrayController (std::shared_ptr<ILineArray> model);

    ~LineArrayController() override = default;

    //==============================================================================
    int getSplayAngle (int module) const override;
    bool setSplayAngle (int module, int angle) override;
    juce::Array<int> getValidSplayAngles (int module) const override;
    float getAimingAngle (int module) const override;
    bool setAimingAngle (float angle) override;
    float getInitialAimingAngle (int hole) const override;
    float getMinimumAimingAngle() const override;
    float getMaximumAimingAngle() const override;
    int getFlybarPickPoint (float aimingAngle) const override;
    int getTotalNumberOfPickPoints() const override;
    LineArrayType getType() const override;

    //==============================================================================
    bool setType (LineArrayType type) override;
    bool setNumberOfModules (int count) override;
    int getNumberOfModules() const override;
    float getFlybarPickPointDistance (int hole) const override;
    float getSpeakerAngleWhenTopIsParallelToFloor (int module) const override;
    void getCenterOfGravity (glm::vec3& centerOfGravity) const override;
    void getSpeakerConnection (int module, glm::vec3& offset) const override;
    void getFrontSpeakerConnection (int module, glm::vec3& offset) const override;
    void getFrontSpeakerAssemblyConnection (glm::vec3& offset) const override;
    void getOffsetFromFrontConnectionToRearConnection (int module, glm::vec3& offset, bool atLargestSplayAngle) const override;
    void getOffsetFromFrontTopConnectionToSplayAnglePin (int module, glm::vec3& offset) const override;
    void addLineArrayChangedListener (ILineArray::Listener* listener) override;
    void removeLineArrayChangedListener (ILineArray::Listener* listener) const override;
    void getForceVectors (int module, glm::vec3& front, glm::vec3& rear) const override;
    int getModuleAtPoint (const juce::Point<float>& point) const override;
    void getBoundingRect (int element, juce::Rectangle<float>& rect) const override;
    float getFrameAngle() const override;

    //==============================================================================
    float getTotalWeight (int element) const override;
    float getMaxRearLinkStress() const override;
    float getMaxRearLinkStressLimit() const override;
    float getMaxRearLinkStressDesignFactor() const override;
    float getMaxFrontLinkStress() const override;
    float getMaxFrontLinkStressLimit() const override;
    float getMaxFrontLinkStressDesignFactor() const override;
    float getFlybarForce() const override;
    float getPullupForce() const override;
    float getNetDesignFactor() const override;

private:
    std::shared_ptr<ILineArray> lineArray;

    JUCE_DECLARE_NON_COPYABLE (LineArrayController)
};
