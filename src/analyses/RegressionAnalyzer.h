// SPDX-License-Identifier: GPL-2.0-or-later
// Regression Analyzer: for the tested number, its drawing frequency, regression factor and
// correlation over each of the five spans of recent draws, with the hits and the five
// regression lines as a chart.
#pragma once

#include <array>
#include <string>

#include "data/DrawData.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

// The least-squares line of one span, x = 1..N from the oldest draw, y = 1 for a hit.
struct RegressionSpan {
    int length = 0;       // N
    int first = 0;        // the span's first RecentDraws entry
    int hits = 0;
    double frequency = 0;  // mean of y
    double slope = 0;      // b
    double intercept = 0;  // a
    double endValue = 0;   // E = b·N + a, the line at the newest draw
    bool correlated = false;  // false when y is constant (no hit, or a hit in every draw)
    double correlation = 0;   // r, when correlated
    // Trunc(a × 270) and Trunc(E × 270), the line's ends in pixels.
    int startPixels = 0;
    int endPixels = 0;
};

struct RegressionFigures {
    std::array<bool, RingSlots + 1> hit{};       // by RecentDraws entry 1..200
    std::array<RegressionSpan, 6> spans{};       // by span 1..5
};

RegressionFigures computeRegression(const DrawData& draws, int testedNumber);

// `value` in fixed point with `decimals` decimals (rounded to nearest, "-" for negatives),
// padded on the left with blanks to `padTo` characters; longer texts are kept whole.
std::string formatFixed(double value, int decimals, int padTo);

// Whether the row writes the factor as a number: a line that climbs or falls 10 or more a
// draw is written as dashes.
bool factorShown(const RegressionSpan& span);

// The row texts exactly as written, each cut to the number of characters the row has room
// for.
std::string correlationText(const RegressionSpan& span);    // 8 characters
std::string determinationText(const RegressionSpan& span);  // 9: "{" text "%}"
std::string factorText(const RegressionSpan& span);         // 7
std::string frequencyText(const RegressionSpan& span);      // 6: text "%"

void paintRegressionAnalyzer(Canvas& dc, ProgramState& state);

const ScreenTable& regressionAnalyzerScreen();

}  // namespace quorvane
