// SPDX-License-Identifier: GPL-2.0-or-later
#include "analyses/RegressionAnalyzer.h"

#include <cmath>
#include <cstdlib>

#include "analyses/SpanTitles.h"
#include "data/DecimalText.h"
#include "data/ProgramState.h"
#include "platform/canvas/Primitives.h"

namespace quorvane {
namespace {

// Fits a straight line to the tested number's hits over each of five spans of recent draws and
// paints the results as text rows above a chart. Each paint computes everything afresh from the
// draws in ProgramState: computeRegression fills the hit flags, fitSpan turns them into one
// RegressionSpan per span, and the text functions and the line drawing only read those figures.
constexpr Colour Red{255, 0, 0};
constexpr Colour DarkRed{127, 0, 0};
constexpr Colour Navy{0, 0, 127};
constexpr Colour Yellow{255, 255, 0};
constexpr Colour Purple{127, 0, 127};
constexpr std::array<Colour, 6> SpanColour{Colour{}, Colour{0, 0, 255}, Colour{0, 127, 0},
                                           Colour{127, 127, 127}, Colour{255, 0, 0}, Colour{255, 0, 255}};

// Matches the height of a hit's bar, 365 - 95, so a frequency of 1 would be as tall as a hit.
constexpr int PixelsPerUnit = 270;  // of frequency, for the hits and the lines alike

// Entry 1 stands at x = 21 and entry 200 at 618, three pixels to a draw.
int drawX(int entry) { return 3 * entry + 18; }

std::string padLeft(std::string text, int padTo) {
    if (static_cast<int>(text.size()) < padTo) text.insert(0, static_cast<std::size_t>(padTo) - text.size(), ' ');
    return text;
}

std::string firstChars(std::string text, std::size_t count) {
    if (text.size() > count) text.resize(count);
    return text;
}

// The least-squares fit in floating point, step by step as the screen has always done it:
// the line ends truncate, so the same operations give the same pixels.
RegressionSpan fitSpan(const RegressionFigures& f, int span) {
    RegressionSpan r;
    r.length = SpanLength[span];
    r.first = SpanStart[span];
    // The span's length must equal the number of entries from first to RingSlots, because the sums
    // run over those entries but are divided by n. As a double it also keeps the divisions from
    // being whole-number ones.
    const double n = r.length;
    double sumX = 0, sumY = 0;
    for (int k = r.first; k <= RingSlots; ++k) {
        sumX += k - r.first + 1;
        sumY += f.hit[k] ? 1 : 0;
        r.hits += f.hit[k] ? 1 : 0;
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    double sxy = 0, sxx = 0, syy = 0;
    for (int k = r.first; k <= RingSlots; ++k) {
        const double dx = (k - r.first + 1) - meanX;
        const double dy = (f.hit[k] ? 1 : 0) - meanY;
        sxy += dx * dy;
        sxx += dx * dx;
        syy += dy * dy;
    }
    r.frequency = meanY;
    // sxx depends only on the length and is above zero for two draws or more. With ten draws and a
    // hit in the newest alone, sxx is 82.5 and sxy 4.5, a slope of about 0.0545.
    r.slope = sxy / sxx;
    r.intercept = meanY - r.slope * meanX;
    r.endValue = r.slope * n + r.intercept;
    const double covariance = sxy / n;
    const double sigmaX = std::sqrt(sxx / n);
    const double sigmaY = std::sqrt(syy / n);
    // With no hit, or a hit in every draw, each dy is exactly 0 and the correlation would be 0 /
    // 0, so the flag stays false and the texts write dashes.
    r.correlated = sigmaX != 0 && sigmaY != 0;
    if (r.correlated) r.correlation = covariance / sigmaX / sigmaY;
    r.startPixels = static_cast<int>(std::trunc(r.intercept * PixelsPerUnit));
    r.endPixels = static_cast<int>(std::trunc(r.endValue * PixelsPerUnit));
    return r;
}

}  // namespace

// The hits must be filled before the fits, which read them from the same object. Index 0 of both
// arrays stays unused.
RegressionFigures computeRegression(const DrawData& draws, int testedNumber) {
    RegressionFigures f;
    for (int k = 1; k <= RingSlots; ++k) f.hit[k] = draws.RecentDraws[k].holds(testedNumber);
    for (int s = 1; s <= 5; ++s) f.spans[s] = fitSpan(f, s);
    return f;
}

std::string formatFixed(double value, int decimals, int padTo) { return padLeft(fixedDecimals(value, decimals), padTo); }

std::string correlationText(const RegressionSpan& span) {
    return firstChars(span.correlated ? formatFixed(span.correlation, 4, 8) : padLeft("--.---", 8), 8);
}

// The squared correlation as a percentage: 0.5 and -0.5 both give {25.000%}.
std::string determinationText(const RegressionSpan& span) {
    const std::string inner =
        span.correlated ? formatFixed(span.correlation * span.correlation * 100, 3, 6) : padLeft("--.---", 6);
    return firstChars("{" + inner + "%}", 9);
}

bool factorShown(const RegressionSpan& span) {
    // endValue is slope × length + intercept, so this works back to the slope, give or take
    // rounding.
    const double perDraw = (span.endValue - span.intercept) / span.length;
    return !(std::fabs(perDraw) >= 10);
}

std::string factorText(const RegressionSpan& span) {
    if (!factorShown(span)) return " ---.--";
    // Scaled by 1000 because slopes of 0/1 data are small: 0.0545 is written as 54.50.
    return firstChars(formatFixed(span.slope * 1000, 2, 7), 7);
}

std::string frequencyText(const RegressionSpan& span) {
    return firstChars(formatFixed(span.frequency * 100, 2, 5) + "%", 6);
}

void paintRegressionAnalyzer(Canvas& dc, ProgramState& state) {
    dc.setBkColor(LightGrey);
    DrawBox(dc, 1, 1, 637, 439, 3, Red);
    dc.setTextColor(DarkRed);
    dc.textOut(230, 375, "Frequency and Regression Chart");
    dc.setTextColor(Navy);
    dc.textOut(10, 3, "Tested Draws");
    dc.textOut(19, 375, "<-200 Draws Back");
    dc.textOut(557, 375, "Present->");
    dc.textOut(500, 3, "Tested Number:");
    for (int k = 1; k <= RingSlots; ++k) DrawLine(dc, drawX(k), 368, drawX(k), 371, PenStyle::Solid, 2, Navy);
    dc.setTextColor(Yellow);
    dc.textOut(610, 3, formatNumber(state.TestedNumber, 2));

    const RegressionFigures f = computeRegression(state.Draws, state.TestedNumber);
    // Hits go down before the regression lines, so the lines stay visible where they cross.
    for (int k = 1; k <= RingSlots; ++k) {
        if (f.hit[k]) DrawLine(dc, drawX(k), 365, drawX(k), 95, PenStyle::Solid, 2, Purple);
    }
    for (int s = 1; s <= 5; ++s) {
        const RegressionSpan& r = f.spans[s];
        const int y = 15 * s + 3;
        dc.setTextColor(SpanColour[s]);
        dc.textOut(10, y, spanTitle(s));
        dc.textOut(280, y, "Cor=");
        dc.textOut(310, y, correlationText(r));
        dc.textOut(370, y, determinationText(r));
        dc.textOut(130, y, "Reg.Factor=");
        dc.textOut(205, y, factorText(r));
        dc.textOut(470, y, "Freq=");
        dc.textOut(510, y, frequencyText(r));
        dc.textOut(570, y, "{14.71%}");
        // Each line ends at its own fixed height on the right, 297 for span 1 up to 161 for span
        // 5, so only its tilt carries meaning, not its height.
        const int baseline = 365 - 34 * (s + 1);
        const int d = r.endPixels - r.startPixels;
        // Screen y grows downwards, so a positive d puts the left end lower and the line climbs
        // towards the present: ends of 20 and 50 pixels give d = 30, and span 1 runs from y = 327
        // to 297.
        DrawLine(dc, drawX(r.first), baseline + d, 617, baseline, PenStyle::Solid, 3, SpanColour[s]);
    }
}

// The table is built on the first call and the reference stays valid afterwards. Opening sets
// DrawsToTest to 1, though this paint shows all five spans and does not read it.
const ScreenTable& regressionAnalyzerScreen() {
    static const ScreenTable table{
        .title = "Regression Analyzer",
        .screenId = 2,
        .menu = "menu2",
        .buttons = {{1015, "Number DOWN", 7, 395, 208, 40},
                    {1016, "Number UP", 215, 395, 208, 40},
                    {1013, "Exit", 423, 395, 209, 40}},
        .open = [](ProgramState& s) { s.DrawsToTest = 1; },
        .paint = paintRegressionAnalyzer,
        .leftButton = {},
        .commands = {},
    };
    return table;
}

}  // namespace quorvane
