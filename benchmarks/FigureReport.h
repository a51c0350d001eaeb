#pragma once

// Figures held against floors measured in the same interleaved rounds, as the frame-cost
// benchmarks print them: for each figure what was measured, each floor and the ratio to it, each
// as the median over the rounds with its quartiles and its range beside it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace FigureReport
{
    /** The median, the quartiles, the smallest and the largest of some values (all 0 for none). */
    struct Spread
    {
        explicit Spread (std::vector<double> values)
        {
            if (values.empty())
                return;

            std::sort (values.begin(), values.end());

            // Linear between the two nearest ranks.
            const auto quantile = [&values] (double q)
            {
                const auto position = q * (double) (values.size() - 1);
                const auto below = (size_t) position;
                const auto above = std::min (below + 1, values.size() - 1);
                return values[below] + (position - (double) below) * (values[above] - values[below]);
            };

            median = quantile (0.5);
            lowerQuartile = quantile (0.25);
            upperQuartile = quantile (0.75);
            smallest = values.front();
            largest = values.back();
        }

        double median = 0.0, lowerQuartile = 0.0, upperQuartile = 0.0, smallest = 0.0, largest = 0.0;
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

        /** The summary: the figure, then each floor and the figure's ratio to it, each with its
            median, quartiles and range over the rounds.
        */
        std::string describe() const
        {
            std::string text = pad (name + ", " + std::to_string (values.size()) + " interleaved rounds", labelWidth)
                               + pad ("median", 12) + pad ("quartiles", 22) + "range\n";
            text += line ("  " + what, Spread (values), unit);

            for (size_t i = 0; i < floors.size(); ++i)
            {
                text += line ("  floor: " + floors[i].what, Spread (floorValues[i]), unit);
                text += line ("    ratio to it", Spread (ratios[i]), {});
            }

            return text;
        }

    private:
        static constexpr size_t labelWidth = 72;

        static std::string pad (std::string text, size_t width)
        {
            if (text.size() < width)
                text.append (width - text.size(), ' ');

            return text + " ";
        }

        static std::string number (double value)
        {
            char buffer[32];
            std::snprintf (buffer, sizeof (buffer), "%.4g", value);
            return buffer;
        }

        static std::string line (const std::string& label, const Spread& spread, const std::string& unitText)
        {
            return pad (label, labelWidth) + pad (number (spread.median) + (unitText.empty() ? "" : " " + unitText), 12)
                   + pad ("[" + number (spread.lowerQuartile) + ", " + number (spread.upperQuartile) + "]", 22)
                   + "[" + number (spread.smallest) + ", " + number (spread.largest) + "]\n";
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
