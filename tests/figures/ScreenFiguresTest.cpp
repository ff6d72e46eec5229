// SPDX-License-Identifier: GPL-2.0-or-later
// The figures behind each analysis screen against values worked out by hand on small
// archives and those the screens' own tests know of the shipped archive; the CSV and the
// JSON read back by a CSV split and by Qt's JSON parser.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "data/CommaLocale.h"
#include "figures/FiguresReading.h"

namespace quorvane {
namespace {

using namespace testing;

TEST(FrequencyFigures, CountsOverTheSpan) {
    struct Case {
        int span;
        std::vector<std::pair<int, int>> counts;  // number, count; every other number 0
    };
    const Case cases[] = {
        {5, {{1, 10}, {2, 5}, {5, 5}, {6, 5}, {9, 5}}},
        {4, {{1, 10}, {4, 5}, {8, 5}, {30, 15}, {34, 15}}},  // 15 of the older draws
        {1, {{1, 10}, {3, 5}, {7, 5}, {30, 190}, {33, 190}}},
    };
    for (const Case& c : cases) {
        const Csv csv = csvOf(on(Frequency, twoSets(), 1, c.span));
        ASSERT_EQ(csv.size(), 35u) << c.span;
        EXPECT_EQ(csv[0], (std::vector<std::string>{"number", "count", "expected", "z", "p_value", "p_method"}));
        for (int n = 1; n <= 34; ++n) EXPECT_EQ(csv[n][0], std::to_string(n));
        for (const auto& [n, count] : c.counts) EXPECT_EQ(csv[n][1], std::to_string(count)) << c.span << " " << n;
        EXPECT_EQ(csv[20][1], "0") << c.span;
        double total = 0;
        for (double v : column(csv, 1)) total += v;
        const int lengths[] = {0, 200, 100, 50, 25, 10};
        EXPECT_EQ(total, 5 * lengths[c.span]) << c.span;
    }
}

// Number 7 drawn in the given RecentDraws entries of the newest 200 draws, no others.
DrawData sevenDrawnIn(const std::vector<int>& entries) {
    std::vector<DrawRecord> newest(200, draw(1, 2, 3, 4, 5));
    for (int k : entries) newest[static_cast<std::size_t>(k - 1)] = draw(1, 2, 3, 4, 7);
    return dataEndingWith(newest);
}

TEST(RegressionFigures, OneHitInTheNewestDrawAsTheScreenShowsItInFullPrecision) {
    // One hit at x = N of N draws: the frequency 1/N, the slope b = 6 / (N(N + 1)), shown
    // × 1000, and r = √(3 / (N + 1)).
    const Csv csv = csvOf(on(Regression, sevenDrawnIn({200}), 7));
    ASSERT_EQ(csv.size(), 6u);
    EXPECT_EQ(csv[0], (std::vector<std::string>{"span", "draws", "times", "percent", "factor", "correlation", "p_value",
                                                "p_method", "simulations", "standard_error"}));
    const int lengths[] = {0, 200, 100, 50, 25, 10};
    for (int span = 1; span <= 5; ++span) {
        const double n = lengths[span];
        const std::vector<std::string>& row = csv[static_cast<std::size_t>(span)];
        ASSERT_EQ(row.size(), 10u);
        EXPECT_EQ(row[0], std::to_string(span));
        EXPECT_EQ(row[1], std::to_string(lengths[span]));
        EXPECT_EQ(row[2], "1");
        EXPECT_NEAR(std::stod(row[3]), 100 / n, 1e-12) << span;
        EXPECT_NEAR(std::stod(row[4]), 6000 / (n * (n + 1)), 1e-9) << span;
        EXPECT_NEAR(std::stod(row[5]), std::sqrt(3 / (n + 1)), 1e-12) << span;
        // Full precision: far more digits than the screen's four.
        EXPECT_GT(row[5].size(), 12u) << row[5];
    }
}

TEST(RegressionFigures, ACorrelationShownAsDashesIsAnEmptyFieldAndNull) {
    struct Case {
        std::vector<int> entries;
        std::string lastRow;  // span 5, the last 10 draws
    };
    const Case cases[] = {
        // Only the oldest of the 200: no hit in the last 10, a flat line. No correlation, so
        // p-value either, nor how it was found.
        {{1}, "5,10,0,0,0,,,,,"},
        // Every one of the last 10: y is constant, so no correlation; the line is flat.
        {{191, 192, 193, 194, 195, 196, 197, 198, 199, 200}, "5,10,10,100,0,,,,,"},
    };
    for (const Case& c : cases) {
        const ProgramState s = on(Regression, sevenDrawnIn(c.entries), 7);
        const std::string csv = figuresCsv(s);
        EXPECT_TRUE(csv.ends_with("\n" + c.lastRow + "\n")) << csv;
        const QJsonArray rows = jsonOf(s)["rows"].toArray();
        ASSERT_EQ(rows.size(), 5);
        const QJsonObject last = rows[4].toObject();
        EXPECT_TRUE(last["correlation"].isNull());
        EXPECT_TRUE(last.contains("correlation"));
        EXPECT_TRUE(last["p_value"].isNull());
        EXPECT_TRUE(last.contains("p_value"));
        EXPECT_EQ(last["factor"].toDouble(-1), 0.0);
        // Over 200 draws the correlation is a number, and so is its p-value.
        EXPECT_TRUE(rows[0].toObject()["correlation"].isDouble());
        EXPECT_TRUE(rows[0].toObject()["p_value"].isDouble());
    }
}

TEST(ConjunctionFigures, PartnersOfTheTestedNumberWithItsOwnTimesOnEveryRow) {
    const Csv csv = csvOf(on(Conjunction, twoSets(), 1, 5));
    ASSERT_EQ(csv.size(), 34u);  // the header and the 33 partners
    EXPECT_EQ(csv[0],
              (std::vector<std::string>{"number", "count", "tested_times", "expected", "z", "p_value", "p_method"}));
    for (std::size_t r = 1; r < csv.size(); ++r) {
        const int n = std::stoi(csv[r][0]);
        EXPECT_EQ(n, static_cast<int>(r) + 1);  // 2..34: no row for the tested number
        EXPECT_EQ(csv[r][1], n <= 9 ? "5" : "0") << n;
        EXPECT_EQ(csv[r][2], "10");
    }
    // Tested 30 over the 200: drawn 190 times with 31..34 each time, never with 1..9.
    const Csv thirty = csvOf(on(Conjunction, twoSets(), 30, 1));
    ASSERT_EQ(thirty.size(), 34u);
    const auto firstThree = [](const std::vector<std::string>& row) {
        return std::vector<std::string>(row.begin(), row.begin() + std::min<std::size_t>(3, row.size()));
    };
    EXPECT_EQ(firstThree(thirty[30]), (std::vector<std::string>{"31", "190", "190"}));  // the row after 29
    EXPECT_EQ(firstThree(thirty[1]), (std::vector<std::string>{"1", "0", "190"}));
}

TEST(ConjunctionFigures, ShippedArchiveNumberOneAsTheScreenShowsIt) {
    // As the screen's own test knows them: number 1 drawn 39 times in the past 200 draws,
    // least often (twice) with 4, 16, 18 and 31, most often (9 times) with 26 and 29.
    const Csv csv = csvOf(on(Conjunction, shipped(), 1, 1));
    ASSERT_EQ(csv.size(), 34u);
    for (std::size_t r = 1; r < csv.size(); ++r) {
        const int n = std::stoi(csv[r][0]);
        const int count = std::stoi(csv[r][1]);
        EXPECT_EQ(csv[r][2], "39");
        EXPECT_EQ(count == 2, n == 4 || n == 16 || n == 18 || n == 31) << n;
        EXPECT_EQ(count == 9, n == 26 || n == 29) << n;
        EXPECT_GE(count, 2);
        EXPECT_LE(count, 9);
    }
    const QJsonObject ten = jsonOf(on(Conjunction, shipped(), 1, 5));
    EXPECT_EQ(ten["rows"].toArray()[0].toObject()["tested_times"].toInt(), 4);
}

TEST(OverdueFigures, RatingsAfterTheShiftAndTheRawCountOfEachBlock) {
    // 200 draws of 1..5, but 34 in place of 5 in RecentDraws entries 100, 101, 175, 176 and
    // 191: the last of block 1 and the first of blocks 2, 4, 5, the last of block 3.
    std::vector<DrawRecord> newest(200, draw(1, 2, 3, 4, 5));
    for (int k : {100, 101, 175, 176, 191}) newest[static_cast<std::size_t>(k - 1)] = draw(1, 2, 3, 4, 34);
    // Block b holds 100, 50, 25, 15, 10 draws and weighs b over 100, 50, 25, 12, 5, so the
    // raw rating is 15/195 − Σ b·count/divisor: for 1..4, −21 + 15/195, the lowest; for 5,
    // 0.99 + 1.96 + 2.88 + 56/12 + 9; for 34, 0.01 + 0.04 + 0.12 + 4/12 + 1. After the
    // shift: 21 − that sum.
    struct Row {
        int number;
        double rating;
        std::array<int, 5> blocks;
    };
    const Row rows[] = {
        {1, 0, {100, 50, 25, 15, 10}},
        {4, 0, {100, 50, 25, 15, 10}},
        {5, 21 - (0.99 + 1.96 + 2.88 + 56.0 / 12 + 9), {99, 49, 24, 14, 9}},
        {34, 21 - (0.01 + 0.04 + 0.12 + 4.0 / 12 + 1), {1, 1, 1, 1, 1}},
        {6, 21, {0, 0, 0, 0, 0}},
        {33, 21, {0, 0, 0, 0, 0}},
    };
    const Csv csv = csvOf(on(Overdue, dataEndingWith(newest)));
    ASSERT_EQ(csv.size(), 35u);
    EXPECT_EQ(csv[0], (std::vector<std::string>{"number", "rating", "block1", "block2", "block3", "block4", "block5"}));
    for (const Row& row : rows) {
        const std::vector<std::string>& got = csv[static_cast<std::size_t>(row.number)];
        ASSERT_EQ(got.size(), 7u);
        EXPECT_EQ(got[0], std::to_string(row.number));
        EXPECT_NEAR(std::stod(got[1]), row.rating, 1e-12) << row.number;
        for (int b = 0; b < 5; ++b) EXPECT_EQ(got[2 + b], std::to_string(row.blocks[b])) << row.number << " " << b;
    }
    // The hottest is 0 exactly, as its bar is.
    EXPECT_EQ(csv[1][1], "0");
}

TEST(OverdueFigures, ShippedArchiveAsTheChartKnowsIt) {
    // The chart's own test: the most overdue number rates 1436/300 above the hottest.
    const Csv csv = csvOf(on(Overdue, shipped()));
    const std::vector<double> ratings = column(csv, 1);
    EXPECT_DOUBLE_EQ(*std::max_element(ratings.begin(), ratings.end()), 1436.0 / 300);
    EXPECT_EQ(*std::min_element(ratings.begin(), ratings.end()), 0.0);
    // Each number's five blocks add up to its drawings in the last 200 draws.
    const Csv frequency = csvOf(on(Frequency, shipped(), 1, 1));
    for (int n = 1; n <= 34; ++n) {
        int sum = 0;
        for (int b = 2; b <= 6; ++b) sum += std::stoi(csv[n][b]);
        EXPECT_EQ(std::to_string(sum), frequency[n][1]) << n;
    }
}

TEST(PatternsFigures, TheMapsDrawsOldestFirstWithTheirIndexAndDate) {
    const DrawData data = dataEndingWith({draw(3, 9, 17, 25, 33), draw(1, 2, 3, 4, 34)});
    const Csv csv = csvOf(on(Patterns, data));
    ASSERT_EQ(csv.size(), 201u);
    EXPECT_EQ(csv[0], (std::vector<std::string>{"draw", "date", "n1", "n2", "n3", "n4", "n5"}));
    // 663 draws: the map runs from draw 463 to draw 662, Wednesday February 19, 1997, after
    // draw 661 on the Monday before.
    EXPECT_EQ(csv[1][0], "463");
    EXPECT_EQ(csv[199], (std::vector<std::string>{"661", "1997-02-17", "3", "9", "17", "25", "33"}));
    EXPECT_EQ(csv[200], (std::vector<std::string>{"662", "1997-02-19", "1", "2", "3", "4", "34"}));
    for (std::size_t r = 1; r < csv.size(); ++r) EXPECT_EQ(std::stoi(csv[r][0]), 462 + static_cast<int>(r));
    // The first draw of the calendar, where an archive of 200 draws starts its map.
    const Csv first = csvOf(on(Patterns, DrawData::fromArchive(testing::sequentialDraws(200))));
    EXPECT_EQ(first[1], (std::vector<std::string>{"0", "1993-02-05", "1", "2", "3", "4", "5"}));
}

TEST(SkippingFigures, SkipsOfTheTestedNumberByTheSpanTheyEndIn) {
    // Number 34 drawn in draws 0, 1, 5 and 200 of 300, as if drawn just before draw 0: skips
    // of 0, 0, 3 and 194 (counted as 99 or more), and 99 draws running since draw 200. The
    // span "since the first draw" holds every draw after draw 0.
    std::vector<DrawRecord> archive(300, draw(1, 2, 3, 4, 5));
    for (int i : {0, 1, 5, 200}) archive[static_cast<std::size_t>(i)] = draw(1, 2, 3, 4, 34);
    struct Case {
        int span;
        std::vector<std::pair<int, int>> counts;  // skip, count; every other skip 0
    };
    const Case cases[] = {
        {6, {{0, 1}, {3, 1}, {99, 2}}},
        {1, {{99, 2}}},  // draws 100..299: the skip ending at 200, and the one running
        {5, {{99, 1}}},  // the last 10: only the one running
    };
    for (const Case& c : cases) {
        const Csv csv = csvOf(on(Skipping, DrawData::fromArchive(archive), 34, c.span));
        ASSERT_EQ(csv.size(), 101u);
        EXPECT_EQ(csv[0], (std::vector<std::string>{"skip", "count", "expected"}));
        std::map<int, int> nonZero;
        for (std::size_t r = 1; r < csv.size(); ++r) {
            EXPECT_EQ(csv[r][0], std::to_string(r - 1));
            if (csv[r][1] != "0") nonZero[std::stoi(csv[r][0])] = std::stoi(csv[r][1]);
        }
        EXPECT_EQ(nonZero, (std::map<int, int>(c.counts.begin(), c.counts.end()))) << c.span;
    }
}

TEST(FrequencyChartFigures, CountsFromTheFirstDrawUpToTheChosenOne) {
    // sequentialDraws: draw i holds (i mod 30) + 1 and the four numbers after it. In one
    // cycle of 30 draws, n is drawn min(n, 5) times up to 30 and 35 − n times above.
    const DrawData data = DrawData::fromArchive(testing::sequentialDraws(300));
    const auto perCycle = [](int n) { return n <= 30 ? std::min(n, 5) : 35 - n; };
    const Csv two = csvOf(on(FrequencyChart, data, 1, 1, 59));
    ASSERT_EQ(two.size(), 35u);
    EXPECT_EQ(two[0], (std::vector<std::string>{"number", "count"}));
    for (int n = 1; n <= 34; ++n) EXPECT_EQ(two[n][1], std::to_string(2 * perCycle(n))) << n;
    const Csv first = csvOf(on(FrequencyChart, data, 1, 1, 0));
    for (int n = 1; n <= 34; ++n) EXPECT_EQ(first[n][1], n <= 5 ? "1" : "0") << n;
}

TEST(FrequencyChartFigures, ShippedArchiveAsTheChartKnowsIt) {
    // The chart's own test: over all 663 draws the counts run from 70 to 113.
    const Csv csv = csvOf(on(FrequencyChart, shipped(), 1, 1, 662));
    const std::vector<double> counts = column(csv, 1);
    EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), 70);
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 113);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0.0), 5 * 663);
}

