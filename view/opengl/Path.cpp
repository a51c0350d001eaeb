/*
 * Collects lines, arrows and filled shapes into one vertex list with four index lists, and draws
 * them on the render thread with the shared shader. Every edit runs under lock and sets
 * needsUpload; the next renderOpenGL() then uploads all the lists into their buffers inside the
 * path's vertex array, which it makes on first use. releaseResourcesAsync() only queues the buffer
 * names and marks them not created, so the next frame uploads into new ones.
 * openGLContextClosing() deletes the queue and the vertex array while the context is current.
 */
#include "view/opengl/Path.h"

#include <cmath>

using namespace juce::gl;

namespace OpenGL
{
    namespace
    {
        // Every filled shape lies at this depth, whatever z the lines use.
        constexpr float filledShapeZ = 1.0f;
        // With indicesPerFan at 102 this is 100: a fan's first and last indices are the centre and
        // the repeated first perimeter vertex.
        constexpr int perimeterVerticesPerFan = Path::indicesPerFan - 2;

        void uploadIndices (GLuint& buffer, const juce::Array<GLuint>& indices)
        {
            // An empty list uploads nothing and keeps whatever buffer name it had; drawIndexed
            // skips such a list as well.
            if (! indices.isEmpty())
                GLHelpers::uploadBuffer (GL_ELEMENT_ARRAY_BUFFER, buffer, indices.getRawDataPointer(),
                                         (size_t) indices.size() * sizeof (GLuint));
        }

        /** Draws the indices in groups of groupSize, one draw call per whole group, or all of them
            in one call when groupSize is 0.
        */
        void drawIndexed (GLenum mode, GLuint buffer, const juce::Array<GLuint>& indices, int groupSize)
        {
            if (indices.isEmpty())
                return;

            // The four index lists share one vertex array, so each draw binds its own element
            // buffer first.
            glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, buffer);

            if (groupSize == 0)
            {
                glDrawElements (mode, indices.size(), GL_UNSIGNED_INT, nullptr);
                return;
            }

            // The offset is in bytes into the bound element buffer, so the second fan starts at 1
            // * 102 * 4 = 408. Integer division leaves out a trailing partial group.
            for (int group = 0; group < indices.size() / groupSize; ++group)
                glDrawElements (mode, groupSize, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*> ((size_t) group * (size_t) groupSize * sizeof (GLuint)));
        }

