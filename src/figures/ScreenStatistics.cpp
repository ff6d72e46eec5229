// SPDX-License-Identifier: GPL-2.0-or-later
#include "figures/ScreenStatistics.h"

#include <algorithm>

#include "stats/StatText.h"

namespace quorvane {
namespace {

// Puts numbers on how far a screen's counts lie from fair draws. The frequency and conjunction
// tests pass the painted counts straight to the statistics module and lengthen its last note with
// a text on how many such tests the screen offers. The skip and correlation tests first work out
// where in the span the hits fall (skipHistory, hitPattern), since their statistics need
// positions, not totals. Each result fits in a ScreenTest, which screenTally, testSentence and
// testNotes unpack by type to give the wording. The functions share no state beyond the constants
// here.
constexpr int SpansTested = 5;
constexpr int SkipSpans = 6;
// The factor has to agree with the text beside it: 34 numbers times 5 spans make 170 tests.
const ScreenTally NumbersBySpans{GameNumbers * SpansTested, "34 numbers x 5 spans"};

// Joins lambdas into one visitor for std::visit. A lambda for one exact type wins over a generic
// const auto& one, so the generic one serves as the default case.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for the compilers that do not deduce an aggregate's arguments (clang 14).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// The range check comes before the lookup because span indexes SpanLength directly. An archive
// shorter than the span gives its own DrawCount, a negative count gives 0.
int realDrawsInSpan(const DrawData& draws, int span) {
    if (span < 1 || span > 5) return 0;
    return std::clamp<int>(draws.DrawCount, 0, SpanLength[static_cast<std::size_t>(span)]);
}

FrequencyStats frequencyTest(const FrequencyFigures& f, const DrawData& draws, int span, const SimulationPlan& plan) {
    FrequencyStats stats = frequencyStats(f.count, realDrawsInSpan(draws, span), plan);
    // back() needs a note to exist, and the added text speaks of an adjusted p-value that has
    // meaning just where the extreme was tested.
    if (stats.extreme.tested && !stats.test.notes.empty()) {
        stats.test.notes.back() += multiplicityText(stats.extreme.adjustedPValue, {SpansTested, "one a span"});
    }
    return stats;
}

ConjunctionStats conjunctionTest(const ConjunctionFigures& f, int tested, const SimulationPlan& plan) {
    ConjunctionStats stats = conjunctionStats(f.partnerCount, tested, f.timesDrawn, plan);
    if (stats.extreme.tested && !stats.test.notes.empty()) {
        stats.test.notes.back() += multiplicityText(stats.extreme.adjustedPValue, NumbersBySpans);
    }
    return stats;
}

// Draws are indexed from the oldest, 0, to newest. With 10 draws and a length of 4, first is 6 and
// spanDraws 4; a number drawn at 3, 7 and 9 gives drawings 1 and 3 and a lead of 2, for the misses
// at 4 and 5.
SkipHistory skipHistory(const DrawData& draws, int tested, int span) {
    SkipHistory h;
    // The smaller of the two counts keeps every index below inside DrawArchive, even if DrawCount
    // runs ahead of it.
    const int drawCount = std::min<int>(draws.DrawCount, static_cast<int>(draws.DrawArchive.size()));
    if (drawCount <= 0) return h;
    const int newest = drawCount - 1;
    // countSkips' span: the draws after newest - length, the last span all but the first.
    const int length = span == SkipSpans ? newest : SpanLength[static_cast<std::size_t>(std::clamp(span, 1, 5))];
    const int first = std::max(0, newest - length + 1);
    h.spanDraws = newest - first + 1;
    int previous = -1;  // as if drawn just before the first draw
    for (int i = 0; i <= newest; ++i) {
        if (!draws.DrawArchive[static_cast<std::size_t>(i)].holds(tested)) continue;
        if (i < first) {
            previous = i;
        } else {
            h.drawings.push_back(i - first);
        }
    }
    // Misses in a row just before the span. A number not drawn before it leaves previous at -1, so
    // the lead is first itself.
    h.lead = first - (previous + 1);
    return h;
}

// The caller must pass a span that f.spans has, as it is used as an index unchecked. Positions in
// the result count from 1 at the span's first entry.
HitPattern hitPattern(const RegressionFigures& f, const DrawData& draws, int span) {
    HitPattern h;
    const RegressionSpan& r = f.spans[static_cast<std::size_t>(span)];
    h.length = r.length;
    // Entry k of the recent draws is draw DrawCount - 201 + k: the entries before the first
    // draw hold none.
    const int firstEntry = std::max<int>(r.first, RecentEntries - draws.DrawCount);
    // By the numbering above, 150 draws put draw 0 at entry 51; a span starting at entry 1 then
    // has firstReal 51.
    h.firstReal = firstEntry - r.first + 1;
    for (int k = r.first; k <= RingSlots; ++k) {
        if (f.hit[static_cast<std::size_t>(k)]) h.hits.push_back(k - r.first + 1);
    }
    return h;
}

SkipStats skipTest(const DrawData& draws, int tested, int span, const SimulationPlan& plan) {
    return skipStats(skipHistory(draws, tested, span), plan);
}

SpanCorrelation correlationTest(const RegressionFigures& f, const DrawData& draws, int span, const SimulationPlan& plan) {
    SpanCorrelation c;
    c.span = span;
    const RegressionSpan& r = f.spans[static_cast<std::size_t>(span)];
    // A span without a correlation passes nothing rather than r.correlation, so that the number
    // there is not read as a coefficient.
    c.stats = correlationStats(hitPattern(f, draws, span), r.correlated ? std::optional<double>(r.correlation) : std::nullopt,
                               plan);
    return c;
}

// The generic case covers the conjunction and the correlation, which share the tally of numbers by
// spans; the skip table has a sixth span, hence 204.
ScreenTally screenTally(const ScreenTest& test) {
    return std::visit(Overloaded{
                          [](const FrequencyStats&) { return ScreenTally{SpansTested, "one a span"}; },
                          [](const SkipStats&) { return ScreenTally{GameNumbers * SkipSpans, "34 numbers x 6 spans"}; },
                          [](const auto&) { return NumbersBySpans; },
                      },
                      test);
}

// The correlation has its own case because its figures sit one level down, in c.stats, and because
// its sentence must say which span it is about.
std::string testSentence(const ScreenTest& test) {
    return std::visit(Overloaded{
                          [](const SpanCorrelation& c) {
                              return "span " + std::to_string(c.span) + ": " + summarySentence(c.stats, NumbersBySpans);
                          },
                          [&test](const auto& s) { return summarySentence(s, screenTally(test)); },
                      },
                      test);
}

// Both lambdas must return the same pair type for std::visit. For an untested result with notes A
// and B this returns B alone, as testSentence already says A.
std::vector<std::string> testNotes(const ScreenTest& test) {
    const auto [tested, notes] = std::visit(
        Overloaded{
            [](const SpanCorrelation& c) { return std::pair{c.stats.tested, c.stats.notes}; },
            [](const auto& s) { return std::pair{s.test.tested, s.test.notes}; },
        },
        test);
    // Without a test the sentence is the first note.
    if (!tested && !notes.empty()) return {notes.begin() + 1, notes.end()};
    return notes;
}

}  // namespace quorvane
