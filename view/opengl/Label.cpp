/*
 * Draws one line of text as a textured quad. The setters, under the label's lock, record the
 * text's properties and mark the image stale, and setPosition rebuilds the four quad vertices.
 * renderOpenGL, on the render thread, composes the image if needed, uploads the quad and the
 * texture only after a change, and draws one triangle strip. The GL objects are made lazily in a
 * render and deleted when the context closes, after which both are uploaded again.
 */
#include "view/opengl/Label.h"

#include <cstdint>

using namespace juce::gl;

namespace OpenGL
{
    Label::Label() = default;

    Label::~Label()
    {
        // A no-op unless the context that made the texture is current.
        texture.release();
    }

    // Smears the highest set bit of value - 1 into every lower bit and adds one; subtracting first
    // keeps exact powers unchanged. For 300: 299 becomes 511 after the shifts, giving 512; for
    // 256: 255 stays 255, giving 256.
    int Label::nextPowerOfTwo (int value) noexcept
    {
        if (value <= 1)
            return 1;

        auto v = (std::uint32_t) value - 1u;
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return (int) (v + 1u);
    }

    // Truncates toward zero: a reference width of 33 at scale 1.5 gives 49 pixels.
    int Label::getPixelWidth() const noexcept   { return (int) ((float) referenceWidth * renderingScale); }
    int Label::getPixelHeight() const noexcept  { return (int) ((float) referenceHeight * renderingScale); }

    void Label::setText (const juce::String& newText)
    {
        const juce::ScopedLock sl (lock);

        if (newText != text)
        {
            text = newText;
            textChanged();
        }
    }

    void Label::setTextColour (juce::Colour newColour)
    {
        const juce::ScopedLock sl (lock);

        // Compares the packed ARGB values, so only a change of the 32-bit colour recomposes the
        // image.
        if (newColour.getARGB() != textColour.getARGB())
        {
            textColour = newColour;
            textChanged();
        }
    }

    void Label::setVisible (bool shouldBeVisible)
    {
        const juce::ScopedLock sl (lock);
        visible = shouldBeVisible;
    }

    void Label::setJustificationType (juce::Justification newJustification)
    {
        const juce::ScopedLock sl (lock);

        if (newJustification.getFlags() != justification.getFlags())
        {
            justification = newJustification;
            textChanged();
        }
    }

    void Label::setFont (const juce::Font& newFont)
    {
        const juce::ScopedLock sl (lock);

        if (newFont != font)
        {
            font = newFont;
            textChanged();
        }
    }

    // Unlike the base setter, this one takes the lock and recomposes, since the image's pixel size
    // follows the scale.
    void Label::setRenderingScale (float newScale)
    {
        const juce::ScopedLock sl (lock);

        // Also false for NaN.
        if (newScale > 0.0f && newScale != renderingScale)
        {
            renderingScale = newScale;
            textChanged();
        }
    }

    void Label::setReferenceSize (int newWidth, int newHeight)
    {
        referenceWidth = newWidth;
        referenceHeight = newHeight;
    }

    void Label::setPosition (float x1, float y1, float x2, float y2)
    {
        const juce::ScopedLock sl (lock);

        const auto pixelWidth = (float) getPixelWidth();
        const auto pixelHeight = (float) getPixelHeight();
        // The text fills only the top left pixelWidth by pixelHeight of the power-of-two image, so
        // the coordinates crop to that part: 150 by 20 pixels in a 256 by 32 image give uRight =
        // 150 / 256 ≈ 0.586 and vBottom = 1 - 20 / 32 = 0.375.
        const auto uRight = pixelWidth / (float) nextPowerOfTwo (getPixelWidth());
        const auto vBottom = 1.0f - pixelHeight / (float) nextPowerOfTwo (getPixelHeight());

        vertices.clearQuick();
        // The corner order (x1, y1), (x1, y2), (x2, y1), (x2, y2) with the fixed indices 0 to 3
        // makes a triangle strip of two triangles, all at z = 1.
        vertices.add (PathVertex { x1, y1, 1.0f, 0.0f, 1.0f },
                      PathVertex { x1, y2, 1.0f, 0.0f, vBottom },
                      PathVertex { x2, y1, 1.0f, uRight, 1.0f },
                      PathVertex { x2, y2, 1.0f, uRight, vBottom });
        quadNeedsUpload = true;
    }

