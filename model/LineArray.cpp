#include "model/LineArray.h"

#include "model/AttributeNumberReader.h"
#include "model/GroundFrameAssembly.h"
#include "model/HangingFrameAssembly.h"
#include "model/IGroundFrameAssembly.h"
#include "model/Rotation.h"
#include "model/Speaker.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

const juce::Identifier LineArray::NUM_MODULES_PERSISTENCE_NAME ("modules");
const juce::Identifier LineArray::TYPE_PERSISTENCE_NAME ("type");
const juce::Identifier LineArray::AIMING_ANGLE_HANGING_PERSISTENCE_NAME ("aimingAngleHanging");
const juce::Identifier LineArray::AIMING_ANGLE_GROUND_PERSISTENCE_NAME ("aimingAngleGround");
const juce::Identifier LineArray::HANGING_MODULES_PERSISTENCE_NAME ("hangingModules");
const juce::Identifier LineArray::AIMING_ANGLE_PERSISTENCE_NAME_VERSION2 ("aimingAngle");

namespace
{
    constexpr int hangingFrameKind = 1;
    constexpr int groundFrameKind = 2;
    constexpr int largestGroundStack = 8;
    constexpr float ratedLinkForce = 18000.0f;

    int frameKindFor (LineArrayType type) noexcept
    {
        return type == LineArrayType::groundStack ? groundFrameKind : hangingFrameKind;
    }

    /** Resizes a result array for a pass that rewrites every entry. juce::Array hands surplus
        storage back as it removes entries; emptying it first keeps the storage, so that a module
        count that goes down and up again allocates nothing. Entries are zero afterwards when the
        array shrinks, and kept when it grows.
    */
    template <typename ElementType>
    void resizeForPass (juce::Array<ElementType>& array, int newSize)
    {
        if (newSize < array.size())
            array.clearQuick();

        array.resize (newSize);
    }

    /** Reads an angle attribute, taking one that is not finite as missing: "1e39" reads as float
        infinity, and JUCE reads "inf" and "nan" as such, and a non-finite angle would turn every
        link force into NaN and show the rig as perfectly safe.
    */
    float readAngle (const juce::XmlElement& element, const juce::Identifier& name, float defaultValue)
    {
        const auto value = (float) AttributeNumberReader::readDoubleAttribute (element, name, defaultValue);
        return std::isfinite (value) ? value : defaultValue;
    }
}

//==============================================================================
LineArray::LineArray()
    : PersistentObjectBase (3)
    , frameAssembly (std::make_unique<HangingFrameAssembly>())
{
    static const juce::Array<int> initialSplayAngles { 2, 4, 4, 6, 8, 12, 20 };

    calculating = true;

    setNumberOfModules (8);

    for (int module = 2; module <= numberOfModules; ++module)
        setSplayAngle (module, initialSplayAngles[module - 2]);

    setAimingAngle (-3.9f);

    runPasses();
    calculating = false;
}

LineArray::~LineArray() = default;

//==============================================================================
Utilities::IListenerList<ILineArray::Listener>& LineArray::getListenerList()
{
    return listeners;
}

int LineArray::getNumberOfModules() const
{
    return numberOfModules;
}

bool LineArray::setNumberOfModules (int count)
{
    if (count < 0 || (type == LineArrayType::groundStack && count > largestGroundStack))
        return false;

    if (count == numberOfModules)
        return true;

    const bool outermost = ! calculating;
    calculating = true;

    createSpeakers (count);
    numberOfModules = count;

    // The hole is chosen for the current frame angle with the new centre of gravity, so the array
    // keeps its frame angle as far as the holes allow.
    calculateDefaultCenterOfGravity();
    setupPickPoint();
    applyAimingAngleRule();

    if (outermost)
    {
        runPasses();
        calculating = false;
    }

    notify ([this] (Listener& l) { l.numberOfModulesChanged (numberOfModules); });
    return true;
}

