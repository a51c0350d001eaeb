/*
 * Uploads a part mesh's vertices and indices into a vertex array with five float attributes. It
 * draws the mesh with the lighting shader by binding its textures to consecutive units, setting
 * its material and multiplying its node transform into the shader's model matrix for one draw.
 * Sampler locations are cached per program in mutable fields, so repeated draws with one program
 * query OpenGL only once.
 */
#include "view/opengl/Mesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

using namespace juce::gl;

namespace OpenGL
{
    namespace
    {
        bool hasCurrentContext()
        {
            return juce::OpenGLContext::getCurrentContext() != nullptr;
        }
    }

    void Mesh::upload()
    {
        // Without a current context the names stay 0, which draw() takes as nothing to draw.
        if (! hasCurrentContext())
            return;

        // Room for every sampler location, so that looking them up in a draw allocates nothing.
        samplerLocations.assign (samplerNames.size(), -1);

        glGenVertexArrays (1, &vertexArray);
        glGenBuffers (1, &vertexBuffer);
        glGenBuffers (1, &elementBuffer);

        glBindVertexArray (vertexArray);

        glBindBuffer (GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (vertices.size() * sizeof (Vertex)), vertices.data(), GL_STATIC_DRAW);

        // The element buffer binding is recorded in the vertex array.
        glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
        glBufferData (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr) (indices.size() * sizeof (unsigned int)), indices.data(), GL_STATIC_DRAW);

        struct Attribute
        {
            GLint size;
            std::size_t offset;
        };

        // Locations 0 to 4 follow the field order of Vertex; each attribute reads floats at the
        // field's offset with the 56-byte record as stride.
        const Attribute attributes[] = { { 3, offsetof (Vertex, position) },
                                         { 3, offsetof (Vertex, normal) },
                                         { 2, offsetof (Vertex, texCoords) },
                                         { 3, offsetof (Vertex, tangent) },
                                         { 3, offsetof (Vertex, bitangent) } };

        for (GLuint location = 0; location < 5; ++location)
        {
            glEnableVertexAttribArray (location);
            glVertexAttribPointer (location, attributes[location].size, GL_FLOAT, GL_FALSE, (GLsizei) sizeof (Vertex),
                                   reinterpret_cast<const void*> (attributes[location].offset));
        }

        // Unbinding the vertex array keeps later buffer binds from changing its recorded state.
        glBindVertexArray (0);
    }

    void Mesh::draw (const ILightingShader& shader) const
    {
        // A mesh built without a context has no vertex array to draw.
        if (! hasCurrentContext() || vertexArray == 0)
            return;

        const auto& locations = getSamplerLocations (shader.getProgramID());

        // Texture i goes to unit i and its sampler gets i; a texture beyond the looked-up
        // locations is given location -1.
        for (std::size_t unit = 0; unit < textures.size(); ++unit)
        {
            glActiveTexture (GL_TEXTURE0 + (GLenum) unit);

            // Names the program does not use have location -1, which OpenGL ignores.
            glUniform1i (unit < locations.size() ? locations[unit] : -1, (GLint) unit);
            glBindTexture (GL_TEXTURE_2D, textures[unit].id);
        }

        shader.setUseTexture (! textures.empty());
        shader.setAmbientColorVec3 (glm::value_ptr (ambientColour));
        shader.setDiffuseColorVec3 (glm::value_ptr (diffuseColour));
        shader.setSpecularColorVec3 (glm::value_ptr (specularColour));
        shader.setShininess (shininess);

        // The shader's current model matrix is read back and multiplied by transform for this
        // draw, then restored, so meshes of one model do not compound each other's transforms.
        glm::mat4 outer (1.0f);
        shader.getModelMatrix4 (glm::value_ptr (outer), sizeof (outer));
        const auto placed = outer * transform;
        shader.setModelMatrix4 (glm::value_ptr (placed));

        glBindVertexArray (vertexArray);
        glDrawElements (GL_TRIANGLES, (GLsizei) indices.size(), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray (0);

        shader.setModelMatrix4 (glm::value_ptr (outer));
        // Leaves unit 0 active for whatever draws next.
        glActiveTexture (GL_TEXTURE0);
    }

    const std::vector<int>& Mesh::getSamplerLocations (unsigned int program) const
    {
        if (program == samplerProgram)
            return samplerLocations;

        // A new program replaces the cache: its locations are queried once and kept until a draw
        // with a different program.
        samplerLocations.resize (samplerNames.size());

        for (std::size_t i = 0; i < samplerNames.size(); ++i)
            samplerLocations[i] = glGetUniformLocation (program, samplerNames[i].c_str());

        samplerProgram = program;
        return samplerLocations;
    }
}
