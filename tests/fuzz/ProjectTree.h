#pragma once

#include "app/MainComponent.h"
#include "model/PersistenceManager.h"
#include "tests/fuzz/PersistentStandIn.h"

#include <memory>

/**
    The application's persistent object tree, built as the application builds it, except for the
    main window, which would need a window on the screen:

        "TVR"                       the persistence manager (the root)
          "MainWindow"              stand-in
            "MainComponent"         the main component: its "width" and "height"
              "RiggingComponent"    the rigging panel with its tables
                "LineArray"         the line-array model, reached through its controller
                  "Speaker"...      its modules
                "LineArrayComponent" the upper array view
                "LineArrayComponent" the lower array view

    The main component starts at the main window's minimum width, as the window's resize limits
    make it. It builds the model with its default array, the controller, the panel (which
    registers the upper view, the lower view and then the controller) and the model repository,
    as in the application; the persistence manager is made last. Nothing is put on the screen, so
    no OpenGL context is ever created and no part model is loaded.

    Needs JUCE's GUI initialised (juce::ScopedJuceInitialiser_GUI). Message thread only.
    Non-copyable.
*/
class ProjectTree final
{
public:
    /** The application name under which the persistence manager keeps its folder. */
    static constexpr const char* applicationName = "ZQ417M Rigging Calculator";

    ProjectTree()
        : mainWindow (std::make_shared<PersistentStandIn> ("MainWindow", 1)),
          mainComponent (std::make_shared<MainComponent>())
    {
        mainWindow->registerPersistentChild (mainComponent);

        // The main window's resize limits widen its content to the minimum before anything is
        // restored.
        mainComponent->setSize (juce::jmax (MainComponent::minimumWidth, mainComponent->getWidth()),
                                juce::jmax (MainComponent::minimumHeight, mainComponent->getHeight()));

        persistenceManager = std::make_shared<PersistenceManager> (applicationName);
        persistenceManager->registerPersistentChild (mainWindow);
    }

    /** The root, through which documents are saved and loaded. */
    IPersistenceManager& getPersistenceManager() noexcept { return *persistenceManager; }

    /** The model's controller, as the user interface and the views hold it. */
    ILineArrayController& getController() const noexcept { return mainComponent->getRiggingCalcComponent().getController(); }

    /** The main component, which holds the rigging panel and its views. */
    MainComponent& getMainComponent() const noexcept { return *mainComponent; }

private:
    std::shared_ptr<PersistentStandIn> mainWindow;
    std::shared_ptr<MainComponent> mainComponent;
    std::shared_ptr<PersistenceManager> persistenceManager;

    JUCE_DECLARE_NON_COPYABLE (ProjectTree)
};
