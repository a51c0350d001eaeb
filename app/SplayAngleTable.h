#pragma once

#include "app/IEditableTable.h"
#include "model/ISplayAngleTableController.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class TableCellComboBoxComponent;
class TableCellSliderComponent;

/**
    The editing surface of the rigging panel: one row per module in use, with the module number,
    the splay angle to the previous module in an editable drop-down, and the module's aiming angle.

    Row r shows module r + 1. Module 1 has no splay angle; its aiming-angle cell is the one control
    for the aiming angle of the whole array (a stepper through the flybar holes for the single pick
    point, a stepper in tenths of a degree otherwise). The aiming angles of the other modules are
    painted read-only.

    The table is its own model: it paints the read-only cells and places cell components in the
    editable ones through refreshComponentForCell. The cells write their text back through
    IEditableTable, and the table turns it into a call on the controller. The table registers no
    listener: its owner writes numRows and calls updateContent() after every change of the model.

    Everything runs on the message thread, except that the framework may call the painting
    callbacks from the OpenGL render thread while it holds the message thread's lock.
*/
class SplayAngleTable : public juce::TableListBox,
                        public juce::TableListBoxModel,
                        public IEditableTable
{
public:
    /** The ids of the table's columns. */
    enum ColumnIds
    {
        moduleNumberColumnId = 1,
        splayAngleColumnId = 2,
        aimingAngleColumnId = 3
    };

    /** Creates the table with its three columns and no rows, sharing the given controller. */
    explicit SplayAngleTable (std::shared_ptr<ISplayAngleTableController> controller);

    ~SplayAngleTable() override;

    /** Returns numRows. */
    int getNumRows() override;

    /** Fills the row with the list's background colour; selected rows look like the others. */
    void paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected) override;

    /** Paints the text of a cell that holds no component: the module number, "N/A" for module
        1's splay angle, and the aiming angle with one decimal.
    */
    void paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;

    /** Creates, reuses or replaces the component of an editable cell and brings it up to date
        with the model; deletes the component of any other cell and returns nullptr.
    */
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;

    /** Fits the columns to the width beside the vertical scrollbar whenever the visible area
        changes, as the scrollbar comes or goes with the row count: the framework fits them only
        when the table is resized.
    */
    void listWasScrolled() override;

    /** Returns the model's value for the splay-angle and aiming-angle columns, or an empty string. */
    juce::String getText (int columnId, int rowNumber) const override;

    /** Applies an edited splay angle (read as a leading decimal integer) or module 1's aiming
        angle (read as a number). Afterwards the cell shows the model's value again whenever the
        model refused the text or the cell's text differs from the model's value.
    */
    void setText (int columnId, int rowNumber, const juce::String& text) override;

    /** The number of rows, which is the number of modules in use. Written by the owner before it
        calls updateContent(); the table never changes it itself.
    */
    int numRows = 0;

private:
    juce::Component* refreshAimingCell (juce::Component* existing);
    juce::Component* refreshSplayCell (int rowNumber, juce::Component* existing);

    /** Returns the component as the aiming cell that the current type needs, or nullptr when it
        is of the other kind (or none): only such a cell is kept by a refresh.
    */
    TableCellSliderComponent* findAimingCellOfCurrentKind (juce::Component* component) const;

    TableCellSliderComponent* createAimingCell();
    TableCellComboBoxComponent* createSplayCell (int rowNumber);
    void updateAimingCell (TableCellSliderComponent& cell);
    void updateSplayCell (TableCellComboBoxComponent& cell, int rowNumber);

    /** After an edit, sets the cell on screen back to the model's value if the model refused
        the text or the cell shows another one; a cell off screen is left alone.
    */
    void showModelValueAfterEdit (int columnId, int rowNumber, bool refused);

    juce::Font font { 14.0f, juce::Font::plain };
    std::shared_ptr<ISplayAngleTableController> controller;
    int columnsFittedWidth = -1;

    JUCE_DECLARE_NON_COPYABLE (SplayAngleTable)
};
