/*
 * Tests an OpenGL text label through a probe subclass that exposes its image, quad vertices,
 * pending-work flags, scale and texture. The label composes its text into an ARGB image whose
 * sides are rounded up to powers of two, and crops the quad's texture coordinates to the scaled
 * reference size. Setters mark the text for composing and uploading only when the value really
 * changes, while moving the label marks the quad. The drawing tests run the label in a live
 * context and read the framebuffer back to check where dark text lands and how many uploads the
 * view's shader counts. They also check that the text survives a visibility toggle and a recreated
 * context.
 */
#include "tests/support/OpenGLTestFixture.h"
#include "view/opengl/Label.h"

#include <cmath>
#include <limits>

using namespace juce::gl;
using GLTest::FramebufferPixels;
using GLTest::OpenGLTestView;

namespace
{
    // Shows the label's state.
    class LabelProbe : public OpenGL::Label
    {
    public:
        // Each getter reads a member the label gives its subclasses, so the tests can see its
        // state without drawing anything.
        const juce::Image& getImage() const { return image; }
        const juce::Array<OpenGL::PathVertex>& getVertices() const { return vertices; }
        // Compose is pending only in needsCompose, but an upload is pending in every state except
        // upToDate, so a composed text that has not been uploaded still reports an upload.
        bool getImageNeedsCompose() const { return textState == TextState::needsCompose; }
        bool getTextureNeedsUpload() const { return textState != TextState::upToDate; }
        bool getQuadNeedsUpload() const { return quadNeedsUpload; }
        float getRenderingScale() const { return renderingScale; }
        GLuint getTextureID() const { return texture.getTextureID(); }
        juce::Point<int> getTextureSize() const { return { texture.getWidth(), texture.getHeight() }; }
    };

    // One sizing case holds the reference size, the rendering scale, the expected power-of-two
    // image size, and the texture coordinates expected at the quad's right and bottom edges.
    struct SizeCase
    {
        int referenceWidth, referenceHeight;
        float scale;
        int imageWidth, imageHeight;
        float uRight, vBottom;
    };

    class LabelSizeTest : public ::testing::TestWithParam<SizeCase>
    {
    };

    TEST_P (LabelSizeTest, DrawsIntoAPowerOfTwoImageAndCropsTheQuadToTheText)
    {
        const auto& c = GetParam();
        LabelProbe label;
        label.setReferenceSize (c.referenceWidth, c.referenceHeight);
        label.setRenderingScale (c.scale);
        label.setText ("12");
        label.composeIfNeeded();

        ASSERT_TRUE (label.getImage().isValid());
        EXPECT_EQ (label.getImage().getWidth(), c.imageWidth);
        EXPECT_EQ (label.getImage().getHeight(), c.imageHeight);
        EXPECT_EQ (label.getImage().getFormat(), juce::Image::ARGB);
        EXPECT_FALSE (label.getImageNeedsCompose());

        // setPosition takes the left, top, right and bottom edges in world units, as the expected
        // vertices show: x runs from 1 to 51 and y from 17 down to 0.
        label.setPosition (1, 17, 51, 0);
        const auto& v = label.getVertices();
        ASSERT_EQ (v.size(), 4);
        // Each row is x, y, z, u, v, and the corners run top-left, bottom-left, top-right,
        // bottom-right. The top edge takes v = 1 and the bottom takes v = 1 - textHeight /
        // imageHeight, so only the part of the image holding the text is shown.
        const float expected[4][5] = { { 1, 17, 1, 0, 1 }, { 1, 0, 1, 0, c.vBottom }, { 51, 17, 1, c.uRight, 1 }, { 51, 0, 1, c.uRight, c.vBottom } };
        for (int i = 0; i < 4; ++i)
        {
            const float actual[5] = { v[i].x, v[i].y, v[i].z, v[i].u, v[i].v };
            for (int j = 0; j < 5; ++j)
                EXPECT_FLOAT_EQ (actual[j], expected[i][j]) << "vertex " << i << " field " << j;
        }

        // Moving the label marks the quad for upload; the setter cases below check that text-side
        // changes leave this flag clear.
        EXPECT_TRUE (label.getQuadNeedsUpload());
    }

