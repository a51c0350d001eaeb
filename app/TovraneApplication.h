#pragma once

#include "app/ICommandController.h"
#include "app/MainComponent.h"
#include "app/TVRMenuBarModel.h"
#include "model/IPersistenceManager.h"
#include "model/PersistentObjectBase.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/**
    The application object: opens the diagnostics log, builds the main window with the rigging
    panel, the menus and their commands and the persistence manager, restores the last run, and
    at shutdown writes the last run and takes all of it down again in a fixed order.

    Everything runs on the message thread.
*/
class TovraneApplication : public juce::JUCEApplication
{
public:
    TovraneApplication();
    ~TovraneApplication() override;

    /** Returns "ZQ417M Rigging Calculator". */
    const juce::String getApplicationName() override;

    /** Returns "1.0.0", the version reported to the framework only. */
    const juce::String getApplicationVersion() override;

    /** Returns true: a second instance runs on its own. */
    bool moreThanOneInstanceAllowed() override;

    /** Starts the application; the command line is not used. From here on the system's
        requests to end the program (on Linux SIGTERM and SIGHUP) reach systemRequestedQuit().
    */
    void initialise (const juce::String& commandLine) override;

    /** Writes the last run and releases everything, the log last. */
    void shutdown() override;

    /** Does nothing. */
    void anotherInstanceStarted (const juce::String& commandLine) override;

    /** Quits without asking. */
    void systemRequestedQuit() override;

    /**
        The main window: a resizable document window with the native title bar, at least 875 x
        468, whose content is the main component. It is the top persistent object below the
        document root ("MainWindow", with only the "version" attribute and the "MainComponent"
        child). Closing it quits the application.
    */
    class MainWindow : public juce::DocumentWindow,
                       public PersistentObjectBase
    {
    public:
        /** Builds the main component, fits the window to it (raised to the minimum size) and
            centres the window on the screen, all off the desktop: nothing shows until
            showOnDesktop(). Its position is never saved: a restored size that would reach past
            the display's work area moves the window, and shrinks it only if it is larger than
            that area.
        */
        explicit MainWindow (const juce::String& title);

        /** Releases the main component first. */
        ~MainWindow() override;

        /** Asks the running application to quit. */
        void closeButtonPressed() override;

        /** Returns "MainWindow". */
        juce::String getElementName() const override;

        /** Writes nothing of its own. */
        void persist (juce::XmlElement* element) const override;

        /** Reads nothing. */
        void restore (const juce::XmlElement* element) override;

        /** Centres the window on the screen at its size, keeps it within the work area, then
            puts it on the desktop and shows it: the window is mapped once, where and as large
            as it opens, with nothing of it shown before. Message thread.
        */
        void showOnDesktop();

        /** Moves the window, its frame included as far as it is known, into the work area of
            the display it is on, by as little as it can, and shrinks it to that area only
            where it is larger, never below its minimum size. Message thread.
        */
        void keepWithinWorkArea();

        /** The bounds of a window moved and shrunk as keepWithinWorkArea() does: the bounds
            with the frame around them lie within the work area wherever the minimum size
            allows; where it does not, the window's top-left corner, frame included, is at the
            area's top-left corner, so that the title bar stays in reach.
        */
        static juce::Rectangle<int> fitWithinWorkArea (juce::Rectangle<int> bounds, juce::BorderSize<int> frame,
                                                       juce::Rectangle<int> workArea, juce::Point<int> minimumSize) noexcept;

        /** Returns the main component. */
        MainComponent& getMainComponent() const noexcept { return *mainComponent; }

    protected:
        /** Follows the main component when it sizes itself (a restored or loaded size), then
            keeps the window within the work area of its display.
        */
        void childBoundsChanged (juce::Component* child) override;

        /** Does what the document window does; the first time the window is active with the
            window manager's frame known, which is after the window manager has framed and
            placed it, also keeps it within the work area with that frame.
        */
        void activeWindowStatusChanged() override;

    private:
        /** Fits the window once its frame is known: before it was shown the fit could not
            count the title bar that the window manager then put above it.
        */
        void keepWithinWorkAreaOnceFramed();

        /** The window manager's frame around the window, in logical pixels; none while unknown. */
        juce::BorderSize<int> getFrame() const;

        std::shared_ptr<MainComponent> mainComponent;
        bool fittedWithFrame = false;

        JUCE_DECLARE_NON_COPYABLE (MainWindow)
    };

    /** Writes the last run through the persistence manager. A save that failed, or whose
        name may not survive a power cut, is worth a line in the log, which says which.
        Message thread.
    */
    static void saveLastRun (const IPersistenceManager& manager);

    /** Returns the main window while the application runs, else nullptr. */
    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

private:
    std::shared_ptr<MainWindow> mainWindow;
    std::shared_ptr<TVRMenuBarModel> menuBarModel;
    std::unique_ptr<juce::FileLogger> logger;
    std::unique_ptr<ICommandController> commandController;
    std::shared_ptr<IPersistenceManager> persistenceManager;

    JUCE_DECLARE_NON_COPYABLE (TovraneApplication)
};