float LineArray::getFlybarPickPointDistance (int hole) const
{
    return frameAssembly->getPickPointDistance (hole);
}

float LineArray::getSpeakerAngleWhenTopIsParallelToFloor (int module) const
{
    if (const auto* speaker = getSpeaker (module))
        return speaker->getAimingAngleWhenTopParallelToFloor();

    return 0.0f;
}

int LineArray::getSplayAngle (int module) const
{
    if (const auto* speaker = getSpeaker (module))
        return speaker->getSplayAngle();

    return 0;
}

bool LineArray::setSplayAngle (int module, int angle)
{
    if (module < 1 || module > speakers.size())
        return false;

    auto& speaker = *speakers.getReference (module - 1);

    if (speaker.getSplayAngle() == angle)
        return true;

    if (! speaker.setSplayAngle (angle))
        return false;

    const bool outermost = ! calculating;
    calculating = true;

    // No pick-point set-up: the single pick point keeps its hole and takes its new free-hanging
    // angle.
    calculateDefaultCenterOfGravity();
    applyAimingAngleRule();

    if (outermost)
    {
        runPasses();
        calculating = false;
    }

    notify ([] (Listener& l) { l.splayAngleChanged(); });
    return true;
}

juce::Array<int> LineArray::getValidSplayAngles (int module) const
{
    if (const auto* speaker = getSpeaker (module))
        return speaker->getValidSplayAngles();

    return {};
}

float LineArray::getAimingAngle (int module) const
{
    if (module >= 1 && module <= numberOfModules)
        return aimingAngles[module];

    return 0.0f;
}

bool LineArray::setAimingAngle (float angle)
{
    if (aimingAngles[1] == angle && aimingAngles[0] == getFrameAngle())
        return true;

    const bool outermost = ! calculating;
    calculating = true;

    aimingAngles.set (1, angle);
    aimingAngles.set (0, getFrameAngle());

    setupPickPoint();

    if (outermost)
    {
        runPasses();
        calculating = false;
    }

    notify ([] (Listener& l) { l.aimingAngleChanged(); });
    return true;
}

float LineArray::getInitialAimingAngle (int hole) const
{
    return calculateAimingAngle (hole);
}

float LineArray::getMinimumAimingAngle() const
{
    if (const auto* groundFrame = dynamic_cast<const IGroundFrameAssembly*> (frameAssembly.get()))
        return groundFrame->getMinimumAngle();

    return getInitialAimingAngle (0);
}

float LineArray::getMaximumAimingAngle() const
{
    if (const auto* groundFrame = dynamic_cast<const IGroundFrameAssembly*> (frameAssembly.get()))
        return groundFrame->getMaximumAngle();

    return getInitialAimingAngle (getTotalNumberOfPickPoints() - 1);
}

int LineArray::getFlybarPickPointForGivenAngle (float angle) const
{
    const float wanted = getWantedPickPointDistance (angle - getFirstModuleAngleOffset());

    // An angle that is not a number asks for no other hole.
    if (std::isnan (wanted))
        return frameAssembly->getClosestPickPoint (frameAssembly->getPickPointDistance (-1));

    return frameAssembly->getClosestPickPoint (wanted);
}

int LineArray::getTotalNumberOfPickPoints() const
{
    return frameAssembly->getTotalNumberOfPickPoints();
}

LineArrayType LineArray::getType() const
{
    return type;
}

