#pragma once

// Figures held against floors measured in the same interleaved rounds, as the frame-cost
// benchmarks print them: for each figure what was measured, each floor, the ratio, each as the
// median over the rounds with the smallest and largest round beside it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace FigureReport
{
    /** The median, the smallest and the largest of some values (all 0 for none). */
    struct Spread
    {
        explicit Spread (std::vector<double> values)
        {
            if (values.empty())
                return;

            std::sort (values.begin(), values.end());
            const auto middle = values.size() / 2;
            median = values.size() % 2 != 0 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
            smallest = values.front();
            largest = values.back();
        }

        double median = 0.0, smallest = 0.0, largest = 0.0;
    };

    /** A floor: a short key for the counters, and what it is, for the summary. */
    struct Floor
    {
        std::string key, what;
    };

    /** The summaries of the benchmarks run so far, by name; a later run replaces an earlier one
        of the same name (the library runs a benchmark again with more iterations).
    */
    inline std::vector<std::pair<std::string, std::string>>& summaries()
    {
        static std::vector<std::pair<std::string, std::string>> all;
        return all;
    }

    inline void keepSummary (const std::string& name, std::string text)
    {
        auto& all = summaries();
        const auto found = std::find_if (all.begin(), all.end(), [&] (const auto& entry) { return entry.first == name; });

        if (found != all.end())
            found->second = std::move (text);
        else
            all.emplace_back (name, std::move (text));
    }

    /**
        One figure held against its floors. Each round adds the figure's value and every floor's,
        measured in that round; a ratio is taken within each round. report() sets the medians as
        the benchmark's counters and keeps the whole text, spreads included, for printSummaries().
        Used on the benchmark's thread.
    */
    class Comparison
    {
    public:
        Comparison (std::string nameToUse, std::string keyToUse, std::string whatToUse, std::string unitToUse,
                    std::vector<Floor> floorsToUse)
            : name (std::move (nameToUse)), key (std::move (keyToUse)), what (std::move (whatToUse)),
              unit (std::move (unitToUse)), floors (std::move (floorsToUse)), floorValues (floors.size()),
              ratios (floors.size())
        {
        }

        /** Adds one round: the figure's value and the floors' in the order of the constructor. */
        void addRound (double value, const std::vector<double>& floorsInRound)
        {
            values.push_back (value);

            for (size_t i = 0; i < floors.size() && i < floorsInRound.size(); ++i)
            {
                floorValues[i].push_back (floorsInRound[i]);
                ratios[i].push_back (floorsInRound[i] > 0.0 ? value / floorsInRound[i] : 0.0);
            }
        }

        size_t getNumRounds() const noexcept { return values.size(); }

        /** Sets the counters (<key>, each floor's key, ratio_<floor key>) and keeps the summary. */
        void report (benchmark::State& state) const
        {
            if (values.empty())
                return keepSummary (name, name + ": no round completed\n");

            state.counters[key] = Spread (values).median;

            for (size_t i = 0; i < floors.size(); ++i)
            {
                state.counters[floors[i].key] = Spread (floorValues[i]).median;
                state.counters["ratio_" + floors[i].key] = Spread (ratios[i]).median;
            }

            keepSummary (name, describe());
        }

        /** The summary: the figure, then each floor and the figure's ratio to it. */
        std::string describe() const
        {
            std::string text = name + " (" + std::to_string (values.size()) + " interleaved rounds; median [smallest, largest])\n";
            text += "  " + pad (what, 66) + withSpread (Spread (values), unit) + "\n";

            for (size_t i = 0; i < floors.size(); ++i)
                text += "  " + pad ("floor: " + floors[i].what, 66) + pad (withSpread (Spread (floorValues[i]), unit), 28)
                        + "ratio " + withSpread (Spread (ratios[i]), {}) + "\n";

            return text;
        }

    private:
        static std::string pad (std::string text, size_t width)
        {
            if (text.size() < width)
                text.append (width - text.size(), ' ');

            return text + " ";
        }

        static std::string withSpread (const Spread& spread, const std::string& unitText)
        {
            char buffer[128];
            const auto* separator = unitText.empty() ? "" : " ";
            std::snprintf (buffer, sizeof (buffer), "%.4g%s%s [%.4g, %.4g]", spread.median, separator, unitText.c_str(),
                           spread.smallest, spread.largest);
            return buffer;
        }

        std::string name, key, what, unit;
        std::vector<Floor> floors;
        std::vector<double> values;
        std::vector<std::vector<double>> floorValues, ratios;
    };

    /** Prints every kept summary; call once the benchmarks have run. */
    inline void printSummaries()
    {
        if (summaries().empty())
            return;

        std::printf ("\nFigures and their floors\n");

        for (const auto& [name, text] : summaries())
            std::printf ("%s", text.c_str());

        std::fflush (stdout);
    }
}
