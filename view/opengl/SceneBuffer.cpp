/*
 * Keeps a same-size, same-sample copy of a rectangle of the bound draw framebuffer in a
 * multisampled renderbuffer behind a framebuffer of its own, and blits it back. keep() sizes the
 * buffer through prepare(), which reuses the GL objects when size and samples match and otherwise
 * releases them and makes them again, then copies the rectangle to the buffer's origin. copyBack()
 * copies from that origin to the given place. Each step restores the bindings it changed and
 * reports OpenGL errors as a juce::Result; a failed keep() leaves the buffer released.
 */
#include "view/opengl/SceneBuffer.h"

using namespace juce::gl;

namespace OpenGL
{
    namespace
    {
        GLint getInteger (GLenum parameter)
        {
            GLint value = 0;
            glGetIntegerv (parameter, &value);
            return value;
        }

        /** Drains the errors raised since the queue was last drained: a failure naming them, or ok. */
        juce::Result takeErrors()
        {
            juce::StringArray codes;

            // glGetError returns one recorded error per call, so the loop runs until GL_NO_ERROR
            // to drain them all.
            for (auto code = glGetError(); code != GL_NO_ERROR; code = glGetError())
                codes.add (juce::String ((unsigned int) code));

            return codes.isEmpty() ? juce::Result::ok() : juce::Result::fail ("openGL error " + codes.joinIntoString (" "));
        }

        /** Copies a rectangle between two framebuffers of the same number of samples. */
        juce::Result copyRectangle (GLuint from, GLuint to, juce::Rectangle<int> source, juce::Point<int> destination)
        {
            const auto previousRead = getInteger (GL_READ_FRAMEBUFFER_BINDING);
            const auto previousDraw = getInteger (GL_DRAW_FRAMEBUFFER_BINDING);

            glBindFramebuffer (GL_READ_FRAMEBUFFER, from);
            glBindFramebuffer (GL_DRAW_FRAMEBUFFER, to);
            // Source and destination have the same size, so nothing is scaled and GL_NEAREST
            // changes no sample.
            glBlitFramebuffer (source.getX(), source.getY(), source.getRight(), source.getBottom(),
                               destination.x, destination.y, destination.x + source.getWidth(), destination.y + source.getHeight(),
                               GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // Restoring both bindings leaves the caller's framebuffers bound as they were.
            glBindFramebuffer (GL_READ_FRAMEBUFFER, (GLuint) previousRead);
            glBindFramebuffer (GL_DRAW_FRAMEBUFFER, (GLuint) previousDraw);

            // A refused copy changes nothing and says so only through the error queue.
            return takeErrors();
        }
    }

    juce::Result SceneBuffer::prepare (int newWidth, int newHeight, int newSamples)
    {
        // Example: keeping a 300 x 200 area twice at 4 samples reuses the objects, while a 301 x
        // 200 area or a new sample count releases them and makes new ones.
        if (holds (newWidth, newHeight) && newSamples == samples)
            return juce::Result::ok();

        release();

        // This is checked after release(), so a request for an empty rectangle also drops the
        // previous copy.
        if (newWidth <= 0 || newHeight <= 0)
            return juce::Result::fail ("an empty rectangle");

        width = newWidth;
        height = newHeight;
        samples = newSamples;

        // The renderbuffer binding is saved and restored too, so preparing leaves no GL binding
        // changed.
        const auto previousRenderBuffer = getInteger (GL_RENDERBUFFER_BINDING);
        glGenRenderbuffers (1, &colourBuffer);
        glBindRenderbuffer (GL_RENDERBUFFER, colourBuffer);
        glRenderbufferStorageMultisample (GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer (GL_RENDERBUFFER, (GLuint) previousRenderBuffer);

        const auto previousDraw = getInteger (GL_DRAW_FRAMEBUFFER_BINDING);
        glGenFramebuffers (1, &frameBuffer);
        glBindFramebuffer (GL_DRAW_FRAMEBUFFER, frameBuffer);
        glFramebufferRenderbuffer (GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer);
        const auto status = glCheckFramebufferStatus (GL_DRAW_FRAMEBUFFER);
        glBindFramebuffer (GL_DRAW_FRAMEBUFFER, (GLuint) previousDraw);

        // A storage the driver refused leaves the buffer incomplete, and the error queue holds why.
        const auto errors = takeErrors();

        if (status == GL_FRAMEBUFFER_COMPLETE && errors.wasOk())
            return juce::Result::ok();

        release();
        return juce::Result::fail ("framebuffer status " + juce::String ((unsigned int) status)
                                   + (errors.wasOk() ? juce::String() : ", " + errors.getErrorMessage()));
    }

    bool SceneBuffer::holds (int w, int h) const noexcept
    {
        // A framebuffer name of 0 means no copy, since release() sets it, and release() also runs
        // after a failed prepare().
        return frameBuffer != 0 && w == width && h == height;
    }

    juce::Result SceneBuffer::keep (juce::Rectangle<int> area)
    {
        // The copy has the samples of the framebuffer it is taken from.
        const auto prepared = prepare (area.getWidth(), area.getHeight(), getInteger (GL_SAMPLES));

        if (prepared.failed())
            return prepared;

        const auto scissorWasEnabled = glIsEnabled (GL_SCISSOR_TEST) == GL_TRUE;
        // The scissor test limits the pixels glBlitFramebuffer writes, so it is turned off while
        // keeping to copy the whole rectangle; copyBack leaves it as it is.
        glDisable (GL_SCISSOR_TEST);
        // The destination is the buffer's origin, which matches the { width, height } source that
        // copyBack reads from.
        const auto copied = copyRectangle ((GLuint) getInteger (GL_DRAW_FRAMEBUFFER_BINDING), frameBuffer, area, {});

        if (scissorWasEnabled)
            glEnable (GL_SCISSOR_TEST);

        // A failed copy drops the buffer, so holds() turns false and copyBack cannot return stale
        // samples.
        if (copied.failed())
            release();

        return copied;
    }

    juce::Result SceneBuffer::copyBack (juce::Rectangle<int> area) const
    {
        if (! holds (area.getWidth(), area.getHeight()))
            return juce::Result::fail ("no kept copy of " + juce::String (area.getWidth()) + " x " + juce::String (area.getHeight()));

        return copyRectangle (frameBuffer, (GLuint) getInteger (GL_DRAW_FRAMEBUFFER_BINDING), { width, height }, area.getPosition());
    }

    void SceneBuffer::release()
    {
        if (frameBuffer != 0)
            glDeleteFramebuffers (1, &frameBuffer);

        if (colourBuffer != 0)
            glDeleteRenderbuffers (1, &colourBuffer);

        // Zeroing after deletion makes holds() false, and the next prepare() rebuilds the objects.
        frameBuffer = colourBuffer = 0;
        width = height = samples = 0;
    }
}