bool LineArray::setType (LineArrayType newType)
{
    if (newType == type)
        return true;

    type = newType;

    const bool outermost = ! calculating;
    calculating = true;

    const int wantedKind = frameKindFor (newType);

    if (frameAssembly->getType() != wantedKind)
    {
        const float previousAimingAngle = aimingAngles[1];

        switchFrameToKind (wantedKind);

        if (wantedKind == groundFrameKind)
        {
            // A ground stack holds at most 8 modules; the hanging count comes back on the way out.
            if (numberOfModules > largestGroundStack)
            {
                hangingModules = numberOfModules;
                setNumberOfModules (largestGroundStack);
            }
            else
            {
                hangingModules = -1;
            }
        }
        else if (hangingModules != -1)
        {
            setNumberOfModules (hangingModules);
        }

        calculateDefaultCenterOfGravity();

        // Each frame kind keeps module 1's last aiming angle for the next switch.
        setAimingAngle (alternateAimingAngle);
        alternateAimingAngle = previousAimingAngle;
    }

    setupPickPoint();

    if (outermost)
    {
        runPasses();
        calculating = false;
    }

    notify ([] (Listener& l) { l.lineArrayTypeChanged(); });
    return true;
}

//==============================================================================
float LineArray::getTotalWeight (int element) const
{
    if (juce::isPositiveAndBelow (element, totalWeights.size()))
        return totalWeights.getUnchecked (element);

    return 0.0f;
}

float LineArray::getMaxRearLinkStress() const
{
    return maxRearLinkStress;
}

float LineArray::getMaxRearLinkStressLimit() const
{
    return ratedLinkForce;
}

float LineArray::getMaxRearLinkStressDesignFactor() const
{
    return getMaxRearLinkStressLimit() / getMaxRearLinkStress();
}

float LineArray::getMaxFrontLinkStress() const
{
    return maxFrontLinkStress;
}

float LineArray::getMaxFrontLinkStressLimit() const
{
    return ratedLinkForce;
}

float LineArray::getMaxFrontLinkStressDesignFactor() const
{
    return getMaxFrontLinkStressLimit() / getMaxFrontLinkStress();
}

float LineArray::getFlybarForce() const
{
    return frameAssembly->getType() == hangingFrameKind ? getTotalWeight (0) : 0.0f;
}

float LineArray::getPullupForce() const
{
    return 0.0f;
}

float LineArray::getNetDesignFactor() const
{
    const float rear = getMaxRearLinkStressDesignFactor();
    const float front = getMaxFrontLinkStressDesignFactor();

    if (std::isnan (rear))
        return front;

    if (std::isnan (front))
        return rear;

    return juce::jmin (rear, front);
}

//==============================================================================
void LineArray::getCenterOfGravity (glm::vec3& centerOfGravity) const
{
    centerOfGravity = defaultCenterOfGravity;
}

void LineArray::getSpeakerConnection (int module, glm::vec3& offset) const
{
    if (const auto* speaker = getSpeaker (module))
    {
        speaker->getOffsetFromFrontTopConnectionToFrontBottomConnection (offset);

        // A ground stack is built upwards: the next module stands on this one's top.
        if (frameAssembly->getType() == groundFrameKind)
            offset = -offset;
    }
}

void LineArray::getFrontSpeakerConnection (int module, glm::vec3& offset) const
{
    if (const auto* speaker = getSpeaker (module))
    {
        if (frameAssembly->getType() == groundFrameKind)
            speaker->getOffsetFromFrontTopConnectionToFrontBottomConnection (offset);
        else
            offset = glm::vec3 (0.0f);
    }
}

void LineArray::getFrontSpeakerAssemblyConnection (glm::vec3& offset) const
{
    frameAssembly->getOffsetToFrontSpeakerConnection (offset);
}

void LineArray::getOffsetFromFrontConnectionToRearConnection (int module, glm::vec3& offset, bool atLargestSplayAngle) const
{
    if (const auto* speaker = getSpeaker (module))
    {
        if (! atLargestSplayAngle && frameAssembly->getType() == groundFrameKind)
            speaker->getOffsetFromFrontBottomConnectionToRearBottomConnection (offset);
        else
            speaker->getOffsetFromFrontTopConnectionToRearTopConnection (offset, atLargestSplayAngle);
    }
}

