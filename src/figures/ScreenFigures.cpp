// SPDX-License-Identifier: GPL-2.0-or-later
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

// Turns the figures behind a screen into a table of text cells and a list of tests, and writes
// them as CSV, JSON or plain sentences. makers() ties each screen id to the function that counts
// for it; screenData picks that function by the state's ScreenId, and the public writers take
// their data from there. No counted figures are kept between calls, so a result reflects the state
// it was given. An empty cell means there is no value: CSV leaves the field blank and JSON writes
// null. A screen that is not listed gives empty results rather than an error.
Cell whole(int value) { return std::to_string(value); }

// Full precision; a value that is no number (never, while the screens guard their
// divisions) is left out rather than written as something a parser refuses.
Cell real(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return shortestDecimals(value);
}

Cell optionalReal(const std::optional<double>& value) { return value ? real(*value) : std::nullopt; }

// How the p-value beside it was found, where there is one.
Cell method(const std::optional<double>& pValue, PMethod how) {
    // The method is left empty when there is no p-value, so a row does not name a method for a
    // missing result.
    return pValue ? Cell(methodName(how)) : std::nullopt;
}

FigureTable withColumns(std::initializer_list<std::string_view> names) {
    FigureTable t;
    // Text columns are known by name alone, and only these two are quoted in JSON. A new column
    // holding text must be added here, or its cells would be written bare as if they were numbers.
    for (std::string_view name : names) t.columns.push_back({std::string(name), name == "date" || name == "p_method"});
    return t;
}

// A screen's table and, where it has them, its tests, made in one pass over its counts.
struct ScreenData {
    FigureTable table;
    std::vector<ScreenTest> tests;
};

ScreenData tableOnly(FigureTable t) { return {std::move(t), {}}; }

ScreenData frequencyFigures(const ProgramState& s) {
    const FrequencyFigures f = countFrequencies(s.Draws, s.DrawsToTest);
    // The test takes the counts just made and must be given the same span, or expected and z would
    // not belong to the count beside them.
    FrequencyStats test = frequencyTest(f, s.Draws, s.DrawsToTest);
    FigureTable t = withColumns({"number", "count", "expected", "z", "p_value", "p_method"});
    for (int n = 1; n <= HighestNumber; ++n) {
        const ShareFigure& fair = test.number[static_cast<std::size_t>(n)];
        t.rows.push_back({whole(n), whole(f.count[n]), real(fair.expected), optionalReal(fair.z),
                          optionalReal(fair.pValue), method(fair.pValue, PMethod::Exact)});
    }
    return {std::move(t), {std::move(test)}};
}

ScreenData regressionFigures(const ProgramState& s) {
    const RegressionFigures f = computeRegression(s.Draws, s.TestedNumber);
    ScreenData d{withColumns({"span", "draws", "times", "percent", "factor", "correlation", "p_value", "p_method",
                              "simulations", "standard_error"}),
                 {}};
    for (int span = 1; span <= 5; ++span) {
        const RegressionSpan& r = f.spans[static_cast<std::size_t>(span)];
        SpanCorrelation test = correlationTest(f, s.Draws, span);
        // An untested span leaves the last four cells empty; factor and correlation follow
        // conditions of their own.
        const bool tested = test.stats.tested;
        // What the row's "Freq=", "Reg.Factor=" and "Cor=" write, before their rounding.
        d.table.rows.push_back({whole(span), whole(r.length), whole(r.hits), real(r.frequency * 100),
                                factorShown(r) ? real(r.slope * 1000) : std::nullopt,
                                r.correlated ? real(r.correlation) : std::nullopt,
                                tested ? real(test.stats.pValue) : std::nullopt,
                                tested ? Cell(methodName(test.stats.method)) : std::nullopt,
                                tested ? whole(static_cast<int>(test.stats.simulations)) : std::nullopt,
                                tested ? real(test.stats.standardError) : std::nullopt});
        d.tests.emplace_back(std::move(test));
    }
    return d;
}

ScreenData conjunctionFigures(const ProgramState& s) {
    const ConjunctionFigures f = countConjunctions(s.Draws, s.TestedNumber, s.DrawsToTest);
    ConjunctionStats test = conjunctionTest(f, s.TestedNumber);
    FigureTable t = withColumns({"number", "count", "tested_times", "expected", "z", "p_value", "p_method"});
    for (int n = 1; n <= HighestNumber; ++n) {
        // The tested number is not its own partner, which leaves 33 rows; tested_times repeats the
        // same total in each.
        if (n == s.TestedNumber) continue;
        const ShareFigure& fair = test.partner[static_cast<std::size_t>(n)];
        t.rows.push_back({whole(n), whole(f.partnerCount[n]), whole(f.timesDrawn), real(fair.expected),
                          optionalReal(fair.z), optionalReal(fair.pValue), method(fair.pValue, PMethod::Exact)});
    }
    return {std::move(t), {std::move(test)}};
}

