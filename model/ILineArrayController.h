#pragma once

#include "model/IInPositionTableController.h"
#include "model/ILineArray.h"
#include "model/IPersistent.h"
#include "model/ISplayAngleTableController.h"

#include <glm/vec3.hpp>
#include <juce_graphics/juce_graphics.h>

/**
    The one way the user interface and the array views reach the line-array model: the operations
    of both tables, plus the module count, the type change, the geometry queries for drawing, the
    listener registration and the hit test. It is also the model's representative in the persistent
    object tree: its element is the model's "LineArray" element.

    Every operation answers what the model's operation of the same name answers, refusals and
    out-of-range results included; getFlybarPickPoint is the model's
    getFlybarPickPointForGivenAngle, and the listener operations go through the model's listener
    list.

    Changes run on the message thread; the renderers call the const operations on the render thread
    while the framework holds the message thread.
*/
class ILineArrayController : public ISplayAngleTableController,
                             public IInPositionTableController,
                             public virtual IPersistent
{
public:
    ~ILineArrayController() override = default;

    /** Sets the array type. */
    virtual bool setType (LineArrayType type) = 0;

    /** Sets the number of modules in use; returns false if the model refuses the count. */
    virtual bool setNumberOfModules (int count) = 0;

    /** Returns the number of modules in use. */
    virtual int getNumberOfModules() const = 0;

    /** Returns the distance of the given flybar hole in inches (-1 for the current one). */
    virtual float getFlybarPickPointDistance (int hole) const = 0;

    /** Returns a created module's aiming angle when its top is level, or 0. */
    virtual float getSpeakerAngleWhenTopIsParallelToFloor (int module) const = 0;

    /** Fills in the rig's centre of gravity in the frame's frame of reference. */
    virtual void getCenterOfGravity (glm::vec3& centerOfGravity) const = 0;

    /** Fills in the vector from a module's connection point to the next module's. */
    virtual void getSpeakerConnection (int module, glm::vec3& offset) const = 0;

    /** Fills in a module's connection point relative to its front-top connection. */
    virtual void getFrontSpeakerConnection (int module, glm::vec3& offset) const = 0;

    /** Fills in module 1's connection point in the frame's frame of reference. */
    virtual void getFrontSpeakerAssemblyConnection (glm::vec3& offset) const = 0;

    /** Fills in the vector from a module's connection point to its rear link connection. */
    virtual void getOffsetFromFrontConnectionToRearConnection (int module, glm::vec3& offset, bool atLargestSplayAngle) const = 0;

    /** Fills in a module's splay-angle pin position relative to its front-top connection. */
    virtual void getOffsetFromFrontTopConnectionToSplayAnglePin (int module, glm::vec3& offset) const = 0;

    /** Registers a listener with the model (once, however often it is added). */
    virtual void addLineArrayChangedListener (ILineArray::Listener* listener) = 0;

    /** Removes every registration of a listener from the model. */
    virtual void removeLineArrayChangedListener (ILineArray::Listener* listener) const = 0;

    /** Fills in a module's front and rear link force vectors. */
    virtual void getForceVectors (int module, glm::vec3& front, glm::vec3& rear) const = 0;

    /** Returns the element under a point in the frame's frame of reference, or -1 for none. */
    virtual int getModuleAtPoint (const juce::Point<float>& point) const = 0;

    /** Fills in the bounding rectangle of an element in its own frame of reference. */
    virtual void getBoundingRect (int element, juce::Rectangle<float>& rect) const = 0;

    /** Returns the frame angle in degrees. */
    virtual float getFrameAngle() const = 0;
};
