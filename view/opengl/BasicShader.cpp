/*
 * Supplies the GLSL sources and the attribute and uniform tables of the flat shader, and maps its
 * setters onto the base's uniform helpers. The constructor hands the base two attributes read from
 * PathVertex and five uniform names. The UniformIndex enum follows the order of those names, so
 * each setter's index resolves to the matching uniform.
 */
#include "view/opengl/BasicShader.h"

#include "view/opengl/PathVertex.h"

#include <cstddef>

using namespace juce::gl;

namespace OpenGL
{
    // Passes texture coordinates through unchanged and places each vertex with projection times
    // model, with no view matrix.
    const char BasicShader::VertexShader[] =
        "#version 330 core\n"
        "layout (location = 0) in vec3 position;\n"
        "layout (location = 1) in vec2 textureCoordinateIn;\n"
        "\n"
        "uniform mat4 modelMatrix;\n"
        "uniform mat4 projection;\n"
        "\n"
        "out vec2 textureCoordinateOut;\n"
        "\n"
        "void main()\n"
        "{\n"
        "    textureCoordinateOut = textureCoordinateIn;\n"
        "    gl_Position = projection * modelMatrix * vec4 (position, 1.0);\n"
        "}\n";

    // readTexture chooses between the sampled texel, alpha included, and the flat colour; the
    // other input is ignored.
    const char BasicShader::FragmentShader[] =
        "#version 330 core\n"
        "in vec2 textureCoordinateOut;\n"
        "\n"
        "out vec4 FragColor;\n"
        "\n"
        "uniform vec4 color;\n"
        "uniform sampler2D textureIn;\n"
        "uniform bool readTexture;\n"
        "\n"
        "void main()\n"
        "{\n"
        "    if (readTexture)\n"
        "        FragColor = texture (textureIn, textureCoordinateOut);\n"
        "    else\n"
        "        FragColor = color;\n"
        "}\n";

    // Each attribute entry gives location, component count, stride and byte offset within
    // PathVertex. The name list must keep the order of UniformIndex, since the setters look
    // uniforms up by that index.
    BasicShader::BasicShader (juce::OpenGLContext& context, const char* vertexSource, const char* fragmentSource)
        : ShaderBase (context, vertexSource, fragmentSource,
                      { { positionAttributeLocation, 3, (GLsizei) sizeof (PathVertex), offsetof (PathVertex, x) },
                        { textureCoordinateAttributeLocation, 2, (GLsizei) sizeof (PathVertex), offsetof (PathVertex, u) } },
                      { "color", "modelMatrix", "projection", "readTexture", "textureIn" })
    {
    }

    void BasicShader::setColour (const juce::Colour& colour)
    {
        // Without a uniform handle the call is skipped. Opaque red (255, 0, 0, 255) becomes (1, 0,
        // 0, 1).
        if (const auto* uniform = getUniform (colourUniform))
            uniform->set ((float) colour.getRed() / 255.0f,
                          (float) colour.getGreen() / 255.0f,
                          (float) colour.getBlue() / 255.0f,
                          (float) colour.getAlpha() / 255.0f);
    }

    // Only the model matrix goes through sendModelMatrix, which also keeps the copy that
    // getModelMatrix4 returns.
    void BasicShader::setModelMatrix4 (const float* matrix)          { sendModelMatrix (modelMatrixUniform, matrix); }
    void BasicShader::setProjectionMatrix4 (const float* matrix)     { sendMatrix4 (projectionUniform, matrix); }
    // The GLSL bool is sent as an integer, 1 or 0.
    void BasicShader::setUseTexture (bool useTexture)                { sendInt (readTextureUniform, useTexture ? 1 : 0); }
    // The sampler receives the texture unit index, not a texture name.
    void BasicShader::setTextureId (int textureUnit)                 { sendInt (textureInUniform, (GLint) textureUnit); }
}
