#include "model/FrameAssembly.h"

#include <algorithm>

FrameAssembly::FrameAssembly()
{
    constexpr int numberOfHoles = 32;
    constexpr float rowLength = -20.403543f;

    // Multiplying before dividing, in single precision, gives the positions the results are
    // calculated from; inserting in sorted order puts the rear end first.
    juce::DefaultElementComparator<float> comparator;

    for (int i = 0; i < numberOfHoles; ++i)
        pickPointDistances.addSorted (comparator, (float) i * rowLength / (float) (numberOfHoles - 1));
}

bool FrameAssembly::setPickPointDistance (float distance)
{
    pickPointDistance = getPickPointDistance (getClosestPickPoint (distance));
    return true;
}

float FrameAssembly::getPickPointDistance (int hole) const
{
    if (juce::isPositiveAndBelow (hole, pickPointDistances.size()))
        return pickPointDistances.getUnchecked (hole);

    return pickPointDistance;
}

int FrameAssembly::getClosestPickPoint (float distance) const
{
    const int count = pickPointDistances.size();

    if (count == 0)
        return count - 1;

    const auto* first = pickPointDistances.begin();
    const auto* last = pickPointDistances.end();
    const auto* match = std::lower_bound (first, last, distance);

    if (match != last && *match == distance)
        return (int) (match - first);

    for (int k = 0; k < count; ++k)
    {
        const float above = pickPointDistances.getUnchecked (k);

        if (above > distance)
        {
            if (k == 0)
                return 0;

            const float below = pickPointDistances.getUnchecked (k - 1);

            // Halfway between two holes the one nearer the front end wins.
            return (above - distance) > (distance - below) ? k - 1 : k;
        }
    }

    return count - 1;
}

int FrameAssembly::getTotalNumberOfPickPoints() const
{
    return pickPointDistances.size();
}
