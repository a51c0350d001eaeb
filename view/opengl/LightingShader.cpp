/*
 * Holds the GLSL sources of the Phong program and passes them, with a one-attribute vertex layout
 * and the names of its fourteen uniforms, to ShaderBase; each setter forwards a value to the
 * uniform at its enum index. The vertex program transforms each vertex by projection, view and
 * model, hands the model-transformed position, the normal and the texture coordinates on, and
 * passes the material through flat outputs. The fragment program sums ambient, diffuse and
 * specular terms for one point light.
 */
#include "view/opengl/LightingShader.h"

#include <glm/gtc/type_ptr.hpp>

using namespace juce::gl;

namespace OpenGL
{
    // The material and the texture flag are uniforms of the vertex program and reach the
    // fragments unchanged (flat). The software renderer copies its whole fragment state for every
    // draw after a change of a fragment program's uniforms, which at 99 modules (about 16 material
    // changes each) cost more than the drawing; a change of a vertex program's uniforms costs it
    // next to nothing. Every fragment computes what it would with the uniforms themselves.
    const char LightingShader::VertexShader[] =
        "#version 330 core\n"
        "struct Material\n"
        "{\n"
        "    vec3 ambient;\n"
        "    vec3 diffuse;\n"
        "    vec3 specular;\n"
        "    float shininess;\n"
        "};\n"
        "\n"
        "layout (location = 0) in vec3 aPos;\n"
        "layout (location = 1) in vec3 aNormal;\n"
        "layout (location = 2) in vec2 aTexCoords;\n"
        "\n"
        "uniform mat4 model;\n"
        "uniform mat4 view;\n"
        "uniform mat4 projection;\n"
        "uniform mat3 normalMatrix;\n"
        "uniform bool useTexture;\n"
        "uniform Material material;\n"
        "\n"
        "out vec3 Normal;\n"
        "out vec3 FragPos;\n"
        "out vec2 TexCoords;\n"
        "flat out vec3 MaterialAmbient;\n"
        "flat out vec3 MaterialDiffuse;\n"
        "flat out vec3 MaterialSpecular;\n"
        "flat out float MaterialShininess;\n"
        "flat out int UseTexture;\n"
        "\n"
        "void main()\n"
        "{\n"
        "    MaterialAmbient = material.ambient;\n"
        "    MaterialDiffuse = material.diffuse;\n"
        "    MaterialSpecular = material.specular;\n"
        "    MaterialShininess = material.shininess;\n"
        "    UseTexture = useTexture ? 1 : 0;\n"
        "    TexCoords = aTexCoords;\n"
        "    Normal = normalMatrix * aNormal;\n"
        "    FragPos = vec3 (model * vec4 (aPos, 1.0));\n"
        "    gl_Position = projection * view * model * vec4 (aPos, 1.0);\n"
        "}\n";

    // For each fragment the result is light.ambient × ambient + light.diffuse × diff × base colour
    // + light.specular × spec × specular, with alpha always 1. diff is the cosine between the
    // normalised normal and the direction to the light, clamped at 0: a normal (0, 0, 1) and a
    // light direction (0, 0.6, 0.8) give 0.8. The base colour is the texture_diffuse1 sample when
    // the texture flag is set, otherwise the material diffuse colour. spec is the clamped cosine
    // between the view direction and the reflected light direction, raised to the shininess.
    const char LightingShader::FragmentShader[] =
        "#version 330 core\n"
        "struct Light\n"
        "{\n"
        "    vec3 position;\n"
        "    vec3 ambient;\n"
        "    vec3 diffuse;\n"
        "    vec3 specular;\n"
        "};\n"
        "\n"
        "in vec3 Normal;\n"
        "in vec3 FragPos;\n"
        "in vec2 TexCoords;\n"
        "flat in vec3 MaterialAmbient;\n"
        "flat in vec3 MaterialDiffuse;\n"
        "flat in vec3 MaterialSpecular;\n"
        "flat in float MaterialShininess;\n"
        "flat in int UseTexture;\n"
        "\n"
        "out vec4 FragColor;\n"
        "\n"
        "uniform sampler2D texture_diffuse1;\n"
        "uniform vec3 viewPos;\n"
        "uniform Light light;\n"
        "\n"
        "void main()\n"
        "{\n"
        "    vec3 ambient = light.ambient * MaterialAmbient;\n"
        "\n"
        "    vec3 norm = normalize (Normal);\n"
        "    vec3 lightDir = normalize (light.position - FragPos);\n"
        "    float diff = max (dot (norm, lightDir), 0.0);\n"
        "    vec3 diffuseColour = UseTexture != 0 ? texture (texture_diffuse1, TexCoords).rgb : MaterialDiffuse;\n"
        "    vec3 diffuse = light.diffuse * (diff * diffuseColour);\n"
        "\n"
        "    vec3 viewDir = normalize (viewPos - FragPos);\n"
        "    vec3 reflectDir = reflect (-lightDir, norm);\n"
        "    float spec = pow (max (dot (viewDir, reflectDir), 0.0), MaterialShininess);\n"
        "    vec3 specular = light.specular * (spec * MaterialSpecular);\n"
        "\n"
        "    FragColor = vec4 (ambient + diffuse + specular, 1.0);\n"
        "}\n";