ScreenData overdueFigures(const ProgramState& s) {
    const OverdueFigures f = rateNumbers(s.Draws);
    FigureTable t = withColumns({"number", "rating", "block1", "block2", "block3", "block4", "block5"});
    for (int n = 1; n <= HighestNumber; ++n) {
        std::vector<Cell> row{whole(n), real(f.rating[n])};
        // The column names block1 to block5 are written out above, so this loop's bound and those
        // names must change together.
        for (int block = 1; block <= 5; ++block) row.push_back(whole(f.blockCount[static_cast<std::size_t>(block)][n]));
        t.rows.push_back(std::move(row));
    }
    return tableOnly(std::move(t));
}

ScreenData patternsFigures(const ProgramState& s) {
    FigureTable t = withColumns({"draw", "date", "n1", "n2", "n3", "n4", "n5"});
    // The map's columns, oldest first: entry k of the recent draws is draw DrawCount − 201 + k.
    for (int k = 1; k <= RingSlots; ++k) {
        // With 150 draws the first 50 entries give negative indexes and are skipped; k = 51 gives
        // draw 0.
        const int index = s.Draws.DrawCount - RecentEntries + k;
        if (index < 0) continue;  // an archive shorter than the map leaves its first columns empty
        std::vector<Cell> row{whole(index), isoDate(index)};
        for (const std::uint8_t n : s.Draws.RecentDraws[static_cast<std::size_t>(k)].numbers) row.push_back(whole(n));
        t.rows.push_back(std::move(row));
    }
    return tableOnly(std::move(t));
}

ScreenData skippingFigures(const ProgramState& s) {
    // Counts and test are made by separate calls, which must get the same number and span for both
    // columns to describe the same draws.
    const SkipCounts counts = countSkips(s.Draws, s.TestedNumber, s.DrawsToTest);
    SkipStats test = skipTest(s.Draws, s.TestedNumber, s.DrawsToTest);
    // `count` is the cell as the table shows it, the running skip among them; `expected`
    // is of the whole skips, the running one left out.
    FigureTable t = withColumns({"skip", "count", "expected"});
    for (int skip = 0; skip < SkipCounters; ++skip) {
        const auto cell = static_cast<std::size_t>(skip);
        t.rows.push_back({whole(skip), whole(counts.counter[cell]), real(test.expected[cell])});
    }
    return {std::move(t), {std::move(test)}};
}

ScreenData chartFigures(const ProgramState& s) {
    // SelectedDraw is the last draw counted here, whereas trendFigures starts from it.
    const ChartFigures f = countChartFrequencies(s.Draws, s.SelectedDraw);
    FigureTable t = withColumns({"number", "count"});
    for (int n = 1; n <= HighestNumber; ++n) t.rows.push_back({whole(n), whole(f.count[n])});
    return tableOnly(std::move(t));
}

ScreenData trendFigures(const ProgramState& s) {
    const TrendFigures f = computeTrend(s.Draws, s.SelectedDraw, s.TestedNumber);
    FigureTable t = withColumns({"draw", "date", "level"});
    // Reads levels, not walk: the walk has a starting point more and holds truncated rows. With
    // SelectedDraw 100, entry 0 is draw 100, at 221.0 after a miss or 214.2 after a hit.
    for (std::size_t i = 0; i < f.levels.size(); ++i) {
        const int index = s.SelectedDraw + static_cast<int>(i);
        t.rows.push_back({whole(index), isoDate(index), real(f.levels[i])});
    }
    return tableOnly(std::move(t));
}

struct Maker {
    FigureScreen screen;
    ScreenData (*make)(const ProgramState&);
};

