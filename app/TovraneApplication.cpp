#include "app/TovraneApplication.h"

#include "app/CommandController.h"
#include "app/DiagnosticsLog.h"
#include "model/PersistenceManager.h"
#include "platform/ApplicationBundle.h"
#include "platform/MainMenuBar.h"
#include "platform/TerminationSignals.h"

#include <limits>

//==============================================================================
TovraneApplication::TovraneApplication() = default;

TovraneApplication::~TovraneApplication()
{
    uncoveredWindowRepainter.reset();
    persistenceManager.reset();
    commandController.reset();
    logger.reset();
    menuBarModel.reset();
    mainWindow.reset();
}

const juce::String TovraneApplication::getApplicationName()
{
    return "ZQ417M Rigging Calculator";
}

const juce::String TovraneApplication::getApplicationVersion()
{
    return "1.0.0";
}

bool TovraneApplication::moreThanOneInstanceAllowed()
{
    return true;
}

void TovraneApplication::initialise (const juce::String&)
{
    // A logout or kill (SIGTERM) and a closed terminal (SIGHUP) quit like the system's request.
    Platform::TerminationSignals::routeToQuitRequest();
    uncoveredWindowRepainter = std::make_unique<Platform::UncoveredWindowRepainter>();

    // The log comes first and goes last: the render thread writes to it while the window lives.
    logger = DiagnosticsLog::open (DiagnosticsLog::getLogFile (getApplicationName()),
                                   Platform::ApplicationBundle::getRunningApplicationVersion());
    juce::Logger::setCurrentLogger (logger.get());

    mainWindow = std::make_shared<MainWindow> (getApplicationName());

    menuBarModel = std::make_shared<TVRMenuBarModel>();
    commandController = std::make_unique<CommandController>();
    commandController->setupMenuBarCommands (menuBarModel);

    auto manager = std::make_shared<PersistenceManager>();
    manager->registerPersistentChild (mainWindow);
    persistenceManager = manager;
    commandController->setPersistenceManager (persistenceManager);

    Platform::MainMenuBar::setMainMenu (menuBarModel.get(), mainWindow.get());

    // Start-up tells the user nothing, but a last run that cannot be read is worth a line.
    if (! persistenceManager->restoreAll (nullptr))
        juce::Logger::writeToLog ("Could not restore the last run from " + persistenceManager->getLastRunPath());
}

void TovraneApplication::shutdown()
{
    Platform::MainMenuBar::setMainMenu (nullptr, mainWindow.get());

    if (persistenceManager != nullptr && ! persistenceManager->persistAll (nullptr))
        juce::Logger::writeToLog ("Could not save the last run to " + persistenceManager->getLastRunPath());

    persistenceManager.reset();
    mainWindow.reset();
    commandController.reset();
    menuBarModel.reset();
    uncoveredWindowRepainter.reset();

    juce::Logger::writeToLog (DiagnosticsLog::closingLine);
    juce::Logger::setCurrentLogger (nullptr);
    logger.reset();
}

void TovraneApplication::anotherInstanceStarted (const juce::String&)
{
}

void TovraneApplication::systemRequestedQuit()
{
    quit();
}

//==============================================================================
TovraneApplication::MainWindow::MainWindow (const juce::String& title)
    : juce::DocumentWindow (title,
                            juce::Desktop::getInstance().getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::allButtons),
      PersistentObjectBase (1)
{
    setUsingNativeTitleBar (true);

    mainComponent = std::make_shared<MainComponent>();
    registerPersistentChild (mainComponent);
    setContentNonOwned (mainComponent.get(), true);

    setResizable (true, true);
    setResizeLimits (MainComponent::minimumWidth, MainComponent::minimumHeight, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

TovraneApplication::MainWindow::~MainWindow()
{
    clearContentComponent();
    mainComponent.reset();
}

void TovraneApplication::MainWindow::closeButtonPressed()
{
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
}

juce::String TovraneApplication::MainWindow::getElementName() const
{
    return "MainWindow";
}

void TovraneApplication::MainWindow::persist (juce::XmlElement*) const
{
}

void TovraneApplication::MainWindow::restore (const juce::XmlElement*)
{
}