    // For 50 x 17 at scale 1 the image is 64 x 32, with u = 50/64 = 0.78125 and v = 1 - 17/32 =
    // 0.46875. At scale 3 the text is 150 x 51, so the image is 256 x 64. A size of 64 x 1 already
    // fits, so u = 1 and v = 0.
    INSTANTIATE_TEST_SUITE_P (Scales, LabelSizeTest,
                              ::testing::Values (SizeCase { 50, 17, 1.0f, 64, 32, 50.0f / 64, 1.0f - 17.0f / 32 },
                                                 SizeCase { 50, 17, 3.0f, 256, 64, 150.0f / 256, 1.0f - 51.0f / 64 },
                                                 SizeCase { 64, 1, 1.0f, 64, 1, 1.0f, 0.0f }));

    TEST (LabelSizes, RoundUpToAPowerOfTwo)
    {
        // Exact powers of two are kept and anything above one goes up to the next power. 0 maps to
        // 1, so a zero size still yields a side of 1.
        const std::pair<int, int> cases[] = { { 1, 1 }, { 2, 2 }, { 3, 4 }, { 64, 64 }, { 65, 128 }, { 1000, 1024 }, { 0, 1 } };
        for (auto [value, expected] : cases)
            EXPECT_EQ (OpenGL::Label::nextPowerOfTwo (value), expected) << value;
    }

    TEST (LabelSizes, AReferenceSizeOfZeroComposesNothing)
    {
        // A new label has no reference size, so it yields no image, yet the compose flag is
        // cleared anyway.
        LabelProbe label;
        label.setText ("12");
        label.composeIfNeeded();
        EXPECT_FALSE (label.getImage().isValid());
        EXPECT_FALSE (label.getImageNeedsCompose());
    }

    // name becomes the suffix of the generated test's name. Both setters act through the ILabel
    // interface, which the probe reaches through Label.
    struct SetterCase
    {
        const char* name;
        std::function<void (OpenGL::ILabel&)> setSameValue;
        std::function<void (OpenGL::ILabel&)> setNewValue;
    };

    class LabelSetterTest : public ::testing::TestWithParam<SetterCase>
    {
    };

    // The same-value setters repeat what a new label holds.
    TEST_P (LabelSetterTest, MarksTheTextForComposingAndUploadingOnlyWhenTheValueChanges)
    {
        LabelProbe label;
        // setReferenceSize marks nothing on its own (checked below), so the flags before the first
        // setter start clear.
        label.setReferenceSize (50, 17);

        GetParam().setSameValue (label);
        EXPECT_FALSE (label.getImageNeedsCompose());
        EXPECT_FALSE (label.getTextureNeedsUpload());

        GetParam().setNewValue (label);
        EXPECT_TRUE (label.getImageNeedsCompose());
        EXPECT_TRUE (label.getTextureNeedsUpload());
        // A text-side change must leave the quad's vertices alone.
        EXPECT_FALSE (label.getQuadNeedsUpload());
    }

    // A scale of 2 counts as a change because it alters the image's pixel size, even though the
    // text is the same.
    INSTANTIATE_TEST_SUITE_P (Setters, LabelSetterTest,
                              ::testing::Values (SetterCase { "text", [] (auto& l) { l.setText ({}); }, [] (auto& l) { l.setText ("10"); } },
                                                 SetterCase { "colour", [] (auto& l) { l.setTextColour (juce::Colour()); }, [] (auto& l) { l.setTextColour (juce::Colours::black); } },
                                                 SetterCase { "justification", [] (auto& l) { l.setJustificationType (juce::Justification::centred); },
                                                              [] (auto& l) { l.setJustificationType (juce::Justification::centredLeft); } },
                                                 SetterCase { "font", [] (auto& l) { l.setFont (juce::Font()); }, [] (auto& l) { l.setFont (juce::Font (30.0f, juce::Font::bold)); } },
                                                 SetterCase { "scale", [] (auto& l) { l.setRenderingScale (1.0f); }, [] (auto& l) { l.setRenderingScale (2.0f); } }),
                              [] (const auto& info) { return std::string (info.param.name); });

