#pragma once

#include "view/opengl/GLHelpers.h"
#include "view/opengl/ILabel.h"
#include "view/opengl/PathVertex.h"

namespace OpenGL
{
    /**
        The text label behind ILabel; its owner makes it directly.

        The text is drawn into the top left corner of an ARGB image whose sides are powers of two;
        the quad's texture coordinates crop the texture to the text. A change of the text's
        properties is carried through by textState (compose the image, then upload it), a move of
        the quad, independent of the text, by quadNeedsUpload. Every operation but
        setReferenceSize() holds the label's own lock. A GL name with all bits set marks an
        object not created yet.
    */
    class Label : public ILabel
    {
    public:
        Label();
        ~Label() override;

        void newOpenGLContextCreated() override;
        void renderOpenGL() override;
        void openGLContextClosing() override;
        void setRenderingScale (float newScale) override;
        void releaseResourcesAsync() override;

        void setText (const juce::String& newText) override;
        void setTextColour (juce::Colour newColour) override;
        void setVisible (bool shouldBeVisible) override;
        void setJustificationType (juce::Justification newJustification) override;
        void setFont (const juce::Font& newFont) override;
        void setReferenceSize (int width, int height) override;
        void setPosition (float x1, float y1, float x2, float y2) override;
        void composeIfNeeded() override;

        /** The smallest power of two not less than value (1 for values below 2). */
        static int nextPowerOfTwo (int value) noexcept;

        static constexpr GLuint notCreated = GLHelpers::notCreated;

        /** How far the text's image and texture lag behind the text's properties: a changed
            property needs a new image and its upload; a new context needs only the upload.
        */
        enum class TextState
        {
            upToDate,
            needsUpload,
            needsCompose
        };

    protected:
        int getPixelWidth() const noexcept;
        int getPixelHeight() const noexcept;

        juce::CriticalSection lock;
        juce::Image image;
        juce::OpenGLTexture texture;
        juce::Colour textColour;
        juce::String text;
        bool visible = true;
        juce::Justification justification { juce::Justification::centred };
        juce::Font font;
        bool quadNeedsUpload = false;
        TextState textState = TextState::upToDate;
        int referenceWidth = 0;
        int referenceHeight = 0;
        GLuint vertexArray = notCreated;
        GLuint vertexBuffer = notCreated;
        GLuint indexBuffer = notCreated;
        juce::Array<PathVertex> vertices;
        juce::Array<GLuint> indices { 0u, 1u, 2u, 3u };

    private:
        /** Marks the image for composing and uploading when a setter changed a property. */
        void textChanged() noexcept                  { textState = TextState::needsCompose; }

        JUCE_DECLARE_NON_COPYABLE (Label)
    };
}
