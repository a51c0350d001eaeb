#include "view/opengl/Model.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <map>
#include <vector>

using namespace juce::gl;

namespace OpenGL
{
    namespace
    {
        // Triangles with generated normals and tangents, texture coordinates flipped to OpenGL's
        // bottom-up rows (0x800029).
        constexpr unsigned int importFlags = aiProcess_CalcTangentSpace | aiProcess_Triangulate
                                           | aiProcess_GenNormals | aiProcess_FlipUVs;

        // A material without a shininess would otherwise raise every specular highlight to the
        // power 0, which lights even the surfaces facing away.
        constexpr float defaultShininess = 32.0f;

        bool hasCurrentContext()
        {
            return juce::OpenGLContext::getCurrentContext() != nullptr;
        }

        // Assimp keeps its matrices row by row (a1..a4 is the first row), glm column by column;
        // element (row r, column c) stays (row r, column c).
        glm::mat4 toGlm (const aiMatrix4x4& m)
        {
            return glm::transpose (glm::make_mat4 (&m.a1));
        }

        glm::vec3 toGlm (const aiVector3D& v)
        {
            return { v.x, v.y, v.z };
        }

        glm::vec3 materialColour (const aiMaterial& material, const char* key, unsigned int type, unsigned int index)
        {
            aiColor3D colour (0.0f, 0.0f, 0.0f);

            if (material.Get (key, type, index, colour) != AI_SUCCESS)
                return glm::vec3 (0.0f);

            return { colour.r, colour.g, colour.b };
        }

        GLenum pixelFormatFor (int channels)
        {
            switch (channels)
            {
                case 1:  return GL_RED;
                case 2:  return GL_RG;
                case 4:  return GL_RGBA;
                default: return GL_RGB;
            }
        }

        /** Uploads the smaller levels of a texture's mipmap chain below level 0, down to 1 x 1,
            each the box-filtered average of the one above, as glGenerateMipmap makes them. Built
            on the CPU: the software renderer's glGenerateMipmap costs 60 to 100 ms on its first
            call, at start-up. Rows are packed tightly (GL_UNPACK_ALIGNMENT 1).
        */
        void uploadMipmaps (const unsigned char* pixels, int width, int height, int channels, GLenum format)
        {
            std::vector<unsigned char> above (pixels, pixels + (size_t) width * (size_t) height * (size_t) channels);
            std::vector<unsigned char> level;

            for (GLint index = 1; width > 1 || height > 1; ++index)
            {
                const auto levelWidth = std::max (1, width / 2);
                const auto levelHeight = std::max (1, height / 2);
                level.resize ((size_t) levelWidth * (size_t) levelHeight * (size_t) channels);

                stbir_resize_uint8_generic (above.data(), width, height, 0, level.data(), levelWidth, levelHeight, 0, channels,
                                            STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                            STBIR_COLORSPACE_LINEAR, nullptr);
                glTexImage2D (GL_TEXTURE_2D, index, (GLint) format, levelWidth, levelHeight, 0, format, GL_UNSIGNED_BYTE, level.data());

                std::swap (above, level);
                width = levelWidth;
                height = levelHeight;
            }
        }