    void Label::composeIfNeeded()
    {
        const juce::ScopedLock sl (lock);

        if (textState != TextState::needsCompose)
            return;

        // The texture still has to follow the new image, even when nothing is drawn below.
        textState = TextState::needsUpload;

        const auto pixelWidth = getPixelWidth();
        const auto pixelHeight = getPixelHeight();

        // Below one pixel there is nothing to draw into; the label keeps its last image.
        if (referenceWidth <= 0 || referenceHeight <= 0 || pixelWidth < 1 || pixelHeight < 1)
            return;

        // The final true clears the new image to transparent, so only the glyphs carry colour.
        image = juce::Image (juce::Image::ARGB, nextPowerOfTwo (pixelWidth), nextPowerOfTwo (pixelHeight), true);

        juce::Graphics g (image);
        g.setColour (textColour);
        g.setFont (font.withHeight ((float) pixelHeight));
        g.drawFittedText (text, juce::Rectangle<int> (0, 0, pixelWidth, pixelHeight), justification, 1, 0.0f);
    }

    void Label::renderOpenGL()
    {
        const juce::ScopedLock sl (lock);

        if (shader == nullptr || ! visible)
            return;

        if (vertexArray == notCreated)
            glGenVertexArrays (1, &vertexArray);

        glBindVertexArray (vertexArray);

        if (quadNeedsUpload)
        {
            quadNeedsUpload = false;

            // Only a placed label, with its four vertices, uploads; before setPosition() the list
            // is empty and the flag is cleared without an upload.
            if (vertices.size() >= 2)
            {
                GLHelpers::uploadBuffer (GL_ARRAY_BUFFER, vertexBuffer, vertices.getRawDataPointer(),
                                         (size_t) vertices.size() * sizeof (PathVertex));

                if (! indices.isEmpty())
                    GLHelpers::uploadBuffer (GL_ELEMENT_ARRAY_BUFFER, indexBuffer, indices.getRawDataPointer(),
                                             (size_t) indices.size() * sizeof (GLuint));

                // The attribute layout needs the vertex buffer bound, so it is recorded only with it.
                shader->enableVertexAttributes();
            }
        }

        // Composing here, under the same reentrant lock, lets a text change made since the last
        // frame reach this frame's texture.
        composeIfNeeded();

        if (textState == TextState::needsUpload)
        {
            textState = TextState::upToDate;

            if (image.isValid())
                texture.loadImage (image);
        }

        // A label that was never placed has no quad to draw.
        if (vertexBuffer != notCreated && indexBuffer != notCreated)
        {
            glActiveTexture (GL_TEXTURE0);
            glBindTexture (GL_TEXTURE_2D, texture.getTextureID());
            shader->setTextureId (0);
            shader->setUseTexture (true);

            glDrawElements (GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_INT, nullptr);

            // The flag is reset so that later drawing with the shared shader does not sample this
            // texture.
            shader->setUseTexture (false);
        }

        glBindVertexArray (0);
    }

    void Label::newOpenGLContextCreated()
    {
        const juce::ScopedLock sl (lock);

        // A new context has no texture, so a composed image is uploaded again; a pending compose
        // already leads to an upload.
        if (image.isValid() && textState == TextState::upToDate)
            textState = TextState::needsUpload;
    }

    void Label::openGLContextClosing()
    {
        const juce::ScopedLock sl (lock);

        texture.release();

        if (vertexArray != notCreated)
            glDeleteVertexArrays (1, &vertexArray);

        for (auto* buffer : { &vertexBuffer, &indexBuffer })
            if (*buffer != notCreated)
                glDeleteBuffers (1, buffer);

        vertexArray = vertexBuffer = indexBuffer = notCreated;
        // With the names reset, the next render makes new buffers and uploads the quad into them.
        quadNeedsUpload = true;
    }

    void Label::releaseResourcesAsync()
    {
    }
}
