#pragma once

#include "view/opengl/IShader.h"

namespace OpenGL
{
    /**
        The Phong shader of the 3D part models: one point light, one material per mesh and an
        optional diffuse texture, lit in world space.

        Its vertices carry a position at location 0, a normal at location 1 and texture
        coordinates at location 2. The operations a part model needs while drawing itself (the
        model matrix pair, the material and the texture flag) are const, because a model draws
        with a const shader; the light, camera and projection setters are not.

        Matrices are 16 floats in column-major order (the layout of glm::mat4), vectors 3 floats.
        When the program failed to link every setter returns without a GL call. Render thread
        only, with the program current (see IShader::useProgram()).
    */
    class ILightingShader : public IShader
    {
    public:
        ~ILightingShader() override = default;

        /** Sends the model matrix, keeps a client-side copy of it for getModelMatrix4(), and sends
            its upper-left 3 x 3 part as the normal matrix.
        */
        virtual void setModelMatrix4 (const float* matrix) const = 0;

        /** Copies the first numBytes bytes (at most 64; callers pass 64) of the last model matrix
            sent, the identity before the first, to destination.
        */
        virtual void getModelMatrix4 (float* destination, unsigned int numBytes) const = 0;

        virtual void setProjectionMatrix4 (const float* matrix) = 0;
        virtual void setViewMatrix4 (const float* matrix) = 0;

        virtual void setLightPosVec3 (const float* position) = 0;
        virtual void setLightAmbientColorVec3 (const float* colour) = 0;
        virtual void setLightDiffuseColorVec3 (const float* colour) = 0;
        virtual void setLightSpecularColorVec3 (const float* colour) = 0;

        virtual void setAmbientColorVec3 (const float* colour) const = 0;
        virtual void setDiffuseColorVec3 (const float* colour) const = 0;
        virtual void setSpecularColorVec3 (const float* colour) const = 0;

        /** True takes the diffuse colour from the RGB of the sampler "texture_diffuse1" instead of
            the material; the caller binds that sampler itself.
        */
        virtual void setUseTexture (bool useTexture) const = 0;

        /** Sets the eye position for the specular term. */
        virtual void setViewPositionVec3 (const float* position) = 0;

        virtual void setShininess (float shininess) const = 0;
    };
}
