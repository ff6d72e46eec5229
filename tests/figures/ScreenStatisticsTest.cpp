// SPDX-License-Identifier: GPL-2.0-or-later
// What fair draws give beside each screen's figures, and the whole-screen tests, as figures
// writes them: expected counts, z values, p-values and test statistics worked out by hand
// on small archives, read back from the CSV and by Qt's JSON parser; the running skip left
// out of the skip test; the sentences of the summary.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/RegressionAnalyzer.h"
#include "analyses/SkippingHabitTable.h"
#include "figures/FiguresReading.h"
#include "figures/ScreenStatistics.h"
#include "stats/ClosedForms.h"

namespace quorvane {
namespace {

using namespace testing;

// sd of a count of Binomial(trials, k/m).
double binomialSd(int trials, int k, int m) {
    const double p = static_cast<double>(k) / m;
    return std::sqrt(trials * p * (1 - p));
}

// The 200 newest draws with number n drawn counts[n] times (1..34; 1000 in all).
DrawData newestWithCounts(const std::array<int, 35>& counts) { return dataEndingWith(drawsWithCounts(counts, 200)); }

// Number 1 drawn 45 times in the 200 newest draws, 2..32 29 times, 33 and 34 28 times.
std::array<int, 35> oneAt45() {
    std::array<int, 35> c{};
    for (int n = 1; n <= 34; ++n) c[n] = n <= 32 ? 29 : 28;
    c[1] = 45;
    return c;
}

QJsonObject onlyTest(const QJsonObject& json) {
    const QJsonArray tests = json["tests"].toArray();
    EXPECT_EQ(tests.size(), 1);
    return tests.isEmpty() ? QJsonObject{} : tests[0].toObject();
}

std::vector<std::string> notesOf(const QJsonObject& test) {
    std::vector<std::string> notes;
    for (const QJsonValue& v : test["notes"].toArray()) notes.push_back(v.toString().toStdString());
    return notes;
}

bool holdsNoteStarting(const QJsonObject& test, const std::string& start) {
    for (const std::string& note : notesOf(test)) {
        if (note.starts_with(start)) return true;
    }
    return false;
}

TEST(FrequencyFairFigures, ExpectedIsFiveNOver34AndZCountsStandardDeviationsOfTheBinomial) {
    struct Case {
        DrawData data;
        int span;
        int draws;  // N
        std::vector<std::pair<int, double>> z;  // number, z worked out by hand
        int number;  // with the exact p-value
        double p;    // worked out by hand: 10 of 10 is the least likely count, (5/34)^10
    };
    const Case cases[] = {
        // 10 draws: expected 50/34 = 1.4706, sd = sqrt(10 · 5/34 · 29/34) = 1.1200.
        {twoSets(), 5, 10, {{1, 7.6157731}, {2, 3.1513544}, {20, -1.3130643}}, 1, std::pow(5.0 / 34, 10)},
        // 200 draws: expected 1000/34 = 29.4118, sd = 5.0086. 45 of 200 has P(45) = 1.2e-3
        // and the counts no more likely are 45 up and 15 down.
        {newestWithCounts(oneAt45()), 1, 200, {{1, 3.1122672}, {2, -0.0822108}, {34, -0.2818657}}, 1,
         test::binomialRange(45, 200, 200, 5.0 / 34) + test::binomialRange(0, 15, 200, 5.0 / 34)},
    };
    for (const Case& c : cases) {
        const Csv csv = csvOf(on(Frequency, c.data, 1, c.span));
        ASSERT_EQ(csv.size(), 35u);
        const double expected = 5.0 * c.draws / 34;
        const double sd = binomialSd(c.draws, 5, 34);
        for (int n = 1; n <= 34; ++n) {
            const std::vector<std::string>& row = csv[static_cast<std::size_t>(n)];
            ASSERT_EQ(row.size(), 6u);
            EXPECT_EQ(row[5], "exact") << n;
            EXPECT_NEAR(std::stod(row[2]), expected, 1e-12) << n;
            EXPECT_NEAR(std::stod(row[3]), (std::stoi(row[1]) - expected) / sd, 1e-12) << n;
        }
        for (const auto& [n, z] : c.z) EXPECT_NEAR(std::stod(csv[static_cast<std::size_t>(n)][3]), z, 1e-6) << n;
        EXPECT_NEAR(std::stod(csv[static_cast<std::size_t>(c.number)][4]) / c.p, 1, 1e-9);
        // As the rows, in full precision: far more digits than a sentence's two.
        EXPECT_GT(csv[1][3].size(), 12u);
    }
}

TEST(FrequencyFairFigures, TheCorrectedChiSquareAndTheMostExtremeNumberInTheJson) {
    const QJsonObject test = onlyTest(jsonOf(on(Frequency, newestWithCounts(oneAt45()), 1, 1)));
    // (45 - e)² + 31 (29 - e)² + 2 (28 - e)², over e = 1000/34: 8.5757; times 33/29.
    const double e = 1000.0 / 34;
    const double plain = ((45 - e) * (45 - e) + 31 * (29 - e) * (29 - e) + 2 * (28 - e) * (28 - e)) / e;
    EXPECT_EQ(test["test"].toString(), "chi-square");
    EXPECT_EQ(test["draws"].toInt(), 200);
    EXPECT_TRUE(test["tested"].toBool());
    EXPECT_NEAR(test["plain_statistic"].toDouble(), plain, 1e-9);
    EXPECT_NEAR(test["statistic"].toDouble(), plain * 33 / 29, 1e-9);
    EXPECT_NEAR(test["statistic"].toDouble(), 9.7588966, 1e-6);
    EXPECT_EQ(test["degrees_of_freedom"].toInt(), 33);
    EXPECT_NEAR(test["p_value"].toDouble(), test::chiSquareTail(plain * 33 / 29, 33), 1e-12);
    EXPECT_EQ(test["p_method"].toString(), "approximate");
    EXPECT_TRUE(test["simulations"].isNull());
    EXPECT_TRUE(test["standard_error"].isNull());
    // Far more even than fair draws: the other side says how rarely.
    EXPECT_NEAR(test["even_p_value"].toDouble(), 1 - test::chiSquareTail(plain * 33 / 29, 33), 1e-12);
    // Number 1 at 45 of 200: p = P(X >= 45) + P(X <= 15) = 0.0035 exactly, 34 times that by
    // Holm (the smallest of the 34). Beyond ±1.96 sd = ±9.82 lie counts up to 19 and from
    // 40: 1.53 of the 34 numbers on average, here 1.
    const double alone = test::binomialRange(45, 200, 200, 5.0 / 34) + test::binomialRange(0, 15, 200, 5.0 / 34);
    const QJsonObject extreme = test["most_extreme"].toObject();
    EXPECT_TRUE(extreme["tested"].toBool());
    EXPECT_EQ(extreme["number"].toInt(), 1);
    EXPECT_NEAR(extreme["z"].toDouble(), 3.1122672, 1e-6);
    EXPECT_NEAR(extreme["p_value"].toDouble(), alone, 1e-15);
    EXPECT_NEAR(alone, 0.0035442, 1e-7);
    EXPECT_EQ(extreme["p_method"].toString(), "exact");
    EXPECT_NEAR(extreme["holm_p_value"].toDouble(), 34 * alone, 1e-13);
    EXPECT_EQ(extreme["comparisons"].toInt(), 34);
    const double beyond = test::binomialRange(0, 19, 200, 5.0 / 34) + test::binomialRange(40, 200, 200, 5.0 / 34);
    EXPECT_NEAR(extreme["expected_beyond"].toDouble(), 34 * beyond, 1e-12);
    EXPECT_EQ(extreme["beyond"].toInt(), 1);
    EXPECT_EQ(notesOf(test), (std::vector<std::string>{
                                 "fair draws put on average 1.53 of the 34 z values beyond ±1.96, here 1; the most "
                                 "extreme, number 1 at z = 3.11, has p = 0.0035 (exact), p = 0.12 adjusted for the 34 "
                                 "comparisons (Holm)"}));
    const double even = 1 - test::chiSquareTail(plain * 33 / 29, 33);
    EXPECT_NEAR(1 / even, 35900, 100);  // by the series of 33 degrees: 1 of 36000 to two digits
    EXPECT_EQ(test["summary"].toString(), "chi-square 9.8 on 33 degrees of freedom, p = 1 (approximate): no more uneven "
                                          "than fair draws are, but as even as this in only 1 of 36000 fair histories");
}

TEST(FrequencyFairFigures, ShortSpansAreSimulated) {
    struct Case {
        int span;
        const char* method;
    };
    // Expected 29.4, 14.7, 7.35, 3.68 and 1.47 a number: below 5 the chi-square is simulated.
    for (const Case c : {Case{1, "approximate"}, Case{3, "approximate"}, Case{4, "simulated"}, Case{5, "simulated"}}) {
        const QJsonObject test = onlyTest(jsonOf(on(Frequency, shipped(), 1, c.span)));
        EXPECT_TRUE(test["tested"].toBool()) << c.span;
        EXPECT_EQ(test["p_method"].toString(), c.method) << c.span;
        const bool simulated = std::string(c.method) == "simulated";
        EXPECT_EQ(test["simulations"].toInt(-1), simulated ? SimulationPlan{}.simulations : -1) << c.span;
        if (simulated) {
            const double p = test["p_value"].toDouble();
            EXPECT_NEAR(test["standard_error"].toDouble(), std::sqrt(p * (1 - p) / SimulationPlan{}.simulations), 1e-12);
        }
    }
}

TEST(FrequencyFairFigures, AnArchiveShorterThanTheSpanIsTestedOverItsRealDraws) {
    // 120 draws: the 200-draw span holds 80 empty slots, which are no draws.
    const ProgramState s = on(Frequency, DrawData::fromArchive(sequentialDraws(120)), 1, 1);
    const Csv csv = csvOf(s);
    EXPECT_NEAR(std::stod(csv[1][2]), 600.0 / 34, 1e-12);
    const QJsonObject test = onlyTest(jsonOf(s));
    EXPECT_EQ(test["draws"].toInt(), 120);
    EXPECT_TRUE(test["tested"].toBool()) << notesOf(test).front();
}

TEST(ConjunctionFairFigures, ExpectedIsFourTOver33AndTheTestIsCorrectedBy32Over29) {
    // Tested 1 over the last 10 draws: T = 10, partners 2..9 five times each. Expected 40/33,
    // sd = sqrt(10 · 4/33 · 29/33); Σ c²/e − 4T = 200 · 33/40 − 40 = 125, times 32/29.
    const ProgramState s = on(Conjunction, twoSets(), 1, 5);
    const Csv csv = csvOf(s);
    ASSERT_EQ(csv.size(), 34u);
    EXPECT_EQ(csv[0],
              (std::vector<std::string>{"number", "count", "tested_times", "expected", "z", "p_value", "p_method"}));
    for (std::size_t r = 1; r < csv.size(); ++r) {
        EXPECT_NEAR(std::stod(csv[r][3]), 40.0 / 33, 1e-12) << csv[r][0];
        const double z = std::stoi(csv[r][0]) <= 9 ? 3.6701264 : -1.1744404;
        EXPECT_NEAR(std::stod(csv[r][4]), z, 1e-6) << csv[r][0];
    }
    const QJsonObject test = onlyTest(jsonOf(s));
    EXPECT_EQ(test["tested_times"].toInt(), 10);
    EXPECT_NEAR(test["plain_statistic"].toDouble(), 125, 1e-9);
    EXPECT_NEAR(test["statistic"].toDouble(), 125.0 * 32 / 29, 1e-9);
    EXPECT_EQ(test["degrees_of_freedom"].toInt(), 32);
    // Simulated: 8 partners in 5 draws each of 10 is so far out that no fair history in
    // 20000 comes near (every pair of draws would have to share two partners or more).
    EXPECT_EQ(test["p_method"].toString(), "simulated");
    EXPECT_EQ(test["simulations"].toInt(), SimulationPlan{}.simulations);
    EXPECT_LT(test["p_value"].toDouble(), 0.001);
    // Eight partners tie at the largest |z|: the lowest of them is named, 33 comparisons.
    EXPECT_EQ(test["most_extreme"].toObject()["number"].toInt(), 2);
    EXPECT_EQ(test["most_extreme"].toObject()["comparisons"].toInt(), 33);
    EXPECT_EQ(test["most_extreme"].toObject()["beyond"].toInt(), 8);

    // Tested 30 over 200 draws: T = 190, expected 23.03 a partner, not rough.
    const QJsonObject thirty = onlyTest(jsonOf(on(Conjunction, twoSets(), 30, 1)));
    EXPECT_NEAR(thirty["plain_statistic"].toDouble(), 4 * 190.0 * 190 * 33 / 760 - 760, 1e-9);
    EXPECT_EQ(thirty["p_method"].toString(), "simulated");
}

TEST(ConjunctionFairFigures, TwoDrawsSharingOnePartnerOnTheShippedArchive) {
    // Number 14 over the shipped archive's last 10 draws: in 2 of them, with partner 24 in
    // both. Fair pairs of draws share some partner in 1 - C(29,4)/C(33,4) = 0.42 of cases,
    // and no partner's count of 2 in 2 can be small once 33 are compared: 33 x (4/33)² = 0.48.
    const QJsonObject test = onlyTest(jsonOf(on(Conjunction, shipped(), 14, 5)));
    ASSERT_EQ(test["tested_times"].toInt(), 2);
    const QJsonArray rows = jsonOf(on(Conjunction, shipped(), 14, 5))["rows"].toArray();
    int twice = 0;
    for (const QJsonValue& row : rows) {
        if (row.toObject()["count"].toInt() == 2) {
            ++twice;
            EXPECT_EQ(row.toObject()["number"].toInt(), 24);
        }
    }
    ASSERT_EQ(twice, 1);
    const double shared = 1 - 23751.0 / 40920;  // C(29,4) = 23751, C(33,4) = 40920
    EXPECT_NEAR(test["p_value"].toDouble(), shared, 4 * test["standard_error"].toDouble());
    const QJsonObject extreme = test["most_extreme"].toObject();
    EXPECT_FALSE(extreme["tested"].toBool());
    EXPECT_NEAR(extreme["smallest_holm_p_value"].toDouble(), 33 * (4.0 / 33) * (4.0 / 33), 1e-12);
    EXPECT_TRUE(extreme["holm_p_value"].isUndefined());
}

TEST(ScreenTests, TheSameArchiveGivesTheSameFiguresOnAnyNumberOfThreads) {
    const DrawData data = shipped();
    for (unsigned threads : {2u, 3u, 7u}) {
        for (int span = 1; span <= 5; ++span) {
            const SimulationPlan one{20000, 1}, many{20000, threads};
            EXPECT_EQ(conjunctionTest(countConjunctions(data, 7, span), 7, one).test.pValue,
                      conjunctionTest(countConjunctions(data, 7, span), 7, many).test.pValue)
                << span << " on " << threads;
            EXPECT_EQ(skipTest(data, 7, span, one).test.pValue, skipTest(data, 7, span, many).test.pValue)
                << span << " on " << threads;
            const RegressionFigures r = computeRegression(data, 7);
            EXPECT_EQ(correlationTest(r, data, span, one).stats.pValue, correlationTest(r, data, span, many).stats.pValue)
                << span << " on " << threads;
        }
    }
}

TEST(ConjunctionFairFigures, ATestedNumberNeverDrawnGivesNoTestAndSaysSo) {
    // 30 is not among the last 10 draws: T = 0.
    const ProgramState s = on(Conjunction, twoSets(), 30, 5);
    const Csv csv = csvOf(s);
    ASSERT_EQ(csv.size(), 34u);
    for (std::size_t r = 1; r < csv.size(); ++r) {
        EXPECT_EQ(csv[r][2], "0");
        EXPECT_EQ(csv[r][3], "0");  // T · 4/33
        EXPECT_EQ(csv[r][4], "");   // no spread, no z
    }
    const QJsonObject json = jsonOf(s);
    EXPECT_TRUE(json["rows"].toArray()[0].toObject()["z"].isNull());
    const QJsonObject test = onlyTest(json);
    EXPECT_FALSE(test["tested"].toBool());
    for (const char* key : {"statistic", "plain_statistic", "degrees_of_freedom", "p_value", "most_extreme"}) {
        EXPECT_TRUE(test.contains(key)) << key;
        EXPECT_TRUE(test[key].isNull()) << key;
    }
    EXPECT_EQ(notesOf(test), (std::vector<std::string>{"no test: the tested number was not drawn in these draws"}));
    EXPECT_EQ(test["summary"].toString(), "no test: the tested number was not drawn in these draws");
    EXPECT_EQ(figuresSummary(s), "no test: the tested number was not drawn in these draws\n");
}

// 300 draws of 1..5, with 34 in place of 5 in the draws `drawn` picks.
DrawData thirtyFourIn(bool (*drawn)(int)) {
    std::vector<DrawRecord> archive(300, draw(1, 2, 3, 4, 5));
    for (int i = 0; i < 300; ++i) {
        if (drawn(i)) archive[static_cast<std::size_t>(i)] = draw(1, 2, 3, 4, 34);
    }
    return DrawData::fromArchive(archive);
}

// The share of a fair game's skips in `cell`: (5/34)(29/34)^g, (29/34)^99 for 99 or more.
double fairShare(int cell) { return cell == 99 ? std::pow(29.0 / 34, 99) : 5.0 / 34 * std::pow(29.0 / 34, cell); }

TEST(SkippingFairFigures, TheRunningSkipIsCountedAsTheTableShowsItAndIsOneOfTheSkipsTested) {
    struct Case {
        const char* what;
        bool (*drawn)(int);
        int cell3;                // the whole skips of 3 the 200-draw span counts
        std::optional<int> running;
    };
    const Case cases[] = {
        // Drawn in 2, 6, ..., 290: skips of 3 end in 102..290, 48 of them; 9 draws have run
        // since draw 290, which the table counts in cell 9.
        {"last drawn in draw 290", [](int i) { return i % 4 == 2 && i <= 290; }, 48, 9},
        // Drawn in 3, 7, ..., 299: 50 skips of 3 in the span, the newest draw holds it.
        {"drawn in the newest draw", [](int i) { return i % 4 == 3; }, 50, std::nullopt},
    };
    for (const Case& c : cases) {
        const ProgramState s = on(Skipping, thirtyFourIn(c.drawn), 34, 1);
        const Csv csv = csvOf(s);
        ASSERT_EQ(csv.size(), 101u) << c.what;
        EXPECT_EQ(csv[0], (std::vector<std::string>{"skip", "count", "expected"}));
        EXPECT_EQ(csv[4][1], std::to_string(c.cell3)) << c.what;
        EXPECT_EQ(csv[10][1], c.running ? "1" : "0") << c.what;  // as the table shows it
        // Expected counts of the whole skips only.
        const int whole = c.cell3;
        for (int g = 0; g < 100; ++g) {
            EXPECT_NEAR(std::stod(csv[static_cast<std::size_t>(g) + 1][2]), whole * fairShare(g), 1e-12)
                << c.what << " " << g;
        }
        const std::vector<double> expected = column(csv, 2);
        EXPECT_NEAR(std::accumulate(expected.begin(), expected.end(), 0.0), whole, 1e-9) << c.what;

        const QJsonObject test = onlyTest(jsonOf(s));
        EXPECT_EQ(test["whole_skips"].toInt(), whole) << c.what;
        EXPECT_EQ(test["drawings"].toInt(), whole) << c.what;
        EXPECT_EQ(test["span_draws"].toInt(), 200) << c.what;
        EXPECT_EQ(test["running_skip"].isNull(), !c.running) << c.what;
        if (c.running) {
            EXPECT_EQ(test["running_skip"].toInt(), *c.running);
        }
        // The squares of the skips, the running one among them.
        EXPECT_EQ(test["statistic"].toDouble(), whole * 9 + (c.running ? 81 : 0)) << c.what;
        EXPECT_EQ(holdsNoteStarting(test, "the running skip of 9 draws is one of the skips tested"),
                  c.running.has_value())
            << c.what;
        EXPECT_TRUE(test["tested"].toBool()) << c.what;
        EXPECT_EQ(test["p_method"].toString(), "simulated");
    }
}

TEST(SkippingFairFigures, SkipsAtEvenIntervalsAreTheOtherSide) {
    // Drawn every fourth draw, 50 times in the 200-draw span: skips of 3 whose squares add up
    // to 450, near the least 50 drawings can give (444: 150 draws skipped in 51 gaps of 2 and
    // 3), so nearly every fair history is more bunched and almost none as even.
    const ProgramState s = on(Skipping, thirtyFourIn([](int i) { return i % 4 == 3; }), 34, 1);
    const QJsonObject test = onlyTest(jsonOf(s));
    EXPECT_EQ(test["statistic"].toDouble(), 450);
    EXPECT_GT(test["p_value"].toDouble(), 0.999);
    EXPECT_LT(test["even_p_value"].toDouble(), 0.001);
    // None of 20000 as even: the bound is 3 in 20001, "fewer than 1 of 6600" to two digits.
    const std::string summary = figuresSummary(s);
    EXPECT_NE(summary.find("skips no more bunched than fair draws give, but skips as evenly spaced as these in "
                           "fewer than 1 of 6600 fair histories"),
              std::string::npos)
        << summary;
}

TEST(SkippingFairFigures, ANumberNeverDrawnInTheSpanHasOnlyARunningSkipAndNoTest) {
    const ProgramState s = on(Skipping, thirtyFourIn([](int) { return false; }), 34, 6);
    const Csv csv = csvOf(s);
    EXPECT_EQ(csv[100][1], "1");  // 300 draws running, counted as 99 or more
    for (double e : column(csv, 2)) EXPECT_EQ(e, 0);
    const QJsonObject test = onlyTest(jsonOf(s));
    EXPECT_FALSE(test["tested"].toBool());
    EXPECT_TRUE(test["p_value"].isNull());
    EXPECT_EQ(test["running_skip"].toInt(), 300);
    EXPECT_EQ(notesOf(test),
              (std::vector<std::string>{"no test: the number was not drawn in the span, so there is nothing to place"}));
}

// Number 7 drawn only in the newest of 200 draws.
DrawData sevenOnlyInTheNewest() {
    std::vector<DrawRecord> newest(200, draw(1, 2, 3, 4, 5));
    newest.back() = draw(1, 2, 3, 4, 7);
    return dataEndingWith(newest);
}

TEST(RegressionFairFigures, EachSpansCorrelationIsTestedByWhereItsHitsFall) {
    // One hit at x = N of N: r = sqrt(3/(N + 1)), so t = r·sqrt((N − 2)/(1 − r²)) = sqrt(3)
    // for every span. Given one hit, its place is any of the N, and only the two ends lie as
    // far from the middle: p = 2/N. The 25 and 10 draws have too few places for a test.
    const ProgramState s = on(Regression, sevenOnlyInTheNewest(), 7);
    const Csv csv = csvOf(s);
    const QJsonArray tests = jsonOf(s)["tests"].toArray();
    ASSERT_EQ(csv.size(), 6u);
    EXPECT_EQ(csv[0], (std::vector<std::string>{"span", "draws", "times", "percent", "factor", "correlation", "p_value",
                                                "p_method", "simulations", "standard_error"}));
    ASSERT_EQ(tests.size(), 5);
    const int lengths[] = {0, 200, 100, 50, 25, 10};
    for (int span = 1; span <= 5; ++span) {
        const int n = lengths[span];
        const QJsonObject test = tests[span - 1].toObject();
        const std::vector<std::string>& row = csv[static_cast<std::size_t>(span)];
        EXPECT_EQ(test["test"].toString(), "correlation");
        EXPECT_EQ(test["span"].toInt(), span);
        EXPECT_EQ(test["draws"].toInt(), n);
        if (n < 41) {
            EXPECT_FALSE(test["tested"].toBool()) << span;
            EXPECT_EQ(row[6], "") << span;
            EXPECT_EQ(row[7], "") << span;
            EXPECT_TRUE(holdsNoteStarting(test, "no test: 1 hit in " + std::to_string(n) + " draws")) << span;
            continue;
        }
        const double p = std::stod(row[6]);
        EXPECT_NEAR(test["correlation"].toDouble(), std::sqrt(3.0 / (n + 1)), 1e-12) << span;
        EXPECT_NEAR(test["statistic"].toDouble(), std::sqrt(3.0), 1e-9) << span;
        EXPECT_EQ(test["degrees_of_freedom"].toInt(), n - 2);
        EXPECT_EQ(test["p_value"].toDouble(), p) << span;  // the row's and the test's are one
        EXPECT_EQ(row[7], "simulated");
        EXPECT_EQ(row[8], std::to_string(SimulationPlan{}.simulations));
        EXPECT_EQ(test["p_method"].toString(), "simulated");
        const double exact = 2.0 / n;
        EXPECT_NEAR(p, exact, 4 * std::sqrt(exact * (1 - exact) / SimulationPlan{}.simulations)) << span;
        EXPECT_NEAR(std::stod(row[9]), std::sqrt(p * (1 - p) / SimulationPlan{}.simulations), 1e-12) << span;
    }
}

TEST(RegressionFairFigures, AnArchiveShorterThanTheSpanIsTestedOverItsRealDraws) {
    const QJsonArray tests = jsonOf(on(Regression, DrawData::fromArchive(sequentialDraws(120)), 7))["tests"].toArray();
    ASSERT_EQ(tests.size(), 5);
    EXPECT_EQ(tests[0].toObject()["draws"].toInt(), 120);
    EXPECT_EQ(tests[0].toObject()["degrees_of_freedom"].toInt(), 118);
    EXPECT_EQ(tests[1].toObject()["draws"].toInt(), 100);
}

TEST(ScreenTests, OnlyTheFourScreensWithTestsHaveThemInTheJsonAndTheSummary) {
    struct Case {
        int screen;
        int tests;
    };
    const Case cases[] = {{Frequency, 1},      {Regression, 5}, {Conjunction, 1}, {Skipping, 1},
                          {Overdue, 0},        {Patterns, 0},   {FrequencyChart, 0}, {TrendGraph, 0}};
    for (const Case& c : cases) {
        const ProgramState s = on(c.screen, shipped(), 7, 1, 100);
        const QJsonObject json = jsonOf(s);
        EXPECT_EQ(figureScreen(c.screen)->tests, c.tests > 0) << c.screen;
        EXPECT_EQ(json.contains("tests"), c.tests > 0) << c.screen;
        EXPECT_EQ(json["tests"].toArray().size(), c.tests) << c.screen;
        EXPECT_EQ(screenTests(s).size(), static_cast<std::size_t>(c.tests)) << c.screen;
        EXPECT_EQ(figuresSummary(s).empty(), c.tests == 0) << c.screen;
        for (const QJsonValue& t : json["tests"].toArray()) {
            for (const char* key : {"test", "tested", "statistic", "p_value", "p_method", "simulations",
                                    "standard_error", "notes", "summary"}) {
                EXPECT_TRUE(t.toObject().contains(key)) << c.screen << " " << key;
            }
        }
    }
}

TEST(ScreenTests, TheSummaryIsEachTestsSentenceWithItsNotesIndentedAfterIt) {
    // Number 1 three times as often as fair: 88 of 200 draws; 2..22 28 times, 23..34 27.
    std::array<int, 35> counts{};
    for (int n = 2; n <= 34; ++n) counts[n] = n <= 22 ? 28 : 27;
    counts[1] = 88;
    EXPECT_EQ(figuresSummary(on(Frequency, newestWithCounts(counts), 1, 1)),
              "chi-square 137.1 on 33 degrees of freedom, p < 0.0001 (approximate): as uneven as this in fewer than 1 "
              "of 1000000 fair histories; one of 5 tests on this screen (one a span): fair draws give almost none as "
              "small\n"
              "  fair draws put on average 1.53 of the 34 z values beyond ±1.96, here 1; the most extreme, number 1 at "
              "z = 11.70, has p < 0.0001 (exact), p < 0.0001 adjusted for the 34 comparisons (Holm); one of 5 tests "
              "on this screen (one a span): fair draws give almost none as small\n");
    // The regression's, one per span and named by it.
    const std::string regression = figuresSummary(on(Regression, sevenOnlyInTheNewest(), 7));
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> out;
        for (const auto& row : splitCsv(regression)) out.push_back(row.front());  // the text before a comma
        return out;
    }();
    ASSERT_EQ(lines.size(), 5u) << regression;
    EXPECT_EQ(lines[0], "span 1: correlation 0.1222 over 200 draws (t = 1.73)");
    EXPECT_EQ(lines[2], "span 3: correlation 0.2425 over 50 draws (t = 1.73)");
    EXPECT_EQ(lines[3], "span 4: no test: 1 hit in 25 draws can fall in so few ways that not even the most "
                        "one-sided could reach p < 0.05");
    EXPECT_EQ(lines[4], "span 5: no test: 1 hit in 10 draws can fall in so few ways that not even the most "
                        "one-sided could reach p < 0.05");
}

// A rare p is weighed against the tests its screen holds: one a span on the Frequency
// Analyzer, one per number and span on the others, six spans on the skipping table.
TEST(ScreenTests, ARarePIsOneOfTheTestsItsScreenHolds) {
    ChiSquareTest rare;
    rare.tested = true;
    rare.pValue = 0.001;
    rare.degreesOfFreedom = 33;
    FrequencyStats frequency;
    frequency.test = rare;
    ConjunctionStats conjunction;
    conjunction.test = rare;
    SkipStats skips;
    skips.test = rare;
    SpanCorrelation correlation;
    correlation.span = 2;
    correlation.stats.tested = true;
    correlation.stats.pValue = 0.001;
    correlation.stats.simulations = 20000;
    correlation.stats.standardError = 0.0002;
    struct Case {
        ScreenTest test;
        int tests;
        std::string over;
        std::string expectedSmall;  // tests x 0.001
    };
    const Case cases[] = {
        {frequency, 5, "one a span", "almost none"},
        {conjunction, 170, "34 numbers x 5 spans", "about 0.17"},
        {skips, 204, "34 numbers x 6 spans", "about 0.2"},
        {correlation, 170, "34 numbers x 5 spans", "about 0.17"},
    };
    for (const Case& c : cases) {
        const ScreenTally tally = screenTally(c.test);
        EXPECT_EQ(tally.tests, c.tests) << c.over;
        EXPECT_EQ(tally.over, c.over);
        const std::string sentence = testSentence(c.test);
        EXPECT_TRUE(sentence.ends_with("; one of " + std::to_string(c.tests) + " tests on this screen (" + c.over +
                                       "): fair draws give " + c.expectedSmall + " as small"))
            << sentence;
    }
}

TEST(ScreenTests, TheMostExtremePartnerIsWeighedAgainstEveryNumberAndSpan) {
    // Number 1 drawn 100 times, partner 2 in every one of them: Binomial(100, 4/33) gives
    // that far less than once in 170 x 10^4 fair histories. The other 300 partners: 10 for
    // 3..14, 9 for 15..34.
    ConjunctionFigures f;
    f.timesDrawn = 100;
    f.partnerCount[2] = 100;
    for (int n = 3; n <= 34; ++n) f.partnerCount[static_cast<std::size_t>(n)] = n <= 14 ? 10 : 9;
    const ConjunctionStats c = conjunctionTest(f, 1, {2000, 1});
    ASSERT_TRUE(c.extreme.tested);
    EXPECT_EQ(c.extreme.item, 2);
    ASSERT_FALSE(c.test.notes.empty());
    EXPECT_TRUE(c.test.notes.back().ends_with(
        "; one of 170 tests on this screen (34 numbers x 5 spans): fair draws give almost none as small"))
        << c.test.notes.back();
}

// The skip test takes the skips the table counts, over the same draws, on every span: the
// last one since the first draw, which it leaves out as the table does.
TEST(SkippingFairFigures, TheTestedSkipsAreTheTablesOnEverySpan) {
    const DrawData d = shipped();  // 663 draws; the first holds 15, 18, 27, 31 and 32
    const int spanDraws[] = {0, 200, 100, 50, 25, 10, 662};
    for (const int n : {1, 15, 34}) {
        for (int span = 1; span <= 6; ++span) {
            const SkipHistory h = skipHistory(d, n, span);
            EXPECT_EQ(h.spanDraws, spanDraws[span]) << n << " span " << span;
            SkipCounts tested;
            for (const int skip : skipsOf(h)) ++tested.counter[static_cast<std::size_t>(std::min(skip, 99))];
            EXPECT_EQ(tested.counter, countSkips(d, n, span).counter) << n << " span " << span;
        }
    }
}

}  // namespace
}  // namespace quorvane
