#pragma once

#include "view/opengl/Mesh.h"

#include <assimp/material.h>

#include <string>
#include <vector>

struct aiMesh;
struct aiNode;
struct aiScene;

namespace OpenGL
{
    /** One level of a texture's mipmap chain: its size and its rows, tightly packed, in the
        image file's order.
    */
    struct TextureLevel
    {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> pixels;
    };

    /** A texture image decoded on the CPU with its whole mipmap chain, level 0 first and each
        further level the box-filtered half of the one above, down to 1 x 1. An image that could
        not be decoded has no levels.
    */
    struct TextureImage
    {
        int channels = 0;
        std::vector<TextureLevel> levels;
    };

    /** A part model as the importer reads it, before anything is uploaded: the meshes without
        GL names (their textures' names 0), every texture the materials name, each file once,
        with its decoded image at the same index, and the model file's folder.
    */
    struct ImportedModel
    {
        std::vector<Mesh> meshes;
        std::vector<Texture> textures;
        std::vector<TextureImage> images;
        std::string directory;
    };

    /**
        Reads a COLLADA model file with the Assimp importer and flattens its scene graph into the
        meshes of an ImportedModel, in scene-graph order: each mesh with its node's accumulated
        transform, its material colours and shininess, and its textures, whose image files are
        decoded with stb_image and their mipmap chains built on the CPU.

        A file that fails to import gives an empty model; a texture image that cannot be decoded
        keeps its texture without an image. Both failures are written to standard output. Makes
        no OpenGL call: OpenGL::Model uploads what it builds.
    */
    class ModelImporter
    {
    public:
        /** Imports the file at path (UTF-8). */
        static ImportedModel import (const std::string& path);

    private:
        ModelImporter (const aiScene& scene, ImportedModel& result);

        void processNode (const aiNode* node, glm::mat4 parentTransform);
        Mesh processMesh (const aiMesh* source);
        std::vector<Texture> loadMaterialTextures (const aiMaterial* material, aiTextureType textureType, const std::string& typeName);

        const aiScene& scene;
        ImportedModel& result;

        JUCE_DECLARE_NON_COPYABLE (ModelImporter)
    };
}
