/*
 * Checks OpenGL::Path at two levels: its CPU-side geometry, read through a subclass that exposes
 * the protected vertex and index arrays, and its real drawing in a test view, read back from
 * captured frames. The geometry tests trace how each shape call appends vertices (x, y, z, with u
 * and v left at zero) and indices to one of four lists: lines, fans, triangles or strips. Shapes
 * sit at depth one and line points at the depth they are given. The drawing tests hand the path to
 * a view as a renderer, show the host window, and then count framebuffer pixels of the path's
 * colour, or count the basic shader's uploads to see when geometry is sent again.
 */
#include "tests/support/OpenGLTestFixture.h"
#include "view/opengl/Path.h"

#include <cmath>

using GLTest::FramebufferPixels;
using GLTest::OpenGLTestView;

namespace
{
    // Single-precision pi, for the angles that the ellipse and wedge expectations recompute.
    constexpr float pi = 3.14159265f;

    // Shows the path's CPU-side geometry.
    class PathProbe : public OpenGL::Path
    {
    public:
        const juce::Array<OpenGL::PathVertex>& getVertices() const { return vertices; }
        const juce::Array<GLuint>& getLines() const { return lineIndices; }
        const juce::Array<GLuint>& getFans() const { return fanIndices; }
        const juce::Array<GLuint>& getTriangles() const { return triangleIndices; }
        const juce::Array<GLuint>& getStrips() const { return stripIndices; }
        // Read to see that a new shape marks the path for upload, and that a render without a
        // shader leaves it marked.
        bool getNeedsUpload() const { return needsUpload; }
        juce::Colour getColour() const { return colour; }
        // Compares against the base's notCreated value, so the unshaded test can tell that
        // rendering made no vertex array.
        bool hasVertexArray() const { return vertexArray != notCreated; }
    };

    ::testing::AssertionResult vertexIs (const OpenGL::PathVertex& v, float x, float y, float z)
    {
        // Positions compare within 1e-4 so that sines and cosines computed here and in the path
        // may round differently; u and v must be exactly zero, as every shape here is expected to
        // leave them unset.
        constexpr float tolerance = 1e-4f;
        if (std::abs (v.x - x) <= tolerance && std::abs (v.y - y) <= tolerance && std::abs (v.z - z) <= tolerance
            && v.u == 0.0f && v.v == 0.0f)
            return ::testing::AssertionSuccess();

        // The failure message prints all five components, so a wrong texture coordinate shows as
        // clearly as a wrong position.
        return ::testing::AssertionFailure() << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.u << ", " << v.v << ")";
    }

    // Copying into a std::vector lets EXPECT_EQ compare against a braced list and print both sides
    // on failure.
    std::vector<GLuint> toVector (const juce::Array<GLuint>& a) { return { a.begin(), a.end() }; }

    // Gives consecutive indices from first: range (0, 4) is 0, 1, 2, 3, and a count of zero gives
    // an empty list.
    std::vector<GLuint> range (GLuint first, GLuint count)
    {
        std::vector<GLuint> r;
        for (GLuint i = 0; i < count; ++i)
            r.push_back (first + i);
        return r;
    }

    // A lone start point is stored and marks the path for upload, yet the path still counts as
    // empty; the first lineTo adds vertex 1 and the line pair 0, 1.
    TEST (PathGeometry, ASinglePointIsEmptyAndOneSegmentIsNot)
    {
        PathProbe path;
        path.startNewSubPath (1, 2, 3);
        EXPECT_TRUE (path.isEmpty());
        EXPECT_EQ (path.getVertices().size(), 1);
        EXPECT_TRUE (path.getNeedsUpload());

        path.lineTo (4, 5, 6);
        EXPECT_FALSE (path.isEmpty());
        ASSERT_EQ (path.getVertices().size(), 2);
        EXPECT_TRUE (vertexIs (path.getVertices()[1], 4, 5, 6));
        EXPECT_EQ (toVector (path.getLines()), (std::vector<GLuint> { 0, 1 }));
    }

    // With no current point, the first lineTo only records vertex 0, so two calls make one
    // segment; arrowTo behaves alike and, having no shaft, gets no head either.
    TEST (PathGeometry, ALineWithoutAPreviousPointOnlyStartsThePath)
    {
        PathProbe line;
        line.lineTo (1, 1, 0);
        line.lineTo (2, 2, 0);
        EXPECT_EQ (line.getVertices().size(), 2);
        EXPECT_EQ (toVector (line.getLines()), (std::vector<GLuint> { 0, 1 }));

        PathProbe arrow;
        arrow.arrowTo (2, 2, 0, 1, 1);
        EXPECT_EQ (arrow.getVertices().size(), 1);
        EXPECT_TRUE (arrow.getLines().isEmpty());
        EXPECT_TRUE (arrow.getTriangles().isEmpty());
    }

