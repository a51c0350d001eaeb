/*
 * Turns a model file into CPU-side data for OpenGL::Model. import() has Assimp read and
 * post-process the file, then a short-lived ModelImporter walks the node tree depth first and
 * converts each mesh a node names into a Mesh with the node's accumulated transform, its material
 * colours and its textures. Textures are collected once per file into result.textures, and each
 * file's decoded image with its CPU-built mipmap chain is appended to result.images at the same
 * index, so the two vectors stay parallel. The importer holds references to the Assimp scene and
 * to the result, so it lives only inside import(), while the Assimp::Importer that owns the scene
 * is alive.
 */
#include "view/opengl/ModelImporter.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <iostream>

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

        // Assimp keeps its matrices row by row (a1..a4 is the first row), glm column by column;
        // element (row r, column c) stays (row r, column c).
        glm::mat4 toGlm (const aiMatrix4x4& m)
        {
            // glm::make_mat4 reads the 16 floats from a1 onwards as columns, so Assimp's first row
            // lands in glm's first column; the transpose puts it back as the first row.
            return glm::transpose (glm::make_mat4 (&m.a1));
        }

        glm::vec3 toGlm (const aiVector3D& v)
        {
            return { v.x, v.y, v.z };
        }

        glm::vec3 materialColour (const aiMaterial& material, const char* key, unsigned int type, unsigned int index)
        {
            aiColor3D colour (0.0f, 0.0f, 0.0f);

            // A key the material lacks gives black rather than an error; at each call one
            // AI_MATKEY_ macro supplies the key, type and index together.
            if (material.Get (key, type, index, colour) != AI_SUCCESS)
                return glm::vec3 (0.0f);

            return { colour.r, colour.g, colour.b };
        }

        /** Each texture binds the sampler named after its type and its number among the mesh's
            textures of that type.
        */
        std::vector<std::string> nameSamplers (const std::vector<Texture>& textures)
        {
            std::vector<std::string> names;

            for (auto t = textures.begin(); t != textures.end(); ++t)
            {
                // Counts the earlier textures of the same type, so the types texture_diffuse,
                // texture_diffuse, texture_specular give texture_diffuse1, texture_diffuse2 and
                // texture_specular1, one name per texture in the textures' order.
                const auto number = 1 + std::count_if (textures.begin(), t, [&] (const Texture& earlier) { return earlier.type == t->type; });
                names.push_back (t->type + std::to_string (number));
            }

            return names;
        }

        /** Level 0 and the smaller levels below it, down to 1 x 1, each the box-filtered average
            of the one above, as glGenerateMipmap makes them. Built on the CPU: the software
            renderer's glGenerateMipmap costs 60 to 100 ms on its first call, at start-up.
        */
        std::vector<TextureLevel> makeMipmapChain (const unsigned char* pixels, int width, int height, int channels)
        {
            std::vector<TextureLevel> levels;
            // Level 0 copies the decoded buffer of width x height x channels bytes with no row
            // padding, so the caller may free stb_image's buffer as soon as this returns.
            levels.push_back ({ width, height, { pixels, pixels + (size_t) width * (size_t) height * (size_t) channels } });

            // Each level halves both sides with integer division, clamped to 1: a 5 x 3 image
            // gives 2 x 1 and then 1 x 1, three levels in all, while a 1 x 1 image has level 0
            // alone.
            while (width > 1 || height > 1)
            {
                // above refers into levels.back(), which stays valid until the push_back at the
                // end of this pass; width and height still describe that level here.
                const auto& above = levels.back().pixels;
                TextureLevel level { std::max (1, width / 2), std::max (1, height / 2), {} };
                level.pixels.resize ((size_t) level.width * (size_t) level.height * (size_t) channels);

                // Strides of 0 mean tightly packed rows in both buffers; every channel is filtered
                // alike, with no alpha weighting, and edges are clamped.
                stbir_resize_uint8_generic (above.data(), width, height, 0, level.pixels.data(), level.width, level.height, 0, channels,
                                            STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                            STBIR_COLORSPACE_LINEAR, nullptr);
                width = level.width;
                height = level.height;
                levels.push_back (std::move (level));
            }

            return levels;
        }

        /** Decodes the image file path (relative to directory) with its file's own channel
            count, 8 bits each, rows in file order. A file that cannot be decoded is reported on
            standard output and gives an image without levels.
        */
        TextureImage decodeImageFile (const std::string& path, const std::string& directory)
        {
            // An empty directory, from a model path with no separator, leaves the texture path as
            // given; otherwise the two are joined with a forward slash.
            const auto fileName = directory.empty() ? path : directory + '/' + path;

            int width = 0, height = 0, channels = 0;
            // Asking for 0 channels keeps the file's own count, which pixelFormatFor later maps to
            // a GL format.
            auto* pixels = stbi_load (fileName.c_str(), &width, &height, &channels, 0);

            if (pixels == nullptr)
            {
                std::cout << "Texture failed to load at path: " << path << std::endl;
                return {};
            }

            // The chain is built before the stb buffer is freed, because level 0 copies from it.
            TextureImage image { channels, makeMipmapChain (pixels, width, height, channels) };
            stbi_image_free (pixels);
            return image;
        }
    }

    //==============================================================================================
    ImportedModel ModelImporter::import (const std::string& path)
    {
        ImportedModel result;
        Assimp::Importer importer;
        // The scene is owned by importer and freed with it when import() returns, so everything
        // the walk keeps is copied into result first.
        const auto* scene = importer.ReadFile (path, importFlags);

        // An incomplete scene, or one without a root, counts as a failure and returns the empty
        // result with no directory.
        if (scene == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 || scene->mRootNode == nullptr)
        {
            std::cout << "ERROR::ASSIMP:: " << importer.GetErrorString() << std::endl;
            return result;
        }

        const auto separator = path.find_last_of ("/\\");
        // For a/b/model.dae the directory is a/b; for a bare model.dae it is empty. It is set
        // before the walk because decodeImageFile resolves texture paths against it.
        result.directory = separator == std::string::npos ? std::string() : path.substr (0, separator);

        // The root starts from the identity, so each mesh's transform is the product of its
        // ancestors' node transforms and its own.
        ModelImporter (*scene, result).processNode (scene->mRootNode, glm::mat4 (1.0f));
        return result;
    }

    ModelImporter::ModelImporter (const aiScene& sceneToRead, ImportedModel& resultToFill)
        : scene (sceneToRead), result (resultToFill)
    {
    }

    void ModelImporter::processNode (const aiNode* node, glm::mat4 parentTransform)
    {
        // With the parent on the left, a vertex goes through this node's transform first and then
        // through each ancestor's, the root's last.
        const auto transform = parentTransform * toGlm (node->mTransformation);

        // Meshes are appended depth first, a node's own meshes before those of its children, which
        // fixes the order getMeshes() reports; an aiMesh named by two nodes becomes two Meshes
        // with different transforms.
        for (unsigned int i = 0; i < node->mNumMeshes; ++i)
        {
            auto mesh = processMesh (scene.mMeshes[node->mMeshes[i]]);
            mesh.transform = transform;
            result.meshes.push_back (std::move (mesh));
        }

        for (unsigned int i = 0; i < node->mNumChildren; ++i)
            processNode (node->mChildren[i], transform);
    }

    Mesh ModelImporter::processMesh (const aiMesh* source)
    {
        Mesh mesh;
        mesh.vertices.reserve (source->mNumVertices);

        // Only the first texture coordinate set is read; a mesh without it keeps the zeroed
        // coordinates of the value-initialised vertex.
        const auto* textureCoordinates = source->mTextureCoords[0];
        // Tangents are taken only when both tangents and bitangents exist; otherwise both stay
        // zero.
        const auto hasTangents = source->mTangents != nullptr && source->mBitangents != nullptr;

        for (unsigned int i = 0; i < source->mNumVertices; ++i)
        {
            Vertex vertex {};
            vertex.position = toGlm (source->mVertices[i]);
            // Without normals, the position vector is used as the normal.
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
            // Indices are appended face by face with no offset, since they already index this
            // mesh's vertices; after triangulation each polygon face has three.
            mesh.indices.insert (mesh.indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
        }

        // A material index outside the scene's materials gives no textures and only the default
        // shininess.
        if (source->mMaterialIndex < scene.mNumMaterials)
        {
            const auto* material = scene.mMaterials[source->mMaterialIndex];

            // The order of this list is the order of the mesh's textures.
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

            // A material without a shininess falls back to the default, as in the branch without a
            // material.
            if (material->Get (AI_MATKEY_SHININESS, mesh.shininess) != AI_SUCCESS)
                mesh.shininess = defaultShininess;
        }
        else
        {
            mesh.shininess = defaultShininess;
        }

        // Named after every type's textures are gathered, in the final order of mesh.textures.
        mesh.samplerNames = nameSamplers (mesh.textures);
        return mesh;
    }

    std::vector<Texture> ModelImporter::loadMaterialTextures (const aiMaterial* material, aiTextureType textureType, const std::string& typeName)
    {
        std::vector<Texture> textures;

        for (unsigned int i = 0; i < material->GetTextureCount (textureType); ++i)
        {
            aiString name;
            std::string path;

            if (material->GetTexture (textureType, i, &name) == AI_SUCCESS)
                path = name.C_Str();

            // A file is loaded once per model; a mesh that names it again shares it.
            const auto loaded = std::find_if (result.textures.begin(), result.textures.end(),
                                              [&] (const Texture& t) { return t.path == path; });

            // A shared file is copied with the type it was first loaded under, which differs from
            // typeName when one file appears under two types.
            if (loaded != result.textures.end())
            {
                textures.push_back (*loaded);
                continue;
            }

            // A new file goes into this mesh's list and into the model's, and its image is decoded
            // now and appended at the same index as its texture in result.textures.
            Texture texture;
            texture.type = typeName;
            texture.path = path;
            textures.push_back (texture);
            result.textures.push_back (texture);
            // A file that fails to decode still keeps its texture entry, with an image without
            // levels, so the indices stay aligned.
            result.images.push_back (decodeImageFile (path, result.directory));
        }

        return textures;
    }
}
