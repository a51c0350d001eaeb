#pragma once

#include "model/IListenerList.h"
#include "model/IPersistent.h"
#include "model/LineArrayType.h"

#include <glm/vec3.hpp>
#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

/**
    The model of one rigged array of loudspeaker modules: its type, its frame with the current pick
    point, its modules with their splay angles, and every result derived from them.

    Element 0 is the frame; elements 1 to N are the modules in use, module 1 being the one attached
    to the frame. Module numbers are 1-based. Lengths are in inches, weights and forces in pounds,
    angles in degrees; points and vectors lie in the x-y plane (x to the front, y up, z 0).

    Setters return false, and change nothing, when they refuse. Queries with an element or module
    out of range return 0 (or an empty array, or -1), or leave their output argument untouched.

    Changes run on the message thread; the const queries also run on the render thread while the
    framework holds the message thread.
*/
class ILineArray : public virtual IPersistent
{
public:
    /**
        Receives the model's change notifications, synchronously, on the thread that made the
        change (the message thread), with the model's listener-list lock held.

        A change that sets off another change notifies the inner one first, before the rig has
        been recalculated, so a listener may read results of the previous state from inside an
        inner notification.
    */
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** The module count changed; count is the model's count at the moment of the call. */
        virtual void numberOfModulesChanged (int count) = 0;

        /** A splay angle changed. */
        virtual void splayAngleChanged() = 0;

        /** Module 1's aiming angle or the frame angle changed. */
        virtual void aimingAngleChanged() = 0;

        /** The array type changed. */
        virtual void lineArrayTypeChanged() = 0;
    };

    ~ILineArray() override = default;

    /** Returns the list through which listeners are registered and removed. */
    virtual Utilities::IListenerList<Listener>& getListenerList() = 0;

    /** Returns N, the number of modules in use. */
    virtual int getNumberOfModules() const = 0;

    /** Sets the number of modules in use, creating modules as needed. Refuses a negative count and,
        for the ground stack, more than 8.
    */
    virtual bool setNumberOfModules (int count) = 0;

    /** Returns the distance of the given flybar hole; -1, or any hole out of range, gives the
        current pick point's distance.
    */
    virtual float getFlybarPickPointDistance (int hole) const = 0;

    /** Returns the given module's aiming angle when its top is level, or 0 for a module that has
        not been created.
    */
    virtual float getSpeakerAngleWhenTopIsParallelToFloor (int module) const = 0;

    /** Returns the given module's splay angle, or 0 for a module that has not been created.
        Created modules beyond N are answered too.
    */
    virtual int getSplayAngle (int module) const = 0;

    /** Sets the splay angle of a created module (also one beyond N). Refuses a module that has not
        been created and an angle the module does not accept.
    */
    virtual bool setSplayAngle (int module, int angle) = 0;

    /** Returns the valid splay angles of a created module, or an empty array. */
    virtual juce::Array<int> getValidSplayAngles (int module) const = 0;

    /** Returns the aiming angle of a module in use (1 to N), else 0; getAimingAngle (0) is 0, not
        the frame angle.
    */
    virtual float getAimingAngle (int module) const = 0;

    /** Sets module 1's aiming angle, unclamped. For the single pick point the array then snaps to
        the nearest hole's free-hanging angle. Returns true.
    */
    virtual bool setAimingAngle (float angle) = 0;

    /** Returns module 1's aiming angle at which the array hangs freely from the given hole (-1 for
        the current one).
    */
    virtual float getInitialAimingAngle (int hole) const = 0;

    /** Returns the smallest aiming angle of module 1 the current type allows. */
    virtual float getMinimumAimingAngle() const = 0;

    /** Returns the largest aiming angle of module 1 the current type allows. */
    virtual float getMaximumAimingAngle() const = 0;

    /** Returns the hole from which the array comes closest to hanging with module 1 at the given
        aiming angle; for every type but the single pick point, the last hole.
    */
    virtual int getFlybarPickPointForGivenAngle (float angle) const = 0;

    /** Returns the number of pick points of the frame in use. */
    virtual int getTotalNumberOfPickPoints() const = 0;

    /** Returns the array type. */
    virtual LineArrayType getType() const = 0;

    /** Sets the array type, switching frames as needed. Returns true. */
    virtual bool setType (LineArrayType type) = 0;

    /** Returns the weight of the given element and everything beyond it (element 0 includes the
        frame), or 0 out of range.
    */
    virtual float getTotalWeight (int element) const = 0;

    /** Returns the largest rear link force. */
    virtual float getMaxRearLinkStress() const = 0;

    /** Returns the rated rear link force. */
    virtual float getMaxRearLinkStressLimit() const = 0;

    /** Returns the rear link's rated force divided by its largest force (+infinity for 0). */
    virtual float getMaxRearLinkStressDesignFactor() const = 0;

    /** Returns the largest front link force. */
    virtual float getMaxFrontLinkStress() const = 0;

    /** Returns the rated front link force. */
    virtual float getMaxFrontLinkStressLimit() const = 0;

    /** Returns the front link's rated force divided by its largest force (+infinity for 0). */
    virtual float getMaxFrontLinkStressDesignFactor() const = 0;

    /** Returns the force on the flybar motor: the whole weight when hanging, 0 on the ground. */
    virtual float getFlybarForce() const = 0;

    /** Returns the pull-up force, always 0. */
    virtual float getPullupForce() const = 0;

    /** Returns the smaller of the two design factors (the other one when one is NaN). */
    virtual float getNetDesignFactor() const = 0;

    /** Fills in the centre of gravity of frame and modules in the frame's frame of reference, as at
        frame angle 0.
    */
    virtual void getCenterOfGravity (glm::vec3& centerOfGravity) const = 0;

    /** Fills in the vector from a created module's connection point to the next module's, in the
        module's own frame of reference.
    */
    virtual void getSpeakerConnection (int module, glm::vec3& offset) const = 0;

    /** Fills in a created module's connection point relative to its front-top connection. */
    virtual void getFrontSpeakerConnection (int module, glm::vec3& offset) const = 0;

    /** Fills in where module 1's connection point lies in the frame's frame of reference. */
    virtual void getFrontSpeakerAssemblyConnection (glm::vec3& offset) const = 0;

    /** Fills in the vector from a created module's connection point to its rear link connection, at
        its current splay angle or, when atLargestSplayAngle is set, at the largest one.
    */
    virtual void getOffsetFromFrontConnectionToRearConnection (int module, glm::vec3& offset, bool atLargestSplayAngle) const = 0;

    /** Fills in a created module's splay-angle pin position relative to its front-top
        connection.
    */
    virtual void getOffsetFromFrontTopConnectionToSplayAnglePin (int module, glm::vec3& offset) const = 0;

    /** Fills in the front and rear link force vectors of a module in use. */
    virtual void getForceVectors (int module, glm::vec3& front, glm::vec3& rear) const = 0;

    /** Returns the element under a point given in the frame's frame of reference (frame angle 0):
        0 for the frame, 1 to N for a module, -1 for none. The frame wins over the modules, a lower
        module over a higher one.
    */
    virtual int getModuleAtPoint (const juce::Point<float>& point) const = 0;

    /** Fills in the bounding rectangle of element 0 to N in its own frame of reference. */
    virtual void getBoundingRect (int element, juce::Rectangle<float>& rect) const = 0;

    /** Returns the frame angle: module 1's aiming angle less its level angle and the frame's
        speaker offset angle.
    */
    virtual float getFrameAngle() const = 0;
};