    TEST (PathGeometry, AnEllipseIsOneFanOf102IndicesClosedOnItsFirstPerimeterVertex)
    {
        PathProbe path;
        path.addEllipse (10, 20, 3, 2);

        // The centre is index 0, followed by 100 perimeter vertices at depth 1; vertex k sits at
        // angle (k - 1) * 2 pi / 99. So vertex 1 (angle 0) is (13, 20), and vertex 100 (angle 2
        // pi) lands on it again.
        ASSERT_EQ (path.getVertices().size(), 101);
        EXPECT_TRUE (vertexIs (path.getVertices()[0], 10, 20, 1));
        EXPECT_TRUE (vertexIs (path.getVertices()[1], 13, 20, 1));
        EXPECT_TRUE (vertexIs (path.getVertices()[100], 13, 20, 1));
        EXPECT_TRUE (vertexIs (path.getVertices()[25], 10 + 3 * std::cos (24 * 2 * pi / 99), 20 + 2 * std::sin (24 * 2 * pi / 99), 1));

        // The fan lists the centre and the perimeter, 0 to 100, then repeats index 1 to close,
        // giving 102 indices.
        auto expected = range (0, 101);
        expected.push_back (1);
        EXPECT_EQ (toVector (path.getFans()), expected);

        // A second ellipse starts its own fan at vertex 101: entry 102 of the list is its centre,
        // and its closing entry 203 is 102, its first perimeter vertex.
        path.addEllipse (0, 0, 1, 1);
        ASSERT_EQ (path.getFans().size(), 204);
        EXPECT_EQ (path.getFans()[102], 101u);
        EXPECT_EQ (path.getFans()[203], 102u);
    }

    // One addWedge expectation: the start angle and the signed span in radians, the first and last
    // arc points at radius 2, and the signs that the middle point's x and y must share.
    struct WedgeCase
    {
        float startAngle, spanAngle;
        juce::Point<float> first, last, middleQuadrant;
    };

    class PathWedgeTest : public ::testing::TestWithParam<WedgeCase>
    {
    };

    TEST_P (PathWedgeTest, RunsFromTheStartAngleOverTheSpanBothEndsIncluded)
    {
        const auto& c = GetParam();
        PathProbe path;
        path.addWedge (0, 0, 2, 2, c.startAngle, c.spanAngle);

        // As with the ellipse, index 0 is the centre and 1 to 100 the arc, here running from
        // startAngle to startAngle + spanAngle.
        ASSERT_EQ (path.getVertices().size(), 101);
        EXPECT_TRUE (vertexIs (path.getVertices()[1], c.first.x, c.first.y, 1));
        EXPECT_TRUE (vertexIs (path.getVertices()[100], c.last.x, c.last.y, 1));

        // The middle of the arc tells the direction of travel.
        const auto& middle = path.getVertices()[50];
        // Multiplying by the quadrant's signs passes only when each coordinate of vertex 50, near
        // halfway along the arc, has the expected sign.
        EXPECT_GT (middle.x * c.middleQuadrant.x, 0.0f);
        EXPECT_GT (middle.y * c.middleQuadrant.y, 0.0f);
    }

    // The first case turns a quarter counter-clockwise from (0, 2) to (-2, 0) through the upper
    // left; the second has a negative span and turns clockwise from (2, 0) to (0, -2) through the
    // lower right.
    INSTANTIATE_TEST_SUITE_P (Spans, PathWedgeTest,
                              ::testing::Values (WedgeCase { pi / 2, pi / 2, { 0, 2 }, { -2, 0 }, { -1, 1 } },
                                                 WedgeCase { 0, -pi / 2, { 2, 0 }, { 0, -2 }, { 1, -1 } }));

