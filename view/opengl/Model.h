#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/Mesh.h"

#include <string>
#include <vector>

namespace OpenGL
{
    /**
        A part model imported from one COLLADA file (by ModelImporter) and uploaded to OpenGL:
        the scene graph flattened into meshes, each with its node's accumulated transform, its
        material colours and its textures, each texture file loaded once per model.

        Construct it on the render thread with the context current, so that the meshes and
        textures can be uploaded. A file that fails to import gives an empty model that draws
        nothing; the failure is written to standard output. A model never changes after its
        construction and never releases its GL objects.
    */
    class Model
    {
    public:
        /** Imports the file at path (UTF-8) and uploads its meshes and textures. Render thread. */
        explicit Model (const std::string& path);

        /** Draws every mesh with the shader, whose program must be current; the model matrix the
            caller has set is composed with each mesh's transform and restored afterwards.
            Render thread.
        */
        void Draw (const ILightingShader& shader) const;

        /** The meshes in scene-graph order. */
        const std::vector<Mesh>& getMeshes() const noexcept                  { return meshes; }

        /** Every texture loaded for this model, each file once. */
        const std::vector<Texture>& getLoadedTextures() const noexcept       { return loadedTextures; }

        /** The model file's folder: its path up to, not including, the last '/' or '\'. */
        const std::string& getDirectory() const noexcept                     { return directory; }

    private:
        std::vector<Texture> loadedTextures;
        std::vector<Mesh> meshes;
        std::string directory;

        JUCE_DECLARE_NON_COPYABLE (Model)
    };
}
