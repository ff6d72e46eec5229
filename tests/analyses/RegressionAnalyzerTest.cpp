// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PaintQueries.h"
#include "analyses/RegressionAnalyzer.h"
#include "data/CommaLocale.h"
#include "data/ProgramState.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::dataEndingWith;
using testing::draw;
using testing::hasLine;
using testing::textAt;

constexpr Colour Magenta{255, 0, 255};
constexpr Colour Purple{127, 0, 127};
constexpr Colour Navy{0, 0, 127};

// The newest 200 draws, number 7 drawn exactly in the given RecentDraws entries.
ProgramState sevenDrawnIn(const std::vector<int>& entries) {
    // The filler draw does not contain 7, so the entries given are the only hits.
    std::vector<DrawRecord> newest(200, draw(1, 2, 3, 4, 5));
    // Entries count from 1, the oldest, to 200, the newest, while the vector counts from 0: entry
    // 200 is element 199.
    for (int k : entries) newest[static_cast<std::size_t>(k - 1)] = draw(1, 2, 3, 4, 7);
    ProgramState s;
    s.Draws = dataEndingWith(newest);
    s.TestedNumber = 7;
    return s;
}

// The four texts of a row that change with the figures. The labels around them are fixed and are
// kept in expectRow.
struct RowTexts {
    std::string correlation, determination, factor, frequency;
};

RowTexts rowTexts(const RegressionSpan& r) {
    return {correlationText(r), determinationText(r), factorText(r), frequencyText(r)};
}

// Looks up each of the eight texts by its exact position, so a text that is right but misplaced
// counts as missing. Rows are 15 pixels apart: span 1 is at y = 18 and span 5 at y = 78.
void expectRow(const RecordingCanvas& dc, int span, const RowTexts& want, Colour colour) {
    const int y = 15 * span + 3;
    const std::pair<int, std::string> texts[] = {{310, want.correlation}, {370, want.determination},
                                                 {205, want.factor},      {510, want.frequency},
                                                 {280, "Cor="},           {130, "Reg.Factor="},
                                                 {470, "Freq="},          {570, "{14.71%}"}};
    for (const auto& [x, text] : texts) {
        const CanvasOp* op = textAt(dc, x, y);
        // The pointer is used just below, so a missing text has to end the check here. A failed
        // assertion leaves this helper only, and the calling test carries on.
        ASSERT_NE(op, nullptr) << span << " at " << x;
        EXPECT_EQ(op->text, text) << span << " at " << x;
        EXPECT_EQ(op->textColour, colour) << span << " at " << x;
    }
}

