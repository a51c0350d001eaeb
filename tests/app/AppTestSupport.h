#pragma once

#include "app/FileCommands.h"
#include "app/RiggingCalcComponent.h"
#include "model/IPersistenceManager.h"
#include "support/Waiting.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>
#include <vector>

// Helpers shared by the tests of the application shell.
namespace AppTestSupport
{
    using Waiting::dispatchPending;
    using Waiting::dispatchUntil;

    /** Returns the index-th direct child of the given type, or nullptr. */
    template <typename ChildType>
    ChildType* findChild (const juce::Component& parent, int index = 0)
    {
        for (auto* child : parent.getChildren())
            if (auto* typed = dynamic_cast<ChildType*> (child))
                if (index-- == 0)
                    return typed;

        return nullptr;
    }

    /** The width that the framework gives a label of this text attached to the left of a
        component (its text width plus the look-and-feel's borders).
    */
    inline int attachedLabelWidth (const juce::String& text, const juce::Font& font = juce::Label().getFont())
    {
        juce::Component owner;
        owner.setBounds (1000, 0, 10, 10);
        juce::Label probe;
        probe.setFont (font);
        probe.setText (text, juce::dontSendNotification);
        probe.attachToComponent (&owner, true);
        return probe.getWidth();
    }

    /** A mouse event on the component as the framework delivers it, with the button (or
        buttons and keys) in the modifiers, pressed at one point and now at another.
    */
    inline juce::MouseEvent makeMouseEvent (juce::Component& component, juce::Point<float> downPosition,
                                            juce::Point<float> position, juce::ModifierKeys modifiers)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &component, &component, now, downPosition, now, 1, downPosition != position);
    }

    /** Pans a view by dragging it with the right mouse button by the given distance. */
    inline void dragWithRightButton (juce::Component& view, juce::Point<float> distance)
    {
        const auto start = view.getLocalBounds().getCentre().toFloat();
        const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
        view.mouseDown (makeMouseEvent (view, start, start, right));
        view.mouseDrag (makeMouseEvent (view, start, start + distance, right));
        view.mouseUp (makeMouseEvent (view, start, start + distance, juce::ModifierKeys()));
    }

    /** Turns the mouse wheel over the centre of a component. */
    inline void turnWheel (juce::Component& view, float deltaY)
    {
        const auto centre = view.getLocalBounds().getCentre().toFloat();
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = deltaY;
        view.mouseWheelMove (makeMouseEvent (view, centre, centre, juce::ModifierKeys()), wheel);
    }

    /** The rigging panel's controls, found as the user sees them. */
    struct PanelControls
    {
        explicit PanelControls (const RiggingCalcComponent& panel)
            : numberOfModulesLabel (*findChild<juce::Label> (panel, 0)),
              field (*findChild<juce::TextEditor> (panel)),
              riggingLabel (*findChild<juce::Label> (panel, 1)),
              selector (*findChild<juce::ComboBox> (panel)),
              logo (*findChild<juce::ImageComponent> (panel)),
              splayAngleTable (*findChild<SplayAngleTable> (panel)),
              inPositionTable (*findChild<InPositionTable> (panel))
        {
        }

        /** Types the text into the module-count field as key presses do, one character at a
            time through the field's input restrictions, and lets each change be delivered.
        */
        void type (const juce::String& text) const
        {
            for (auto c : text)
            {
                field.insertTextAtCaret (juce::String::charToString (c));
                dispatchPending();
            }
        }

        /** Selects the field's whole text and replaces it as typing does; an empty text
            deletes it.
        */
        void replaceFieldText (const juce::String& text) const
        {
            field.selectAll();

            if (text.isEmpty())
            {
                field.insertTextAtCaret ({});
                dispatchPending();
            }
            else
            {
                type (text);
            }
        }

        juce::Label& numberOfModulesLabel;
        juce::TextEditor& field;
        juce::Label& riggingLabel;
        juce::ComboBox& selector;
        juce::ImageComponent& logo;
        SplayAngleTable& splayAngleTable;
        InPositionTable& inPositionTable;
    };

    /** A persistence manager that records its calls and answers as it is told. */
    class RecordingPersistenceManager : public IPersistenceManager
    {
    public:
        SaveOutcome persistAll (const juce::File* file) const override
        {
            saved.push_back (file != nullptr ? *file : juce::File());
            return saveOutcome;
        }

        bool restoreAll (const juce::File* file) override
        {
            restored.push_back (file != nullptr ? *file : juce::File());
            return restores;
        }

        juce::String getDefaultPath() const override { return "/projects/folder/"; }
        juce::String getLastRunPath() const override { return "/projects/folder/LastRun.xml"; }

        SaveOutcome saveOutcome = SaveOutcome::saved;
        bool restores = true;
        mutable std::vector<juce::File> saved; // a null file for the last run
        std::vector<juce::File> restored;
    };

    /** File commands whose dialogs answer from a script instead of asking the user. */
    class ScriptedFileCommands : public FileCommands
    {
    public:
        ScriptedFileCommands() : FileCommands (nullptr) {}

        /** What a dialog was set up with. */
        struct Dialog
        {
            juce::String title;
            juce::File initialLocation;
            juce::String filePattern;
            int flags;
            bool native;
        };

        std::optional<juce::File> answer; // empty: the user cancels
        std::vector<Dialog> dialogs;
        juce::StringArray failureTitles, failureMessages;

        bool invoke (juce::CommandID id)
        {
            return perform (juce::ApplicationCommandTarget::InvocationInfo (id));
        }

    protected:
        bool browseForProjectFile (const Platform::FileDialog& dialog, juce::File& chosen) override
        {
            dialogs.push_back ({ dialog.getTitle(), dialog.getInitialLocation(), dialog.getFilePattern(),
                                 dialog.getFlags(), dialog.usesNativeDialog() });

            if (! answer.has_value())
                return false;

            chosen = *answer;
            return true;
        }

        void showFailure (const juce::String& title, const juce::String& message) override
        {
            failureTitles.add (title);
            failureMessages.add (message);
        }
    };
}
