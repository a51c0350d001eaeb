#include "app/RiggingCalcComponent.h"

#include "app/LeadingInteger.h"

namespace BinaryData
{
    extern const unsigned char makerLogo_png[];
    extern const int makerLogo_pngSize;
}

namespace
{
    /** The rectangle between the given edges; an edge pair that is crossed gives an empty
        extent at the far edge.
    */
    juce::Rectangle<int> fromEdges (int left, int top, int right, int bottom)
    {
        const auto x = juce::jmin (left, right);
        const auto y = juce::jmin (top, bottom);
        return { x, y, right - x, bottom - y };
    }

    // Decoded once and shared by every panel: JUCE's image cache keeps the picture while it is in
    // use (decoding it is a good part of building a panel).
    juce::Image decodeLogo()
    {
        return juce::ImageCache::getFromMemory (BinaryData::makerLogo_png, BinaryData::makerLogo_pngSize);
    }
}

RiggingCalcComponent::RiggingCalcComponent (std::shared_ptr<ILineArrayController> lineArrayController)
    : PersistentObjectBase (1),
      splayAngleTable (lineArrayController),
      upperView (std::make_shared<LineArrayComponent> (lineArrayController, true, LineArrayComponent::overview)),
      lowerView (std::make_shared<LineArrayComponent> (lineArrayController, false, LineArrayComponent::closeUp)),
      inPositionTable (lineArrayController),
      controller (std::move (lineArrayController))
{
    setOpaque (true);

    addAndMakeVisible (numberOfModulesLabel);
    numberOfModulesLabel.setText ("Number of Modules", juce::dontSendNotification);
    numberOfModulesLabel.attachToComponent (&numberOfModulesEditor, true);

    addAndMakeVisible (numberOfModulesEditor);
    numberOfModulesEditor.setInputRestrictions (2, "0123456789");
    numberOfModulesEditor.setJustification (juce::Justification::centred);
    // Every keystroke applies the count: what the user types must replace the count shown,
    // not append to it ("8", then "12", would give 81 modules on the way).
    numberOfModulesEditor.setSelectAllWhenFocused (true);
    numberOfModulesEditor.addListener (this);
    numberOfModulesEditor.onKeyEdit = [this] { textEditorTextChanged (numberOfModulesEditor); };

    addAndMakeVisible (splayAngleTable);
    addAndMakeVisible (inPositionTable);

    logoImage.setImage (decodeLogo());
    addAndMakeVisible (logoImage);

    // The host draws the views in the order they are added: the upper one first.
    for (const auto& view : { upperView, lowerView })
    {
        registerPersistentChild (view);
        addAndMakeVisible (*view);
        addComponent (view.get());
    }

    addAndMakeVisible (riggingLabel);
    riggingLabel.setText ("Rigging:", juce::dontSendNotification);
    riggingLabel.attachToComponent (&riggingTypeComboBox, true);

    addAndMakeVisible (riggingTypeComboBox);
    riggingTypeComboBox.addListener (this);

    registerPersistentChild (controller);
    controller->addLineArrayChangedListener (this);

    const auto count = controller->getNumberOfModules();
    numberOfModulesEditor.setText (juce::String (count), false);
    splayAngleTable.numRows = count;
    splayAngleTable.updateContent();

    riggingTypeComboBox.addItem ("Single pick point", singlePickPointItemId);
    riggingTypeComboBox.addItem ("Front-back", frontBackItemId);
    riggingTypeComboBox.addItem ("Ground stack", groundStackItemId);

    // The echo of this selection sets the type that the selector then shows.
    riggingTypeComboBox.setSelectedId ((int) controller->getType(), juce::sendNotificationAsync);
}

RiggingCalcComponent::~RiggingCalcComponent()
{
    // The render thread must stop drawing the views before they die with the members.
    openGLContext.detach();
    components.clear();
}

void RiggingCalcComponent::textEditorTextChanged (juce::TextEditor& editor)
{
    if (&editor != &numberOfModulesEditor)
        return;

    if (! controller->setNumberOfModules (LeadingInteger::read (editor.getText())))
        editor.setText (juce::String (controller->getNumberOfModules()), false);
}

void RiggingCalcComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void RiggingCalcComponent::numberOfModulesChanged (int count)
{
    // A text that already reads as the count ("08", or "" for 0) stays as the user typed it.
    if (LeadingInteger::read (numberOfModulesEditor.getText()) != count)
        numberOfModulesEditor.setText (juce::String (count), false);

    splayAngleTable.numRows = count;
    splayAngleTable.updateContent();
    repaintResults();
}

