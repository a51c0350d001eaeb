#include "view/opengl/Model.h"

#include "view/opengl/ModelImporter.h"

#include <algorithm>
#include <cstddef>

using namespace juce::gl;

namespace OpenGL
{
    namespace
    {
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

        /** Makes a texture name and uploads the image's whole mipmap chain into it; an image
            without levels leaves the name without an image. Returns 0 without a current context.
        */
        unsigned int uploadTexture (const TextureImage& image)
        {
            if (juce::OpenGLContext::getCurrentContext() == nullptr)
                return 0;

            unsigned int textureId = 0;
            glGenTextures (1, &textureId);

            if (image.levels.empty())
                return textureId;

            const auto format = pixelFormatFor (image.channels);
            glBindTexture (GL_TEXTURE_2D, textureId);

            // The decoded rows are packed tightly. With OpenGL's default row alignment of 4, an
            // image whose row is not a multiple of 4 bytes (3 channels, odd width) would be read
            // with padded rows: sheared, and read past the end of the pixel buffer.
            GLint previousAlignment = 4;
            glGetIntegerv (GL_UNPACK_ALIGNMENT, &previousAlignment);
            glPixelStorei (GL_UNPACK_ALIGNMENT, 1);

            for (std::size_t index = 0; index < image.levels.size(); ++index)
            {
                const auto& level = image.levels[index];
                glTexImage2D (GL_TEXTURE_2D, (GLint) index, (GLint) format, level.width, level.height, 0, format, GL_UNSIGNED_BYTE,
                              level.pixels.data());
            }

            glPixelStorei (GL_UNPACK_ALIGNMENT, previousAlignment);

            glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            return textureId;
        }
    }

    Model::Model (const std::string& path)
    {
        auto imported = ModelImporter::import (path);

        directory = std::move (imported.directory);
        loadedTextures = std::move (imported.textures);

        for (std::size_t i = 0; i < loadedTextures.size(); ++i)
            loadedTextures[i].id = uploadTexture (imported.images[i]);

        meshes = std::move (imported.meshes);

        for (auto& mesh : meshes)
        {
            // A mesh's texture is the model's texture of the same file.
            for (auto& texture : mesh.textures)
            {
                const auto loaded = std::find_if (loadedTextures.begin(), loadedTextures.end(),
                                                  [&] (const Texture& t) { return t.path == texture.path; });
                texture.id = loaded != loadedTextures.end() ? loaded->id : 0;
            }

            mesh.upload();
        }
    }

    void Model::Draw (const ILightingShader& shader) const
    {
        for (const auto& mesh : meshes)
            mesh.draw (shader);
    }
}
