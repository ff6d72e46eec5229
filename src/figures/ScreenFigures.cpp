#include "figures/ScreenFigures.h"

#include <cmath>

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/FrequencyAnalyzer.h"
#include "analyses/OverdueChart.h"
#include "analyses/Patterns.h"
#include "analyses/RegressionAnalyzer.h"
#include "analyses/SkippingHabitTable.h"
#include "data/DecimalText.h"
#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "dates/FrequencyChart.h"
#include "dates/TrendGraph.h"

namespace quorvane {
namespace {

using Cell = std::optional<std::string>;

Cell whole(int value) { return std::to_string(value); }

// Full precision; a value that is no number (never, while the screens guard their
// divisions) is left out rather than written as something a parser refuses.
Cell real(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return shortestDecimals(value);
}

FigureTable withColumns(std::initializer_list<std::string_view> names) {
    FigureTable t;
    for (std::string_view name : names) t.columns.push_back({std::string(name), name == "date"});
    return t;
}

FigureTable frequencyFigures(const ProgramState& s) {
    const FrequencyFigures f = countFrequencies(s.Draws, s.DrawsToTest);
    FigureTable t = withColumns({"number", "count"});
    for (int n = 1; n <= HighestNumber; ++n) t.rows.push_back({whole(n), whole(f.count[n])});
    return t;
}

FigureTable regressionFigures(const ProgramState& s) {
    const RegressionFigures f = computeRegression(s.Draws, s.TestedNumber);
    FigureTable t = withColumns({"span", "draws", "times", "percent", "factor", "correlation"});
    for (int span = 1; span <= 5; ++span) {
        const RegressionSpan& r = f.spans[static_cast<std::size_t>(span)];
        // What the row's "Freq=", "Reg.Factor=" and "Cor=" write, before their rounding.
        t.rows.push_back({whole(span), whole(r.length), whole(r.hits), real(r.frequency * 100),
                          factorShown(r) ? real(r.slope * 1000) : std::nullopt,
                          r.correlated ? real(r.correlation) : std::nullopt});
    }
    return t;
}

FigureTable conjunctionFigures(const ProgramState& s) {
    const ConjunctionFigures f = countConjunctions(s.Draws, s.TestedNumber, s.DrawsToTest);
    FigureTable t = withColumns({"number", "count", "tested_times"});
    for (int n = 1; n <= HighestNumber; ++n) {
        if (n == s.TestedNumber) continue;
        t.rows.push_back({whole(n), whole(f.partnerCount[n]), whole(f.timesDrawn)});
    }
    return t;
}

FigureTable overdueFigures(const ProgramState& s) {
    const OverdueFigures f = rateNumbers(s.Draws);
    FigureTable t = withColumns({"number", "rating", "block1", "block2", "block3", "block4", "block5"});
    for (int n = 1; n <= HighestNumber; ++n) {
        std::vector<Cell> row{whole(n), real(f.rating[n])};
        for (int block = 1; block <= 5; ++block) row.push_back(whole(f.blockCount[static_cast<std::size_t>(block)][n]));
        t.rows.push_back(std::move(row));
    }
    return t;
}

FigureTable patternsFigures(const ProgramState& s) {
    FigureTable t = withColumns({"draw", "date", "n1", "n2", "n3", "n4", "n5"});
    // The map's columns, oldest first: entry k of the recent draws is draw DrawCount − 201 + k.
    for (int k = 1; k <= RingSlots; ++k) {
        const int index = s.Draws.DrawCount - RecentEntries + k;
        if (index < 0) continue;  // an archive shorter than the map leaves its first columns empty
        std::vector<Cell> row{whole(index), isoDate(index)};
        for (const std::uint8_t n : s.Draws.RecentDraws[static_cast<std::size_t>(k)].numbers) row.push_back(whole(n));
        t.rows.push_back(std::move(row));
    }
    return t;
}

FigureTable skippingFigures(const ProgramState& s) {
    const SkipCounts counts = countSkips(s.Draws, s.TestedNumber, s.DrawsToTest);
    FigureTable t = withColumns({"skip", "count"});
    for (int skip = 0; skip < SkipCounters; ++skip) {
        t.rows.push_back({whole(skip), whole(counts.counter[static_cast<std::size_t>(skip)])});
    }
    return t;
}

FigureTable chartFigures(const ProgramState& s) {
    const ChartFigures f = countChartFrequencies(s.Draws, s.SelectedDraw);
    FigureTable t = withColumns({"number", "count"});
    for (int n = 1; n <= HighestNumber; ++n) t.rows.push_back({whole(n), whole(f.count[n])});
    return t;
}

FigureTable trendFigures(const ProgramState& s) {
    const TrendFigures f = computeTrend(s.Draws, s.SelectedDraw, s.TestedNumber);
    FigureTable t = withColumns({"draw", "date", "level"});
    for (std::size_t i = 0; i < f.levels.size(); ++i) {
        const int index = s.SelectedDraw + static_cast<int>(i);
        t.rows.push_back({whole(index), isoDate(index), real(f.levels[i])});
    }
    return t;
}

struct Maker {
    FigureScreen screen;
    FigureTable (*make)(const ProgramState&);
};

const std::vector<Maker>& makers() {
    static const std::vector<Maker> table{
        {{frequencyAnalyzerScreen().screenId, "frequency", false, true, false}, frequencyFigures},
        {{regressionAnalyzerScreen().screenId, "regression", true, false, false}, regressionFigures},
        {{conjunctionAnalyzerScreen().screenId, "conjunction", true, true, false}, conjunctionFigures},
        {{overdueChartScreen().screenId, "overdue", false, false, false}, overdueFigures},
        {{patternsScreen().screenId, "patterns", true, false, false}, patternsFigures},
        {{skippingHabitTableScreen().screenId, "skipping", true, true, false}, skippingFigures},
        {{frequencyChartScreen().screenId, "frequency-chart", false, false, true}, chartFigures},
        {{trendGraphScreen().screenId, "trend-graph", true, false, true}, trendFigures},
    };
    return table;
}

const Maker* makerOf(int screenId) {
    for (const Maker& m : makers()) {
        if (m.screen.screenId == screenId) return &m;
    }
    return nullptr;
}

// A JSON string of text that needs no more than quotes and backslashes escaped: names and
// dates, never control characters.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

const std::vector<FigureScreen>& figureScreens() {
    static const std::vector<FigureScreen> screens = [] {
        std::vector<FigureScreen> out;
        for (const Maker& m : makers()) out.push_back(m.screen);
        return out;
    }();
    return screens;
}

const FigureScreen* figureScreen(int screenId) {
    const Maker* m = makerOf(screenId);
    return m == nullptr ? nullptr : &m->screen;
}

FigureTable screenFigures(const ProgramState& state) {
    const Maker* m = makerOf(state.ScreenId);
    return m == nullptr ? FigureTable{} : m->make(state);
}

std::string figuresCsv(const ProgramState& state) {
    const FigureTable t = screenFigures(state);
    if (t.columns.empty()) return {};
    std::string text;
    for (std::size_t c = 0; c < t.columns.size(); ++c) text += (c > 0 ? "," : "") + t.columns[c].name;
    text += '\n';
    for (const std::vector<Cell>& row : t.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += ',';
            if (row[c]) text += *row[c];
        }
        text += '\n';
    }
    return text;
}

std::string figuresJson(const ProgramState& state) {
    const FigureScreen* screen = figureScreen(state.ScreenId);
    if (screen == nullptr) return {};
    const FigureTable t = screenFigures(state);

    std::string settings;
    const auto setting = [&settings](std::string_view name, int value) {
        settings += (settings.empty() ? "" : ", ") + quoted(name) + ": " + std::to_string(value);
    };
    if (screen->number) setting("number", state.TestedNumber);
    if (screen->span) setting("span", state.DrawsToTest);
    if (screen->draw) setting("draw", state.SelectedDraw);

    std::string text = "{\n  \"screen\": " + quoted(screen->name) + ",\n  \"settings\": {" + settings +
                       "},\n  \"rows\": [";
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        text += r > 0 ? ",\n    {" : "\n    {";
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            const Cell& cell = t.rows[r][c];
            text += (c > 0 ? ", " : "") + quoted(t.columns[c].name) + ": ";
            text += !cell ? std::string("null") : t.columns[c].text ? quoted(*cell) : *cell;
        }
        text += '}';
    }
    text += t.rows.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

}  // namespace quorvane
