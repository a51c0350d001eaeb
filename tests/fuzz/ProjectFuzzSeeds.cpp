#include "tests/fuzz/ProjectTree.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>

// Writes the fuzzer's seed corpus into the folder given on the command line: project documents
// saved by the program itself for the default array, each array type, 12 and 99 modules, a
// larger window, the "LineArray" element in each of its three format versions, and views with
// moved cameras and without the cameras kept for each type. The program writes only the current
// version of the model's element; the documents of versions 1 and 2 are saved ones rewritten the
// way those versions stored the array (a single "aimingAngle", no hanging count). The moved
// cameras, which a user makes with the mouse, are written into a saved document too.
namespace
{
    using Setup = std::function<void (ProjectTree&)>;
    using Rewrite = std::function<bool (juce::XmlElement& root)>;

    /** The element at the end of a path of child names below the root (the first child of
        each name), or nullptr.
    */
    juce::XmlElement* findElement (juce::XmlElement& root, std::initializer_list<const char*> path)
    {
        juce::XmlElement* element = &root;

        for (const char* name : path)
            element = element == nullptr ? nullptr : element->getChildByName (name);

        return element;
    }

    juce::XmlElement* findLineArray (juce::XmlElement& root)
    {
        return findElement (root, { "MainWindow", "MainComponent", "RiggingComponent", "LineArray" });
    }

    /** The upper (0) or lower (1) array view's element. */
    juce::XmlElement* findView (juce::XmlElement& root, int index)
    {
        auto* view = findElement (root, { "MainWindow", "MainComponent", "RiggingComponent", "LineArrayComponent" });

        for (; view != nullptr && index > 0; --index)
            view = view->getNextElementWithTagName ("LineArrayComponent");

        return view;
    }

    /** Rewrites the "LineArray" element in the form of an older version. */
    Rewrite asLineArrayVersion (int version)
    {
        return [version] (juce::XmlElement& root)
        {
            auto* lineArray = findLineArray (root);

            if (lineArray == nullptr)
                return false;

            const bool ground = lineArray->getIntAttribute ("type") == (int) LineArrayType::groundStack;

            // Version 1 stored module 1's aiming angle whatever the type; version 2 the hanging
            // array's, also while the array was a ground stack.
            const auto aimingAngle = lineArray->getStringAttribute (version == 1 && ground ? "aimingAngleGround" : "aimingAngleHanging");

            lineArray->setAttribute ("version", version);

            for (const char* name : { "hangingModules", "aimingAngleHanging", "aimingAngleGround" })
                lineArray->removeAttribute (name);

            lineArray->setAttribute ("aimingAngle", aimingAngle);
            return true;
        };
    }

    /** Gives the views the zooms and pans a user leaves behind after working in each type. */
    bool withMovedViews (juce::XmlElement& root)
    {
        auto* upper = findView (root, 0);
        auto* lower = findView (root, 1);

        if (upper == nullptr || lower == nullptr)
            return false;

        upper->setAttribute ("pixelsPerInch", "12.5");
        upper->setAttribute ("userOffset", "-300, 140");
        upper->setAttribute ("frontBack_PPI", "0.75");
        upper->setAttribute ("frontBack_userOffset", "25, -4000");
        lower->setAttribute ("pixelsPerInch", "160");
        lower->setAttribute ("groundStack_PPI", "199.5");
        lower->setAttribute ("groundStack_userOffset", "1073741824, -1073741824");
        return true;
    }

    /** Leaves out the cameras that the views keep for each type, so that the restore takes them
        from the current camera.
    */
    bool withoutCamerasForEachType (juce::XmlElement& root)
    {
        for (int index : { 0, 1 })
        {
            auto* view = findView (root, index);

            if (view == nullptr)
                return false;

            for (const char* type : { "singlePickPoint", "frontBack", "groundStack" })
            {
                view->removeAttribute (juce::String (type) + "_PPI");
                view->removeAttribute (juce::String (type) + "_userOffset");
            }
        }

        return true;
    }

    struct Seed
    {
        const char* fileName;
        Setup setup;
        Rewrite rewrite; // empty: the saved document is kept as it is
    };

    const Seed seeds[] = {
        { "default.tvr", [] (ProjectTree&) {}, {} },
        { "front-back.tvr", [] (ProjectTree& t) { t.getController().setType (LineArrayType::frontBack); t.getController().setAimingAngle (12.5f); }, {} },
        { "ground-stack.tvr", [] (ProjectTree& t) { t.getController().setType (LineArrayType::groundStack); t.getController().setAimingAngle (-2.0f); }, {} },
        { "single-pick-point-12-modules.tvr", [] (ProjectTree& t) { t.getController().setNumberOfModules (12); }, {} },
        { "single-pick-point-99-modules.tvr", [] (ProjectTree& t) { t.getController().setNumberOfModules (99); }, {} },
        { "ground-stack-from-12-modules.tvr", [] (ProjectTree& t)
          {
              auto& c = t.getController();
              c.setNumberOfModules (12);
              c.setSplayAngle (10, 0);
              c.setType (LineArrayType::groundStack);
          }, {} },
        { "version-1-single-pick-point.tvr", [] (ProjectTree&) {}, asLineArrayVersion (1) },
        { "version-1-ground-stack.tvr", [] (ProjectTree& t) { t.getController().setType (LineArrayType::groundStack); t.getController().setAimingAngle (3.0f); }, asLineArrayVersion (1) },
        { "version-2-front-back.tvr", [] (ProjectTree& t) { t.getController().setType (LineArrayType::frontBack); t.getController().setAimingAngle (-6.0f); }, asLineArrayVersion (2) },
        { "version-2-ground-stack.tvr", [] (ProjectTree& t) { t.getController().setType (LineArrayType::groundStack); }, asLineArrayVersion (2) },
        { "large-window.tvr", [] (ProjectTree& t) { t.getMainComponent().setSize (1200, 900); }, {} },
        { "moved-views.tvr", [] (ProjectTree& t) { t.getMainComponent().setSize (1000, 700); }, withMovedViews },
        { "views-without-cameras-for-each-type.tvr", [] (ProjectTree& t) { t.getController().setType (LineArrayType::frontBack); }, withoutCamerasForEachType },
    };

    bool writeSeed (const Seed& seed, const juce::File& file)
    {
        ProjectTree tree;
        seed.setup (tree);

        if (tree.getPersistenceManager().persistAll (&file) != SaveOutcome::saved)
            return false;

        if (! seed.rewrite)
            return true;

        const auto root = juce::parseXML (file);

        if (root == nullptr || ! seed.rewrite (*root))
            return false;

        juce::XmlElement::TextFormat format;
        format.customEncoding = "UTF-8";
        format.lineWrapLength = 60;
        return root->writeTo (file, format);
    }
}

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <folder for the seed corpus>\n", argv[0]);
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (! folder.createDirectory())
    {
        std::fprintf (stderr, "cannot create %s\n", folder.getFullPathName().toRawUTF8());
        return 1;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    int failures = 0;

    for (const auto& seed : seeds)
    {
        const auto file = folder.getChildFile (seed.fileName);

        if (! writeSeed (seed, file))
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            ++failures;
        }
    }

    return failures == 0 ? 0 : 1;
}
