#include "model/SafeXmlParser.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

// How long reading a project file takes for the shapes of hostile file that make JUCE's parser
// take time growing with the square of their size, each filling the largest file that is read,
// and for the worst files that the checks still let through. Run on demand:
//   build/benchmarks/ProjectParseBenchmark
// Each reports whether the file was refused (1) or parsed (0).
namespace
{
    constexpr size_t fileSize = (size_t) SafeXmlParser::maximumFileSize;

    /** Adds what the function makes for 0, 1, 2, ... until the text would pass the size. */
    std::string fill (std::string text, const std::string& closing, const std::function<std::string (int)>& piece)
    {
        for (int i = 0;; ++i)
        {
            const auto next = piece (i);

            if (text.size() + next.size() + closing.size() > fileSize)
                return text + closing;

            text += next;
        }
    }

    std::string number (int i, int width = 7)
    {
        auto digits = std::to_string (i);
        return std::string ((size_t) std::max (0, width - (int) digits.size()), '0') + digits;
    }

    void parse (benchmark::State& state, const std::string& document)
    {
        const auto file = juce::File::createTempFile (".xml");
        file.replaceWithData (document.data(), document.size());
        bool refused = false;

        for (auto _ : state)
        {
            auto element = SafeXmlParser::parseFile (file);
            refused = element == nullptr;
            benchmark::DoNotOptimize (element);
        }

        state.counters["refused"] = refused ? 1.0 : 0.0;
        state.counters["bytes"] = (double) document.size();
        file.deleteFile();
    }

    //==============================================================================
    void ReferencesInOneAttribute (benchmark::State& state)
    {
        parse (state, fill ("<TVR a=\"", "\"/>", [] (int) { return std::string ("&lt;"); }));
    }

    void DistinctAttributeNames (benchmark::State& state)
    {
        parse (state, fill ("<TVR", "/>", [] (int i) { return " a" + number (i) + "=\"\""; }));
    }

    void DistinctElementNames (benchmark::State& state)
    {
        parse (state, fill ("<TVR>", "</TVR>", [] (int i) { return "<n" + number (i) + "/>"; }));
    }

    void DistinctElementNamesInDescendingOrder (benchmark::State& state)
    {
        parse (state, fill ("<TVR>", "</TVR>", [] (int i) { return "<n" + number (9999999 - i) + "/>"; }));
    }

    // The worst that the checks let through: values with the most references each, and the
    // most names, in descending order.
    void MostReferencesInEveryValue (benchmark::State& state)
    {
        auto value = std::string (4000, 'x');

        for (int r = 0; r < SafeXmlParser::maximumReferencesPerValue; ++r)
            value += "&lt;";

        parse (state, fill ("<TVR>", "</TVR>", [&] (int) { return "<a b=\"" + value + "\"/>"; }));
    }

    void MostNamesInDescendingOrder (benchmark::State& state)
    {
        std::string document = "<TVR>";

        for (int i = SafeXmlParser::maximumDistinctNames - 1; i > 0; --i)
            document += "<m" + number (i) + "/>";

        parse (state, fill (document, "</TVR>", [] (int) { return std::string ("<m0000001/>"); }));
    }
}

BENCHMARK (ReferencesInOneAttribute)->Unit (benchmark::kMillisecond);
BENCHMARK (DistinctAttributeNames)->Unit (benchmark::kMillisecond);
BENCHMARK (DistinctElementNames)->Unit (benchmark::kMillisecond);
BENCHMARK (DistinctElementNamesInDescendingOrder)->Unit (benchmark::kMillisecond);
BENCHMARK (MostReferencesInEveryValue)->Unit (benchmark::kMillisecond);
BENCHMARK (MostNamesInDescendingOrder)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
