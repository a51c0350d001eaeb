#include "platform/UncoveredWindowRepainter.h"

#include <juce_opengl/juce_opengl.h>

namespace Platform
{
    namespace
    {
        /** Repaints the component if an OpenGL context draws it, and does the same below it. A
            context's picture is rendered anew only when its own component is repainted.
        */
        void repaintOpenGLPictures (juce::Component& component)
        {
            if (juce::OpenGLContext::getContextAttachedTo (component) != nullptr)
                component.repaint();

            for (auto* child : component.getChildren())
                repaintOpenGLPictures (*child);
        }
    }

    UncoveredWindowRepainter::UncoveredWindowRepainter()
    {
       #if ! JUCE_MAC
        juce::Desktop::getInstance().addFocusChangeListener (this);
       #endif
    }

    UncoveredWindowRepainter::~UncoveredWindowRepainter()
    {
       #if ! JUCE_MAC
        juce::Desktop::getInstance().removeFocusChangeListener (this);
       #endif
    }

    void UncoveredWindowRepainter::globalFocusChanged (juce::Component*)
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
        {
            if (auto* window = desktop.getComponent (i))
            {
                window->repaint();
                repaintOpenGLPictures (*window);
            }
        }
    }
}
