#pragma once

#include "model/LineArray.h"
#include "tests/fuzz/ProjectTree.h"
#include "view/LineArrayCamera.h"
#include "view/LineArrayComponent.h"

#include <glm/vec3.hpp>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <tuple>
#include <utility>

/**
    One run over the project-file restore with an arbitrary file, shared by the libFuzzer target
    and by the model tests, which replay the inputs kept in tests/fuzz/regressions.

    restoreProjectFile() takes the bytes of a would-be project file and
      1. writes them to a temporary file and loads that into a fresh tree, as the Load command does,
         then delivers the messages the load posted, as the application's message loop would
         (the rigging-type selector passes its selection to the model asynchronously);
      2. checks that the model answers its queries with numbers its rules allow: finite angles,
         weights, centres of gravity, forces and pick points; a design factor that is never NaN
         and is infinite only while its largest link force is 0; a count within what a file may
         set; a splay angle that the module accepts; holes and elements in range; and that the
         main component and both array views would save what they accept: a size within the
         window's minimum and the displays, zooms the views accept;
      3. saves the tree, as the shutdown does, loads the saved document into a second fresh tree
         and checks that the count, the type, the splay and aiming angles and the hole came back,
         and that the second tree saves the same document as the first;
      4. switches the first tree through every array type and back to its own, and adds and
         removes a module, checking after each change, since these use what the file left (the
         hanging count kept by a ground stack, the other frame's aiming angle, the hole, each
         view's camera for each type);
      5. loads the file once more into that tree, now in another state than the default one, as
         when the user loads one project after another.
    The model's answers are also checked at every notification the first tree sends, since the
    rigging panel reads them then.

    It returns the problems found, empty when the tree came through. Everything runs on the
    calling thread, which must be JUCE's message thread, with JUCE's GUI initialised and an X
    display to tell the displays' size.
*/
class ProjectRestoreHarness final
{
public:
    ProjectRestoreHarness() = delete;

    /** Restores the given bytes as a project file; returns what went wrong, if anything. The
        input and the saved document are temporary files in the given folder.
    */
    static juce::StringArray restoreProjectFile (const void* data, size_t size,
                                                 const juce::File& temporaryFolder = juce::File::getSpecialLocation (juce::File::tempDirectory))
    {
        juce::StringArray problems;

        const juce::TemporaryFile input (temporaryFolder.getChildFile ("input.tvr"));

        if (! writeFile (input.getFile(), data, size))
        {
            problems.add ("the input could not be written to " + input.getFile().getFullPathName());
            return problems;
        }

        ProjectTree loaded;
        auto& controller = loaded.getController();
        const CheckingListener listener (controller, problems);

        loaded.getPersistenceManager().restoreAll (&input.getFile());
        deliverPostedMessages();
        checkTree (loaded, "after loading", problems);

        // Answers out of bounds (a count of millions) make the later steps meaningless or endless.
        if (! problems.isEmpty())
            return problems;

        const juce::TemporaryFile saved (temporaryFolder.getChildFile ("saved.tvr"));

        if (loaded.getPersistenceManager().persistAll (&saved.getFile()) != SaveOutcome::saved)
        {
            problems.add ("the loaded project could not be saved");
        }
        else
        {
            ProjectTree reloaded;
            const juce::TemporaryFile savedAgain (temporaryFolder.getChildFile ("saved-again.tvr"));

            if (! reloaded.getPersistenceManager().restoreAll (&saved.getFile()))
            {
                problems.add ("the saved project could not be loaded again");
            }
            else
            {
                deliverPostedMessages();
                compareStates (controller, reloaded.getController(), problems);

                if (reloaded.getPersistenceManager().persistAll (&savedAgain.getFile()) != SaveOutcome::saved)
                    problems.add ("the project loaded again could not be saved");
                else
                    compareDocuments (saved.getFile(), savedAgain.getFile(), problems);
            }
        }

        const auto loadedType = controller.getType();

        for (auto type : { LineArrayType::singlePickPoint, LineArrayType::frontBack, LineArrayType::groundStack, loadedType })
        {
            controller.setType (type);
            checkTree (loaded, "after switching to type " + juce::String ((int) type), problems);
        }

        const int loadedCount = controller.getNumberOfModules();

        for (int count : { loadedCount + 1, loadedCount - 1, loadedCount })
        {
            controller.setNumberOfModules (juce::jlimit (0, LineArray::maximumRestoredNumberOfModules, count));
            checkTree (loaded, "after setting the count to " + juce::String (count), problems);
        }

        loaded.getPersistenceManager().restoreAll (&input.getFile());
        deliverPostedMessages();
        checkTree (loaded, "after loading again", problems);

        return problems;
    }

