// SPDX-License-Identifier: GPL-2.0-or-later
// How far the counts of the Frequency and Conjunction Analyzers are from what fair draws
// give. Both count items of which every draw holds a fixed number of different ones (five
// of the 34 numbers; four of the tested number's 33 partners), so one test serves both:
// each count is Binomial(trials, k/m), with its exact two-sided p-value, and because the k
// in a draw are different the counts are less spread than a multinomial's: Pearson's
// statistic times (m - 1)/(m - k) follows chi-square with m - 1 degrees of freedom when
// every item expects at least 5. Below that, and always for the partners, the chi-square's
// p-value is simulated: the share of fair histories of as many draws whose statistic is at
// least as large.
//
// The counts are taken as given; counts that do not add up to k in each of the draws
// (counts of other draws than the ones given) are no test, and the notes say so.
#pragma once

#include <array>
#include <concepts>
#include <span>
#include <vector>

#include "stats/Multiplicity.h"
#include "stats/Simulation.h"
#include "stats/TestResult.h"

namespace quorvane {

inline constexpr int GameNumbers = 34;
inline constexpr int GameDrawSize = 5;

struct EqualShares {
    std::vector<ShareFigure> figures;  // in the order of the counts
    ChiSquareTest test;
};

// `counts` of m items over `trials` draws, each draw holding `perTrial` different ones;
// `simulated` asks for a simulated p-value whatever the expected counts.
EqualShares equalShares(std::span<const int> counts, int perTrial, int trials, bool simulated = false,
                        const SimulationPlan& plan = {});

struct FrequencyStats {
    int draws = 0;
    std::array<ShareFigure, GameNumbers + 1> number{};  // by number 1..34
    ChiSquareTest test;
    MostExtreme extreme;  // item: the number
};

// `count` by number 1..34 over the span's `draws` draws: expected 5·N/34, z and p by
// Binomial(N, 5/34), chi-square x 33/29 on 33 degrees of freedom (simulated below 34
// draws, where a number expects fewer than 5).
FrequencyStats frequencyStats(const std::array<int, GameNumbers + 1>& count, int draws,
                              const SimulationPlan& plan = {});

struct ConjunctionStats {
    int testedNumber = 0;
    int timesDrawn = 0;                              // T
    std::array<ShareFigure, GameNumbers + 1> partner{};  // by number 1..34; none for the tested number
    ChiSquareTest test;                              // none when T = 0
    MostExtreme extreme;                             // item: the partner
};

// `partnerCount` by number 1..34 over the T draws that hold `testedNumber`: expected T·4/33,
// z and p by Binomial(T, 4/33), chi-square x 32/29, simulated over T draws; one draw is no
// test, as every outcome of it gives the same counts but for their order.
ConjunctionStats conjunctionStats(const std::array<int, GameNumbers + 1>& partnerCount, int testedNumber,
                                  int timesDrawn, const SimulationPlan& plan = {});

// The screens count in 16 bits: the same counts in any other integer type.
template <std::integral Int>
    requires(!std::same_as<Int, int>)
FrequencyStats frequencyStats(const std::array<Int, GameNumbers + 1>& count, int draws,
                              const SimulationPlan& plan = {}) {
    std::array<int, GameNumbers + 1> wide{};
    for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = count[i];
    return frequencyStats(wide, draws, plan);
}

template <std::integral Int>
    requires(!std::same_as<Int, int>)
ConjunctionStats conjunctionStats(const std::array<Int, GameNumbers + 1>& partnerCount, int testedNumber,
                                  int timesDrawn, const SimulationPlan& plan = {}) {
    std::array<int, GameNumbers + 1> wide{};
    for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = partnerCount[i];
    return conjunctionStats(wide, testedNumber, timesDrawn, plan);
}

}  // namespace quorvane