void LineArray::getOffsetFromFrontTopConnectionToSplayAnglePin (int module, glm::vec3& offset) const
{
    if (const auto* speaker = getSpeaker (module))
        speaker->getOffsetFromFrontTopConnectionToSplayAnglePin (offset);
}

void LineArray::getForceVectors (int module, glm::vec3& front, glm::vec3& rear) const
{
    if (module < 1 || module > numberOfModules
        || module >= frontForceVectors.size() || module >= rearForceVectors.size())
        return;

    front = frontForceVectors.getUnchecked (module);
    rear = rearForceVectors.getUnchecked (module);
}

int LineArray::getModuleAtPoint (const juce::Point<float>& point) const
{
    juce::Rectangle<float> bounds;
    frameAssembly->getBoundingRect (bounds);

    if (bounds.contains (point))
        return 0;

    if (numberOfModules <= 0)
        return -1;

    // Carry the point into each module's frame of reference in turn.
    glm::vec3 frameOffset (0.0f), frontConnection (0.0f);
    frameAssembly->getOffsetToFrontSpeakerConnection (frameOffset);
    getFrontSpeakerConnection (1, frontConnection);

    auto q = Rotation (-frameAssembly->getSpeakerOffsetAngle()) * (glm::vec3 (point.x, point.y, 0.0f) - frameOffset) + frontConnection;
    const bool ground = frameAssembly->getType() == groundFrameKind;

    for (int module = 1; module <= numberOfModules; ++module)
    {
        getSpeaker (module)->getBoundingRect (bounds);

        if (bounds.contains (q.x, q.y))
            return module;

        if (module == numberOfModules)
            break;

        glm::vec3 connection (0.0f);
        getSpeakerConnection (module, connection);
        const auto splay = (float) getSplayAngle (module + 1);

        if (ground)
            q = Rotation (-splay) * q - connection;
        else
            q = Rotation (splay) * (q - connection);
    }

    return -1;
}

void LineArray::getBoundingRect (int element, juce::Rectangle<float>& rect) const
{
    if (element == 0)
        frameAssembly->getBoundingRect (rect);
    else if (element >= 1 && element <= numberOfModules)
        getSpeaker (element)->getBoundingRect (rect);
}

float LineArray::getFrameAngle() const
{
    const float firstModuleAngle = aimingAngles.size() < 2 ? 0.0f : aimingAngles.getUnchecked (1);
    return firstModuleAngle - getFirstModuleAngleOffset();
}

//==============================================================================
float LineArray::calculateTotalWeights (int element)
{
    float weight = 0.0f;

    if (element == 0)
    {
        weight = frameAssembly->getMass();
        resizeForPass (totalWeights, numberOfModules + 1);
    }
    else
    {
        weight = getSpeaker (element)->getMass();
    }

    if (numberOfModules > element)
        weight = weight + calculateTotalWeights (element + 1);

    if (element >= 0)
        totalWeights.set (element, weight);

    return weight;
}

void LineArray::calculateAimingAngles (int)
{
    // The frame angle is the master value: module 1 follows it, each module the one before.
    const float frameAngle = aimingAngles[0];
    resizeForPass (aimingAngles, numberOfModules + 1);
    aimingAngles.set (0, frameAngle);

    const bool ground = frameAssembly->getType() == groundFrameKind;

    for (int module = 1; module <= numberOfModules; ++module)
    {
        if (module == 1)
        {
            aimingAngles.set (1, frameAngle + getFirstModuleAngleOffset());
        }
        else
        {
            const auto splay = (float) getSpeaker (module)->getSplayAngle();
            const float previous = aimingAngles.getUnchecked (module - 1);
            aimingAngles.set (module, ground ? previous + splay : previous - splay);
        }
    }
}

