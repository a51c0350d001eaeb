#pragma once

/**
    What the in-position results table needs of the line-array model: weights, link forces with
    their limits and design factors, and the flybar and pull-up forces.

    Every answer is the model's. Called on the message thread.
*/
class IInPositionTableController
{
public:
    virtual ~IInPositionTableController() = default;

    /** Returns the weight carried at the given element (0 is the whole rig), or 0 out of range. */
    virtual float getTotalWeight (int element) const = 0;

    /** Returns the largest rear link force in pounds. */
    virtual float getMaxRearLinkStress() const = 0;

    /** Returns the rated rear link force in pounds. */
    virtual float getMaxRearLinkStressLimit() const = 0;

    /** Returns the rear link's design factor. */
    virtual float getMaxRearLinkStressDesignFactor() const = 0;

    /** Returns the largest front link force in pounds. */
    virtual float getMaxFrontLinkStress() const = 0;

    /** Returns the rated front link force in pounds. */
    virtual float getMaxFrontLinkStressLimit() const = 0;

    /** Returns the front link's design factor. */
    virtual float getMaxFrontLinkStressDesignFactor() const = 0;

    /** Returns the flybar motor force in pounds. */
    virtual float getFlybarForce() const = 0;

    /** Returns the pull-up force in pounds. */
    virtual float getPullupForce() const = 0;

    /** Returns the smaller of the two design factors. */
    virtual float getNetDesignFactor() const = 0;
};
