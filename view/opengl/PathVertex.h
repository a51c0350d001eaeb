#pragma once

namespace OpenGL
{
    /**
        One vertex of a path or a label, and the layout of their vertex buffers: a position in
        world units (inches) and a texture coordinate, five tightly packed floats (20 bytes).
        The basic shader reads the position at offset 0 and the texture coordinate at offset 12.
    */
    struct PathVertex
    {
        float x, y, z;
        float u, v;
    };

    static_assert (sizeof (PathVertex) == 20, "the vertex buffers hold five packed floats per vertex");
}