    /** Checks the model's answers (checkModelAnswers) and what the main component and the views
        would save (checkSavedViews).
    */
    static void checkTree (const ProjectTree& tree, const juce::String& stage, juce::StringArray& problems)
    {
        checkModelAnswers (tree.getController(), stage, problems);
        checkSavedViews (tree.getMainComponent(), stage, problems);
    }

    /** Adds to problems every value of the main component's element that the application would
        not accept when reading it back: a size below the window's minimum or beyond the
        displays, a view element missing, a zoom that a view refuses.
    */
    static void checkSavedViews (const MainComponent& mainComponent, const juce::String& stage, juce::StringArray& problems)
    {
        juce::XmlElement element (mainComponent.getElementName());
        mainComponent.persistAll (&element);

        const auto displays = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);

        for (const auto& [name, minimum, displaysSize] : { std::tuple (MainComponent::WIDTH_PERSISTENCE_NAME, MainComponent::minimumWidth, displays.getWidth()),
                                                           std::tuple (MainComponent::HEIGHT_PERSISTENCE_NAME, MainComponent::minimumHeight, displays.getHeight()) })
        {
            const auto size = element.getIntAttribute (name);

            if (size < minimum || size > juce::jmax (minimum, displaysSize))
                problems.add (stage + ": the main component's " + name.toString() + " is " + juce::String (size));
        }

        const auto* panel = element.getChildByName ("RiggingComponent");
        int views = 0;

        for (const auto* view = panel != nullptr ? panel->getChildByName ("LineArrayComponent") : nullptr;
             view != nullptr;
             view = view->getNextElementWithTagName ("LineArrayComponent"))
        {
            ++views;

            for (const auto* zoom : { &LineArrayComponent::PIXELS_PER_INCH_PERSISTENCE_NAME,
                                      &LineArrayComponent::SINGLEPICKPOINT_VIEWDATA_PPI_PERSISTENCE_NAME,
                                      &LineArrayComponent::FRONTBACK_VIEWDATA_PPI_PERSISTENCE_NAME,
                                      &LineArrayComponent::GROUNDSTACK_VIEWDATA_PPI_PERSISTENCE_NAME })
                if (! LineArrayCamera::isUsableZoom ((float) view->getDoubleAttribute (*zoom)))
                    problems.add (stage + ": view " + juce::String (views) + " saves " + zoom->toString() + "=\""
                                  + view->getStringAttribute (*zoom) + "\"");
        }

