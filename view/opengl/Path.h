#pragma once

#include "view/opengl/GLHelpers.h"
#include "view/opengl/IPath.h"

namespace OpenGL
{
    /**
        The vector path behind IPath; made only through IPath::createInstance().

        All shapes share one vertex list and are indexed by four lists (lines in pairs, triangles
        in triples, fans in groups of 102, rectangles as strips of four), each uploaded to its own
        GL_DYNAMIC_DRAW buffer whose name is reused. A GL name with all bits set marks an object
        not created yet.
    */
    class Path : public IPath
    {
    public:
        ~Path() override;

        void newOpenGLContextCreated() override;
        void renderOpenGL() override;
        void openGLContextClosing() override;
        void setShader (std::shared_ptr<IBasicShader> newShader) override;
        void releaseResourcesAsync() override;

        bool isEmpty() const override;
        void startNewSubPath (float x, float y, float z) override;
        void lineTo (float x, float y, float z) override;
        void arrowTo (float x, float y, float z, float headLength, float headWidth) override;
        void addEllipse (float centreX, float centreY, float radiusX, float radiusY) override;
        void addWedge (float centreX, float centreY, float radiusX, float radiusY,
                       float startAngle, float spanAngle) override;
        void addRectangle (float x1, float y1, float x2, float y2) override;
        void addTriangle (juce::Point<float> p1, juce::Point<float> p2, juce::Point<float> p3) override;
        void clear() override;
        void setColour (const juce::Colour& colour) override;

        /** The number of fan indices per ellipse or wedge: centre, 100 perimeter vertices, and the
            first perimeter vertex again.
        */
        static constexpr int indicesPerFan = 102;
        static constexpr int indicesPerStrip = 4;

        static constexpr GLuint notCreated = GLHelpers::notCreated;

    protected:
        Path();

        juce::CriticalSection lock;
        GLuint vertexArray = notCreated;
        GLuint vertexBuffer = notCreated;
        GLuint lineIndexBuffer = notCreated;
        GLuint fanIndexBuffer = notCreated;
        GLuint triangleIndexBuffer = notCreated;
        GLuint stripIndexBuffer = notCreated;
        juce::Array<PathVertex> vertices;
        juce::Array<GLuint> lineIndices;
        juce::Array<GLuint> fanIndices;
        juce::Array<GLuint> triangleIndices;
        juce::Array<GLuint> stripIndices;
        juce::Colour colour;
        bool needsUpload = false;
        juce::Array<GLuint> buffersToDelete;

    private:
        friend class IPath;

        JUCE_DECLARE_NON_COPYABLE (Path)
    };
}
