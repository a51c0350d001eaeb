#pragma once

#include "model/IFrameAssembly.h"
#include "model/ILineArray.h"
#include "model/ISpeaker.h"
#include "model/ListenerList.h"
#include "model/PersistentObjectBase.h"

#include <memory>

/**
    The model of one rigged array of ZQ417M modules, with its rigging calculation.

    It is built with the default array: a single-pick-point array of 8 modules with the splay
    angles 2, 4, 4, 6, 8, 12 and 20 for modules 2 to 8, snapped to the hole nearest to an aiming
    angle of -3.9. Every setter refuses first, then changes the state and runs its dependent steps
    (which may call other setters), recalculates the rig once at the end of the outermost change,
    and notifies its listeners. Notifications of nested changes are sent at once, before the
    outermost change has recalculated.

    The module list only grows: modules that drop out of use keep their splay angles and are all
    saved. The model is written as a "LineArray" element (version 3) with a "Speaker" element per
    created module, and restores files of versions 1, 2 and 3.

    Changes, persistence and notifications run on the message thread; the const queries also run
    on the render thread while the framework holds the message thread. Non-copyable.
*/
class LineArray : public ILineArray,
                  public PersistentObjectBase
{
public:
    /** Builds the default array; nothing is notified, since nobody listens yet. */
    LineArray();

    /** Releases the listener list, the results, both frames and the module list. Nothing is
        notified.
    */
    ~LineArray() override;

    /** The attributes of the "LineArray" element. */
    static const juce::Identifier NUM_MODULES_PERSISTENCE_NAME;
    static const juce::Identifier TYPE_PERSISTENCE_NAME;
    static const juce::Identifier AIMING_ANGLE_HANGING_PERSISTENCE_NAME;
    static const juce::Identifier AIMING_ANGLE_GROUND_PERSISTENCE_NAME;
    static const juce::Identifier HANGING_MODULES_PERSISTENCE_NAME;

    /** Module 1's aiming angle in files of versions 1 and 2; read, never written. */
    static const juce::Identifier AIMING_ANGLE_PERSISTENCE_NAME_VERSION2;

    /** The largest module count a restored file may set; the user interface enters no more. */
    static constexpr int maximumRestoredNumberOfModules = 99;

    //==============================================================================
    /** Returns "LineArray". */
    juce::String getElementName() const override;

    /** Writes "modules", "type", "hangingModules", "aimingAngleHanging" and "aimingAngleGround". */
    void persist (juce::XmlElement* element) const override;

    /** Does nothing: restoreAll reads the element itself. */
    void restore (const juce::XmlElement* element) override;

    /** Restores the array from a "LineArray" element of version 1, 2 or 3 and its "Speaker"
        elements, recalculates once and notifies what changed. A "modules" value outside 0 to 99,
        a "hangingModules" value outside -1 to 99 and an angle that is not finite are treated as
        missing, so that a damaged file can neither exhaust memory nor poison the results.
    */
    void restoreAll (const juce::XmlElement* element) override;

    //==============================================================================
    Utilities::IListenerList<Listener>& getListenerList() override;
    int getNumberOfModules() const override;
    bool setNumberOfModules (int count) override;
    float getFlybarPickPointDistance (int hole) const override;
    float getSpeakerAngleWhenTopIsParallelToFloor (int module) const override;
    int getSplayAngle (int module) const override;
    bool setSplayAngle (int module, int angle) override;
    juce::Array<int> getValidSplayAngles (int module) const override;
    float getAimingAngle (int module) const override;
    bool setAimingAngle (float angle) override;
    float getInitialAimingAngle (int hole) const override;
    float getMinimumAimingAngle() const override;
    float getMaximumAimingAngle() const override;
    int getFlybarPickPointForGivenAngle (float angle) const override;
    int getTotalNumberOfPickPoints() const override;
    LineArrayType getType() const override;
    bool setType (LineArrayType newType) override;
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
    void getCenterOfGravity (glm::vec3& centerOfGravity) const override;
    void getSpeakerConnection (int module, glm::vec3& offset) const override;
    void getFrontSpeakerConnection (int module, glm::vec3& offset) const override;
    void getFrontSpeakerAssemblyConnection (glm::vec3& offset) const override;
    void getOffsetFromFrontConnectionToRearConnection (int module, glm::vec3& offset, bool atLargestSplayAngle) const override;
    void getOffsetFromFrontTopConnectionToSplayAnglePin (int module, glm::vec3& offset) const override;
    void getForceVectors (int module, glm::vec3& front, glm::vec3& rear) const override;
    int getModuleAtPoint (const juce::Point<float>& point) const override;
    void getBoundingRect (int element, juce::Rectangle<float>& rect) const override;
    float getFrameAngle() const override;

    //==============================================================================
    /** The passes that derive the results from the state, in the order in which every outermost
        change runs them.
    */
    enum class Pass
    {
        totalWeights,
        aimingAngles,
        centerOfGravities,
        stresses
    };

    /** Runs one pass again over the current state, so that a benchmark can time the passes apart
        from the changes that run them. Every pass rewrites its results from the state and from the
        passes before it, which the last change has run, so the results stay as they are. Nothing
        is notified. Message thread, between changes.
    */
    void rerunPassForMeasurement (Pass pass);

private:
    /** What the listeners of a restore are told about: compared before and after it. */
    struct NotifiedState
    {
        int numberOfModules;
        LineArrayType type;
        float firstModuleAngle;
        float frameAngle;
        juce::Array<int> splayAngles; // of every created module
    };

    /** Reads the state of a "LineArray" element of any version, with the guards against damaged
        files, and restores the modules from its "Speaker" elements; leaves the recalculation to
        the caller.
    */
    void readElement (const juce::XmlElement& element);

    /** Module 1's and the other frame's aiming angle from the one "aimingAngle" of versions 1 and 2. */
    void readAimingAnglesOfVersion1Or2 (const juce::XmlElement& element, int fileVersion);

    /** "hangingModules", and module 1's and the other frame's aiming angle, of version 3. */
    void readAimingAnglesOfVersion3 (const juce::XmlElement& element);

    NotifiedState getNotifiedState() const;
    void notifyRestoredChanges (const NotifiedState& before);

    /** The passes, run at the end of every outermost change in this order: weights, aiming
        angles, centres of gravity, link forces. They change only derived results and notify
        nothing. calculateTotalWeights and calculateCenterOfGravities recurse once per element;
        each returns the entry it computed.
    */
    float calculateTotalWeights (int element);
    void calculateAimingAngles (int element);
    glm::vec3 calculateCenterOfGravities (int element);
    void calculateStresses();

    /** Computes the centre of gravity of frame and modules at frame angle 0. */
    void calculateDefaultCenterOfGravity();

    /** Returns module 1's aiming angle at which the array hangs freely from the given hole (-1 for
        the current one); for the ground frame or with no module in use, module 1's aiming angle at
        the current frame angle.
    */
    float calculateAimingAngle (int hole) const;

    void createSpeakers (int count);

    /** Returns the flybar position the pick point should take at the given frame angle. For the
        single pick point with modules in use, the point straight above the default centre of
        gravity; from a quarter turn on, an infinite position past the end of the flybar towards
        which the turn moves that point; NaN for a NaN angle. For the single pick point without
        modules, the current position; for the other types, 0 (the front end).
    */
    float getWantedPickPointDistance (float frameAngle) const;

    void setupPickPoint();
    void applyAimingAngleRule();
    void switchFrameToKind (int frameKind);
    void runPasses();
    float getLevelAngleOfFirstModule() const;
    float getFirstModuleAngleOffset() const;
    const ISpeaker* getSpeaker (int module) const;

    template <typename Callback>
    void notify (Callback&& callback)
    {
        listeners.call (std::forward<Callback> (callback));
    }

    int numberOfModules = 0;
    int hangingModules = -1;
    LineArrayType type = LineArrayType::singlePickPoint;
    juce::Array<std::shared_ptr<ISpeaker>> speakers;
    std::unique_ptr<IFrameAssembly> frameAssembly;
    std::unique_ptr<IFrameAssembly> alternateFrameAssembly;
    bool calculating = false;
    juce::Array<float> aimingAngles;
    float alternateAimingAngle = 0.0f;
    juce::Array<float> totalWeights;
    glm::vec3 defaultCenterOfGravity { 0.0f };
    juce::Array<glm::vec3> centerOfGravities;
    float maxFrontLinkStress = 0.0f;
    float maxRearLinkStress = 0.0f;
    juce::Array<glm::vec3> frontForceVectors;
    juce::Array<glm::vec3> rearForceVectors;
    Utilities::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (LineArray)
};
