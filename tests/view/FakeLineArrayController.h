/*
 * A test double for ILineArrayController whose geometry comes from public fields, so a test writes
 * the values and works out by hand where the renderer should place things. Per-module lists are
 * read through entry, counting from one, with a fallback for modules outside the list. The setters
 * for type and module count store their value, and every other setter refuses. Listener,
 * persistence and bounding calls do nothing, so no one is told when a field changes.
 * getModuleAtPoint records each point it is asked about.
 */
#pragma once

#include "model/ILineArrayController.h"

#include <map>
#include <vector>

namespace Fakes
{
    /**
        A controller whose geometry is plain fields that a test sets, so that the expected
        placements of the scene can be worked out by hand. Module k's values are entry k - 1 of
        the per-module lists (or the default when the list is shorter). It records the points
        given to the hit test.
    */
    class LineArrayController : public ILineArrayController
    {
    public:
        LineArrayType type = LineArrayType::singlePickPoint;
        int numberOfModules = 0;
        float frameAngle = 0.0f;
        // Returned for every module by getSpeakerAngleWhenTopIsParallelToFloor.
        float levelAngle = -10.0f;
        float currentHoleDistance = 0.0f;
        // getFlybarPickPointDistance returns this for hole 0 and currentHoleDistance for every
        // other hole.
        float rearHoleDistance = -20.403543f;
        // Read through entry: aimingAngles[0] belongs to module 1.
        std::vector<float> aimingAngles;
        std::vector<int> splayAngles;
        glm::vec3 centerOfGravity { 0.0f };
        glm::vec3 frameConnection { 0.0f };
        // Returned for every module by getSpeakerConnection, whatever index is passed.
        glm::vec3 speakerConnection { 0.0f, -10.0f, 0.0f };
        glm::vec3 frontConnection { 0.0f };
        // Returned for any module by getOffsetFromFrontConnectionToRearConnection, whatever the
        // flag says.
        glm::vec3 frontToRear { -9.0f, 0.0f, 0.0f };
        // A module with no entry leaves the caller's vectors as they were (see getForceVectors).
        std::vector<glm::vec3> frontForces, rearForces;
        std::vector<float> totalWeights;
        // What every hit test answers; -1 unless a test sets it.
        int moduleAtPoint = -1;
        // mutable because getModuleAtPoint is const yet appends to it.
        mutable std::vector<juce::Point<float>> hitTestPoints;

        template <typename T>
        static T entry (const std::vector<T>& values, int module, T fallback)
        {
            // Module 0, a negative module or one past the end of the list gives the fallback: with
            // aimingAngles {3, 5}, module 2 gives 5 and module 3 gives 0.
            return module >= 1 && module <= (int) values.size() ? values[(size_t) module - 1] : fallback;
        }

        // ISplayAngleTableController
        int getSplayAngle (int module) const override { return entry (splayAngles, module, 0); }
        // Refuses every change, so splay angles come only from the field.
        bool setSplayAngle (int, int) override { return false; }
        // Every angle from 0 to 20 is valid for any module.
        juce::Array<int> getValidSplayAngles (int) const override { return { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 }; }
        float getAimingAngle (int module) const override { return entry (aimingAngles, module, 0.0f); }
        bool setAimingAngle (float) override { return false; }
        float getInitialAimingAngle (int) const override { return 0.0f; }
        float getMinimumAimingAngle() const override { return -90.0f; }
        float getMaximumAimingAngle() const override { return 90.0f; }
        // Fixed answers: pick point 31 of 32, whatever the angle.
        int getFlybarPickPoint (float) const override { return 31; }
        int getTotalNumberOfPickPoints() const override { return 32; }
        LineArrayType getType() const override { return type; }

        // IInPositionTableController
        float getTotalWeight (int element) const override { return entry (totalWeights, element, 0.0f); }
        float getMaxRearLinkStress() const override { return 0.0f; }
        float getMaxRearLinkStressLimit() const override { return 18000.0f; }
        float getMaxRearLinkStressDesignFactor() const override { return 0.0f; }
        float getMaxFrontLinkStress() const override { return 0.0f; }
        float getMaxFrontLinkStressLimit() const override { return 18000.0f; }
        float getMaxFrontLinkStressDesignFactor() const override { return 0.0f; }
        float getFlybarForce() const override { return 0.0f; }
        float getPullupForce() const override { return 0.0f; }
        float getNetDesignFactor() const override { return 0.0f; }

        // ILineArrayController
        bool setType (LineArrayType newType) override { type = newType; return true; }
        // Only stored; the per-module lists are not resized to match.
        bool setNumberOfModules (int count) override { numberOfModules = count; return true; }
        int getNumberOfModules() const override { return numberOfModules; }
        float getFlybarPickPointDistance (int hole) const override { return hole == 0 ? rearHoleDistance : currentHoleDistance; }
        float getSpeakerAngleWhenTopIsParallelToFloor (int) const override { return levelAngle; }
        void getCenterOfGravity (glm::vec3& out) const override { out = centerOfGravity; }
        void getSpeakerConnection (int, glm::vec3& out) const override { out = speakerConnection; }
        void getFrontSpeakerConnection (int, glm::vec3& out) const override { out = frontConnection; }
        void getFrontSpeakerAssemblyConnection (glm::vec3& out) const override { out = frameConnection; }
        void getOffsetFromFrontConnectionToRearConnection (int, glm::vec3& out, bool) const override { out = frontToRear; }
        void getOffsetFromFrontTopConnectionToSplayAnglePin (int, glm::vec3& out) const override { out = { -8.0f, -2.0f, 0.0f }; }
        void addLineArrayChangedListener (ILineArray::Listener*) override {}
        void removeLineArrayChangedListener (ILineArray::Listener*) const override {}
        void getForceVectors (int module, glm::vec3& front, glm::vec3& rear) const override
        {
            // The caller's incoming vector is the fallback, so a module with no entry leaves front
            // and rear untouched.
            front = entry (frontForces, module, front);
            rear = entry (rearForces, module, rear);
        }
        int getModuleAtPoint (const juce::Point<float>& point) const override
        {
            // Recorded before answering, so a test can check the exact points the renderer tested.
            hitTestPoints.push_back (point);
            return moduleAtPoint;
        }
        // Leaves the rectangle as the caller passed it.
        void getBoundingRect (int, juce::Rectangle<float>&) const override {}
        float getFrameAngle() const override { return frameAngle; }

        // IPersistent
        juce::String getElementName() const override { return "LineArray"; }
        void persist (juce::XmlElement*) const override {}
        void restore (const juce::XmlElement*) override {}
        void persistAll (juce::XmlElement*) const override {}
        void restoreAll (const juce::XmlElement*) override {}
    };
}
