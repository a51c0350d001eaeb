#include "app/TovraneApplication.h"

#include "app/CommandController.h"
#include "app/DiagnosticsLog.h"
#include "model/PersistenceManager.h"
#include "platform/ApplicationBundle.h"
#include "platform/MainMenuBar.h"
#include "platform/TerminationSignals.h"
#include "platform/WorkArea.h"
#include "platform/x11/X11Hooks.h"

namespace
{
    // No window is larger, and times any desktop scale it stays within an int.
    constexpr int noMaximumSize = 32767;
}

//==============================================================================
TovraneApplication::TovraneApplication() = default;

TovraneApplication::~TovraneApplication()
{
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

    // The window's sizes and moves reach X in its pixels at every desktop scale, and a window
    // manager's answers to the framework's own requests do not close a menu.
    Platform::X11Hooks::install();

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

    // Shown last, at the size it opens with, menu bar and restored size included: a window
    // shown before would jump as each of them changed it.
    mainWindow->showOnDesktop();
}

void TovraneApplication::shutdown()
{
    Platform::MainMenuBar::setMainMenu (nullptr, mainWindow.get());

    if (persistenceManager != nullptr)
        saveLastRun (*persistenceManager);

    persistenceManager.reset();
    mainWindow.reset();
    commandController.reset();
    menuBarModel.reset();

    juce::Logger::writeToLog (DiagnosticsLog::closingLine);
    juce::Logger::setCurrentLogger (nullptr);
    logger.reset();
}

void TovraneApplication::saveLastRun (const IPersistenceManager& manager)
{
    const auto outcome = manager.persistAll (nullptr);

    if (outcome == SaveOutcome::notSaved)
        juce::Logger::writeToLog ("Could not save the last run to " + manager.getLastRunPath());

    if (outcome == SaveOutcome::savedButNameNotSynced)
        juce::Logger::writeToLog ("Saved the last run to " + manager.getLastRunPath()
                                  + ": the new file is in place, but its name may not survive a power cut");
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
                            juce::DocumentWindow::allButtons,
                            false),
      PersistentObjectBase (1)
{
    // Off the desktop, this makes no window of the default size that would show for a moment.
    setUsingNativeTitleBar (true);

    mainComponent = std::make_shared<MainComponent>();
    registerPersistentChild (mainComponent);
    setContentNonOwned (mainComponent.get(), true);

    setResizable (true, true);
    setResizeLimits (MainComponent::minimumWidth, MainComponent::minimumHeight, noMaximumSize, noMaximumSize);
    centreWithSize (getWidth(), getHeight());
}

void TovraneApplication::MainWindow::showOnDesktop()
{
    centreWithSize (getWidth(), getHeight());
    keepWithinWorkArea();

    // Made visible once it is on the desktop, it is mapped at its bounds and given the focus.
    addToDesktop();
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

void TovraneApplication::MainWindow::childBoundsChanged (juce::Component* child)
{
    const auto sizeBefore = getLocalBounds();

    juce::DocumentWindow::childBoundsChanged (child);

    // The window has grown or shrunk with its content, its top-left corner kept: a size saved
    // on a larger display, or maximised there, would leave the title bar's buttons, the resize
    // corner and part of the panel out of reach. The content's restore is not over yet, so the
    // views below it take their cameras at the size the window ends up with.
    if (child != nullptr && child == getContentComponent() && getLocalBounds() != sizeBefore)
        keepWithinWorkArea();
}

void TovraneApplication::MainWindow::activeWindowStatusChanged()
{
    juce::DocumentWindow::activeWindowStatusChanged();
    keepWithinWorkAreaOnceFramed();
}

juce::BorderSize<int> TovraneApplication::MainWindow::getFrame() const
{
    // The native frame, title bar included, lies outside the window's bounds; it is known once
    // the window manager has framed the window, and absent before or without a window manager.
    if (auto* peer = getPeer())
        if (const auto size = peer->getFrameSizeIfPresent())
            return *size;

    return {};
}

void TovraneApplication::MainWindow::keepWithinWorkAreaOnceFramed()
{
    const auto frame = getFrame();

    if (fittedWithFrame || ! isActiveWindow() || frame.getTopAndBottom() + frame.getLeftAndRight() == 0)
        return;

    // In the common case the window fits with its frame too, and stays where it was shown.
    fittedWithFrame = true;
    keepWithinWorkArea();
}

void TovraneApplication::MainWindow::keepWithinWorkArea()
{
    const auto frame = getFrame();
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (frame.addedTo (getBounds()));

    if (display == nullptr)
        return;

    juce::Point<int> minimumSize (getWidth(), getHeight());

    if (auto* limits = getConstrainer())
        minimumSize = { limits->getMinimumWidth(), limits->getMinimumHeight() };

    const auto fitted = fitWithinWorkArea (getBounds(), frame, Platform::WorkArea::of (*display), minimumSize);

    if (fitted != getBounds())
        setBounds (fitted);
}

juce::Rectangle<int> TovraneApplication::MainWindow::fitWithinWorkArea (juce::Rectangle<int> bounds, juce::BorderSize<int> frame,
                                                                         juce::Rectangle<int> workArea, juce::Point<int> minimumSize) noexcept
{
    // The area the bounds themselves may take: the work area less the frame around them.
    const auto available = frame.subtractedFrom (workArea);

    // Along one axis: shrink only what is larger than the area, never below the minimum; then
    // move by as little as puts the far edge inside, but never the near edge outside. The far
    // edge is reckoned in 64 bits, so that an area at the end of the coordinates cannot
    // overflow; the start that comes out lies between the window's and the area's.
    const auto fit = [] (int start, int length, int areaStart, int areaLength, int minimumLength)
    {
        if (length > areaLength)
            length = juce::jmax (juce::jmin (length, minimumLength), areaLength);

        const auto latestStart = (juce::int64) areaStart + areaLength - length;
        const auto moved = (int) juce::jmax ((juce::int64) areaStart, juce::jmin ((juce::int64) start, latestStart));
        return juce::Range<int>::withStartAndLength (moved, length);
    };

    const auto x = fit (bounds.getX(), bounds.getWidth(), available.getX(), available.getWidth(), minimumSize.x);
    const auto y = fit (bounds.getY(), bounds.getHeight(), available.getY(), available.getHeight(), minimumSize.y);
    return { x.getStart(), y.getStart(), x.getLength(), y.getLength() };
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
