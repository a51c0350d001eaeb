#pragma once

#include "view/opengl/Model.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <unordered_map>

namespace OpenGL
{
    /**
        The shared cache of the part models: each of the six is imported once per run, on first
        use, from the model folder, and handed out through shared pointers, so both array views
        draw the same model objects.

        One repository exists per application. It is made on the message thread before the
        window is shown and from then on used by the render thread alone, with the context
        current; it has no lock. A model that failed to import is cached as an empty model and
        never retried; the cache is never cleared.
    */
    class ModelRepository
    {
    public:
        /** The part models. The underlying type is fixed, so that any int converts to an id:
            a value outside the enumerators is then an unknown id, not undefined behaviour.
        */
        enum ModelId : int
        {
            speakerModel = 1,
            arrayFrameModel = 2,
            rearLinkModel = 3,
            quickReleasePinModel = 4,
            beamWithPinsModel = 5,
            groundStackFrameModel = 6
        };

        /** A repository for the model folder of the application bundle: "Resources/Models" in
            the parent folder of the running executable's folder (the bundle's Contents folder).
            Message thread.
        */
        ModelRepository();

        /** A repository that reads the models from the given folder. */
        explicit ModelRepository (const juce::File& modelFolder);

        /** Returns the model for id, importing it on first use; an empty pointer for a value
            outside the enumeration, which caches nothing. Render thread, with the context
            current.
        */
        std::shared_ptr<Model> getModel (ModelId id);

        /** The file name of a model in the model folder, or an empty string for an unknown id. */
        static juce::String getFileName (ModelId id);

        /** The folder the models are read from. */
        const juce::File& getModelFolder() const noexcept     { return modelFolder; }

    private:
        std::unordered_map<ModelId, std::shared_ptr<Model>> modelCache;
        juce::File modelFolder;

        JUCE_DECLARE_NON_COPYABLE (ModelRepository)
    };
}