void RiggingCalcComponent::splayAngleChanged()
{
    refreshSplayAngleTableAndRepaint();
}

void RiggingCalcComponent::aimingAngleChanged()
{
    if (controller->getType() == LineArrayType::singlePickPoint)
        showSinglePickPointText();

    refreshSplayAngleTableAndRepaint();
}

void RiggingCalcComponent::lineArrayTypeChanged()
{
    const auto type = controller->getType();
    riggingTypeComboBox.setSelectedId ((int) type, juce::sendNotificationAsync);

    if (type == LineArrayType::singlePickPoint)
        showSinglePickPointText();

    splayAngleTable.updateContent();
    splayAngleTable.repaint();
    inPositionTable.repaint();

    // Each view switches to the camera it keeps for the new type and repaints itself.
    upperView->recalculateView();
    lowerView->recalculateView();
}

void RiggingCalcComponent::comboBoxChanged (juce::ComboBox* comboBox)
{
    if (comboBox != &riggingTypeComboBox)
        return;

    controller->setType (static_cast<LineArrayType> (riggingTypeComboBox.getSelectedId()));
}

void RiggingCalcComponent::componentResized()
{
    const auto width = getWidth();
    const auto height = getHeight();

    logoImage.setBounds (10, 5, 450, 135);

    // The attached labels follow their components; each label is moved to its place and its
    // component is moved on by the same distance, so that the label's text fits in front of it.
    numberOfModulesEditor.setBounds (200, logoImage.getBottom() + 10, 30, 25);
    const auto moduleLabelRight = numberOfModulesLabel.getRight();
    numberOfModulesLabel.setBounds (numberOfModulesLabel.getBounds().withX (logoImage.getX()));
    numberOfModulesEditor.setBounds (numberOfModulesEditor.getBounds()
                                         .withX (numberOfModulesEditor.getX() + numberOfModulesLabel.getRight() - moduleLabelRight));

    riggingTypeComboBox.setBounds (numberOfModulesEditor.getBounds());
    const auto riggingLabelRight = riggingLabel.getRight();
    riggingLabel.setBounds (riggingLabel.getBounds().withX (numberOfModulesEditor.getRight() + 15));
    const auto selector = riggingTypeComboBox.getBounds();
    riggingTypeComboBox.setBounds (fromEdges (selector.getX() + riggingLabel.getRight() - riggingLabelRight, selector.getY(),
                                              logoImage.getRight(), selector.getBottom()));

    inPositionTable.setBounds (fromEdges (numberOfModulesLabel.getX(), height - 155,
                                          riggingTypeComboBox.getRight(), height - 10));
    splayAngleTable.setBounds (fromEdges (inPositionTable.getX(), numberOfModulesLabel.getBottom() + 10,
                                          inPositionTable.getRight(), inPositionTable.getY() - 10));

    lowerView->setBounds (fromEdges (splayAngleTable.getRight() + 10, height - 220, width - 10, height - 10));
    upperView->setBounds (fromEdges (lowerView->getX(), 5, lowerView->getRight(), lowerView->getY() - 10));
}

juce::String RiggingCalcComponent::getElementName() const
{
    return "RiggingComponent";
}

void RiggingCalcComponent::persist (juce::XmlElement*) const
{
}

void RiggingCalcComponent::restore (const juce::XmlElement*)
{
}

juce::String RiggingCalcComponent::getSinglePickPointText() const
{
    const auto hole = controller->getTotalNumberOfPickPoints() - controller->getFlybarPickPoint (controller->getAimingAngle (1));
    return "Single pick point (hole " + juce::String (hole) + ")";
}

void RiggingCalcComponent::refreshSplayAngleTableAndRepaint()
{
    splayAngleTable.updateContent();
    splayAngleTable.repaint();
    repaintResults();
}

void RiggingCalcComponent::showSinglePickPointText()
{
    // Re-selecting the item shows its new text; the selection itself has not changed.
    riggingTypeComboBox.changeItemText (singlePickPointItemId, getSinglePickPointText());
    riggingTypeComboBox.setSelectedId (singlePickPointItemId, juce::dontSendNotification);
}

void RiggingCalcComponent::repaintResults()
{
    inPositionTable.repaint();
    upperView->repaint();
    lowerView->repaint();
}