glm::vec3 LineArray::calculateCenterOfGravities (int element)
{
    float angle = 0.0f;
    glm::vec3 own (0.0f), connection (0.0f);

    if (element == 0)
    {
        angle = aimingAngles[0];
        frameAssembly->getCenterOfGravity (own);
        frameAssembly->getOffsetToFrontSpeakerConnection (connection);
        resizeForPass (centerOfGravities, numberOfModules + 1);
    }
    else
    {
        const auto* speaker = getSpeaker (element);
        angle = aimingAngles[element] - speaker->getAimingAngleWhenTopParallelToFloor();

        glm::vec3 frontConnection (0.0f);
        speaker->getCenterOfGravity (own);
        getFrontSpeakerConnection (element, frontConnection);
        own = own - frontConnection;
        getSpeakerConnection (element, connection);
    }

    const Rotation rotation (angle);
    auto centerOfGravity = rotation * own;

    if (numberOfModules > element)
    {
        // The weighted mean of this element alone and everything beyond it, placed at the next
        // connection point.
        const auto beyond = calculateCenterOfGravities (element + 1);
        const auto p = rotation * connection + beyond;
        centerOfGravity = centerOfGravity + (totalWeights[element + 1] / totalWeights[element]) * (p - centerOfGravity);
    }

    centerOfGravities.set (element, centerOfGravity);
    return centerOfGravity;
}

void LineArray::calculateStresses()
{
    resizeForPass (frontForceVectors, numberOfModules + 1);
    resizeForPass (rearForceVectors, numberOfModules + 1);
    maxFrontLinkStress = 0.0f;
    maxRearLinkStress = 0.0f;

    for (int module = 1; module <= numberOfModules; ++module)
    {
        const float angle = aimingAngles[module] - getSpeakerAngleWhenTopIsParallelToFloor (module);
        const float weight = totalWeights[module];

        glm::vec3 rearOffset (0.0f);
        getOffsetFromFrontConnectionToRearConnection (module, rearOffset, false);
        const auto rotatedRearOffset = Rotation (angle) * rearOffset;

        // Each link carries half the weight, plus or minus the couple that balances the lever of
        // the centre of gravity about the midpoint between the links.
        const float couple = (0.5f * rotatedRearOffset.x - centerOfGravities[module].x) * weight / glm::length (rearOffset);
        const auto direction = glm::normalize (glm::vec3 (-rotatedRearOffset.y, rotatedRearOffset.x, 0.0f));
        const glm::vec3 halfWeight (0.0f, weight / 2.0f, 0.0f);

        const auto front = halfWeight + couple * direction;
        const auto rear = halfWeight - couple * direction;

        frontForceVectors.set (module, front);
        rearForceVectors.set (module, rear);

        // A NaN never replaces the maximum.
        const float frontMagnitude = glm::length (front);
        const float rearMagnitude = glm::length (rear);

        if (frontMagnitude > maxFrontLinkStress)
            maxFrontLinkStress = frontMagnitude;

        if (rearMagnitude > maxRearLinkStress)
            maxRearLinkStress = rearMagnitude;
    }
}

void LineArray::calculateDefaultCenterOfGravity()
{
    glm::vec3 frameCenter (0.0f);
    frameAssembly->getCenterOfGravity (frameCenter);

    float mass = frameAssembly->getMass();
    glm::vec3 sum = mass * frameCenter;

    glm::vec3 position (0.0f);
    float angle = 0.0f;
    Rotation rotation (0.0f);
    const bool ground = frameAssembly->getType() == groundFrameKind;

    for (int module = 1; module <= numberOfModules; ++module)
    {
        const auto* speaker = getSpeaker (module);

        if (module == 1)
        {
            frameAssembly->getOffsetToFrontSpeakerConnection (position);
            angle = angle + frameAssembly->getSpeakerOffsetAngle();
            rotation = Rotation (angle);

            glm::vec3 frontConnection (0.0f);
            getFrontSpeakerConnection (1, frontConnection);
            position = position - rotation * frontConnection;
        }
        else if (! ground)
        {
            angle = angle - (float) speaker->getSplayAngle();
            rotation = Rotation (angle);
        }

        glm::vec3 own (0.0f);
        speaker->getCenterOfGravity (own);
        const float moduleMass = speaker->getMass();
        sum = sum + moduleMass * (position + rotation * own);
        mass = mass + moduleMass;

        // On to the next module's front-top connection.
        if (ground)
        {
            // The next module stands on this one, turned by its own splay angle.
            glm::vec3 connection (0.0f);
            getSpeakerConnection (module + 1, connection);
            angle = angle + (float) getSplayAngle (module + 1);
            rotation = Rotation (angle);
            position = position + rotation * connection;
        }
        else
        {
            glm::vec3 connection (0.0f);
            getSpeakerConnection (module, connection);
            position = position + rotation * connection;
        }
    }

    defaultCenterOfGravity = sum / mass;
}