TEST(TrendGraphFigures, TheWalksOwnValueAfterEachDraw) {
    // From draw 600, number 9: hit, hit, miss, miss, hit, miss, hit, miss, hit, hit, then
    // misses to the last draw; from 220.0, 5.8 less for a hit and 1.0 more for a miss.
    std::vector<DrawRecord> archive = testing::sequentialDraws(663);
    const bool hits[] = {true, true, false, false, true, false, true, false, true, true};
    for (int i = 0; i < 10; ++i) archive[600 + i] = hits[i] ? draw(7, 8, 9, 10, 11) : draw(1, 2, 3, 4, 5);
    for (int i = 610; i < 663; ++i) archive[i] = draw(1, 2, 3, 4, 5);
    const double levels[] = {214.2, 208.4, 209.4, 210.4, 204.6, 205.6, 199.8, 200.8, 195.0, 189.2};
    const Csv csv = csvOf(on(TrendGraph, DrawData::fromArchive(archive), 9, 1, 600));
    ASSERT_EQ(csv.size(), 64u);  // draws 600..662
    EXPECT_EQ(csv[0], (std::vector<std::string>{"draw", "date", "level"}));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(csv[1 + i][0], std::to_string(600 + i));
        EXPECT_NEAR(std::stod(csv[1 + i][2]), levels[i], 1e-9) << i;
    }
    EXPECT_NEAR(std::stod(csv[63][2]), 189.2 + 53, 1e-9);
    EXPECT_EQ(csv[63][1], "1997-02-19");
    // Not a pixel row: the levels keep their fractions.
    EXPECT_EQ(csv[1][2], "214.2");
}