TEST(RegressionFormat, FixedDecimalsPaddedOnTheLeftAndNeverCut) {
    // The pad is a least width, filled with spaces in front, and not a limit. 0.0 with two
    // decimals is "0.00", four characters, so a pad of 7 puts three spaces before it.
    const struct {
        double value;
        int decimals, pad;
        const char* text;
    } cases[] = {
        {-0.05, 4, 8, " -0.0500"},   // the sign stays
        {0.0661, 4, 8, "  0.0661"},
        {1.23456, 4, 8, "  1.2346"},  // rounded to nearest
        {100.0, 2, 5, "100.00"},      // longer than its pad: kept whole
        {0.0, 2, 7, "   0.00"},
        {-151.5152, 2, 7, "-151.52"},
        {-0.004, 2, 7, "  -0.00"},    // a negative value keeps its "-" even when it rounds to 0
        {27.2727, 3, 6, "27.273"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFixed(c.value, c.decimals, c.pad), c.text) << c.value;
}

TEST(RegressionFormat, TextsLongerThanTheirRoomLoseTheirLastCharacters) {
    // Filled in by hand, to reach the longest texts without having to find draws that give them.
    RegressionSpan perfect;
    perfect.length = 10;
    perfect.correlated = true;
    perfect.correlation = -1.0;
    perfect.frequency = 1.0;
    EXPECT_EQ(correlationText(perfect), " -1.0000");
    EXPECT_EQ(determinationText(perfect), "{100.000%");  // "{100.000%}" has 10, 9 are written
    EXPECT_EQ(frequencyText(perfect), "100.00");         // "100.00%" has 7, 6 are written

    RegressionSpan steep;
    steep.length = 10;
    // The factor is written as 1000 times the slope. For 10 that is 10000.00, eight characters
    // where seven fit, so dashes are written instead of a number cut short. 9.99 gives 9990.00,
    // which just fits.
    steep.slope = 10;
    steep.intercept = 0;
    steep.endValue = 100;  // (E − a) / N = 10
    EXPECT_EQ(factorText(steep), " ---.--");
    steep.slope = 9.99;
    steep.endValue = 99.9;
    EXPECT_EQ(factorText(steep), "9990.00");
}

// Number 7 drawn only in the newest draw. Over N draws: h = 1 at x = N, so
// Sxy = (N − 1)/2, b = 6/(N(N + 1)), r = √(3/(N + 1)), a·270 = −540/N and
// E·270 = 270/N + 810/(N + 1).
TEST(RegressionAnalyzer, OneHitInTheNewestDrawRisesInEverySpan) {
    // The spans cover the last 200, 100, 50, 25 and 10 draws, numbered 1 to 5. F in the line start
    // is the first draw of the span: for 10 draws F = 191 and x = 3 * 191 + 18 = 591.
    const struct {
        int span;
        RowTexts texts;
        Point lineStart;  // (3F + 18, Ys + Trunc(E·270) − Trunc(a·270))
    } rows[] = {
        // r = √(3/201) = 0.12217, r² = 1.4925 %, 1000b = 0.1493, a·270 = −2.7, E·270 = 5.36
        {1, {"  0.1222", "{ 1.493%}", "   0.15", " 0.50%"}, {21, 297 + 5 + 2}},
        // √(3/101) = 0.17234; 2.9703 %; 0.5941; −5.4; 10.64
        {2, {"  0.1723", "{ 2.970%}", "   0.59", " 1.00%"}, {321, 263 + 10 + 5}},
        // √(3/51) = 0.24254; 5.8824 %; 2.3529; −10.8; 20.96
        {3, {"  0.2425", "{ 5.882%}", "   2.35", " 2.00%"}, {471, 229 + 20 + 10}},
        // √(3/26) = 0.33968; 11.5385 %; 9.2308; −21.6; 40.71
        {4, {"  0.3397", "{11.538%}", "   9.23", " 4.00%"}, {546, 195 + 40 + 21}},
        // √(3/11) = 0.52223; 27.2727 %; 54.5455; a·270 is −54 in exact arithmetic, but the
        // fit runs in double precision, where 0.1 − (4.5 / 82.5)·5.5 gives
        // −0.19999999999999996 and a·270 = −53.99999999999999, truncated to −53; 93.27
        {5, {"  0.5222", "{27.273%}", "  54.55", "10.00%"}, {591, 161 + 93 + 53}},
    };
    // The newest draw belongs to all five spans, so one state serves every row of the table.
    ProgramState s = sevenDrawnIn({200});
    // The figures are computed directly as well as painted. A wrong text can then be told from one
    // that is right but wrongly placed or coloured.
    const RegressionFigures f = computeRegression(s.Draws, 7);
    RecordingCanvas dc;
    paintRegressionAnalyzer(dc, s);
    const Colour colours[] = {{0, 0, 255}, {0, 127, 0}, {127, 127, 127}, {255, 0, 0}, {255, 0, 255}};
    for (const auto& row : rows) {
        const RowTexts got = rowTexts(f.spans[row.span]);
        EXPECT_EQ(got.correlation, row.texts.correlation) << row.span;
        EXPECT_EQ(got.determination, row.texts.determination) << row.span;
        EXPECT_EQ(got.factor, row.texts.factor) << row.span;
        EXPECT_EQ(got.frequency, row.texts.frequency) << row.span;
        const Colour c = colours[row.span - 1];
        expectRow(dc, row.span, row.texts, c);
        // Each span has its own baseline, 34 pixels above the one before: 297 for span 1 and 161
        // for span 5.
        const int baseline = 365 - 34 * (row.span + 1);
        // The right end is fixed on the baseline and the left end carries the slope. Heights grow
        // downwards, so for a rising frequency the start is the larger y: span 1 starts at 297 + 5
        // + 2 = 304.
        EXPECT_TRUE(hasLine(dc, row.lineStart, {617, baseline}, PenStyle::Solid, 3, c)) << row.span;
    }
}

TEST(RegressionAnalyzer, ANumberMissingFromTheLast10DrawsGetsDashesAndAFlatLine) {
    // Number 7 only in the oldest of the 200 draws.
    ProgramState s = sevenDrawnIn({1});
    RecordingCanvas dc;
    paintRegressionAnalyzer(dc, s);
    // Spans 2 to 5 begin at draw 101 or later, so draw 1 lies outside them and each sees no hit.
    // Without any spread there is no correlation to write, hence the dashes.
    for (int span = 2; span <= 5; ++span) {
        // The list begins with the colour of span 2, so the index is two less than the span.
        const Colour c = std::array<Colour, 4>{{{0, 127, 0}, {127, 127, 127}, {255, 0, 0}, {255, 0, 255}}}[span - 2];
        expectRow(dc, span, {"  --.---", "{--.---%}", "   0.00", " 0.00%"}, c);
    }
    EXPECT_TRUE(hasLine(dc, {591, 161}, {617, 161}, PenStyle::Solid, 3, Magenta));
    // Over 200 draws the one hit at x = 1 falls: r = −√(3/201), 1000b = −0.149,
    // a·270 = 5.4, E·270 = −2.66, so the line starts 7 pixels above the baseline at x = 21.
    expectRow(dc, 1, {" -0.1222", "{ 1.493%}", "  -0.15", " 0.50%"}, {0, 0, 255});
    // Both ends are cut towards zero before they are combined: -2.66 becomes -2 and 5.4 becomes 5,
    // so the start is 297 - 2 - 5 = 290.
    EXPECT_TRUE(hasLine(dc, {21, 290}, {617, 297}, PenStyle::Solid, 3, {0, 0, 255}));
}

TEST(RegressionAnalyzer, ANumberInEveryOneOfTheLast10DrawsIsWrittenWithoutPercent) {
    // These are exactly the ten draws of span 5, so there every value is 1. The longer spans also
    // hold draws without the number.
    ProgramState s = sevenDrawnIn({191, 192, 193, 194, 195, 196, 197, 198, 199, 200});
    RecordingCanvas dc;
    paintRegressionAnalyzer(dc, s);
    // σy = 0: dashes; ȳ = 1: a = E = 1, so both ends sit 270 down and the line is flat.
    expectRow(dc, 5, {"  --.---", "{--.---%}", "   0.00", "100.00"}, Magenta);
    EXPECT_TRUE(hasLine(dc, {591, 161}, {617, 161}, PenStyle::Solid, 3, Magenta));
    // y = 18 is the row of span 1, where the same ten hits are few enough for the percent sign to
    // fit.
    EXPECT_EQ(textAt(dc, 510, 18)->text, " 5.00%");  // 10 of 200
}

TEST(RegressionAnalyzer, AFallingFrequencyKeepsItsSignsAndItsExactLine) {
    // Number 7 in the five older of the last 10 draws: h = 5, Sxy = −12.5, Sxx = 82.5,
    // b = −0.151515, r = −1.25 / (√8.25 · 0.5) = −0.870388, r² = 75.7576 %,
    // a = 0.5 + 0.151515 · 5.5 = 4/3, so a·270 = 360 exactly; E·270 = −49.09.
    ProgramState s = sevenDrawnIn({191, 192, 193, 194, 195});
    const RegressionSpan r = computeRegression(s.Draws, 7).spans[5];
    EXPECT_EQ(r.startPixels, 360);
    // -49.09 is cut towards zero to -49; rounding down would give -50 and move the start of the
    // line by a pixel.
    EXPECT_EQ(r.endPixels, -49);
    RecordingCanvas dc;
    paintRegressionAnalyzer(dc, s);
    expectRow(dc, 5, {" -0.8704", "{75.758%}", "-151.52", "50.00%"}, Magenta);
    // The start is 161 - 49 - 360 = -248, far above the top edge. The line is expected with this
    // height as it is: pulling the point back to the edge would change the slope of the part that
    // can be seen.
    EXPECT_TRUE(hasLine(dc, {591, 161 - 409}, {617, 161}, PenStyle::Solid, 3, Magenta));
}

// The hand-worked rows of the two cases above, painted while a locale that writes
// decimals with a comma is in force.
TEST(RegressionAnalyzer, RowsAreWrittenWithAPointUnderCommaLocales) {
    // Two locales are tried, each in its own pass with states and canvases of its own.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        testing::CommaLocale comma(name);
        // A locale that could not be put in force ends the test here. Otherwise the rows would be
        // compared under a locale that writes points anyway, and would prove nothing.
        ASSERT_EQ(comma.fault, "");
        ProgramState rising = sevenDrawnIn({200});
        RecordingCanvas dc;
        paintRegressionAnalyzer(dc, rising);
        expectRow(dc, 1, {"  0.1222", "{ 1.493%}", "   0.15", " 0.50%"}, {0, 0, 255});
        // The first and last rows are checked for the rising case, so both small and large factors
        // are covered.
        expectRow(dc, 5, {"  0.5222", "{27.273%}", "  54.55", "10.00%"}, Magenta);

        ProgramState falling = sevenDrawnIn({191, 192, 193, 194, 195});
        RecordingCanvas fallingDc;
        paintRegressionAnalyzer(fallingDc, falling);
        expectRow(fallingDc, 5, {" -0.8704", "{75.758%}", "-151.52", "50.00%"}, Magenta);
    }
}

