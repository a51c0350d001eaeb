#include "app/MainComponent.h"

#include "model/AttributeNumberReader.h"
#include "model/LineArray.h"
#include "model/LineArrayController.h"

namespace
{
    /** The smallest size that the window holding the component leaves its content: the
        window's minimum less what it draws around the content (the menu bar, where the system
        has no main menu bar of its own). Outside such a window, the window's minimum.
    */
    juce::Point<int> getMinimumContentSize (juce::Component& content)
    {
        juce::Point<int> minimum (MainComponent::minimumWidth, MainComponent::minimumHeight);

        if (auto* window = content.findParentComponentOfClass<juce::ResizableWindow>())
        {
            if (auto* limits = window->getConstrainer())
            {
                const auto border = window->getContentComponentBorder();
                minimum = { limits->getMinimumWidth() - border.getLeftAndRight(), limits->getMinimumHeight() - border.getTopAndBottom() };
            }
        }

        return minimum;
    }
}

const juce::Identifier MainComponent::WIDTH_PERSISTENCE_NAME ("width");
const juce::Identifier MainComponent::HEIGHT_PERSISTENCE_NAME ("height");

MainComponent::MainComponent()
    : PersistentObjectBase (1)
{
    {
        std::shared_ptr<ILineArray> lineArray = std::make_shared<LineArray>();
        std::shared_ptr<ILineArrayController> controller = std::make_shared<LineArrayController> (lineArray);
        riggingCalcComponent = std::make_shared<RiggingCalcComponent> (controller);
    }

    // The part renderers fetch their models when the context is created, which happens once
    // the window shows: the views must have the repository before that.
    modelRepository = std::make_shared<OpenGL::ModelRepository>();
    riggingCalcComponent->getUpperView().setModelRepository (modelRepository);
    riggingCalcComponent->getLowerView().setModelRepository (modelRepository);

    registerPersistentChild (riggingCalcComponent);
    addAndMakeVisible (*riggingCalcComponent);

    // Far narrower than the panel needs: the main window's minimum size widens it.
    setSize (100, 560);
}

MainComponent::~MainComponent()
{
    modelRepository.reset();
    riggingCalcComponent.reset();
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void MainComponent::resized()
{
    riggingCalcComponent->setBounds (0, 0, getWidth(), getHeight());
}

juce::String MainComponent::getElementName() const
{
    return "MainComponent";
}

void MainComponent::persist (juce::XmlElement* element) const
{
    element->setAttribute (WIDTH_PERSISTENCE_NAME, getWidth());
    element->setAttribute (HEIGHT_PERSISTENCE_NAME, getHeight());
}

void MainComponent::restore (const juce::XmlElement* element)
{
    auto width = getWidth();
    auto height = getHeight();

    // A size below the window's minimum would shrink the panel to nothing: the framework would
    // close its OpenGL context and a second one, made when the window grows again, would find
    // the part models cached for the first. The minimum is the content's, so that a window
    // saved at its minimum comes back at that size.
    const auto minimum = getMinimumContentSize (*this);

    if (element->hasAttribute (WIDTH_PERSISTENCE_NAME))
        width = juce::jmax (minimum.x, AttributeNumberReader::readIntAttribute (*element, WIDTH_PERSISTENCE_NAME, width));

    if (element->hasAttribute (HEIGHT_PERSISTENCE_NAME))
        height = juce::jmax (minimum.y, AttributeNumberReader::readIntAttribute (*element, HEIGHT_PERSISTENCE_NAME, height));

    // A size far beyond the displays (a damaged or foreign file) would have the tables build
    // rows for millions of pixels and the window hang; no window can usefully be larger.
    const auto displays = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);

    if (! displays.isEmpty())
    {
        width = juce::jmin (width, juce::jmax (minimum.x, displays.getWidth()));
        height = juce::jmin (height, juce::jmax (minimum.y, displays.getHeight()));
    }

    setSize (width, height);
}