const std::vector<Maker>& makers() {
    // The flags say which settings figuresJson reports and whether it adds a tests list; a maker
    // that returns tests needs that last flag, or JSON leaves them out. Regression reports its
    // number but no span, because it runs through five spans of its own. The table is built once
    // and not changed afterwards, so pointers into it stay valid.
    static const std::vector<Maker> table{
        {{frequencyAnalyzerScreen().screenId, "frequency", false, true, false, true}, frequencyFigures},
        {{regressionAnalyzerScreen().screenId, "regression", true, false, false, true}, regressionFigures},
        {{conjunctionAnalyzerScreen().screenId, "conjunction", true, true, false, true}, conjunctionFigures},
        {{overdueChartScreen().screenId, "overdue", false, false, false, false}, overdueFigures},
        {{patternsScreen().screenId, "patterns", true, false, false, false}, patternsFigures},
        {{skippingHabitTableScreen().screenId, "skipping", true, true, false, true}, skippingFigures},
        {{frequencyChartScreen().screenId, "frequency-chart", false, false, true, false}, chartFigures},
        {{trendGraphScreen().screenId, "trend-graph", true, false, true, false}, trendFigures},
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
        // The backslash goes in before the character it escapes: a"b is written as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The members of one JSON object, in the order they are added, on one line.
class JsonObject {
public:
    // json must already be a finished JSON value; only the name is quoted here. Returning the
    // object lets calls be chained.
    JsonObject& add(std::string_view name, const std::string& json) {
        text_ += (text_.empty() ? "" : ", ") + quoted(name) + ": " + json;
        return *this;
    }
    JsonObject& number(std::string_view name, int value) { return add(name, std::to_string(value)); }
    JsonObject& number(std::string_view name, double value) { return add(name, jsonNumber(value)); }
    JsonObject& number(std::string_view name, std::optional<double> value) {
        return add(name, value ? jsonNumber(*value) : "null");
    }
    JsonObject& flag(std::string_view name, bool value) { return add(name, value ? "true" : "false"); }
    JsonObject& text(std::string_view name, std::string_view value) { return add(name, quoted(value)); }
    JsonObject& texts(std::string_view name, const std::vector<std::string>& values) {
        std::string list;
        for (const std::string& v : values) list += (list.empty() ? "" : ", ") + quoted(v);
        return add(name, "[" + list + "]");
    }
    std::string json() const { return "{" + text_ + "}"; }

private:
    // Full precision as in the rows; what is no number (an infinite t) is null.
    static std::string jsonNumber(double value) {
        // Goes through real(), so the JSON tests and the rows share one number format and one rule
        // for values that are not finite.
        const Cell c = real(value);
        return c ? *c : "null";
    }
    std::string text_;
};

// A p-value, how it was found, and for a simulated one the count and standard error; null
// each where there is no test.
void addPValue(JsonObject& o, bool tested, double p, PMethod how, long long simulations, double standardError) {
    // A tested p-value found another way has no simulation behind it, so its count and error are
    // null even though the test was made.
    const bool simulated = tested && how == PMethod::Simulated;
    o.number("p_value", tested ? std::optional(p) : std::nullopt);
    std::string method = "null";
    if (tested) {
        method = '"';
        method += methodName(how);
        method += '"';
    }
    o.add("p_method", method);
    // Uses add() with to_string because a long long fits number()'s int and double overloads
    // equally well, and the call would not compile.
    o.add("simulations", simulated ? std::to_string(simulations) : "null");
    o.number("standard_error", simulated ? std::optional(standardError) : std::nullopt);
}

// The statistic, its degrees of freedom and p-values, null each where there is no test.
void addTest(JsonObject& o, const ChiSquareTest& t, bool chiSquare) {
    o.flag("tested", t.tested);
    // For the squared skips chiSquare is false, and this member and the degrees of freedom are
    // left out altogether; null is kept for a chi-square test that was not made.
    if (chiSquare) o.number("plain_statistic", t.tested ? std::optional(t.plainStatistic) : std::nullopt);
    o.number("statistic", t.tested ? std::optional(t.statistic) : std::nullopt);
    if (chiSquare) o.add("degrees_of_freedom", t.tested ? std::to_string(t.degreesOfFreedom) : "null");
    addPValue(o, t.tested, t.pValue, t.method, t.simulations, t.standardError);
    // The other side: how often fair draws are this even.
    o.number("even_p_value", t.tested ? std::optional(t.evenPValue) : std::nullopt);
}

// The item with the smallest exact p-value, alone and adjusted (Holm); null without one.
std::string mostExtremeJson(const MostExtreme& m) {
    // Three shapes are possible: null when there is no such item, the totals alone when it is not
    // tested, and the totals followed by the item itself when it is.
    if (!m.present) return "null";
    JsonObject o;
    o.flag("tested", m.tested).number("comparisons", m.comparisons).number("expected_beyond", m.expectedBeyond);
    o.number("beyond", m.beyond).number("smallest_holm_p_value", m.smallestAdjusted);
    if (!m.tested) return o.json();
    return o.number("number", m.item)
        .number("z", m.z)
        .number("p_value", m.pValue)
        .text("p_method", methodName(PMethod::Exact))
        .number("holm_p_value", m.adjustedPValue)
        .json();
}

std::string testJson(const ScreenTest& test) {
    JsonObject o;
    // At most one branch matches the type the variant holds, and each names its test first. A type
    // without a branch would get no more than the summary that all share at the end.
    if (const auto* f = std::get_if<FrequencyStats>(&test)) {
        o.text("test", "chi-square").number("draws", f->draws);
        addTest(o, f->test, true);
        o.add("most_extreme", mostExtremeJson(f->extreme));
        o.texts("notes", f->test.notes);
    } else if (const auto* c = std::get_if<ConjunctionStats>(&test)) {
        o.text("test", "chi-square").number("tested_times", c->timesDrawn);
        addTest(o, c->test, true);
        o.add("most_extreme", mostExtremeJson(c->extreme));
        o.texts("notes", c->test.notes);
    } else if (const auto* k = std::get_if<SkipStats>(&test)) {
        o.text("test", "squared skips").number("span_draws", k->spanDraws).number("drawings", k->drawings);
        o.number("whole_skips", k->wholeGaps);
        o.add("running_skip", k->runningSkip ? std::to_string(*k->runningSkip) : "null");
        addTest(o, k->test, false);
        o.texts("notes", k->test.notes);
    } else if (const auto* r = std::get_if<SpanCorrelation>(&test)) {
        const CorrelationStats& c = r->stats;
        o.text("test", "correlation").number("span", r->span).number("draws", c.draws);
        o.number("correlation", c.tested ? std::optional(c.correlation) : std::nullopt);
        o.flag("tested", c.tested);
        o.number("statistic", c.tested ? std::optional(c.t) : std::nullopt);  // t
        o.add("degrees_of_freedom", c.tested ? std::to_string(c.degreesOfFreedom) : "null");
        addPValue(o, c.tested, c.pValue, c.method, c.simulations, c.standardError);
        o.texts("notes", c.notes);
    }
    o.text("summary", testSentence(test));
    return o.json();
}

ScreenData screenData(const ProgramState& state) {
    const Maker* m = makerOf(state.ScreenId);
    // An unlisted screen gives a table with no columns, which figuresCsv takes as its sign to
    // return an empty string.
    return m == nullptr ? ScreenData{} : m->make(state);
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

// The whole of screenData runs, tests included, even though only the table is kept; code that
// needs both does better with one screenData call, as in figuresJson.
FigureTable screenFigures(const ProgramState& state) { return screenData(state).table; }

std::vector<ScreenTest> screenTests(const ProgramState& state) { return screenData(state).tests; }

std::string figuresCsv(const ProgramState& state) {
    const FigureTable t = screenFigures(state);
    if (t.columns.empty()) return {};
    std::string text;
    // Names and cells are joined without quoting, so none of them may hold a comma, a quote or a
    // line break.
    for (std::size_t c = 0; c < t.columns.size(); ++c) text += (c > 0 ? "," : "") + t.columns[c].name;
    text += '\n';
    for (const std::vector<Cell>& row : t.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += ',';
            // An empty cell still has its comma, which keeps the columns in line: in the frequency
            // table, number 7 with count 3, expected 2.5 and nothing more gives 7,3,2.5,,, as its
            // row.
            if (row[c]) text += *row[c];
        }
        text += '\n';
    }
    return text;
}

std::string figuresJson(const ProgramState& state) {
    const FigureScreen* screen = figureScreen(state.ScreenId);
    if (screen == nullptr) return {};
    // One call supplies both rows and tests, so they come from the same pass and the work is not
    // done twice.
    const ScreenData data = screenData(state);
    const FigureTable& t = data.table;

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
            // The columns drive this loop, so every row must hold a cell for each of them; a
            // shorter row would be read past its end.
            const Cell& cell = t.rows[r][c];
            text += (c > 0 ? ", " : "") + quoted(t.columns[c].name) + ": ";
            // Null is never quoted; otherwise the column's text flag decides between a JSON string
            // and a bare number.
            text += !cell ? std::string("null") : t.columns[c].text ? quoted(*cell) : *cell;
        }
        text += '}';
    }
    text += t.rows.empty() ? "]" : "\n  ]";
    // The flag, not the number of tests, decides: a screen without it has no such member, and one
    // with the flag but no results gets an empty list.
    if (screen->tests) {
        text += ",\n  \"tests\": [";
        for (std::size_t i = 0; i < data.tests.size(); ++i) text += (i > 0 ? ",\n    " : "\n    ") + testJson(data.tests[i]);
        text += data.tests.empty() ? "]" : "\n  ]";
    }
    return text + "\n}\n";
}

std::string figuresSummary(const ProgramState& state) {
    std::string text;
    // The regression screen gives five sentences, one per span, each followed by its notes
    // indented by two blanks. A screen without tests gives an empty string.
    for (const ScreenTest& test : screenTests(state)) {
        text += testSentence(test) + '\n';
        for (const std::string& note : testNotes(test)) text += "  " + note + '\n';
    }
    return text;
}

}  // namespace quorvane
