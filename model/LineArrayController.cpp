/*
 * Forwards every query and change from the user interface and the array views to one shared
 * line-array model, and returns the model's answers and booleans unchanged. The controller keeps
 * no state besides the shared pointer, so results, refusals and notifications all come from the
 * model. A const query here is only as current as the model's last finished change. Persistence
 * reaches the model through the pass-through base, which is given a weak reference at
 * construction.
 */
#include "model/LineArrayController.h"

// Base classes are initialised before members, so the weak_ptr is taken from model while it still
// holds the pointer; only then is model moved into lineArray.
LineArrayController::LineArrayController (std::shared_ptr<ILineArray> model)
    : PersistentPassThruObject (std::weak_ptr<IPersistent> (model))
    , lineArray (std::move (model))
{
}

int LineArrayController::getSplayAngle (int module) const
{
    return lineArray->getSplayAngle (module);
}

bool LineArrayController::setSplayAngle (int module, int angle)
{
    // The model alone decides whether the angle is accepted; no check is made here, and its false
    // comes back unchanged.
    return lineArray->setSplayAngle (module, angle);
}

juce::Array<int> LineArrayController::getValidSplayAngles (int module) const
{
    return lineArray->getValidSplayAngles (module);
}

float LineArrayController::getAimingAngle (int module) const
{
    return lineArray->getAimingAngle (module);
}

bool LineArrayController::setAimingAngle (float angle)
{
    // One aiming angle is set for the whole array, while getAimingAngle reads it per module.
    return lineArray->setAimingAngle (angle);
}

float LineArrayController::getInitialAimingAngle (int hole) const
{
    return lineArray->getInitialAimingAngle (hole);
}

float LineArrayController::getMinimumAimingAngle() const
{
    return lineArray->getMinimumAimingAngle();
}

float LineArrayController::getMaximumAimingAngle() const
{
    return lineArray->getMaximumAimingAngle();
}

int LineArrayController::getFlybarPickPoint (float aimingAngle) const
{
    // This is the only renamed forward: the argument is an aiming angle, not a hole, and the
    // model's getFlybarPickPointForGivenAngle answers it.
    return lineArray->getFlybarPickPointForGivenAngle (aimingAngle);
}

int LineArrayController::getTotalNumberOfPickPoints() const
{
    return lineArray->getTotalNumberOfPickPoints();
}

LineArrayType LineArrayController::getType() const
{
    return lineArray->getType();
}

bool LineArrayController::setType (LineArrayType type)
{
    return lineArray->setType (type);
}

bool LineArrayController::setNumberOfModules (int count)
{
    return lineArray->setNumberOfModules (count);
}

int LineArrayController::getNumberOfModules() const
{
    return lineArray->getNumberOfModules();
}

float LineArrayController::getFlybarPickPointDistance (int hole) const
{
    return lineArray->getFlybarPickPointDistance (hole);
}

float LineArrayController::getSpeakerAngleWhenTopIsParallelToFloor (int module) const
{
    return lineArray->getSpeakerAngleWhenTopIsParallelToFloor (module);
}

void LineArrayController::getCenterOfGravity (glm::vec3& centerOfGravity) const
{
    lineArray->getCenterOfGravity (centerOfGravity);
}

void LineArrayController::getSpeakerConnection (int module, glm::vec3& offset) const
{
    lineArray->getSpeakerConnection (module, offset);
}

void LineArrayController::getFrontSpeakerConnection (int module, glm::vec3& offset) const
{
    lineArray->getFrontSpeakerConnection (module, offset);
}

void LineArrayController::getFrontSpeakerAssemblyConnection (glm::vec3& offset) const
{
    lineArray->getFrontSpeakerAssemblyConnection (offset);
}

void LineArrayController::getOffsetFromFrontConnectionToRearConnection (int module, glm::vec3& offset, bool atLargestSplayAngle) const
{
    lineArray->getOffsetFromFrontConnectionToRearConnection (module, offset, atLargestSplayAngle);
}

void LineArrayController::getOffsetFromFrontTopConnectionToSplayAnglePin (int module, glm::vec3& offset) const
{
    lineArray->getOffsetFromFrontTopConnectionToSplayAnglePin (module, offset);
}

void LineArrayController::addLineArrayChangedListener (ILineArray::Listener* listener)
{
    // With LineArray's list, adding a listener that is already registered does nothing, and one
    // added during a notification is first called in the next one.
    lineArray->getListenerList().add (listener);
}

void LineArrayController::removeLineArrayChangedListener (ILineArray::Listener* listener) const
{
    // The method is const, yet it changes the model's list, because the controller's constness
    // does not reach the object its shared_ptr points to.
    lineArray->getListenerList().remove (listener);
}

void LineArrayController::getForceVectors (int module, glm::vec3& front, glm::vec3& rear) const
{
    // Both vectors pass straight through as out-parameters; the controller neither clears nor
    // checks them.
    lineArray->getForceVectors (module, front, rear);
}

int LineArrayController::getModuleAtPoint (const juce::Point<float>& point) const
{
    return lineArray->getModuleAtPoint (point);
}

void LineArrayController::getBoundingRect (int element, juce::Rectangle<float>& rect) const
{
    lineArray->getBoundingRect (element, rect);
}

float LineArrayController::getFrameAngle() const
{
    return lineArray->getFrameAngle();
}

float LineArrayController::getTotalWeight (int element) const
{
    // With LineArray, the total is a stored result of the weight pass, which runs at the end of
    // each outermost change.
    return lineArray->getTotalWeight (element);
}

// With LineArray, the link stress values come from the stresses pass, the last of the passes run
// after each outermost change.
float LineArrayController::getMaxRearLinkStress() const
{
    return lineArray->getMaxRearLinkStress();
}

float LineArrayController::getMaxRearLinkStressLimit() const
{
    return lineArray->getMaxRearLinkStressLimit();
}

float LineArrayController::getMaxRearLinkStressDesignFactor() const
{
    return lineArray->getMaxRearLinkStressDesignFactor();
}

float LineArrayController::getMaxFrontLinkStress() const
{
    return lineArray->getMaxFrontLinkStress();
}

float LineArrayController::getMaxFrontLinkStressLimit() const
{
    return lineArray->getMaxFrontLinkStressLimit();
}

float LineArrayController::getMaxFrontLinkStressDesignFactor() const
{
    return lineArray->getMaxFrontLinkStressDesignFactor();
}

float LineArrayController::getFlybarForce() const
{
    return lineArray->getFlybarForce();
}

float LineArrayController::getPullupForce() const
{
    return lineArray->getPullupForce();
}

float LineArrayController::getNetDesignFactor() const
{
    return lineArray->getNetDesignFactor();
}
