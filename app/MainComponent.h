#pragma once

#include "app/RiggingCalcComponent.h"
#include "model/PersistentObjectBase.h"
#include "view/opengl/ModelRepository.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The content of the main window. It builds everything below the window, in this order: the
    line-array model with its default array, the controller over it, the rigging panel (with the
    tables and both array views) and the model repository, which it hands to both views before
    the window is shown. The panel fills it.

    Its element is "MainComponent" (version 1) with its "width" and "height" in pixels; a size
    restored below what the main window's minimum leaves its content is raised to that, and one
    larger than the displays is cut to their size.

    Message thread only.
*/
class MainComponent : public juce::Component,
                      public PersistentObjectBase
{
public:
    /** The main window's smallest size. Below it the rigging panel could shrink to nothing, and
        the framework would then close its OpenGL context.
    */
    static constexpr int minimumWidth = 875;
    static constexpr int minimumHeight = 468;

    /** The attributes of the "MainComponent" element. */
    static const juce::Identifier WIDTH_PERSISTENCE_NAME;
    static const juce::Identifier HEIGHT_PERSISTENCE_NAME;

    /** Builds the model, the controller, the panel and the model repository, at 100 x 560. */
    MainComponent();

    /** Releases the model repository, then the panel. */
    ~MainComponent() override;

    /** Fills the component with the look-and-feel's window background colour. */
    void paint (juce::Graphics& g) override;

    /** Gives the rigging panel the whole area. */
    void resized() override;

    /** Returns "MainComponent". */
    juce::String getElementName() const override;

    /** Writes "width" and "height". */
    void persist (juce::XmlElement* element) const override;

    /** Takes "width" and "height" where present (each raised to the smallest content of the
        main window, which is the window's minimum less its menu bar where the window shows one,
        and cut to the displays' total area), else keeps the current value, and resizes; the main
        window follows.
    */
    void restore (const juce::XmlElement* element) override;

    /** Returns the rigging panel. */
    RiggingCalcComponent& getRiggingCalcComponent() const noexcept { return *riggingCalcComponent; }

private:
    std::shared_ptr<RiggingCalcComponent> riggingCalcComponent;
    std::shared_ptr<OpenGL::ModelRepository> modelRepository;

    JUCE_DECLARE_NON_COPYABLE (MainComponent)
};
