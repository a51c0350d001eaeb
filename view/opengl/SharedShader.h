#pragma once

#include <juce_opengl/juce_opengl.h>

#include <memory>
#include <typeinfo>

namespace OpenGL
{
    /**
        Returns the shader of the given type that the views of one context share, making it on
        first use: each program is compiled once per context rather than once per view. The
        views own it; the context only finds it, so the shader is destroyed, with the context
        current, when the last view lets it go, and a later context makes a new one.

        The shader's state (matrices, colours) is the last user's: every user sets what it draws
        with before drawing. Render thread, with the context current.
    */
    template <typename ShaderType>
    std::shared_ptr<ShaderType> getSharedShader (juce::OpenGLContext& context)
    {
        struct Finder : public juce::ReferenceCountedObject
        {
            std::weak_ptr<ShaderType> shader;
        };

        const auto* name = typeid (ShaderType).name();
        auto* finder = dynamic_cast<Finder*> (context.getAssociatedObject (name));

        if (finder == nullptr)
        {
            finder = new Finder();
            context.setAssociatedObject (name, finder);
        }

        if (auto existing = finder->shader.lock())
            return existing;

        auto made = std::make_shared<ShaderType> (context);
        finder->shader = made;
        return made;
    }
}
