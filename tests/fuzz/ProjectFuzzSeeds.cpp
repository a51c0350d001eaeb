#include "tests/fuzz/ProjectTree.h"

#include <cstdio>
#include <functional>
#include <memory>

// Writes the fuzzer's seed corpus into the folder given on the command line: project documents
// saved by the program itself for the default array, each array type, 12 and 99 modules, and the
// "LineArray" element in each of its three format versions. The program writes only the current
// version; the documents of versions 1 and 2 are saved ones rewritten the way those versions
// stored the array (a single "aimingAngle", no hanging count).
namespace
{
    using Setup = std::function<void (ILineArrayController&)>;

    struct Seed
    {
        const char* fileName;
        Setup setup;
        int lineArrayVersion; // 3 leaves the saved document as it is.
    };

    const Seed seeds[] = {
        { "default.tvr", [] (ILineArrayController&) {}, 3 },
        { "front-back.tvr", [] (ILineArrayController& c) { c.setType (LineArrayType::frontBack); c.setAimingAngle (12.5f); }, 3 },
        { "ground-stack.tvr", [] (ILineArrayController& c) { c.setType (LineArrayType::groundStack); c.setAimingAngle (-2.0f); }, 3 },
        { "single-pick-point-12-modules.tvr", [] (ILineArrayController& c) { c.setNumberOfModules (12); }, 3 },
        { "single-pick-point-99-modules.tvr", [] (ILineArrayController& c) { c.setNumberOfModules (99); }, 3 },
        { "ground-stack-from-12-modules.tvr", [] (ILineArrayController& c)
          {
              c.setNumberOfModules (12);
              c.setSplayAngle (10, 0);
              c.setType (LineArrayType::groundStack);
          }, 3 },
        { "version-1-single-pick-point.tvr", [] (ILineArrayController&) {}, 1 },
        { "version-1-ground-stack.tvr", [] (ILineArrayController& c) { c.setType (LineArrayType::groundStack); c.setAimingAngle (3.0f); }, 1 },
        { "version-2-front-back.tvr", [] (ILineArrayController& c) { c.setType (LineArrayType::frontBack); c.setAimingAngle (-6.0f); }, 2 },
        { "version-2-ground-stack.tvr", [] (ILineArrayController& c) { c.setType (LineArrayType::groundStack); }, 2 },
    };

    /** Rewrites the "LineArray" element of a saved document in the form of an older version. */
    bool rewriteAsVersion (const juce::File& file, int version)
    {
        const auto root = juce::XmlDocument::parse (file);
        juce::XmlElement* lineArray = root.get();

        for (const char* name : { "MainWindow", "MainComponent", "RiggingComponent", "LineArray" })
            lineArray = lineArray == nullptr ? nullptr : lineArray->getChildByName (name);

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

    int failures = 0;

    for (const auto& seed : seeds)
    {
        const auto file = folder.getChildFile (seed.fileName);

        ProjectTree tree;
        seed.setup (tree.getController());

        const bool written = tree.getPersistenceManager().persistAll (&file)
                             && (seed.lineArrayVersion == 3 || rewriteAsVersion (file, seed.lineArrayVersion));

        if (! written)
        {
            std::fprintf (stderr, "cannot write %s\n", file.getFullPathName().toRawUTF8());
            ++failures;
        }
    }

    return failures == 0 ? 0 : 1;
}