        void queueForDeletion (GLuint& buffer, juce::Array<GLuint>& buffersToDelete)
        {
            // Buffers never made stay out of the queue, so glDeleteBuffers receives only names
            // that were created.
            if (buffer == GLHelpers::notCreated)
                return;

            buffersToDelete.add (buffer);
            // The upload then treats this buffer as not created yet.
            buffer = GLHelpers::notCreated;
        }
    }

    IPath* IPath::createInstance()
    {
        return new Path();
    }

    Path::Path() = default;

    // The GL objects were released when the context closed; nothing here may call OpenGL.
    Path::~Path() = default;

    void Path::newOpenGLContextCreated()
    {
    }

    void Path::setShader (std::shared_ptr<IBasicShader> newShader)
    {
        const juce::ScopedLock sl (lock);
        shader = std::move (newShader);
    }

    bool Path::isEmpty() const
    {
        const juce::ScopedLock sl (lock);
        return lineIndices.size() <= 1
            && fanIndices.size() <= 2
            && triangleIndices.size() <= 2
            && stripIndices.size() <= 3;
    }

    void Path::startNewSubPath (float x, float y, float z)
    {
        const juce::ScopedLock sl (lock);
        vertices.add ({ x, y, z, 0.0f, 0.0f });
        needsUpload = true;
    }

    void Path::lineTo (float x, float y, float z)
    {
        const juce::ScopedLock sl (lock);

        // Without a previous vertex there is no segment to draw: the point starts the path.
        if (vertices.isEmpty())
        {
            // The lock is a re-entrant juce::CriticalSection, so calling startNewSubPath while
            // holding it does not deadlock; arrowTo relies on the same thing when it calls lineTo.
            startNewSubPath (x, y, z);
            return;
        }

        const auto base = (GLuint) vertices.size();
        vertices.add ({ x, y, z, 0.0f, 0.0f });
        // A line is the pair of the previous vertex and the new one. Successive lineTo calls share
        // vertices, so a polyline of n points takes n vertices and 2(n-1) indices.
        lineIndices.add (base - 1, base);
        needsUpload = true;
    }

    void Path::arrowTo (float x, float y, float z, float headLength, float headWidth)
    {
        const juce::ScopedLock sl (lock);

        if (vertices.isEmpty())
        {
            startNewSubPath (x, y, z);
            return;
        }

        // This is taken before lineTo adds the tip; the head points back along the segment from
        // the tip toward this point.
        const auto previous = vertices.getLast();
        lineTo (x, y, z);

        const auto tipIndex = (GLuint) (vertices.size() - 1);
        const auto tip = vertices.getLast();

        const auto dx = previous.x - tip.x;
        const auto dy = previous.y - tip.y;
        const auto dz = previous.z - tip.z;
        const auto length = std::sqrt (dx * dx + dy * dy + dz * dz);

        // A tip on its own start, or a head of no size, has no direction or angle: no head.
        if (length == 0.0f || (headLength == 0.0f && headWidth == 0.0f))
            return;

        // side is the distance from the tip to each rear corner, and halfAngle is the angle
        // between the shaft and that side. Example: previous (10,0,0), tip (0,0,0), headLength 4
        // and headWidth 6 give side 5, b = (5,0,0), cos 0.8 and sin 0.6, so the corners are (4,-3)
        // and (4,3): four back along the shaft and three to each side.
        const auto side = std::sqrt (headWidth * headWidth / 4.0f + headLength * headLength);
        const auto halfAngle = std::atan ((headWidth / 2.0f) / headLength);

        const auto bx = side * dx / length;
        const auto by = side * dy / length;
        // Only x and y are turned; both corners take the whole backward z component unturned.
        const auto bz = side * dz / length;

        const auto cosA = std::cos (halfAngle);
        const auto sinA = std::sin (halfAngle);

        // A: s.b turned clockwise by the half-angle; B: counter-clockwise.
        const PathVertex cornerA { tip.x + bx * cosA + by * sinA, tip.y - bx * sinA + by * cosA, tip.z + bz, 0.0f, 0.0f };
        const PathVertex cornerB { tip.x + bx * cosA - by * sinA, tip.y + bx * sinA + by * cosA, tip.z + bz, 0.0f, 0.0f };

        const auto indexA = (GLuint) vertices.size();
        vertices.add (cornerA, cornerB);

        // The head is one filled triangle in the triangle list, drawn with the segment's z values
        // rather than filledShapeZ.
        triangleIndices.add (tipIndex, indexA + 1, indexA);
        needsUpload = true;
    }

    void Path::addWedge (float centreX, float centreY, float radiusX, float radiusY, float startAngle, float spanAngle)
    {
        const juce::ScopedLock sl (lock);

        const auto centreIndex = (GLuint) vertices.size();
        vertices.add ({ centreX, centreY, filledShapeZ, 0.0f, 0.0f });
        fanIndices.add (centreIndex);

        // Dividing by 99 rather than 100 puts the last perimeter vertex exactly on startAngle +
        // spanAngle; for a full ellipse it lands back on the first one.
        const auto step = spanAngle / (float) (perimeterVerticesPerFan - 1);

        for (int k = 0; k < perimeterVerticesPerFan; ++k)
        {
            const auto angle = startAngle + step * (float) k;
            vertices.add ({ centreX + radiusX * std::cos (angle), centreY + radiusY * std::sin (angle), filledShapeZ, 0.0f, 0.0f });
            fanIndices.add (centreIndex + 1 + (GLuint) k);
        }

        // Repeating the first perimeter vertex closes the fan and brings each wedge to exactly
        // indicesPerFan indices, which drawIndexed uses to split the fans apart.
        fanIndices.add (centreIndex + 1);
        needsUpload = true;
    }

    void Path::addEllipse (float centreX, float centreY, float radiusX, float radiusY)
    {
        // A full turn of 2π radians as a float.
        addWedge (centreX, centreY, radiusX, radiusY, 0.0f, 6.2831855f);
    }

    void Path::addRectangle (float x1, float y1, float x2, float y2)
    {
        const juce::ScopedLock sl (lock);

        const auto base = (GLuint) vertices.size();
        // The strip order (x1,y1), (x1,y2), (x2,y1), (x2,y2) makes two triangles that share a
        // diagonal and together cover the rectangle, whichever corners are passed as 1 and 2.
        vertices.add (PathVertex { x1, y1, filledShapeZ, 0.0f, 0.0f },
                      PathVertex { x1, y2, filledShapeZ, 0.0f, 0.0f },
                      PathVertex { x2, y1, filledShapeZ, 0.0f, 0.0f },
                      PathVertex { x2, y2, filledShapeZ, 0.0f, 0.0f });
        stripIndices.add (base, base + 1, base + 2, base + 3);
        needsUpload = true;
    }

    void Path::addTriangle (juce::Point<float> p1, juce::Point<float> p2, juce::Point<float> p3)
    {
        const juce::ScopedLock sl (lock);

        const auto base = (GLuint) vertices.size();
        vertices.add (PathVertex { p1.x, p1.y, filledShapeZ, 0.0f, 0.0f },
                      PathVertex { p2.x, p2.y, filledShapeZ, 0.0f, 0.0f },
                      PathVertex { p3.x, p3.y, filledShapeZ, 0.0f, 0.0f });
        triangleIndices.add (base, base + 1, base + 2);
        needsUpload = true;
    }

    void Path::clear()
    {
        const juce::ScopedLock sl (lock);

        // Only the client-side lists are emptied; the GL buffers are kept.
        vertices.clear();
        lineIndices.clear();
        fanIndices.clear();
        triangleIndices.clear();
        stripIndices.clear();
    }

    void Path::setColour (const juce::Colour& newColour)
    {
        const juce::ScopedLock sl (lock);
        colour = newColour;
    }

    void Path::renderOpenGL()
    {
        const juce::ScopedLock sl (lock);

        // Nothing is drawn until a shader is set, and a path of a single vertex, such as a lone
        // startNewSubPath, draws nothing.
        if (shader == nullptr || vertices.size() < 2)
            return;

        // The vertex array is made lazily here, on the render thread while the context is current.
        if (vertexArray == notCreated)
            glGenVertexArrays (1, &vertexArray);

        glBindVertexArray (vertexArray);

        if (needsUpload)
        {
            // The flag is read and written only under lock, so an edit from another thread waits
            // until this frame has finished.
            needsUpload = false;

            GLHelpers::uploadBuffer (GL_ARRAY_BUFFER, vertexBuffer, vertices.getRawDataPointer(),
                                     (size_t) vertices.size() * sizeof (PathVertex));

            uploadIndices (lineIndexBuffer, lineIndices);
            uploadIndices (fanIndexBuffer, fanIndices);
            uploadIndices (triangleIndexBuffer, triangleIndices);
            uploadIndices (stripIndexBuffer, stripIndices);

            // The layout is recorded in the bound vertex array, so it is described again only
            // after an upload, while that array is still bound.
            shader->enableVertexAttributes();
        }

        shader->useProgram();
        shader->setColour (colour);

        drawIndexed (GL_LINES, lineIndexBuffer, lineIndices, 0);
        drawIndexed (GL_TRIANGLE_FAN, fanIndexBuffer, fanIndices, indicesPerFan);
        drawIndexed (GL_TRIANGLES, triangleIndexBuffer, triangleIndices, 0);
        drawIndexed (GL_TRIANGLE_STRIP, stripIndexBuffer, stripIndices, indicesPerStrip);

        // Unbinding keeps GL calls made later by other views from changing this path's vertex
        // array state.
        glBindVertexArray (0);
    }

    void Path::releaseResourcesAsync()
    {
        const juce::ScopedLock sl (lock);

        queueForDeletion (vertexBuffer, buffersToDelete);
        queueForDeletion (lineIndexBuffer, buffersToDelete);
        queueForDeletion (fanIndexBuffer, buffersToDelete);
        queueForDeletion (triangleIndexBuffer, buffersToDelete);
        queueForDeletion (stripIndexBuffer, buffersToDelete);
        // If the context lives on, the next frame then uploads every list again.
        needsUpload = true;
    }

    void Path::openGLContextClosing()
    {
        const juce::ScopedLock sl (lock);

        // Queuing first means the live buffers and any queued earlier are deleted together in one
        // call.
        releaseResourcesAsync();

        if (! buffersToDelete.isEmpty())
        {
            glDeleteBuffers (buffersToDelete.size(), buffersToDelete.getRawDataPointer());
            buffersToDelete.clear();
        }

        // releaseResourcesAsync does not queue the vertex array, so it is deleted only here.
        if (vertexArray != notCreated)
        {
            glDeleteVertexArrays (1, &vertexArray);
            vertexArray = notCreated;
        }
    }
}