        /** Loads the image file path (relative to directory) into a new texture and returns its
            name. A file that cannot be decoded is reported on standard output; its name is
            returned all the same and never receives an image. Without a current context the
            file is only decoded, and the name is 0.
        */
        unsigned int textureFromFile (const std::string& path, const std::string& directory)
        {
            const auto fileName = directory.empty() ? path : directory + '/' + path;
            const auto canUpload = hasCurrentContext();
            unsigned int textureId = 0;

            if (canUpload)
                glGenTextures (1, &textureId);

            int width = 0, height = 0, channels = 0;
            auto* pixels = stbi_load (fileName.c_str(), &width, &height, &channels, 0);

            if (pixels == nullptr)
            {
                std::cout << "Texture failed to load at path: " << path << std::endl;
                return textureId;
            }

            if (canUpload)
            {
                const auto format = pixelFormatFor (channels);
                glBindTexture (GL_TEXTURE_2D, textureId);

                // stb_image packs its rows tightly. With OpenGL's default row alignment of 4, an
                // image whose row is not a multiple of 4 bytes (3 channels, odd width) would be
                // read with padded rows: sheared, and read past the end of the pixel buffer.
                GLint previousAlignment = 4;
                glGetIntegerv (GL_UNPACK_ALIGNMENT, &previousAlignment);
                glPixelStorei (GL_UNPACK_ALIGNMENT, 1);
                glTexImage2D (GL_TEXTURE_2D, 0, (GLint) format, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
                uploadMipmaps (pixels, width, height, channels, format);
                glPixelStorei (GL_UNPACK_ALIGNMENT, previousAlignment);

                glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
                glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
                glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            }

            stbi_image_free (pixels);
            return textureId;
        }
    }

    //==============================================================================================
    void Mesh::upload()
    {
        if (! hasCurrentContext())
            return;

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

        glBindVertexArray (0);
    }

    void Mesh::draw (const ILightingShader& shader) const
    {
        // A mesh built without a context has no vertex array to draw.
        if (! hasCurrentContext() || vertexArray == 0)
            return;

        const auto& locations = getSamplerLocations (shader.getProgramID());

        for (std::size_t unit = 0; unit < textures.size(); ++unit)
        {
            glActiveTexture (GL_TEXTURE0 + (GLenum) unit);

            // Names the program does not use have location -1, which OpenGL ignores.
            glUniform1i (locations[unit], (GLint) unit);
            glBindTexture (GL_TEXTURE_2D, textures[unit].id);
        }

        shader.setUseTexture (! textures.empty());
        shader.setAmbientColorVec3 (glm::value_ptr (ambientColour));
        shader.setDiffuseColorVec3 (glm::value_ptr (diffuseColour));
        shader.setSpecularColorVec3 (glm::value_ptr (specularColour));
        shader.setShininess (shininess);

        glm::mat4 outer (1.0f);
        shader.getModelMatrix4 (glm::value_ptr (outer), sizeof (outer));
        const auto placed = outer * transform;
        shader.setModelMatrix4 (glm::value_ptr (placed));

        glBindVertexArray (vertexArray);
        glDrawElements (GL_TRIANGLES, (GLsizei) indices.size(), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray (0);

        shader.setModelMatrix4 (glm::value_ptr (outer));
        glActiveTexture (GL_TEXTURE0);
    }

    const std::vector<int>& Mesh::getSamplerLocations (unsigned int program) const
    {
        if (program == samplerProgram && samplerLocations.size() == textures.size())
            return samplerLocations;

        // Each texture binds the sampler named after its type and its number among the mesh's
        // textures of that type: texture_diffuse1, texture_diffuse2, texture_specular1, ...
        std::map<std::string, unsigned int> counters;
        samplerLocations.clear();

        for (const auto& texture : textures)
        {
            const auto name = texture.type + std::to_string (++counters[texture.type]);
            samplerLocations.push_back (glGetUniformLocation (program, name.c_str()));
        }

        samplerProgram = program;
        return samplerLocations;
    }

    //==============================================================================================
    Model::Model (const std::string& path)
    {
        Assimp::Importer importer;
        const auto* scene = importer.ReadFile (path, importFlags);

        if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || scene->mRootNode == nullptr)
        {
            std::cout << "ERROR::ASSIMP:: " << importer.GetErrorString() << std::endl;
            return;
        }

        const auto separator = path.find_last_of ("/\\");
        directory = separator == std::string::npos ? std::string() : path.substr (0, separator);

        processNode (scene->mRootNode, scene, glm::mat4 (1.0f));
    }

