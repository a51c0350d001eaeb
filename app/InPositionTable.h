#pragma once

#include "app/ResultsHeaderLookAndFeel.h"
#include "model/IInPositionTableController.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

/**
    The results board of the rigging panel: five fixed rows and five columns with the total
    weight, the largest rear and front link forces against their limit with their design factors,
    the flybar motor force and the pull-up motor force, and one merged cell over rows 1 and 2 with
    the net design factor, coloured by its safety margin (red below 7, yellow below 10, otherwise
    green on white).

    Weights and forces are rounded up and design factors down, so that no figure looks safer than
    it is. A row whose load is exactly zero is grey, and so is the pull-up row at all times.

    The table is its own model and paints every cell itself, reading the results through the
    controller at every paint. It registers no listener: its owner repaints it after every change
    of the model. Constructed and destroyed on the message thread; the framework may call the
    painting callbacks from the OpenGL render thread while it holds the message thread's lock.
*/
class InPositionTable : public juce::TableListBox,
                        public juce::TableListBoxModel
{
public:
    /** The ids of the table's columns. */
    enum ColumnIds
    {
        labelColumnId = 1,
        valueColumnId = 2,
        limitColumnId = 3,
        designFactorColumnId = 4,
        netDesignFactorColumnId = 5
    };

    /** The rows, which never change; the net design factor spans the two link rows. */
    enum RowNumbers
    {
        totalWeightRow,
        rearLinkRow,
        frontLinkRow,
        flybarMotorRow,
        pullupMotorRow
    };

    /** Creates the table with its five columns, sharing the given controller. */
    explicit InPositionTable (std::shared_ptr<IInPositionTableController> controller);

    ~InPositionTable() override;

    /** Returns 5. */
    int getNumRows() override;

    /** Fills the row with the list's background colour; selected rows look like the others. */
    void paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected) override;

    /** Paints one cell; the two cells of the net design factor each paint their half of it. */
    void paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;

    /** Returns the text of a cell in columns 1 to 4, or an empty string. */
    juce::String getCellText (int rowNumber, int columnId) const;

    /** Returns true when the texts of a row are shown in grey. */
    bool isRowGrey (int rowNumber) const;

    /** Returns a design factor as shown: rounded down to one decimal ("inf" when infinite). */
    static juce::String formatDesignFactor (float designFactor);

private:
    void paintNetDesignFactor (juce::Graphics& g, int rowNumber, int width, int height);

    juce::Font font { 14.0f, juce::Font::plain };
    std::shared_ptr<IInPositionTableController> controller;
    ResultsHeaderLookAndFeel headerLookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (InPositionTable)
};
