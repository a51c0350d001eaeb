#pragma once

#include "view/LineArrayComponent.h"

/** Reads the view's private state for the tests. */
struct LineArrayComponentInspector
{
    static const LineArrayCamera& camera (const LineArrayComponent& view) { return view.camera; }
    static const glm::mat4& projection (const LineArrayComponent& view) { return view.projection; }
    static int labelsInUse (const LineArrayComponent& view) { return view.grid->getLabels().size(); }
    static int spareLabels (const LineArrayComponent& view) { return view.grid->getSpareLabels().size(); }
    static const OpenGL::Label* label (const LineArrayComponent& view, int index) { return view.grid->getLabels()[index]; }

    /** The scale at which a label composes its text. */
    static float renderingScale (const OpenGL::Label& label)
    {
        struct Reader : OpenGL::Label
        {
            static float of (const OpenGL::Label& l) { return l.*(&Reader::renderingScale); }
        };

        return Reader::of (label);
    }

    /** The bounds of the image a label has composed its text into; empty before the first. */
    static juce::Rectangle<int> imageBounds (const OpenGL::Label& label)
    {
        struct Reader : OpenGL::Label
        {
            static const juce::Image& of (const OpenGL::Label& l) { return l.*(&Reader::image); }
        };

        return Reader::of (label).getBounds();
    }

    static bool diagnosticMode (const LineArrayComponent& view) { return view.diagnosticMode; }
    static void setupGridPaths (LineArrayComponent& view) { view.setupGridPaths(); }

    /** What a frame drawn at the given rendering scale tells the view, under the view's lock. */
    static void followDesktopScale (LineArrayComponent& view, double scale) { const juce::ScopedLock lock (view.renderLock); view.followDesktopScale (scale); }

    /** The view's own OpenGL stages, called as its host calls them: on the render thread, with
        the context current and the view's lock held.
    */
    static void performOpenGLInitialization (LineArrayComponent& view) { const juce::ScopedLock lock (view.renderLock); view.performOpenGLInitialization(); }
    static void performOpenGLCleanUp (LineArrayComponent& view) { const juce::ScopedLock lock (view.renderLock); view.performOpenGLCleanUp(); }
    static void performOpenGLRendering (LineArrayComponent& view) { const juce::ScopedLock lock (view.renderLock); view.performOpenGLRendering(); }
};