        if (views != 2)
            problems.add (stage + ": the rigging panel saves " + juce::String (views) + " views");
    }

    /** Adds to problems every answer of the model that its rules do not allow. During a
        notification (settled false) the rig may not have been recalculated for a count that has
        just grown, so the weights of the new modules may still be 0.
    */
    static void checkModelAnswers (const ILineArrayController& controller, const juce::String& stage,
                                   juce::StringArray& problems, bool settled = true)
    {
        // The texts are made only for a problem: the checks run several times in every run.
        const auto report = [&] (const char* what, int index, const juce::String& value)
        {
            problems.add (stage + ": " + what + (index >= 0 ? " " + juce::String (index) : juce::String())
                          + " is " + value);
        };

        const auto requireFinite = [&] (float value, const char* what, int index = -1)
        {
            if (! std::isfinite (value))
                report (what, index, juce::String (value));
        };

        const auto requireFiniteVector = [&] (const glm::vec3& v, const char* what, int index = -1)
        {
            if (! (std::isfinite (v.x) && std::isfinite (v.y) && std::isfinite (v.z)))
                report (what, index, "(" + juce::String (v.x) + ", " + juce::String (v.y) + ", " + juce::String (v.z) + ")");
        };

        const auto requireDesignFactor = [&] (float factor, float largestForce, const char* what)
        {
            // Only a largest force of 0 may make the factor infinite.
            if (std::isnan (factor) || factor <= 0.0f || (largestForce > 0.0f && ! std::isfinite (factor)))
                report (what, -1, juce::String (factor) + " at a largest force of " + juce::String (largestForce));
        };

        const int count = controller.getNumberOfModules();

        if (! juce::isPositiveAndNotGreaterThan (count, LineArray::maximumRestoredNumberOfModules))
        {
            report ("the module count", -1, juce::String (count));
            return;
        }

        requireFinite (controller.getFrameAngle(), "the frame angle");

        for (int module = 1; module <= count; ++module)
        {
            requireFinite (controller.getAimingAngle (module), "the aiming angle of module", module);

            const int splayAngle = controller.getSplayAngle (module);

            if (! controller.getValidSplayAngles (module).contains (splayAngle))
                report ("the splay angle of module", module, juce::String (splayAngle));

            glm::vec3 front (0.0f), rear (0.0f);
            controller.getForceVectors (module, front, rear);
            requireFiniteVector (front, "the front link force of module", module);
            requireFiniteVector (rear, "the rear link force of module", module);
        }

        for (int element = 0; element <= count; ++element)
        {
            const float weight = controller.getTotalWeight (element);

            if (! (std::isfinite (weight) && (weight > 0.0f || (! settled && element > 0 && weight == 0.0f))))
                report ("the weight carried at element", element, juce::String (weight));
        }

        // What the renderers read to place each part.
        for (int element = 0; element <= count; ++element)
        {
            juce::Rectangle<float> bounds;
            controller.getBoundingRect (element, bounds);

            if (! (bounds.isFinite() && ! bounds.isEmpty()))
                report ("the bounding rectangle of element", element, bounds.toString());
        }

        for (int module = 1; module <= count; ++module)
        {
            glm::vec3 v (0.0f);
            controller.getSpeakerConnection (module, v);
            requireFiniteVector (v, "the connection to the next module of module", module);
            controller.getFrontSpeakerConnection (module, v);
            requireFiniteVector (v, "the connection point of module", module);
            controller.getOffsetFromFrontTopConnectionToSplayAnglePin (module, v);
            requireFiniteVector (v, "the splay-angle pin of module", module);

            for (bool atLargestSplayAngle : { false, true })
            {
                controller.getOffsetFromFrontConnectionToRearConnection (module, v, atLargestSplayAngle);
                requireFiniteVector (v, "the rear connection of module", module);
            }
        }

        glm::vec3 frameConnection (0.0f);
        controller.getFrontSpeakerAssemblyConnection (frameConnection);
        requireFiniteVector (frameConnection, "the frame's connection to module 1");

        glm::vec3 centerOfGravity (0.0f);
        controller.getCenterOfGravity (centerOfGravity);
        requireFiniteVector (centerOfGravity, "the centre of gravity");

        const float largestFront = controller.getMaxFrontLinkStress();
        const float largestRear = controller.getMaxRearLinkStress();

        for (const auto& [force, what] : { std::pair (largestFront, "the largest front link force"),
                                           std::pair (largestRear, "the largest rear link force") })
            if (! (std::isfinite (force) && force >= 0.0f))
                report (what, -1, juce::String (force));

        requireDesignFactor (controller.getMaxFrontLinkStressDesignFactor(), largestFront, "the front design factor");
        requireDesignFactor (controller.getMaxRearLinkStressDesignFactor(), largestRear, "the rear design factor");
        requireDesignFactor (controller.getNetDesignFactor(), juce::jmax (largestFront, largestRear), "the net design factor");

        requireFinite (controller.getFlybarForce(), "the flybar force");
        requireFinite (controller.getPullupForce(), "the pull-up force");
        requireFinite (controller.getMinimumAimingAngle(), "the minimum aiming angle");
        requireFinite (controller.getMaximumAimingAngle(), "the maximum aiming angle");
        requireFinite (controller.getFlybarPickPointDistance (-1), "the pick point's distance");

        const int holes = controller.getTotalNumberOfPickPoints();

        if (holes <= 0)
            report ("the number of pick points", -1, juce::String (holes));

        requireFinite (controller.getInitialAimingAngle (-1), "the free-hanging angle of the current hole");

        for (int hole = 0; hole < holes; ++hole)
            requireFinite (controller.getInitialAimingAngle (hole), "the free-hanging angle of hole", hole);

        const int hole = controller.getFlybarPickPoint (controller.getAimingAngle (1));

        if (! juce::isPositiveAndBelow (hole, holes))
            report ("the hole for module 1's aiming angle", -1, juce::String (hole));

        const int element = controller.getModuleAtPoint ({ centerOfGravity.x, centerOfGravity.y });

        if (element < -1 || element > count)
            report ("the element at the centre of gravity", -1, juce::String (element));
    }

