#pragma once

#include "model/LineArray.h"
#include "model/LineArrayController.h"
#include "model/PersistenceManager.h"
#include "tests/fuzz/PersistentStandIn.h"

#include <memory>

/**
    The application's persistent object tree, as far as it can be built without a window:

        "TVR"                   the persistence manager (the root)
          "MainWindow"          stand-in
            "MainComponent"     stand-in
              "RiggingComponent" stand-in
                "LineArray"     the line-array model, reached through its controller
                  "Speaker"...  its modules

    The objects are created and registered in the order in which the application creates them:
    the main window's content first, the persistence manager last. The model starts with its
    default array, as in the main component.

    The stand-ins hold the places of objects that need a window. When the array views can be made
    here, the rigging panel registers the upper and then the lower "LineArrayComponent" before the
    controller, as the real panel does; the main component's stand-in gives way to an object that
    restores its "width" and "height".

    Message thread only. Non-copyable.
*/
class ProjectTree final
{
public:
    /** The application name under which the persistence manager keeps its folder. */
    static constexpr const char* applicationName = "ZQ417M Rigging Calculator";

    ProjectTree()
        : mainWindow (std::make_shared<PersistentStandIn> ("MainWindow", 1)),
          mainComponent (std::make_shared<PersistentStandIn> ("MainComponent", 1)),
          riggingComponent (std::make_shared<PersistentStandIn> ("RiggingComponent", 1)),
          controller (std::make_shared<LineArrayController> (std::make_shared<LineArray>()))
    {
        mainWindow->registerPersistentChild (mainComponent);
        mainComponent->registerPersistentChild (riggingComponent);
        riggingComponent->registerPersistentChild (controller);

        persistenceManager = std::make_shared<PersistenceManager> (applicationName);
        persistenceManager->registerPersistentChild (mainWindow);
    }

    /** The root, through which documents are saved and loaded. */
    IPersistenceManager& getPersistenceManager() noexcept { return *persistenceManager; }

    /** The model's controller, as the user interface and the views hold it. */
    ILineArrayController& getController() noexcept { return *controller; }

private:
    std::shared_ptr<PersistentStandIn> mainWindow, mainComponent, riggingComponent;
    std::shared_ptr<ILineArrayController> controller;
    std::shared_ptr<PersistenceManager> persistenceManager;

    JUCE_DECLARE_NON_COPYABLE (ProjectTree)
};
