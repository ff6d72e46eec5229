// SPDX-License-Identifier: GPL-2.0-or-later
// The one simulation engine of the statistics: a p-value as the share of simulated fair
// outcomes at least as extreme as the archive's. The simulations run in fixed blocks, block
// b drawing from stream b of the test's seed, and the blocks are shared among threads; the
// counts are added up in the end, so the result is the same for any number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "stats/RandomStream.h"

namespace quorvane {

// How many fair outcomes a test simulates, and on how many threads (0: one per core).
struct SimulationPlan {
    int simulations = 20000;
    unsigned threads = 0;
};

// The plan with no more simulations than a fixed amount of work allows, `steps` a
// simulation, and never fewer than 2000: a long span's simulations are dearer, and the
// figures are to come in a time close to a check of the archive's.
SimulationPlan withinBudget(SimulationPlan plan, long long steps);

// Where the archive's statistic lies among the simulated ones.
struct SimulationCounts {
    long long simulations = 0;
    long long atLeast = 0;  // simulated statistics >= the archive's
    long long atMost = 0;   // simulated statistics <= the archive's
};

// One fair outcome's statistic; integers, so that "as extreme" has no rounding in it.
using SimulatedStatistic = std::function<long long(RandomStream&)>;

SimulationCounts simulate(long long observed, std::uint64_t seed, const SimulationPlan& plan,
                          const SimulatedStatistic& statistic);

// (count + 1) / (simulations + 1): the archive counts as one of the outcomes, so that the
// share is never 0 and a fair archive is below a level at most as often as the level says.
double simulatedShare(long long count, long long simulations);

// The standard error of a simulated share p over n simulations, sqrt(p(1 - p)/n).
double simulatedError(double p, long long simulations);

// `count` different positions of 0..size-1, uniformly, in increasing order; `marks` is
// scratch space the caller keeps between calls.
void randomSubset(RandomStream& random, int size, int count, std::vector<std::uint64_t>& marks,
                  std::vector<int>& positions);

}  // namespace quorvane