float LineArray::calculateAimingAngle (int hole) const
{
    if (frameAssembly->getType() == hangingFrameKind && numberOfModules > 0)
    {
        const auto& d = defaultCenterOfGravity;
        const float distance = frameAssembly->getPickPointDistance (hole);
        const float frameAngle = std::atan ((distance - d.x) / (-d.y)) * Rotation::radiansToDegrees;
        return frameAngle + getLevelAngleOfFirstModule();
    }

    // Module 1's aiming angle at the current frame angle. (Answering the frame angle itself would
    // make the aiming-angle rule turn an empty flybar by the module's offset.) For the ground frame
    // the offset is 0, so this is the frame angle.
    return aimingAngles[0] + getFirstModuleAngleOffset();
}

//==============================================================================
juce::String LineArray::getElementName() const
{
    return "LineArray";
}

void LineArray::persist (juce::XmlElement* element) const
{
    // Without a module in use there is no module 1 to read: the file then holds the angle module
    // 1 would have, so that the frame angle survives a save and load of an emptied array.
    const float firstModuleAngle = numberOfModules > 0 ? aimingAngles[1] : calculateAimingAngle (-1);
    const bool hanging = frameAssembly->getType() == hangingFrameKind;

    element->setAttribute (NUM_MODULES_PERSISTENCE_NAME, getNumberOfModules());
    element->setAttribute (TYPE_PERSISTENCE_NAME, (int) getType());
    element->setAttribute (HANGING_MODULES_PERSISTENCE_NAME, hangingModules);
    element->setAttribute (AIMING_ANGLE_HANGING_PERSISTENCE_NAME, (double) (hanging ? firstModuleAngle : alternateAimingAngle));
    element->setAttribute (AIMING_ANGLE_GROUND_PERSISTENCE_NAME, (double) (hanging ? alternateAimingAngle : firstModuleAngle));
}

void LineArray::restore (const juce::XmlElement*)
{
}

void LineArray::restoreAll (const juce::XmlElement* element)
{
    if (element == nullptr || element->getTagName() != getElementName())
        return;

    const auto before = getNotifiedState();

    calculating = true;
    readElement (*element);

    calculateDefaultCenterOfGravity();
    setupPickPoint();
    applyAimingAngleRule();
    runPasses();
    calculating = false;

    notifyRestoredChanges (before);
}

void LineArray::readElement (const juce::XmlElement& element)
{
    const int fileVersion = AttributeNumberReader::readIntAttribute (element, "version", 0);

    // The count is taken without the setter's refusals (a file may hold a ground stack of more
    // than 8), but within what the user interface can enter: a larger value would create modules
    // without bound and recurse that deep.
    const int restoredNumberOfModules = AttributeNumberReader::readIntAttribute (element, NUM_MODULES_PERSISTENCE_NAME, numberOfModules);

    if (juce::isPositiveAndNotGreaterThan (restoredNumberOfModules, maximumRestoredNumberOfModules))
        numberOfModules = restoredNumberOfModules;

    // The module count and the splay angles are in place before the type.
    createSpeakers (numberOfModules);
    restoreChildren (&element);

    type = static_cast<LineArrayType> (AttributeNumberReader::readIntAttribute (element, TYPE_PERSISTENCE_NAME, (int) type));

    if (frameAssembly->getType() != frameKindFor (type))
        switchFrameToKind (frameKindFor (type));

    if (fileVersion == 1 || fileVersion == 2)
        readAimingAnglesOfVersion1Or2 (element, fileVersion);
    else
        readAimingAnglesOfVersion3 (element);

    aimingAngles.set (0, getFrameAngle());
}

