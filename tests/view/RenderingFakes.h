#pragma once

#include "tests/view/opengl/ModelTestSupport.h"
#include "view/opengl/IBasicShader.h"
#include "view/opengl/IPath.h"

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <memory>
#include <vector>

/*
    Shaders and paths without OpenGL, for tests of the renderers' arithmetic: the shaders keep
    the model matrix as the real ones do, and every path records its geometry and, for each
    draw, the model matrix and colour it was drawn with.
*/
namespace Fakes
{
    class BasicShader : public OpenGL::IBasicShader
    {
    public:
        void useProgram() override { ++programUses; }
        GLuint getProgramID() const override { return 1; }
        void enableVertexAttributes() override {}
        void disableVertexAttributes() override {}
        void setColour (const juce::Colour& c) override { colour = c; }
        void setModelMatrix4 (const float* m) override { std::memcpy (glm::value_ptr (modelMatrix), m, sizeof (modelMatrix)); }
        void getModelMatrix4 (float* out, unsigned int numBytes) const override { std::memcpy (out, glm::value_ptr (modelMatrix), numBytes); }
        void setProjectionMatrix4 (const float* m) override { std::memcpy (glm::value_ptr (projection), m, sizeof (projection)); }
        void setUseTexture (bool) override {}
        void setTextureId (int) override {}

        glm::mat4 modelMatrix { 1.0f };
        glm::mat4 projection { 1.0f };
        juce::Colour colour;
        int programUses = 0;
    };

    /** The lighting shader of the part-model tests, which keeps the model matrix likewise. */
    using LightingShader = ModelTest::RecordingLightingShader;

    /** What a path was asked to draw: its model matrix and colour at the moment of drawing. */
    struct Draw
    {
        glm::mat4 modelMatrix;
        juce::Colour colour;
    };

    class Path : public OpenGL::IPath
    {
    public:
        struct Shape
        {
            enum Kind { ellipse, wedge, rectangle, triangle, line } kind;
            std::vector<float> values;
        };

        void newOpenGLContextCreated() override { ++contextsCreated; }
        void openGLContextClosing() override { ++contextsClosed; }
        void releaseResourcesAsync() override {}

        void renderOpenGL() override
        {
            if (shader == nullptr)
            {
                ++drawsWithoutShader;
                return;
            }

            Draw draw { {}, colour };
            shader->getModelMatrix4 (glm::value_ptr (draw.modelMatrix), sizeof (draw.modelMatrix));
            draws.push_back (draw);
        }

        bool isEmpty() const override { return shapes.empty(); }
        void startNewSubPath (float x, float y, float z) override { shapes.push_back ({ Shape::line, { x, y, z } }); }
        void lineTo (float x, float y, float z) override { shapes.push_back ({ Shape::line, { x, y, z } }); }
        void arrowTo (float x, float y, float z, float, float) override { lineTo (x, y, z); }
        void addEllipse (float cx, float cy, float rx, float ry) override { shapes.push_back ({ Shape::ellipse, { cx, cy, rx, ry } }); }
        void addWedge (float cx, float cy, float rx, float ry, float start, float span) override { shapes.push_back ({ Shape::wedge, { cx, cy, rx, ry, start, span } }); }
        void addRectangle (float x1, float y1, float x2, float y2) override { shapes.push_back ({ Shape::rectangle, { x1, y1, x2, y2 } }); }
        void addTriangle (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c) override { shapes.push_back ({ Shape::triangle, { a.x, a.y, b.x, b.y, c.x, c.y } }); }
        void clear() override { shapes.clear(); }
        void setColour (const juce::Colour& c) override { colour = c; }

        bool hasShader() const { return shader != nullptr; }

        std::vector<Shape> shapes;
        juce::Colour colour;
        std::vector<Draw> draws;
        int drawsWithoutShader = 0;
        int contextsCreated = 0;
        int contextsClosed = 0;
    };

    /** Maps a point of a shape's own coordinates through a recorded model matrix. */
    inline glm::vec2 mapPoint (const glm::mat4& m, float x, float y)
    {
        const auto p = m * glm::vec4 (x, y, 0.0f, 1.0f);
        return { p.x, p.y };
    }

    /** Makes a fake path and keeps a plain pointer to it for the test to inspect. */
    inline std::unique_ptr<OpenGL::IPath> makePath (Path*& observer)
    {
        auto path = std::make_unique<Path>();
        observer = path.get();
        return path;
    }
}