private:
    /** Delivers what is posted to the message queue, as the application's message loop does
        between a load and the next event. The queue is first in, first out: once a message
        posted now has arrived, so has everything posted before it. (Running JUCE's loop for a
        while instead sleeps a millisecond whenever the queue is empty.)
    */
    static void deliverPostedMessages()
    {
        bool delivered = false;
        juce::MessageManager::callAsync ([&delivered] { delivered = true; });

        while (! delivered)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
    }

    /** Adds a problem when two saved documents differ, naming the first difference. */
    static void compareDocuments (const juce::File& first, const juce::File& second, juce::StringArray& problems)
    {
        const auto a = juce::parseXML (first);
        const auto b = juce::parseXML (second);

        if (a == nullptr || b == nullptr)
        {
            problems.add ("a saved project cannot be read");
            return;
        }

        const auto difference = findDifference (*a, *b, a->getTagName());

        if (difference.isNotEmpty())
            problems.add ("saved again after loading, the project differs: " + difference);
    }

    /** The first difference between two elements and their children, or an empty string. */
    static juce::String findDifference (const juce::XmlElement& a, const juce::XmlElement& b, const juce::String& path)
    {
        if (a.getTagName() != b.getTagName())
            return path + " is " + b.getTagName() + " instead of " + a.getTagName();

        if (a.getNumAttributes() != b.getNumAttributes())
            return path + " has " + juce::String (b.getNumAttributes()) + " attributes instead of " + juce::String (a.getNumAttributes());

        for (int i = 0; i < a.getNumAttributes(); ++i)
        {
            const auto name = a.getAttributeName (i);

            if (a.getAttributeValue (i) != b.getStringAttribute (name))
                return path + " " + name + "=\"" + b.getStringAttribute (name) + "\" instead of \"" + a.getAttributeValue (i) + "\"";
        }

        if (a.getNumChildElements() != b.getNumChildElements())
            return path + " has " + juce::String (b.getNumChildElements()) + " children instead of " + juce::String (a.getNumChildElements());

        for (int i = 0; i < a.getNumChildElements(); ++i)
        {
            const auto& childA = *a.getChildElement (i);
            const auto difference = findDifference (childA, *b.getChildElement (i), path + "/" + childA.getTagName() + "[" + juce::String (i) + "]");

            if (difference.isNotEmpty())
                return difference;
        }

        return {};
    }

    /** Checks the model's answers at every notification, for as long as it exists. */
    class CheckingListener final : public ILineArray::Listener
    {
    public:
        CheckingListener (ILineArrayController& controllerToWatch, juce::StringArray& problemsToAddTo)
            : controller (controllerToWatch), problems (problemsToAddTo)
        {
            controller.addLineArrayChangedListener (this);
        }

        ~CheckingListener() override { controller.removeLineArrayChangedListener (this); }

        void numberOfModulesChanged (int count) override
        {
            if (count != controller.getNumberOfModules())
                problems.add ("numberOfModulesChanged passed " + juce::String (count) + " for a count of "
                              + juce::String (controller.getNumberOfModules()));

            checkModelAnswers (controller, "in numberOfModulesChanged", problems, false);
        }

        void splayAngleChanged() override { checkModelAnswers (controller, "in splayAngleChanged", problems, false); }
        void aimingAngleChanged() override { checkModelAnswers (controller, "in aimingAngleChanged", problems, false); }
        void lineArrayTypeChanged() override { checkModelAnswers (controller, "in lineArrayTypeChanged", problems, false); }

    private:
        ILineArrayController& controller;
        juce::StringArray& problems;

        JUCE_DECLARE_NON_COPYABLE (CheckingListener)
    };

    static bool writeFile (const juce::File& file, const void* data, size_t size)
    {
        // Written with the C library: juce::FileOutputStream::flush would sync the file to disk
        // at every run. An empty input is an empty file, not a missing one.
        auto* out = std::fopen (file.getFullPathName().toRawUTF8(), "wb");

        if (out == nullptr)
            return false;

        const bool written = std::fwrite (data, 1, size, out) == size;
        return std::fclose (out) == 0 && written;
    }

    /** Adds a problem for every part of the state that a save and a load did not bring back. */
    static void compareStates (const ILineArrayController& loaded, const ILineArrayController& reloaded, juce::StringArray& problems)
    {
        const auto compare = [&] (auto before, auto after, const char* what, int module = -1)
        {
            if (before != after)
                problems.add (juce::String ("after saving and loading again: ") + what
                              + (module >= 0 ? " of module " + juce::String (module) : juce::String())
                              + " was " + juce::String (before) + " and is " + juce::String (after));
        };

        compare (loaded.getNumberOfModules(), reloaded.getNumberOfModules(), "the module count");
        compare ((int) loaded.getType(), (int) reloaded.getType(), "the type");
        compare (loaded.getFrameAngle(), reloaded.getFrameAngle(), "the frame angle");
        compare (loaded.getFlybarPickPointDistance (-1), reloaded.getFlybarPickPointDistance (-1), "the pick point's distance");

        for (int module = 1; module <= loaded.getNumberOfModules(); ++module)
        {
            compare (loaded.getSplayAngle (module), reloaded.getSplayAngle (module), "the splay angle", module);
            compare (loaded.getAimingAngle (module), reloaded.getAimingAngle (module), "the aiming angle", module);
        }
    }
};
