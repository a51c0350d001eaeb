#pragma once

#include "view/opengl/IBasicShader.h"
#include "view/opengl/IRenderer.h"

namespace OpenGL
{
    /**
        One line of text drawn with JUCE's 2D graphics into an image, uploaded as a texture and
        drawn with the basic shader as a textured quad placed in world coordinates.

        The owner sets a label up on the message thread; the label uploads and draws on the
        render thread inside the owner's render call, which has already made the basic shader
        current and set its matrices. The text image stays on the CPU: it is composed again only
        after a property that affects it changed, and uploaded only then or in a new context.

        The rendering scale (setRenderingScale()) is the factor from reference pixels to image
        pixels, so the text stays sharp as the view zooms in.
    */
    class ILabel : public IRenderer<IBasicShader>
    {
    public:
        ~ILabel() override = default;

        /** The setters of the text's properties mark the image for composing and uploading when
            the value differs from the stored one; an equal value changes nothing.
        */
        virtual void setText (const juce::String& newText) = 0;
        virtual void setTextColour (juce::Colour newColour) = 0;

        /** An invisible label draws and uploads nothing. */
        virtual void setVisible (bool shouldBeVisible) = 0;

        virtual void setJustificationType (juce::Justification newJustification) = 0;
        virtual void setFont (const juce::Font& newFont) = 0;

        /** Sets the size of the text area in reference pixels. Call it once, right after making
            the label and before any other setter; it takes no lock and marks nothing.
        */
        virtual void setReferenceSize (int width, int height) = 0;

        /** Places the quad: (x1, y1) is the world position of the text area's top left corner,
            (x2, y2) that of its bottom right (world y grows upwards). Call it again after a
            change of the rendering scale.
        */
        virtual void setPosition (float x1, float y1, float x2, float y2) = 0;

        /** Draws the text into a new image if a property changed since the last composing, under
            the label's own lock, which comes after the owner's. The owner calls it on the message
            thread to have the text ready before the next frame; the render call composes what is
            still marked.
        */
        virtual void composeIfNeeded() = 0;
    };
}