void LineArray::readAimingAnglesOfVersion1Or2 (const juce::XmlElement& element, int fileVersion)
{
    const float stored = readAngle (element, AIMING_ANGLE_PERSISTENCE_NAME_VERSION2, aimingAngles[1]);

    if (fileVersion == 2 && frameAssembly->getType() == groundFrameKind)
    {
        // Version 2 kept only the hanging angle; the ground stack starts level.
        alternateAimingAngle = stored;
        aimingAngles.set (1, 0.0f);
    }
    else
    {
        alternateAimingAngle = 0.0f;
        aimingAngles.set (1, stored);
    }
}

void LineArray::readAimingAnglesOfVersion3 (const juce::XmlElement& element)
{
    const int restoredHangingModules = AttributeNumberReader::readIntAttribute (element, HANGING_MODULES_PERSISTENCE_NAME, hangingModules);

    // Used as a module count at the next switch back from the ground stack.
    if (restoredHangingModules >= -1 && restoredHangingModules <= maximumRestoredNumberOfModules)
        hangingModules = restoredHangingModules;

    const bool hanging = frameAssembly->getType() == hangingFrameKind;
    const auto& ownName = hanging ? AIMING_ANGLE_HANGING_PERSISTENCE_NAME : AIMING_ANGLE_GROUND_PERSISTENCE_NAME;
    const auto& alternateName = hanging ? AIMING_ANGLE_GROUND_PERSISTENCE_NAME : AIMING_ANGLE_HANGING_PERSISTENCE_NAME;

    alternateAimingAngle = readAngle (element, alternateName, alternateAimingAngle);
    aimingAngles.set (1, readAngle (element, ownName, aimingAngles[1]));
}

LineArray::NotifiedState LineArray::getNotifiedState() const
{
    NotifiedState state { numberOfModules, type, aimingAngles[1], aimingAngles[0], {} };
    state.splayAngles.ensureStorageAllocated (speakers.size());

    for (const auto& speaker : speakers)
        state.splayAngles.add (speaker->getSplayAngle());

    return state;
}

void LineArray::notifyRestoredChanges (const NotifiedState& before)
{
    const bool countDiffers = numberOfModules != before.numberOfModules;
    const bool typeDiffers = type != before.type;
    const bool aimingAngleDiffers = aimingAngles[1] != before.firstModuleAngle || aimingAngles[0] != before.frameAngle;
    bool splayAngleDiffers = false;

    // A module that the restore created comes with a changed count.
    for (int module = 1; module <= before.splayAngles.size(); ++module)
        splayAngleDiffers = splayAngleDiffers || getSplayAngle (module) != before.splayAngles.getUnchecked (module - 1);

    // Without the last one, a project that differs only in splay angles would leave every view
    // showing the old ones.
    notify ([&] (Listener& l)
            {
                if (countDiffers)
                    l.numberOfModulesChanged (numberOfModules);

                if (typeDiffers)
                    l.lineArrayTypeChanged();

                if (aimingAngleDiffers)
                    l.aimingAngleChanged();

                if (splayAngleDiffers)
                    l.splayAngleChanged();
            });
}

//==============================================================================
void LineArray::createSpeakers (int count)
{
    while (speakers.size() < count)
    {
        auto speaker = std::make_shared<Speaker>();
        speakers.add (speaker);
        registerPersistentChild (std::weak_ptr<IPersistent> (speaker));
    }
}

