/*
 * Prints a SaveOutcome by its enumerator name in GoogleTest messages; a value outside the three
 * named cases falls out of the switch and prints as its number.
 */
#pragma once

#include "model/SaveOutcome.h"

#include <ostream>

/** Lets GoogleTest show a SaveOutcome by its name. */
inline void PrintTo (SaveOutcome outcome, std::ostream* os)
{
    switch (outcome)
    {
        case SaveOutcome::saved: *os << "saved"; return;
        case SaveOutcome::notSaved: *os << "notSaved"; return;
        case SaveOutcome::savedButNameNotSynced: *os << "savedButNameNotSynced"; return;
    }

    *os << "SaveOutcome " << static_cast<int> (outcome);
}
