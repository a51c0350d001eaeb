#pragma once

#include <glm/vec3.hpp>

#include <cmath>

/**
    A counter-clockwise rotation about +z by a number of degrees, in single precision: (x, y, z)
    becomes (x cos A - y sin A, x sin A + y cos A, z).

    This is the rotation glm::rotate builds about (0, 0, 1), written out so that one angle's sine
    and cosine serve several vectors. The conversion factors are the rigging model's own; every
    geometry value of the model goes through them so that results agree to the last bit.
*/
struct Rotation
{
    /** Degrees to radians. */
    static constexpr float degreesToRadians = 0.017453292f;

    /** Radians to degrees. */
    static constexpr float radiansToDegrees = 57.29578f;

    explicit Rotation (float degrees) noexcept
        : cosine (std::cos (degrees * degreesToRadians)), sine (std::sin (degrees * degreesToRadians))
    {
    }

    /** Returns the vector turned by this rotation. */
    glm::vec3 operator* (const glm::vec3& v) const noexcept
    {
        return { v.x * cosine - v.y * sine, v.x * sine + v.y * cosine, v.z };
    }

    float cosine;
    float sine;
};