    TEST (LabelSetters, IgnoreAScaleThatIsNotPositive)
    {
        // NaN fails every ordered comparison, so it is listed to make sure the label keeps 1.0 for
        // it just as for zero and negative values.
        for (auto scale : { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
        {
            LabelProbe label;
            label.setRenderingScale (scale);
            EXPECT_EQ (label.getRenderingScale(), 1.0f) << scale;
            EXPECT_FALSE (label.getImageNeedsCompose()) << scale;
            EXPECT_FALSE (label.getTextureNeedsUpload()) << scale;
        }
    }

    TEST (LabelSetters, VisibilityAndReferenceSizeMarkNothing)
    {
        LabelProbe label;
        // Hiding the label and giving it a reference size, without any text change, leave all
        // three flags clear.
        label.setVisible (false);
        label.setReferenceSize (10, 10);
        EXPECT_FALSE (label.getImageNeedsCompose());
        EXPECT_FALSE (label.getTextureNeedsUpload());
        EXPECT_FALSE (label.getQuadNeedsUpload());
    }

    // Labels drawn for real, blended over a white 200 x 100 view at the host's top left whose
    // world units are its pixels.
    class LabelDrawingTest : public GLTest::OpenGLTestFixture
    {
    protected:
        static constexpr int viewWidth = 200, viewHeight = 100;

        // The label is given a black T and a 120 x 40 reference size matching its quad. World
        // edges 70 and 30 map to framebuffer rows 30 and 70 in the 100-pixel-high view.
        void SetUp() override
        {
            view = &host->createView<OpenGLTestView> (juce::Rectangle<int> (0, 0, viewWidth, viewHeight));
            view->onRender = [] (OpenGLTestView&)
            {
                // Text images are premultiplied.
                glEnable (GL_BLEND);
                // With ONE, ONE_MINUS_SRC_ALPHA, an opaque texel replaces the white background and
                // a fully clear texel leaves it unchanged.
                glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            };

            // addRenderer receives the unique_ptr and returns a reference, which the fixture keeps
            // as a raw pointer.
            label = &view->addRenderer (std::make_unique<LabelProbe>());
            label->setReferenceSize (120, 40);
            label->setTextColour (juce::Colours::black);
            label->setText ("T");
            label->setPosition (40, 70, 160, 30);
        }

        // A brightness below 0.5 separates text from the white background; anti-aliased edge
        // pixels may fall on either side.
        static bool isDark (juce::Colour c) { return c.getBrightness() < 0.5f; }
        static bool isRed (juce::Colour c) { return FramebufferPixels::isNear (c, juce::Colours::red, 8); }

        // The quad in framebuffer pixels (top-left origin): x 40 to 160, world y 70 to 30.
        const juce::Rectangle<int> quad { 40, 30, 120, 40 };

        int darkPixelsOutsideTheQuad (const FramebufferPixels& pixels) const
        {
            // Counts the dark pixels in the whole view minus those in the quad grown by one pixel,
            // so edge pixels touched by filtering are not counted against the label.
            return pixels.countPixels ({ 0, 0, viewWidth, viewHeight }, isDark) - pixels.countPixels (quad.expanded (1), isDark);
        }

        void overwriteTextureInRed()
        {
            // The GL calls run on the render thread, where the context is used. The texture is
            // unbound afterwards so the binding is left as it was found.
            host->runOnRenderThread ([&]
            {
                const auto size = label->getTextureSize();
                std::vector<juce::uint32> red ((size_t) (size.x * size.y), 0xff0000ffu); // RGBA bytes ff 00 00 ff
                glBindTexture (GL_TEXTURE_2D, label->getTextureID());
                glPixelStorei (GL_UNPACK_ALIGNMENT, 1);
                glTexSubImage2D (GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, red.data());
                glBindTexture (GL_TEXTURE_2D, 0);
            });
        }

        OpenGLTestView* view = nullptr;
        LabelProbe* label = nullptr;
    };

    TEST_F (LabelDrawingTest, ShowsItsTextUprightInsideItsQuadAndNowhereElse)
    {
        // The window must be shown before any frame can be captured.
        ASSERT_TRUE (showHost (viewWidth, viewHeight));
        const auto pixels = host->captureFrame();
        ASSERT_TRUE (pixels.isValid());

        // More than 150 dark pixels inside the 120 x 40 quad shows that the text was drawn.
        EXPECT_GT (pixels.countPixels (quad, isDark), 150);
        EXPECT_EQ (darkPixelsOutsideTheQuad (pixels), 0);

        // The crossbar of the T is its widest row and lies in the upper half of the quad.
        int widestRow = -1, widest = 0;
        // Framebuffer rows run top-down here, so a smaller y is higher on the screen.
        for (int y = quad.getY(); y < quad.getBottom(); ++y)
        {
            const auto dark = pixels.countPixels ({ quad.getX(), y, quad.getWidth(), 1 }, isDark);
            if (dark > widest)
                widest = dark, widestRow = y;
        }

        // The quad's centre is row 50; a T drawn upside down would put its widest row below it.
        EXPECT_LT (widestRow, quad.getCentreY());
    }

    TEST_F (LabelDrawingTest, IsUploadedOnlyAfterAChange)
    {
        ASSERT_TRUE (showHost (viewWidth, viewHeight));
        ASSERT_TRUE (host->renderFrame());
        ASSERT_TRUE (host->renderFrame());
        // Two more frames after the first still count one upload, so an unchanged label uploads
        // nothing per frame.
        EXPECT_EQ (view->basicShader->uploads.load(), 1);

        // An unchanged label keeps the texture it has, whatever it now holds.
        overwriteTextureInRed();
        auto pixels = host->captureFrame();
        // reduced(1) keeps the edge pixels, which are blended with the background, out of the
        // count. All 118 x 38 inner pixels must be red.
        EXPECT_EQ (pixels.countPixels (quad.reduced (1), isRed), (quad.getWidth() - 2) * (quad.getHeight() - 2));

        // A new text is drawn and uploaded with the next frame; the quad stays.
        label->setText ("TT");
        pixels = host->captureFrame();
        EXPECT_EQ (pixels.countPixels (quad, isRed), 0);
        EXPECT_GT (pixels.countPixels (quad, isDark), 150);
        // The count stays at 1 after a text change and only reaches 2 after the move below, so it
        // follows quad changes rather than text changes.
        EXPECT_EQ (view->basicShader->uploads.load(), 1);

        // World top 80 and bottom 40 put the quad at framebuffer rows 20 to 60, which is 10 rows
        // higher than before.
        label->setPosition (40, 80, 160, 40);
        pixels = host->captureFrame();
        EXPECT_EQ (view->basicShader->uploads.load(), 2);
        EXPECT_GT (pixels.countPixels (quad.translated (0, -10), isDark), 150);
    }

    TEST_F (LabelDrawingTest, AnInvisibleLabelDrawsAndUploadsNothing)
    {
        // The label is hidden before the first frame, so nothing at all has been uploaded while it
        // stays hidden.
        label->setVisible (false);
        ASSERT_TRUE (showHost (viewWidth, viewHeight));

        auto pixels = host->captureFrame();
        EXPECT_EQ (pixels.countPixels ({ 0, 0, viewWidth, viewHeight }, isDark), 0);
        EXPECT_EQ (view->basicShader->uploads.load(), 0);

        label->setVisible (true);
        pixels = host->captureFrame();
        EXPECT_GT (pixels.countPixels (quad, isDark), 150);
        // Showing the label again draws it and makes its first upload in the next captured frame.
        EXPECT_EQ (view->basicShader->uploads.load(), 1);
    }

    TEST_F (LabelDrawingTest, IsDrawnAgainInANewContextWithoutBeingSetUpAgain)
    {
        ASSERT_TRUE (showHost (viewWidth, viewHeight));
        ASSERT_GT (host->captureFrame().countPixels (quad, isDark), 150);

        // The label is not touched between the two captures, so it must make whatever GL objects
        // it needs in the new context by itself.
        ASSERT_TRUE (host->recreateContext());
        const auto pixels = host->captureFrame();
        EXPECT_GT (pixels.countPixels (quad, isDark), 150);
        EXPECT_EQ (darkPixelsOutsideTheQuad (pixels), 0);
        EXPECT_EQ (view->basicShader->uploads.load(), 1);
    }
}
