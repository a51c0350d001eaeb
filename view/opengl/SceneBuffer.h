#pragma once

#include <juce_opengl/juce_opengl.h>

namespace OpenGL
{
    /**
        A copy of a view's rendered scene, kept so that a frame in which the scene has not
        changed copies it back instead of drawing the scene again.

        The scene is drawn straight into the framebuffer as always; keep() then copies the view's
        rectangle, sample for sample, into a buffer with the framebuffer's number of samples, and
        copyBack() copies it into the framebuffer again. Copying the samples rather than a
        resolved picture leaves the result exactly what drawing the scene gives, however the
        framebuffer's samples are later turned into pixels (the software renderer does not
        average them). Drawing into a multisampled buffer of its own instead would cost several
        times as much on the software renderer as drawing into the window's. Leaving the
        rectangle as the last frame showed it is no choice either: the software renderer reports a
        back buffer age of 0 (content unknown) for every frame, though it offers the extension.

        Render thread only, with the context current; release() before the context closes.
    */
    class SceneBuffer
    {
    public:
        SceneBuffer() = default;

        /** Releases nothing: the GL objects must be released with release() while the context is
            current.
        */
        ~SceneBuffer() = default;

        /** Copies the given rectangle (framebuffer pixels) of the framebuffer bound for drawing
            into the buffer, which takes its size. Fails, keeping no copy, when the rectangle is
            empty, when the buffer cannot be made complete or when the copy raises an OpenGL error
            (a driver may refuse to copy between framebuffers of different formats or numbers of
            samples). Errors pending before the call must have been drained: they would count as
            the copy's.
        */
        juce::Result keep (juce::Rectangle<int> area);

        /** Whether the buffer holds a copy of the given size. */
        bool holds (int width, int height) const noexcept;

        /** Copies the kept rectangle into the framebuffer bound for drawing, at the given place of
            the same size. The scissor test applies as for any drawing. Fails, copying nothing,
            when the buffer holds no copy of the area's size; fails when the copy raises an OpenGL
            error (pending errors as for keep()).
        */
        juce::Result copyBack (juce::Rectangle<int> area) const;

        /** Deletes the GL objects; the next keep() makes new ones. */
        void release();

    private:
        juce::Result prepare (int width, int height, int samples);

        GLuint frameBuffer = 0;
        GLuint colourBuffer = 0;
        int width = 0;
        int height = 0;
        int samples = 0;

        JUCE_DECLARE_NON_COPYABLE (SceneBuffer)
    };
}