    TEST (PathGeometry, ARectangleIsOneStripOfFourCornersAtDepthOne)
    {
        PathProbe path;
        path.addRectangle (-0.2f, 100, 0.2f, 0);

        // The corners come in the order (x1, y1), (x1, y2), (x2, y1), (x2, y2) even though y1 lies
        // above y2 here, so no sorting takes place; a strip over 0 to 3 then covers the rectangle.
        ASSERT_EQ (path.getVertices().size(), 4);
        EXPECT_TRUE (vertexIs (path.getVertices()[0], -0.2f, 100, 1));
        EXPECT_TRUE (vertexIs (path.getVertices()[1], -0.2f, 0, 1));
        EXPECT_TRUE (vertexIs (path.getVertices()[2], 0.2f, 100, 1));
        EXPECT_TRUE (vertexIs (path.getVertices()[3], 0.2f, 0, 1));
        EXPECT_EQ (toVector (path.getStrips()), range (0, 4));
        EXPECT_FALSE (path.isEmpty());
    }

    TEST (PathGeometry, AnArrowAddsItsShaftAndAHeadTriangleAtTheTip)
    {
        PathProbe path;
        path.startNewSubPath (0, 0, 0);
        // From (0, 0) to (10, 0) with arguments 2 and 1, the head's base corners sit 2 back from
        // the tip and 0.5 to either side, at (8, 0.5) and (8, -0.5); the head triangle runs tip,
        // lower corner, upper corner.
        path.arrowTo (10, 0, 0, 2, 1);

        ASSERT_EQ (path.getVertices().size(), 4);
        EXPECT_TRUE (vertexIs (path.getVertices()[1], 10, 0, 0));
        EXPECT_TRUE (vertexIs (path.getVertices()[2], 8, 0.5f, 0));
        EXPECT_TRUE (vertexIs (path.getVertices()[3], 8, -0.5f, 0));
        EXPECT_EQ (toVector (path.getLines()), (std::vector<GLuint> { 0, 1 }));
        EXPECT_EQ (toVector (path.getTriangles()), (std::vector<GLuint> { 1, 3, 2 }));
    }

    TEST (PathGeometry, AnArrowWithoutDirectionOrSizeGetsNoHead)
    {
        PathProbe path;
        path.startNewSubPath (5, 5, 0);
        // A zero-length shaft (5, 5 to 5, 5) and a head of zero size each keep their line pair but
        // get no triangle: three vertices and two pairs.
        path.arrowTo (5, 5, 0, 2, 1);
        path.arrowTo (9, 5, 0, 0, 0);

        EXPECT_EQ (path.getVertices().size(), 3);
        EXPECT_EQ (path.getLines().size(), 4);
        EXPECT_TRUE (path.getTriangles().isEmpty());
    }

    TEST (PathGeometry, ATriangleIsThreeVerticesAtDepthOne)
    {
        PathProbe path;
        path.startNewSubPath (0, 0, 0);
        // The three vertices are appended after the start point at depth 1 and indexed 1, 2, 3;
        // the current point's depth 0 plays no part.
        path.addTriangle ({ 1, 2 }, { 3, 4 }, { 5, 6 });

        EXPECT_TRUE (vertexIs (path.getVertices()[3], 5, 6, 1));
        EXPECT_EQ (toVector (path.getTriangles()), (std::vector<GLuint> { 1, 2, 3 }));
        EXPECT_FALSE (path.isEmpty());
    }

    TEST (PathGeometry, ClearEmptiesTheGeometryButKeepsTheColour)
    {
        PathProbe path;
        path.setColour (juce::Colours::red);
        path.addEllipse (0, 0, 1, 1);
        path.addRectangle (0, 0, 1, 1);
        path.clear();

        EXPECT_TRUE (path.isEmpty());
        EXPECT_TRUE (path.getVertices().isEmpty());
        EXPECT_TRUE (path.getFans().isEmpty());
        EXPECT_TRUE (path.getStrips().isEmpty());
        EXPECT_EQ (path.getColour(), juce::Colours::red);
    }

    // Paths drawn for real, in a 200 x 160 view at (20, 10) whose world units are its pixels.
    class PathDrawingTest : public GLTest::OpenGLTestFixture
    {
    protected:
        // The view sits inside a 240 x 180 host window, so every framebuffer position below adds
        // viewX and viewY.
        static constexpr int viewX = 20, viewY = 10, viewWidth = 200, viewHeight = 160;

        void SetUp() override
        {
            view = &host->createView<OpenGLTestView> (juce::Rectangle<int> (viewX, viewY, viewWidth, viewHeight));
            // The path is made through the factory and owned by the view as a renderer, so the
            // view drives its upload and drawing; the fixture keeps only a raw pointer.
            path = &view->addRenderer (std::unique_ptr<OpenGL::IPath> (OpenGL::IPath::createInstance()));
        }