TEST(RegressionAnalyzer, HitsTicksAndFixedTextsStandWhereTheyBelong) {
    // The oldest, a middle and the newest draw, which should stand at x = 21, 318 and 618 by the
    // rule 3k + 18.
    ProgramState s = sevenDrawnIn({1, 100, 200});
    s.TestedNumber = 7;
    RecordingCanvas dc;
    paintRegressionAnalyzer(dc, s);
    // Hits and ticks share the style and the width of 2, so the colour alone tells them apart.
    const auto hits = testing::linesWith(dc, Pen{PenStyle::Solid, 2, Purple});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].from, (Point{21, 365}));
    // A hit reaches from 365 up to 95, which is 270 pixels. That is also the factor by which the
    // fitted values are scaled for the lines.
    EXPECT_EQ(hits[0].to, (Point{21, 95}));
    EXPECT_EQ(hits[1].from, (Point{318, 365}));
    EXPECT_EQ(hits[2].from, (Point{618, 365}));
    const auto ticks = testing::linesWith(dc, Pen{PenStyle::Solid, 2, Navy});
    ASSERT_EQ(ticks.size(), 200u);
    for (int k = 1; k <= 200; ++k) {
        EXPECT_EQ(ticks[k - 1].from, (Point{3 * k + 18, 368}));
        EXPECT_EQ(ticks[k - 1].to, (Point{3 * k + 18, 371}));
    }

    const std::vector<std::string> first = {"Frequency and Regression Chart", "Tested Draws", "<-200 Draws Back",
                                            "Present->", "Tested Number:", " 7", "Past 200 Draws", "Cor="};
    const std::vector<std::string> texts = testing::textSequence(dc);
    // Asserted before the front part of the list is copied, since a shorter list would be read
    // past its end.
    ASSERT_GE(texts.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + static_cast<long>(first.size())), first);
    // Five fixed texts, the tested number, and nine texts for each of the five spans: the eight
    // that expectRow looks for and the label that starts with "Past". That makes 51.
    EXPECT_EQ(texts.size(), 5u + 1 + 5 * 9);
    EXPECT_EQ(textAt(dc, 610, 3)->textColour, (Colour{255, 255, 0}));
    EXPECT_EQ(textAt(dc, 230, 375)->textColour, (Colour{127, 0, 0}));
    EXPECT_EQ(textAt(dc, 557, 375)->textColour, Navy);

    // Each row's line comes after the row's texts and before the next row's.
    int row = 0;
    // Goes through the operations in the order drawn, with row counting the labels met so far. A
    // line is checked against the baseline of the latest label, so one drawn too early or too late
    // meets the wrong height.
    for (const CanvasOp& op : dc.ops()) {
        if (op.kind == OpKind::TextOut && op.text.rfind("Past ", 0) == 0) {
            EXPECT_EQ(op.from.y, 15 * (row + 1) + 3);
            ++row;
        }
        // The pen width and the right end at 617 pick out the fitted lines. Hits and ticks have a
        // width of 2, and the frame is a rectangle.
        if (op.kind == OpKind::LineTo && op.pen.width == 3 && op.to.x == 617) {
            EXPECT_EQ(op.to.y, 365 - 34 * (row + 1)) << "line of span " << row;
        }
    }
    // Guards the loop above, which would check nothing if no label were found.
    EXPECT_EQ(row, 5);
    EXPECT_EQ(dc.liveObjects(), 0);
    // The frame has to be the first rectangle on the canvas for this to find it.
    const auto box = dc.rectangles().front();
    EXPECT_EQ((std::array{box.left, box.top, box.right, box.bottom}), (std::array{1, 1, 637, 439}));
    EXPECT_EQ(box.pen, (Pen{PenStyle::Solid, 3, {255, 0, 0}}));
}

