#pragma once

#include "view/opengl/ILightingShader.h"

#include <assimp/material.h>
#include <glm/glm.hpp>

#include <string>
#include <vector>

struct aiMesh;
struct aiNode;
struct aiScene;

namespace OpenGL
{
    /**
        The vertex record of a part mesh, uploaded unchanged: 14 tightly packed floats, with the
        attribute locations 0 (position) to 4 (bitangent) in field order.
    */
    struct Vertex
    {
        glm::vec3 position;
        glm::vec3 normal;
        glm::vec2 texCoords;
        glm::vec3 tangent;
        glm::vec3 bitangent;
    };

    static_assert (sizeof (Vertex) == 56, "the vertex buffer layout is 14 tightly packed floats");

    /** One texture of a mesh: its GL name, the sampler-name prefix it is bound under
        ("texture_diffuse", "texture_specular", "texture_normal" or "texture_height") and its
        file name exactly as the material gives it, relative to the model's folder.
    */
    struct Texture
    {
        unsigned int id = 0;
        std::string type;
        std::string path;
    };

    /**
        One mesh of a part model: its geometry, material and textures, the GL names of its
        buffers and the accumulated transform of the scene-graph node that carries it.

        Copies share the GL names; nothing ever deletes them (the part models live as long as the
        application's one OpenGL context).
    */
    struct Mesh
    {
        std::vector<Vertex> vertices;
        std::vector<unsigned int> indices;
        std::vector<Texture> textures;
        glm::vec3 diffuseColour { 0.0f };
        glm::vec3 specularColour { 0.0f };
        glm::vec3 ambientColour { 0.0f };
        float shininess = 0.0f;
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int elementBuffer = 0;
        glm::mat4 transform { 1.0f };

        /** Uploads the vertices and indices into a new vertex array with its two buffers; does
            nothing when no OpenGL context is current on the calling thread. Render thread.
        */
        void upload();

        /** Binds the textures, sets the material and the model matrix (the shader's current one
            times transform, restored afterwards) and draws the triangles; skipped when no OpenGL
            context is current. Render thread, with the shader's program current.
        */
        void draw (const ILightingShader& shader) const;

    private:
        /** The sampler locations of the textures in the given program, looked up on the first
            draw with it and kept, so that a frame neither builds names nor asks OpenGL.
        */
        const std::vector<int>& getSamplerLocations (unsigned int program) const;

        mutable unsigned int samplerProgram = 0;
        mutable std::vector<int> samplerLocations;
    };

    /**
        A part model imported from one COLLADA file with the Assimp importer and uploaded to
        OpenGL: the scene graph flattened into meshes, each with its node's accumulated
        transform, its material colours and its textures, each texture file loaded once per
        model through stb_image.

        Construct it on the render thread with the context current, so that the meshes and
        textures can be uploaded. A file that fails to import gives an empty model that draws
        nothing; the failure is written to standard output. A model never changes after its
        construction and never releases its GL objects.
    */
    class Model
    {
    public:
        /** Imports the file at path (UTF-8) and builds and uploads its meshes. Render thread. */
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
        void processNode (aiNode* node, const aiScene* scene, glm::mat4 parentTransform);
        Mesh processMesh (aiMesh* mesh, const aiScene* scene);
        std::vector<Texture> loadMaterialTextures (aiMaterial* material, aiTextureType textureType, std::string typeName);

        std::vector<Texture> loadedTextures;
        std::vector<Mesh> meshes;
        std::string directory;

        JUCE_DECLARE_NON_COPYABLE (Model)
    };
}
