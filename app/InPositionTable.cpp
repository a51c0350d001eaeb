#include "app/InPositionTable.h"

#include <cmath>

namespace
{
    constexpr int columnFlags = juce::TableHeaderComponent::notSortable;
    constexpr int numberOfRows = 5;

    /** The header's stretch-to-fit gives each column extra width in proportion to the room
        between its width and its maximum. Without maxima all columns have the same room and the
        extra width is shared equally; maxima in the proportions of the initial widths (and far
        beyond any screen) make the columns share the table's width in those proportions.
    */
    constexpr int maximumWidthPerPixel = 1 << 16;

    void addColumn (juce::TableHeaderComponent& header, const juce::String& title, int columnId, int width)
    {
        header.addColumn (title, columnId, width, 30, width * maximumWidthPerPixel, columnFlags);
    }

    /** A weight or force rounded up, without a decimal point. */
    juce::String formatLoad (float load)
    {
        return juce::String (std::ceil (load));
    }
}

InPositionTable::InPositionTable (std::shared_ptr<IInPositionTableController> controllerToUse)
    : juce::TableListBox ({}, nullptr)
    , controller (std::move (controllerToUse))
{
    auto& header = getHeader();
    addColumn (header, "In Position:", labelColumnId, 90);
    addColumn (header, "lbs", valueColumnId, 30);
    addColumn (header, "Limit", limitColumnId, 30);
    addColumn (header, "Design Factor", designFactorColumnId, 30);
    addColumn (header, "Net Design Factor", netDesignFactorColumnId, 60);
    header.setStretchToFitActive (true);
    header.setLookAndFeel (&headerLookAndFeel);

    setModel (this);
}

InPositionTable::~InPositionTable()
{
    // The header outlives this member: it must not be left drawing with it.
    getHeader().setLookAndFeel (nullptr);
}

int InPositionTable::getNumRows()
{
    return numberOfRows;
}

void InPositionTable::paintRowBackground (juce::Graphics& g, int, int, int, bool)
{
    g.fillAll (getLookAndFeel().findColour (juce::ListBox::backgroundColourId));
}

void InPositionTable::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    if (columnId == netDesignFactorColumnId)
    {
        if (rowNumber == rearLinkRow || rowNumber == frontLinkRow)
            paintNetDesignFactor (g, rowNumber, width, height);

        return;
    }

    g.setFont (font);
    g.setColour (isRowGrey (rowNumber) ? juce::Colours::grey
                                       : getLookAndFeel().findColour (juce::ListBox::textColourId));
    g.drawText (getCellText (rowNumber, columnId), 2, 0, width - 4, height, juce::Justification::centred, true);
}

void InPositionTable::paintNetDesignFactor (juce::Graphics& g, int rowNumber, int width, int height)
{
    const auto factor = controller->getNetDesignFactor();

    auto background = juce::Colours::white;
    auto text = juce::Colours::green;

    if (factor == 0.0f)
    {
        background = juce::Colours::grey;
        text = juce::Colours::black;
    }
    else if (factor < 7.0f)
    {
        background = juce::Colours::red;
        text = juce::Colours::white;
    }
    else if (factor < 10.0f)
    {
        background = juce::Colours::yellow;
        text = juce::Colours::black;
    }

    g.fillAll (background);

    // Both cells draw the same text centred on their common boundary, so that together they
    // read as one cell spanning rows 1 and 2.
    g.setFont (font);
    g.setFont (30.0f);
    g.setColour (text);
    const int top = rowNumber == rearLinkRow ? 0 : -height;
    g.drawText (formatDesignFactor (factor), 2, top, width - 4, 2 * height, juce::Justification::centred, true);
}

juce::String InPositionTable::getCellText (int rowNumber, int columnId) const
{
    if (columnId == labelColumnId)
    {
        switch (rowNumber)
        {
            case totalWeightRow: return "Total Weight";
            case rearLinkRow: return "Max Rear Link Stress";
            case frontLinkRow: return "Max Front Link Stress";
            case flybarMotorRow: return "Flybar Motor";
            case pullupMotorRow: return "Pullup Motor";
            default: return {};
        }
    }

    if (columnId == valueColumnId)
    {
        switch (rowNumber)
        {
            case totalWeightRow: return formatLoad (controller->getTotalWeight (0));
            case rearLinkRow: return formatLoad (controller->getMaxRearLinkStress());
            case frontLinkRow: return formatLoad (controller->getMaxFrontLinkStress());
            case flybarMotorRow: return formatLoad (controller->getFlybarForce());
            case pullupMotorRow: return formatLoad (controller->getPullupForce());
            default: return {};
        }
    }

    if (columnId == limitColumnId)
    {
        if (rowNumber == rearLinkRow)
            return formatLoad (controller->getMaxRearLinkStressLimit());

        if (rowNumber == frontLinkRow)
            return formatLoad (controller->getMaxFrontLinkStressLimit());

        return {};
    }

    if (columnId == designFactorColumnId)
    {
        if (rowNumber == rearLinkRow)
            return formatDesignFactor (controller->getMaxRearLinkStressDesignFactor());

        if (rowNumber == frontLinkRow)
            return formatDesignFactor (controller->getMaxFrontLinkStressDesignFactor());
    }

    return {};
}

bool InPositionTable::isRowGrey (int rowNumber) const
{
    switch (rowNumber)
    {
        case rearLinkRow: return controller->getMaxRearLinkStress() == 0.0f;
        case frontLinkRow: return controller->getMaxFrontLinkStress() == 0.0f;
        case flybarMotorRow: return controller->getFlybarForce() == 0.0f;
        case pullupMotorRow: return true;
        default: return false;
    }
}

juce::String InPositionTable::formatDesignFactor (float designFactor)
{
    // A safety figure must never read above its value: 6.96 is "6.9", not "7.0". The product is
    // taken in single precision, so that a factor such as 0.7f, stored just below 0.7, still
    // reads "0.7".
    return juce::String (std::floor (designFactor * 10.0f) / 10.0f, 1);
}
