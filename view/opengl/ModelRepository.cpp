/*
 * Maps each ModelId to a file in the model folder and keeps every model it imports in modelCache,
 * so later requests return the same shared Model.
 */
#include "view/opengl/ModelRepository.h"

namespace OpenGL
{
    ModelRepository::ModelRepository()
        : ModelRepository (juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                               .getParentDirectory()
                               .getParentDirectory()
                               .getChildFile ("Resources/Models"))
    {
    }

    ModelRepository::ModelRepository (const juce::File& folder)
        : modelFolder (folder)
    {
    }

    juce::String ModelRepository::getFileName (ModelId id)
    {
        switch (id)
        {
            case speakerModel:          return "ZQ417M.dae";
            case arrayFrameModel:       return "ZQ417M Array Frame Assy.dae";
            case rearLinkModel:         return "Rear Link.dae";
            case quickReleasePinModel:  return "Q-Pin.dae";
            case beamWithPinsModel:     return "Beam with Pins.dae";
            case groundStackFrameModel: return "Ground Stack Assembly.dae";
            default:                    return {};
        }
    }

    std::shared_ptr<Model> ModelRepository::getModel (ModelId id)
    {
        // A hit returns the cached pointer even when its import failed, so a bad file is read only
        // once.
        if (const auto cached = modelCache.find (id); cached != modelCache.end())
            return cached->second;

        const auto fileName = getFileName (id);

        // An unknown id returns null before anything is cached.
        if (fileName.isEmpty())
            return {};

        // Model's constructor imports and uploads at once, so this call needs the context current.
        auto model = std::make_shared<Model> (modelFolder.getChildFile (fileName).getFullPathName().toStdString());
        modelCache.emplace (id, model);
        return model;
    }
}