        /** Framebuffer pixels (top-left origin) of a world rectangle (bottom-left origin). */
        static juce::Rectangle<int> toPixels (int x1, int y1, int x2, int y2)
        {
            // World y grows upwards, so the top row is viewY + viewHeight - y2. For example, (40,
            // 30, 120, 80) becomes x 60, y 10 + 160 - 80 = 90, 80 wide and 50 high.
            return { viewX + x1, viewY + viewHeight - y2, x2 - x1, y2 - y1 };
        }

        static auto isColour (juce::Colour expected)
        {
            return [expected] (juce::Colour c) { return FramebufferPixels::isNear (c, expected); };
        }

        int countInView (const FramebufferPixels& pixels, juce::Colour colour) const
        {
            return pixels.countPixels ({ viewX, viewY, viewWidth, viewHeight }, isColour (colour));
        }

        OpenGLTestView* view = nullptr;
        OpenGL::IPath* path = nullptr;
    };

    TEST_F (PathDrawingTest, CoversThePixelsOfItsShapesInItsColourAndNoOthers)
    {
        path->setColour (juce::Colours::red);
        path->addRectangle (40, 30, 120, 80);
        path->addTriangle ({ 140, 20 }, { 180, 20 }, { 160, 60 });
        // The line runs at y = 140.5, the middle of the pixel row from 140 to 141.
        path->startNewSubPath (10, 140.5f, 0);
        path->lineTo (190, 140.5f, 0);
        ASSERT_TRUE (showHost (240, 180));

        const auto pixels = host->captureFrame();
        ASSERT_TRUE (pixels.isValid());

        const auto rectangle = toPixels (40, 30, 120, 80);
        // The triangle and line boxes grow by one pixel, so that edge pixels rasterised just
        // outside them count as theirs and not as strays.
        const auto triangleBox = toPixels (140, 20, 180, 60).expanded (1);
        const auto lineBox = toPixels (10, 140, 190, 141).expanded (1);
        // The rectangle must fill exactly its 80 x 50 pixels, the triangle is probed at (160, 30)
        // just above its base at y = 20, and the line must colour at least 170 of its 180 pixels.
        EXPECT_EQ (pixels.countPixels (rectangle, isColour (juce::Colours::red)), 80 * 50);
        EXPECT_TRUE (FramebufferPixels::isNear (pixels.getPixel (viewX + 160, viewY + viewHeight - 30), juce::Colours::red));
        EXPECT_GE (pixels.countPixels (lineBox, isColour (juce::Colours::red)), 170);

        // Every other pixel of the view must keep the white background.
        int strayPixels = 0;
        for (int y = viewY; y < viewY + viewHeight; ++y)
            for (int x = viewX; x < viewX + viewWidth; ++x)
                if (! rectangle.contains (x, y) && ! triangleBox.contains (x, y) && ! lineBox.contains (x, y)
                    && ! FramebufferPixels::isNear (pixels.getPixel (x, y), juce::Colours::white))
                    ++strayPixels;

        EXPECT_EQ (strayPixels, 0);
    }

    TEST_F (PathDrawingTest, DrawsEachEllipseAsAFanOfItsOwn)
    {
        path->setColour (juce::Colours::blue);
        // Two circles of radius 20 lie 100 apart. If both shared one fan, the space between them
        // would fill, so the midpoint (100, 80) must stay white, as must (50, 105), 25 above a
        // centre.
        path->addEllipse (50, 80, 20, 20);
        path->addEllipse (150, 80, 20, 20);
        ASSERT_TRUE (showHost (240, 180));

        const auto pixels = host->captureFrame();
        const auto at = [&] (int x, int y) { return pixels.getPixel (viewX + x, viewY + viewHeight - y); };
        EXPECT_TRUE (FramebufferPixels::isNear (at (50, 80), juce::Colours::blue));
        EXPECT_TRUE (FramebufferPixels::isNear (at (150, 80), juce::Colours::blue));
        EXPECT_TRUE (FramebufferPixels::isNear (at (100, 80), juce::Colours::white));
        EXPECT_TRUE (FramebufferPixels::isNear (at (50, 105), juce::Colours::white));

        // The area of a circle of radius 20, to within its rim.
        EXPECT_NEAR (countInView (pixels, juce::Colours::blue), 2 * pi * 400, 2 * 2 * pi * 20);
    }

