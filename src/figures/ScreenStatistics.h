// SPDX-License-Identifier: GPL-2.0-or-later
// ScreenStatistics: how far what the Frequency, Conjunction and Regression Analyzers and the
// Skipping Habit Table show is from what fair draws give, worked out from the very counts
// the screen paints (the figures code passes them in), by the statistics module.
//
// What the screens' counts leave implicit is made explicit here: the span's number of real
// draws (fewer than the span when the archive is shorter), and where in the span the tested
// number was drawn, which the skip and trend tests take as their data. It does not change
// what any screen counts or draws.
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
#include "stats/TestSentences.h"

namespace quorvane {

// The correlation test of one span of the Regression Analyzer.
struct SpanCorrelation {
    int span = 0;  // 1..5
    CorrelationStats stats;
};

using ScreenTest = std::variant<FrequencyStats, ConjunctionStats, SkipStats, SpanCorrelation>;

// The draws of the span that are draws of the archive: the span's length, or the whole
// archive when that is shorter. 0 for a span the screens do not have.
int realDrawsInSpan(const DrawData& draws, int span);

// The drawings of `tested` over the skip table's `span` (1..6), as countSkips walks them.
SkipHistory skipHistory(const DrawData& draws, int tested, int span);

// The hits of the regression's span, placed as its fit places them.
HitPattern hitPattern(const RegressionFigures& f, const DrawData& draws, int span);

FrequencyStats frequencyTest(const FrequencyFigures& f, const DrawData& draws, int span,
                             const SimulationPlan& plan = {});
ConjunctionStats conjunctionTest(const ConjunctionFigures& f, int tested, const SimulationPlan& plan = {});
SkipStats skipTest(const DrawData& draws, int tested, int span, const SimulationPlan& plan = {});
SpanCorrelation correlationTest(const RegressionFigures& f, const DrawData& draws, int span,
                                const SimulationPlan& plan = {});

// How many tests of its kind the screen gives over all its settings.
ScreenTally screenTally(const ScreenTest& test);

// The test's sentence ("span 2: " before a correlation's), and the notes that follow it:
// every note but the one a sentence of no test already is.
std::string testSentence(const ScreenTest& test);
std::vector<std::string> testNotes(const ScreenTest& test);

}  // namespace quorvane
