#pragma once

#include "view/opengl/ILightingShader.h"
#include "view/opengl/Model.h"
#include "view/opengl/ModelRepository.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <memory>

/**
    What the part renderers share: the transform steps in which their placements are written,
    the model matrix round trip through the lighting shader, and the GL state they draw in.
*/
namespace PartRendering
{
    /** Degrees to radians, in single precision as everywhere in the scene. */
    inline float toRadians (float degrees) noexcept        { return degrees * 0.017453292f; }

    /** The part models are in metres, the scene in inches. */
    constexpr float inchesPerMetre = 39.3701f;

    inline glm::mat4 translated (const glm::mat4& m, const glm::vec3& v)  { return glm::translate (m, v); }
    inline glm::mat4 rotatedZ (const glm::mat4& m, float degrees)         { return glm::rotate (m, toRadians (degrees), glm::vec3 (0.0f, 0.0f, 1.0f)); }
    inline glm::mat4 rotatedY (const glm::mat4& m, float degrees)         { return glm::rotate (m, toRadians (degrees), glm::vec3 (0.0f, 1.0f, 0.0f)); }
    inline glm::mat4 scaledToInches (const glm::mat4& m)                  { return glm::scale (m, glm::vec3 (inchesPerMetre)); }

    /** The local transform of the flybar model and of the crossbar model, which is modelled in
        the flybar's own axes: T(0.1075, 0.2, 1.05) · Ry(90) · S.
    */
    inline glm::mat4 flybarAxesTransform()
    {
        return scaledToInches (rotatedY (translated (glm::mat4 (1.0f), { 0.1075f, 0.2f, 1.05f }), 90.0f));
    }

    inline glm::mat4 getModelMatrix (const OpenGL::ILightingShader& shader)
    {
        glm::mat4 m (1.0f);
        shader.getModelMatrix4 (glm::value_ptr (m), sizeof (m));
        return m;
    }

    inline void setModelMatrix (const OpenGL::ILightingShader& shader, const glm::mat4& m)
    {
        shader.setModelMatrix4 (glm::value_ptr (m));
    }

    /**
        Enables the depth test and back-face culling for the lifetime of the object and then
        turns off again whichever of the two was off before. Render thread, context current.
    */
    class ScopedSolidDrawing
    {
    public:
        ScopedSolidDrawing()
            : depthTestWasOn (juce::gl::glIsEnabled (juce::gl::GL_DEPTH_TEST) != 0),
              cullFaceWasOn (juce::gl::glIsEnabled (juce::gl::GL_CULL_FACE) != 0)
        {
            juce::gl::glEnable (juce::gl::GL_DEPTH_TEST);
            juce::gl::glEnable (juce::gl::GL_CULL_FACE);
        }

        ~ScopedSolidDrawing()
        {
            if (! cullFaceWasOn)
                juce::gl::glDisable (juce::gl::GL_CULL_FACE);

            if (! depthTestWasOn)
                juce::gl::glDisable (juce::gl::GL_DEPTH_TEST);
        }

    private:
        const bool depthTestWasOn;
        const bool cullFaceWasOn;

        JUCE_DECLARE_NON_COPYABLE (ScopedSolidDrawing)
    };

    /** Draws a part model at the shader's current model matrix times a local transform and sets
        the matrix back; draws nothing without a model. Render thread, program current.
    */
    inline void drawModel (const OpenGL::ILightingShader& shader, const OpenGL::Model* model, const glm::mat4& localTransform)
    {
        if (model == nullptr)
            return;

        const auto placement = getModelMatrix (shader);
        setModelMatrix (shader, placement * localTransform);
        model->Draw (shader);
        setModelMatrix (shader, placement);
    }
}

/**
    A renderer that draws one part model with the lighting shader at the shader's current model
    matrix, which its owner has set to the part's place, times a fixed local transform that turns
    the model's metres and axes into the scene's inches and axes.

    The model is fetched from the repository when the context is created and dropped when it
    closes; without a repository, or without a shader, nothing is drawn. The module and flybar
    renderers take their model from it too and draw it among their sub-renderers' parts. The context callbacks
    run on the render thread inside the view's lock; setModelRepository runs on the message
    thread before the context exists.
*/
template <typename Interface>
class PartModelRenderer : public Interface
{
public:
    ~PartModelRenderer() override = default;

    /** Fetches the model from the repository, if there is one. */
    void newOpenGLContextCreated() override
    {
        if (this->modelRepository != nullptr)
            model = this->modelRepository->getModel (modelId);
    }

    /** Draws the model with depth testing and back-face culling, leaving both as they were and
        the shader's model matrix as it was.
    */
    void renderOpenGL() override
    {
        if (this->shader == nullptr || model == nullptr)
            return;

        const PartRendering::ScopedSolidDrawing solid;
        PartRendering::drawModel (*this->shader, model.get(), localTransform);
    }

    /** Drops the model; its GL objects stay with the repository. */
    void openGLContextClosing() override
    {
        model.reset();
    }

    /** Nothing to release: the model's GL objects belong to the repository. */
    void releaseResourcesAsync() override {}

protected:
    PartModelRenderer (OpenGL::ModelRepository::ModelId id, const glm::mat4& transform)
        : modelId (id), localTransform (transform)
    {
    }

    std::shared_ptr<OpenGL::Model> model;

private:
    const OpenGL::ModelRepository::ModelId modelId;
    const glm::mat4 localTransform;

    JUCE_DECLARE_NON_COPYABLE (PartModelRenderer)
};