    TEST_F (PathDrawingTest, UploadsOnlyAfterItsGeometryChanged)
    {
        path->setColour (juce::Colours::red);
        path->addRectangle (0, 0, 50, 50);
        ASSERT_TRUE (showHost (240, 180));
        ASSERT_TRUE (host->renderFrame());
        ASSERT_TRUE (host->renderFrame());
        // Showing the host and rendering two more frames sends the rectangle once; a frame without
        // geometry changes uploads nothing.
        EXPECT_EQ (view->basicShader->uploads.load(), 1);

        // A new colour reaches the next frame without an upload.
        path->setColour (juce::Colours::blue);
        auto pixels = host->captureFrame();
        EXPECT_EQ (view->basicShader->uploads.load(), 1);
        EXPECT_EQ (countInView (pixels, juce::Colours::blue), 50 * 50);

        // A new shape marks the path again, and the next frame sends the geometry once more and
        // draws both rectangles in the blue set earlier.
        path->addRectangle (100, 100, 110, 110);
        pixels = host->captureFrame();
        EXPECT_EQ (view->basicShader->uploads.load(), 2);
        EXPECT_EQ (countInView (pixels, juce::Colours::blue), 50 * 50 + 10 * 10);

        // After clear() the old buffers still exist, yet nothing is drawn.
        path->clear();
        pixels = host->captureFrame();
        EXPECT_EQ (countInView (pixels, juce::Colours::blue), 0);
        // Every one of the view's 200 x 160 pixels is background.
        EXPECT_EQ (countInView (pixels, juce::Colours::white), viewWidth * viewHeight);
    }

    // Drawn while another program is in use with a visible colour, a path without a shader makes
    // no OpenGL objects and draws nothing; given a shader, the same path shows.
    TEST_F (PathDrawingTest, APathWithoutAShaderDrawsNothing)
    {
        // Made directly rather than by the view, so it has no shader until setShader below.
        auto unshaded = std::make_unique<PathProbe>();
        unshaded->setColour (juce::Colours::red);
        unshaded->addRectangle (0, 0, 100, 100);
        GLenum error = juce::gl::GL_NO_ERROR;
        view->onRender = [&] (OpenGLTestView& v)
        {
            // With the view's basic shader current and set to red, drawing through that program
            // would show red, which the pixel count would catch.
            v.basicShader->setColour (juce::Colours::red);
            unshaded->renderOpenGL();
            error = juce::gl::glGetError();
        };
        view->onCleanUp = [&] (OpenGLTestView&) { unshaded->openGLContextClosing(); };
        ASSERT_TRUE (showHost (240, 180));

        auto pixels = host->captureFrame();
        EXPECT_EQ (countInView (pixels, juce::Colours::white), viewWidth * viewHeight);
        EXPECT_FALSE (unshaded->hasVertexArray());
        EXPECT_TRUE (unshaded->getNeedsUpload());
        EXPECT_EQ (error, (GLenum) juce::gl::GL_NO_ERROR);

        // setShader runs on the render thread, where the path draws; the next frame then shows the
        // 100 x 100 square.
        host->runOnRenderThread ([&] { unshaded->setShader (view->basicShader); });
        pixels = host->captureFrame();
        EXPECT_EQ (countInView (pixels, juce::Colours::red), 100 * 100);
        // The host goes first because its render and cleanup lambdas hold references to unshaded,
        // which is destroyed when the test body ends, before the fixture would reset host.
        host.reset();
    }

    TEST_F (PathDrawingTest, IsDrawnAgainAfterItsResourcesWereReleasedOrItsContextReplaced)
    {
        path->setColour (juce::Colours::red);
        path->addRectangle (10, 10, 60, 60);
        ASSERT_TRUE (showHost (240, 180));
        ASSERT_TRUE (host->renderFrame());
        EXPECT_EQ (view->basicShader->uploads.load(), 1);

        // After releaseResourcesAsync, the next frame uploads again (a count of 2) and still draws
        // the same 50 x 50 square.
        path->releaseResourcesAsync();
        auto pixels = host->captureFrame();
        EXPECT_EQ (view->basicShader->uploads.load(), 2);
        EXPECT_EQ (countInView (pixels, juce::Colours::red), 50 * 50);

        ASSERT_TRUE (host->recreateContext());
        pixels = host->captureFrame();
        // The count reads 1 again once the context is replaced, so the counter restarted with the
        // new context and the path sent its geometry there once.
        EXPECT_EQ (view->basicShader->uploads.load(), 1);
        EXPECT_EQ (countInView (pixels, juce::Colours::red), 50 * 50);
    }
}