float LineArray::getWantedPickPointDistance (float frameAngle) const
{
    if (type != LineArrayType::singlePickPoint)
        return 0.0f;

    if (numberOfModules <= 0)
        return frameAssembly->getPickPointDistance (-1);

    // The point of the flybar straight above the centre of gravity at this frame angle.
    const auto& d = defaultCenterOfGravity;
    constexpr float quarterTurn = 90.0f;

    if (std::abs (frameAngle) < quarterTurn)
        return d.x - std::tan (frameAngle * Rotation::degreesToRadians) * d.y;

    if (std::isnan (frameAngle))
        return frameAngle;

    // Level with the flybar, the centre of gravity stays below the same point at every angle.
    if (d.y == 0.0f)
        return d.x;

    // The tangent wraps past a quarter turn (and the float nearest 90 degrees in radians already
    // lies beyond it), which would send the array to the wrong end. The point runs off the end
    // towards which the turn moves it; beyond the end rather than at it, so that it is never
    // taken for a hole that was met exactly.
    constexpr float beyondTheEnd = std::numeric_limits<float>::infinity();
    return (frameAngle > 0.0f) == (d.y < 0.0f) ? beyondTheEnd : -beyondTheEnd;
}

void LineArray::setupPickPoint()
{
    const float wanted = getWantedPickPointDistance (aimingAngles[0]);

    // A frame angle that is not a number keeps the hole; as it meets no hole exactly, the array
    // then takes that hole's free-hanging angle.
    if (! std::isnan (wanted))
        frameAssembly->setPickPointDistance (wanted);

    if (wanted == frameAssembly->getPickPointDistance (-1))
        return;

    applyAimingAngleRule();
}

void LineArray::applyAimingAngleRule()
{
    const float angle = calculateAimingAngle (-1);

    if (type == LineArrayType::singlePickPoint)
    {
        setAimingAngle (angle);
        return;
    }

    const float minimum = getMinimumAimingAngle();

    if (minimum > angle)
    {
        setAimingAngle (minimum);
        return;
    }

    const float maximum = getMaximumAimingAngle();

    if (angle > maximum)
        setAimingAngle (maximum);
}

void LineArray::switchFrameToKind (int frameKind)
{
    if (alternateFrameAssembly != nullptr && alternateFrameAssembly->getType() == frameKind)
    {
        std::swap (frameAssembly, alternateFrameAssembly);
        return;
    }

    alternateFrameAssembly.reset();
    alternateFrameAssembly = std::move (frameAssembly);

    if (frameKind == groundFrameKind)
        frameAssembly = std::make_unique<GroundFrameAssembly>();
    else
        frameAssembly = std::make_unique<HangingFrameAssembly>();
}

void LineArray::runPasses()
{
    calculateTotalWeights (0);
    calculateAimingAngles (0);
    calculateCenterOfGravities (0);
    calculateStresses();
}

void LineArray::rerunPassForMeasurement (Pass pass)
{
    switch (pass)
    {
        case Pass::totalWeights:      calculateTotalWeights (0); break;
        case Pass::aimingAngles:      calculateAimingAngles (0); break;
        case Pass::centerOfGravities: calculateCenterOfGravities (0); break;
        case Pass::stresses:          calculateStresses(); break;
    }
}

float LineArray::getLevelAngleOfFirstModule() const
{
    return speakers.isEmpty() ? 0.0f : speakers.getUnchecked (0)->getAimingAngleWhenTopParallelToFloor();
}

float LineArray::getFirstModuleAngleOffset() const
{
    return getLevelAngleOfFirstModule() + frameAssembly->getSpeakerOffsetAngle();
}

const ISpeaker* LineArray::getSpeaker (int module) const
{
    if (module >= 1 && module <= speakers.size())
        return speakers.getUnchecked (module - 1).get();

    return nullptr;
}