TEST(TrendGraphFigures, AtMostSixHundredDraws) {
    const Csv csv = csvOf(on(TrendGraph, DrawData::fromArchive(testing::sequentialDraws(663)), 34, 1, 0));
    ASSERT_EQ(csv.size(), 601u);
    EXPECT_EQ(csv[1][0], "0");
    EXPECT_EQ(csv[1][1], "1993-02-05");
    EXPECT_EQ(csv[1][2], "221");  // draw 0 holds 1..5: a miss
    EXPECT_EQ(csv[600][0], "599");
    EXPECT_EQ(csv[600][1], "1996-11-01");  // Friday November 1, 1996, where the graph ends
}

TEST(ScreenFigures, ScreensWithoutFiguresGiveNoText) {
    // The main window, the three date screens, random numbers, data entry.
    for (int id : {0, 5, 7, 8, 10, 13}) {
        const ProgramState s = on(id, shipped());
        EXPECT_EQ(figureScreen(id), nullptr) << id;
        EXPECT_TRUE(screenFigures(s).columns.empty()) << id;
        EXPECT_EQ(figuresCsv(s), "") << id;
        EXPECT_EQ(figuresJson(s), "") << id;
    }
}

// The JSON against the CSV of the same state: the same rows, cell by cell, and the screen's
// name and settings as the tool's reference names them.
void expectJsonIsTheCsv(const ProgramState& s, const std::string& name, const std::map<QString, int>& settings) {
    const std::string where = name;
    const Csv csv = csvOf(s);
    const QJsonObject json = jsonOf(s);
    EXPECT_EQ(json["screen"].toString().toStdString(), name) << where;
    const QJsonObject got = json["settings"].toObject();
    QStringList keys;
    for (const auto& [key, value] : settings) {
        keys << key;
        EXPECT_EQ(got[key].toInt(-1), value) << where << " " << key.toStdString();
    }
    EXPECT_EQ(got.keys(), keys) << where;

    const QJsonArray rows = json["rows"].toArray();
    ASSERT_EQ(static_cast<std::size_t>(rows.size()) + 1, csv.size()) << where;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QJsonObject row = rows[r].toObject();
        const std::vector<std::string>& fields = csv[static_cast<std::size_t>(r) + 1];
        ASSERT_EQ(fields.size(), csv[0].size()) << where << " row " << r;
        EXPECT_EQ(static_cast<std::size_t>(row.size()), fields.size()) << where << " row " << r;
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const QJsonValue v = row[QString::fromStdString(csv[0][c])];
            const std::string at = where + " row " + std::to_string(r) + " " + csv[0][c];
            if (fields[c].empty()) {
                EXPECT_TRUE(v.isNull()) << at;
            } else if (csv[0][c] == "date" || csv[0][c] == "p_method") {
                EXPECT_EQ(v.toString().toStdString(), fields[c]) << at;
            } else {
                ASSERT_TRUE(v.isDouble()) << at;
                EXPECT_EQ(v.toDouble(), std::stod(fields[c])) << at;
            }
        }
    }
}

