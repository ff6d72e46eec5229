// SPDX-License-Identifier: GPL-2.0-or-later
#include "figures/ScreenStatistics.h"

#include <algorithm>

#include "stats/StatText.h"
#include "stats/TestSentences.h"

namespace quorvane {
namespace {

constexpr double LeastExpected = 5;

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Spelled out for the compilers that do not deduce an aggregate's arguments (clang 14).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

int realDrawsInSpan(const DrawData& draws, int span) {
    if (span < 1 || span > 5) return 0;
    return std::clamp<int>(draws.DrawCount, 0, SpanLength[static_cast<std::size_t>(span)]);
}

std::optional<int> runningSkip(const DrawData& draws, int tested) {
    // The draws countSkips walks.
    const int drawCount = std::min<int>(draws.DrawCount, static_cast<int>(draws.DrawArchive.size()));
    if (drawCount <= 0) return std::nullopt;
    int newest = drawCount - 1;
    while (newest >= 0 && !draws.DrawArchive[static_cast<std::size_t>(newest)].holds(tested)) --newest;
    const int running = drawCount - 1 - newest;
    if (running == 0) return std::nullopt;
    return running;
}

FrequencyStats frequencyTest(const FrequencyFigures& f, const DrawData& draws, int span) {
    return frequencyStats(f.count, realDrawsInSpan(draws, span));
}

ConjunctionStats conjunctionTest(const ConjunctionFigures& f, int tested) {
    return conjunctionStats(f.partnerCount, tested, f.timesDrawn);
}

SkipStats skipTest(const SkipCounts& counts, const DrawData& draws, int tested) {
    std::array<int, SkipCells> whole{};
    std::copy(counts.counter.begin(), counts.counter.end(), whole.begin());
    const std::optional<int> running = runningSkip(draws, tested);
    if (running) {
        int& cell = whole[static_cast<std::size_t>(std::min(*running, SkipCells - 1))];
        // countSkips counts the running skip whatever the span; the guard keeps a count that
        // is not the screen's from going below zero.
        if (cell > 0) --cell;
    }
    return skipStats(whole, running);
}

SpanCorrelation correlationTest(const RegressionSpan& r, const DrawData& draws, int span) {
    SpanCorrelation c;
    c.span = span;
    const int n = realDrawsInSpan(draws, span);
    c.stats = correlationStats(n, r.correlated ? std::optional<double>(r.correlation) : std::nullopt);
    const double expectedHits = static_cast<double>(n) * GameDrawSize / GameNumbers;
    if (c.stats.tested && expectedHits < LeastExpected) {
        c.rough = true;
        c.stats.notes.push_back("fewer than 5 hits are expected in " + std::to_string(n) + " draws (" +
                                fixedText(expectedHits, 2) + "): the t approximation is rough");
    }
    return c;
}

std::string testSentence(const ScreenTest& test) {
    return std::visit(Overloaded{
                          [](const SpanCorrelation& c) {
                              return "span " + std::to_string(c.span) + ": " + summarySentence(c.stats);
                          },
                          [](const auto& s) { return summarySentence(s); },
                      },
                      test);
}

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