TEST(RegressionAnalyzer, ScreenTableHasTheNumberButtonsAndMenu2) {
    const ScreenTable& t = regressionAnalyzerScreen();
    EXPECT_EQ(t.title, "Regression Analyzer");
    EXPECT_EQ(t.screenId, 2);
    EXPECT_EQ(t.menu, "menu2");
    ASSERT_EQ(t.buttons.size(), 3u);
    // Each entry is id, x, y, width and height. The buttons join without gaps: 7 + 208 = 215 and
    // 215 + 208 = 423. The last is one pixel wider and ends at 632.
    const std::array<std::array<int, 5>, 3> want{{{1015, 7, 395, 208, 40}, {1016, 215, 395, 208, 40},
                                                  {1013, 423, 395, 209, 40}}};
    const char* captions[] = {"Number DOWN", "Number UP", "Exit"};
    for (std::size_t i = 0; i < 3; ++i) {
        const ButtonDef& b = t.buttons[i];
        EXPECT_EQ((std::array{b.id, b.x, b.y, b.width, b.height}), want[i]);
        EXPECT_EQ(b.caption, captions[i]);
    }
    ProgramState s;
    // Any value other than 1 would do. It shows that opening the screen sets the span and does not
    // just find it already at 1.
    s.DrawsToTest = 4;
    t.open(s);
    EXPECT_EQ(s.DrawsToTest, 1);
}

}  // namespace
}  // namespace quorvane
