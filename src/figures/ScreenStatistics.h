// SPDX-License-Identifier: GPL-2.0-or-later
// ScreenStatistics: how far what the Frequency, Conjunction and Regression Analyzers and the
// Skipping Habit Table show is from what fair draws give, worked out from the very counts
// the screen paints (the figures code passes them in), by the statistics module.
//
// What the screens' counts leave implicit is made explicit here: the span's number of real
// draws (fewer than the span when the archive is shorter) and the skip still running at
// the newest draw, which the skip table counts in its cell but which is not a whole gap.
// It does not change what any screen counts or draws.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/FrequencyAnalyzer.h"
#include "analyses/RegressionAnalyzer.h"
#include "analyses/SkippingHabitTable.h"
#include "data/DrawData.h"
#include "stats/CorrelationStats.h"
#include "stats/ShareStats.h"
#include "stats/SkipStats.h"

namespace quorvane {

// The correlation test of one span of the Regression Analyzer.
struct SpanCorrelation {
    int span = 0;  // 1..5
    CorrelationStats stats;
    // Fewer than 5 hits expected of fair draws (5·n/34 < 5: the 25- and 10-draw spans): the
    // t approximation is rough, and stats.notes says so.
    bool rough = false;
};

using ScreenTest = std::variant<FrequencyStats, ConjunctionStats, SkipStats, SpanCorrelation>;

// The draws of the span that are draws of the archive: the span's length, or the whole
// archive when that is shorter. 0 for a span the screens do not have.
int realDrawsInSpan(const DrawData& draws, int span);

// The skip of `tested` still running at the newest draw: the draws since its last drawing,
// or since before the first draw when it was never drawn; none when the newest draw holds it.
std::optional<int> runningSkip(const DrawData& draws, int tested);

FrequencyStats frequencyTest(const FrequencyFigures& f, const DrawData& draws, int span);
ConjunctionStats conjunctionTest(const ConjunctionFigures& f, int tested);
// The screen's counts less the running skip, which countSkips puts in its cell.
SkipStats skipTest(const SkipCounts& counts, const DrawData& draws, int tested);
SpanCorrelation correlationTest(const RegressionSpan& r, const DrawData& draws, int span);

// The test's sentence ("span 2: " before a correlation's), and the notes that follow it:
// every note but the one a sentence of no test already is.
std::string testSentence(const ScreenTest& test);
std::vector<std::string> testNotes(const ScreenTest& test);

}  // namespace quorvane
