#pragma once

#include "view/opengl/ILightingShader.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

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

        /** The sampler each texture is bound to, in the order of textures: its type followed by
            its number among the mesh's textures of that type (texture_diffuse1,
            texture_diffuse2, texture_specular1, ...).
        */
        std::vector<std::string> samplerNames;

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

        static constexpr unsigned int noProgram = 0xffffffffu;

        mutable unsigned int samplerProgram = noProgram;
        mutable std::vector<int> samplerLocations;
    };
}
