#pragma once

#include "view/opengl/IBasicShader.h"
#include "view/opengl/IRenderer.h"
#include "view/opengl/PathVertex.h"

namespace OpenGL
{
    /**
        A set of line segments, triangles, rectangles, triangle fans (ellipses and wedges) and
        arrow heads sharing one vertex list, all drawn in one colour with the basic shader.

        The owner fills and changes a path on the message thread; the path uploads and draws on
        the render thread inside the owner's render call, which has already set the basic
        shader's model and projection matrices. The geometry stays on the CPU: the GL objects
        are made in the first render that needs them, uploaded again only after a change, and
        released when the context closes. Every operation takes the path's own lock, which comes
        after the owner's lock.

        Filled shapes lie at z = 1; lines and arrows take the z they are given.
    */
    class IPath : public IRenderer<IBasicShader>
    {
    public:
        ~IPath() override = default;

        /** True when no kind of primitive has enough indices to draw one. */
        virtual bool isEmpty() const = 0;

        /** Adds a vertex without a segment; the next lineTo() starts from it. */
        virtual void startNewSubPath (float x, float y, float z) = 0;

        /** Adds a segment from the last vertex added, by any operation, to (x, y, z). */
        virtual void lineTo (float x, float y, float z) = 0;

        /** Adds a segment to (x, y, z) and a filled arrow head at that tip, headLength long and
            headWidth wide at its base.
        */
        virtual void arrowTo (float x, float y, float z, float headLength, float headWidth) = 0;

        /** Adds a filled ellipse (a fan of 100 perimeter vertices). */
        virtual void addEllipse (float centreX, float centreY, float radiusX, float radiusY) = 0;

        /** Adds a filled elliptic wedge from startAngle over spanAngle, in radians
            counter-clockwise from +x; a negative span runs clockwise.
        */
        virtual void addWedge (float centreX, float centreY, float radiusX, float radiusY,
                               float startAngle, float spanAngle) = 0;

        /** Adds a filled axis-aligned rectangle between two opposite corners. */
        virtual void addRectangle (float x1, float y1, float x2, float y2) = 0;

        /** Adds a filled triangle. */
        virtual void addTriangle (juce::Point<float> p1, juce::Point<float> p2, juce::Point<float> p3) = 0;

        /** Removes all geometry and frees its storage; the colour and the GL objects stay. */
        virtual void clear() = 0;

        /** Sets the colour of every shape; it applies from the next frame without an upload. */
        virtual void setColour (const juce::Colour& colour) = 0;

        /** Returns a new, empty path that the caller owns. Message thread. */
        static IPath* createInstance();
    };
}
