#pragma once

#include "app/ImmediateTextEditor.h"
#include "app/InPositionTable.h"
#include "app/SplayAngleTable.h"
#include "model/ILineArray.h"
#include "model/ILineArrayController.h"
#include "model/PersistentObjectBase.h"
#include "view/LineArrayComponent.h"
#include "view/opengl/OpenGLComponentHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The rigging panel, the system's one working screen: the module-count field, the rigging-type
    selector, the maker's logo, the splay-angle table, the in-position results table and the
    upper and lower array views, whose OpenGL context it hosts.

    It is the model's only listener. Edits of the field (at every keystroke) and of the selector
    become controller calls; every notification of the model becomes a refresh of the field, the
    selector, the tables and the views, which read the model themselves through the controller.

    Its element is "RiggingComponent" (version 1) with no attributes of its own; its children are
    the model's "LineArray" element and the two views' elements.

    Everything runs on the message thread. Its destructor detaches the OpenGL context before any
    view is destroyed.
*/
class RiggingCalcComponent : public juce::TextEditor::Listener,
                             public ILineArray::Listener,
                             public juce::ComboBox::Listener,
                             public OpenGL::OpenGLComponentHost,
                             public PersistentObjectBase
{
public:
    /** Builds the panel over the controller, shows the model's module count and selects its type
        with an asynchronous notification. The panel registers itself as the model's listener
        and never removes itself: the model dies with the panel's members.
    */
    explicit RiggingCalcComponent (std::shared_ptr<ILineArrayController> controller);

    ~RiggingCalcComponent() override;

    /** Applies the field's leading decimal integer as the module count; a refused count puts
        the model's count back into the field. A key press applies it at once, before the next
        frame; the framework's later call then changes nothing.
    */
    void textEditorTextChanged (juce::TextEditor& editor) override;

    /** Fills the panel with the look-and-feel's window background colour. */
    void paint (juce::Graphics& g) override;

    void numberOfModulesChanged (int count) override;
    void splayAngleChanged() override;
    void aimingAngleChanged() override;
    void lineArrayTypeChanged() override;

    /** Passes the selector's selected id (0 when its text belongs to no item) to the model. */
    void comboBoxChanged (juce::ComboBox* comboBox) override;

    /** Lays out the children; see the source for the arithmetic. */
    void componentResized() override;

    /** Returns "RiggingComponent". */
    juce::String getElementName() const override;

    /** Writes nothing of its own. */
    void persist (juce::XmlElement* element) const override;

    /** Reads nothing of its own. */
    void restore (const juce::XmlElement* element) override;

    /** Returns "Single pick point (hole N)" for the flybar hole in use, holes counted from 1 at
        the last pick point.
    */
    juce::String getSinglePickPointText() const;

    /** Returns the upper array view: the overview with the inch grid. */
    LineArrayComponent& getUpperView() const noexcept { return *upperView; }

    /** Returns the lower array view: the close-up without the grid. */
    LineArrayComponent& getLowerView() const noexcept { return *lowerView; }

    /** Returns the controller through which the panel and its views read and change the model. */
    ILineArrayController& getController() const noexcept { return *controller; }

    /** The id of the selector item of each array type; type 3 has none. */
    static constexpr int singlePickPointItemId = 1;
    static constexpr int frontBackItemId = 2;
    static constexpr int groundStackItemId = 4;

private:
    void refreshSplayAngleTableAndRepaint();
    void showSinglePickPointText();
    void repaintResults();

    juce::Label numberOfModulesLabel;
    ImmediateTextEditor numberOfModulesEditor;
    SplayAngleTable splayAngleTable;
    juce::ImageComponent logoImage;
    std::shared_ptr<LineArrayComponent> upperView;
    std::shared_ptr<LineArrayComponent> lowerView;
    InPositionTable inPositionTable;
    juce::Label riggingLabel;
    juce::ComboBox riggingTypeComboBox;
    std::shared_ptr<ILineArrayController> controller;

    JUCE_DECLARE_NON_COPYABLE (RiggingCalcComponent)
};