    void Model::Draw (const ILightingShader& shader) const
    {
        for (const auto& mesh : meshes)
            mesh.draw (shader);
    }

    void Model::processNode (aiNode* node, const aiScene* scene, glm::mat4 parentTransform)
    {
        const auto transform = parentTransform * toGlm (node->mTransformation);

        for (unsigned int i = 0; i < node->mNumMeshes; ++i)
        {
            auto mesh = processMesh (scene->mMeshes[node->mMeshes[i]], scene);
            mesh.transform = transform;
            meshes.push_back (std::move (mesh));
        }

        for (unsigned int i = 0; i < node->mNumChildren; ++i)
            processNode (node->mChildren[i], scene, transform);
    }

    Mesh Model::processMesh (aiMesh* source, const aiScene* scene)
    {
        Mesh mesh;
        mesh.vertices.reserve (source->mNumVertices);

        const auto* textureCoordinates = source->mTextureCoords[0];
        const auto hasTangents = source->mTangents != nullptr && source->mBitangents != nullptr;

        for (unsigned int i = 0; i < source->mNumVertices; ++i)
        {
            Vertex vertex {};
            vertex.position = toGlm (source->mVertices[i]);
            vertex.normal = source->HasNormals() ? toGlm (source->mNormals[i]) : vertex.position;

            if (textureCoordinates != nullptr)
                vertex.texCoords = { textureCoordinates[i].x, textureCoordinates[i].y };

            if (hasTangents)
            {
                vertex.tangent = toGlm (source->mTangents[i]);
                vertex.bitangent = toGlm (source->mBitangents[i]);
            }

            mesh.vertices.push_back (vertex);
        }

        for (unsigned int f = 0; f < source->mNumFaces; ++f)
        {
            const auto& face = source->mFaces[f];
            mesh.indices.insert (mesh.indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
        }

        if (source->mMaterialIndex < scene->mNumMaterials)
        {
            auto* material = scene->mMaterials[source->mMaterialIndex];

            for (auto [type, name] : { std::pair { aiTextureType_DIFFUSE, "texture_diffuse" },
                                       std::pair { aiTextureType_SPECULAR, "texture_specular" },
                                       std::pair { aiTextureType_HEIGHT, "texture_normal" },
                                       std::pair { aiTextureType_AMBIENT, "texture_height" } })
            {
                auto textures = loadMaterialTextures (material, type, name);
                mesh.textures.insert (mesh.textures.end(), textures.begin(), textures.end());
            }

            mesh.diffuseColour = materialColour (*material, AI_MATKEY_COLOR_DIFFUSE);
            mesh.ambientColour = materialColour (*material, AI_MATKEY_COLOR_AMBIENT);
            mesh.specularColour = materialColour (*material, AI_MATKEY_COLOR_SPECULAR);

            if (material->Get (AI_MATKEY_SHININESS, mesh.shininess) != AI_SUCCESS)
                mesh.shininess = defaultShininess;
        }
        else
        {
            mesh.shininess = defaultShininess;
        }

        mesh.upload();
        return mesh;
    }

    std::vector<Texture> Model::loadMaterialTextures (aiMaterial* material, aiTextureType textureType, std::string typeName)
    {
        std::vector<Texture> textures;

        for (unsigned int i = 0; i < material->GetTextureCount (textureType); ++i)
        {
            aiString name;
            std::string path;

            if (material->GetTexture (textureType, i, &name) == AI_SUCCESS)
                path = name.C_Str();

            bool reused = false;

            for (const auto& loaded : loadedTextures)
            {
                if (loaded.path == path)
                {
                    textures.push_back (loaded);
                    reused = true;
                    break;
                }
            }

            if (reused)
                continue;

            Texture texture;
            texture.id = textureFromFile (path, directory);
            texture.type = typeName;
            texture.path = path;
            textures.push_back (texture);
            loadedTextures.push_back (texture);
        }

        return textures;
    }
}
