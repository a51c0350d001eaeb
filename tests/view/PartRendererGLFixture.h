/*
 * Lets renderer tests see what a real lighting shader was asked to draw. DrawRecordingShader
 * passes every call on to the shader it wraps and notes the diffuse colour and model matrix of
 * each mesh draw. RenderThreadTest puts a small GL host on the screen and runs the test's jobs on
 * its render thread. withShader builds a fresh real shader in the current context, wraps it, binds
 * its program, hands the recorder to the job and unbinds the program afterwards. Tests read the
 * recorder's draws and clear them between renders.
 */
#pragma once

#include "tests/support/OpenGLTestHost.h"
#include "tests/view/PartRendererTestSupport.h"
#include "view/opengl/LightingShader.h"

#include <gtest/gtest.h>

namespace PartTest
{
    /**
        A lighting shader that passes every call on to a real one and records each mesh drawn:
        the diffuse colour and the model matrix it was drawn at. A mesh announces its draw with
        setUseTexture, then sets its material and its matrix. Render thread.
    */
    class DrawRecordingShader : public OpenGL::ILightingShader
    {
    public:
        /* One recorded draw. The diffuse is whatever colour was set last, so a mesh that sets none
           is given the previous mesh's colour, or zero before any colour is set. */
        struct Draw
        {
            glm::vec3 diffuse;
            glm::mat4 matrix;
        };

        explicit DrawRecordingShader (std::shared_ptr<OpenGL::ILightingShader> shaderToWrap) : inner (std::move (shaderToWrap)) {}

        void useProgram() override                                           { inner->useProgram(); }
        GLuint getProgramID() const override                                 { return inner->getProgramID(); }
        void enableVertexAttributes() override                               { inner->enableVertexAttributes(); }
        void disableVertexAttributes() override                              { inner->disableVertexAttributes(); }

        /* Only the first matrix after setUseTexture is recorded, because the flag is cleared here.
           A renderer that then puts the owner's matrix back passes through unrecorded, so one mesh
           gives one Draw. The interface makes these methods const, which is why the recording
           state is mutable. */
        void setModelMatrix4 (const float* m) const override
        {
            if (drawPending)
                draws.push_back ({ lastDiffuse, glm::make_mat4 (m) });

            drawPending = false;
            inner->setModelMatrix4 (m);
        }

        void getModelMatrix4 (float* d, unsigned int n) const override       { inner->getModelMatrix4 (d, n); }
        void setProjectionMatrix4 (const float* m) override                  { inner->setProjectionMatrix4 (m); }
        void setViewMatrix4 (const float* m) override                        { inner->setViewMatrix4 (m); }
        void setLightPosVec3 (const float* v) override                       { inner->setLightPosVec3 (v); }
        void setLightAmbientColorVec3 (const float* v) override              { inner->setLightAmbientColorVec3 (v); }
        void setLightDiffuseColorVec3 (const float* v) override              { inner->setLightDiffuseColorVec3 (v); }
        void setLightSpecularColorVec3 (const float* v) override             { inner->setLightSpecularColorVec3 (v); }
        void setAmbientColorVec3 (const float* v) const override             { inner->setAmbientColorVec3 (v); }
        void setDiffuseColorVec3 (const float* v) const override             { lastDiffuse = glm::make_vec3 (v); inner->setDiffuseColorVec3 (v); }
        void setSpecularColorVec3 (const float* v) const override            { inner->setSpecularColorVec3 (v); }
        void setUseTexture (bool b) const override                           { drawPending = true; inner->setUseTexture (b); }
        void setViewPositionVec3 (const float* v) override                   { inner->setViewPositionVec3 (v); }
        void setShininess (float s) const override                           { inner->setShininess (s); }

        /* Reads back the inner shader's current model matrix, passing 64, the byte size of a mat4,
           as the second argument. */
        glm::mat4 getCurrent() const
        {
            glm::mat4 m;
            getModelMatrix4 (glm::value_ptr (m), sizeof (m));
            return m;
        }

        /* Writes straight to the inner shader, so setting the owner's placement before a render
           neither records a Draw nor clears a pending one. */
        void setCurrent (const glm::mat4& m) const                           { inner->setModelMatrix4 (glm::value_ptr (m)); }

        /* Public so that tests can read and clear it. It keeps growing across renders until it is
           cleared. */
        mutable std::vector<Draw> draws;

    private:
        std::shared_ptr<OpenGL::ILightingShader> inner;
        mutable glm::vec3 lastDiffuse { 0.0f };
        mutable bool drawPending = false;
    };

    /** A fixture with a host on the screen whose context runs the test's GL work. */
    class RenderThreadTest : public ::testing::Test
    {
    protected:
        /* The ASSERTs stop the test before its body when no context appears or the first frame
           fails, so the body's GL calls do not run without a context. */
        void SetUp() override
        {
            host->showOnDesktop (64, 64);
            ASSERT_TRUE (host->waitForContext()) << "no OpenGL context (is there an X display?)";
            ASSERT_TRUE (host->renderFrame());
        }

        void TearDown() override
        {
            host.reset();
        }

        /** Runs job on the render thread with a fresh recording shader over a real lighting shader. */
        template <typename Job>
        void withShader (Job&& job)
        {
            /* The real shader is made inside the job because it needs the context that is current
               on the render thread. The recorder's program is bound before the job so that the
               renderer's uniform writes reach it, and program 0 is bound after the job. */
            host->runOnRenderThread ([&]
            {
                auto real = std::make_shared<OpenGL::LightingShader> (*juce::OpenGLContext::getCurrentContext());
                auto recorder = std::make_shared<DrawRecordingShader> (real);
                recorder->useProgram();
                job (recorder);
                juce::gl::glUseProgram (0);
            });
        }

        std::unique_ptr<GLTest::OpenGLTestHost> host = std::make_unique<GLTest::OpenGLTestHost>();
    };
}