    // The layout describes location 0 as three floats at offset 0 with a 12-byte stride, a bare
    // position; the names must stay in the order of UniformIndex, since the setters look uniforms
    // up by that index.
    LightingShader::LightingShader (juce::OpenGLContext& context, const char* vertexSource, const char* fragmentSource)
        : ShaderBase (context, vertexSource, fragmentSource, { { 0, 3, (GLsizei) (3 * sizeof (float)), 0 } },
                      { "model", "projection", "view", "normalMatrix",
                        "light.position", "light.ambient", "light.diffuse", "light.specular",
                        "material.ambient", "material.diffuse", "material.specular",
                        "useTexture", "viewPos", "material.shininess" })
    {
    }

    void LightingShader::setModelMatrix4 (const float* matrix) const
    {
        sendModelMatrix (modelUniform, matrix);

        // The normal matrix is sent only when the base yields that uniform; it is the upper left 3
        // by 3 block of the model matrix, which glm takes when converting a mat4 to a mat3.
        if (const auto* uniform = getUniform (normalMatrixUniform))
        {
            const glm::mat3 normalMatrix (glm::make_mat4 (matrix));
            uniform->setMatrix3 (glm::value_ptr (normalMatrix), 1, GL_FALSE);
        }
    }

    void LightingShader::setProjectionMatrix4 (const float* matrix)           { sendMatrix4 (projectionUniform, matrix); }
    void LightingShader::setViewMatrix4 (const float* matrix)                 { sendMatrix4 (viewUniform, matrix); }
    // The light position and viewPos are compared with FragPos, the model-transformed position, so
    // they are given in the same space.
    void LightingShader::setLightPosVec3 (const float* position)              { sendVector3 (lightPositionUniform, position); }
    void LightingShader::setLightAmbientColorVec3 (const float* colour)       { sendVector3 (lightAmbientUniform, colour); }
    void LightingShader::setLightDiffuseColorVec3 (const float* colour)       { sendVector3 (lightDiffuseUniform, colour); }
    void LightingShader::setLightSpecularColorVec3 (const float* colour)      { sendVector3 (lightSpecularUniform, colour); }
    // The material setters are const, which lets Mesh::draw set the material through its const
    // shader reference.
    void LightingShader::setAmbientColorVec3 (const float* colour) const      { sendVector3 (materialAmbientUniform, colour); }
    void LightingShader::setDiffuseColorVec3 (const float* colour) const      { sendVector3 (materialDiffuseUniform, colour); }
    void LightingShader::setSpecularColorVec3 (const float* colour) const     { sendVector3 (materialSpecularUniform, colour); }
    void LightingShader::setViewPositionVec3 (const float* position)          { sendVector3 (viewPosUniform, position); }
    // The flag travels as an integer 0 or 1 to the boolean uniform, which the vertex program turns
    // into the flat int UseTexture.
    void LightingShader::setUseTexture (bool useTexture) const                { sendInt (useTextureUniform, useTexture ? 1 : 0); }
    // Shininess is the exponent of the specular cosine: with 32, a cosine of 0.9 gives about
    // 0.034.
    void LightingShader::setShininess (float shininess) const                 { sendFloat (materialShininessUniform, (GLfloat) shininess); }
}