TEST(ScreenFigures, TheJsonHoldsTheCsvsRowsAndTheSettings) {
    // Each screen's settings as the README's table of figures gives them: a frequency span,
    // a regression number, a conjunction number and span, and so on.
    struct Case {
        ProgramState state;
        const char* name;
        std::map<QString, int> settings;
    };
    const Case cases[] = {
        {on(Frequency, shipped(), 1, 3), "frequency", {{"span", 3}}},
        {on(Regression, shipped(), 12), "regression", {{"number", 12}}},
        {on(Regression, sevenDrawnIn({1}), 7), "regression", {{"number", 7}}},
        {on(Conjunction, shipped(), 7, 2), "conjunction", {{"number", 7}, {"span", 2}}},
        {on(Overdue, shipped()), "overdue", {}},
        {on(Patterns, shipped(), 9), "patterns", {{"number", 9}}},
        {on(Skipping, shipped(), 5, 6), "skipping", {{"number", 5}, {"span", 6}}},
        {on(FrequencyChart, shipped(), 1, 1, 100), "frequency-chart", {{"draw", 100}}},
        {on(TrendGraph, shipped(), 7, 1, 8), "trend-graph", {{"draw", 8}, {"number", 7}}},
    };
    for (const Case& c : cases) expectJsonIsTheCsv(c.state, c.name, c.settings);
}

TEST(ScreenFigures, NumbersWithAPointAndNoGroupingUnderCommaLocales) {
    const std::string underC = figuresCsv(on(Regression, shipped(), 12)) + figuresJson(on(Overdue, shipped()));
    EXPECT_NE(underC.find('.'), std::string::npos);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        testing::CommaLocale comma(name);
        ASSERT_EQ(comma.fault, "");
        EXPECT_EQ(figuresCsv(on(Regression, shipped(), 12)) + figuresJson(on(Overdue, shipped())), underC) << name;
    }
}

}  // namespace
}  // namespace quorvane
