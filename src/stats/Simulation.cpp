// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/Simulation.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>

namespace quorvane {
namespace {

// Compares an observed integer statistic with simulated ones and offers the helpers that tests
// build on: a work limit, p-values from counts, their error, and random subsets. simulate() cuts
// the work into blocks, runBlock gives each block its own generator, and the tallies are summed
// once all threads have joined. Because a block's number selects its stream, changing BlockSize
// changes the simulated results for the same seed.
constexpr long long BlockSize = 500;
constexpr long long WorkBudget = 15'000'000;
constexpr int FewestSimulations = 2000;

struct BlockCounts {
    long long atLeast = 0;
    long long atMost = 0;
};

BlockCounts runBlock(long long observed, std::uint64_t seed, long long block, long long count,
                     const SimulatedStatistic& statistic) {
    RandomStream random(seed, static_cast<std::uint64_t>(block));
    BlockCounts c;
    for (long long i = 0; i < count; ++i) {
        const long long s = statistic(random);
        // A tie adds to both tallies, so atLeast + atMost can exceed the number of simulations.
        c.atLeast += s >= observed;
        c.atMost += s <= observed;
    }
    return c;
}

}  // namespace

SimulationCounts simulate(long long observed, std::uint64_t seed, const SimulationPlan& plan,
                          const SimulatedStatistic& statistic) {
    SimulationCounts result;
    result.simulations = std::max(0, plan.simulations);
    const long long blocks = (result.simulations + BlockSize - 1) / BlockSize;
    std::vector<BlockCounts> counts(static_cast<std::size_t>(blocks));
    // The last block takes what is left: 1200 simulations make three blocks of 500, 500 and 200.
    const auto sizeOf = [&](long long b) { return std::min(BlockSize, result.simulations - b * BlockSize); };
    // hardware_concurrency may return 0 when the number of cores is unknown, hence the floor of 1.
    unsigned threads = plan.threads != 0 ? plan.threads : std::max(1u, std::thread::hardware_concurrency());
    // More threads than blocks would find no work. With no blocks this gives 0, and the
    // single-thread branch below does nothing.
    threads = static_cast<unsigned>(std::min<long long>(threads, blocks));
    if (threads <= 1) {
        for (long long b = 0; b < blocks; ++b) counts[static_cast<std::size_t>(b)] = runBlock(observed, seed, b, sizeOf(b), statistic);
    } else {
        std::atomic<long long> nextBlock{0};
        const auto work = [&] {
            // The atomic increment hands each block to one thread, which writes only that block's
            // entry, so the tallies need no lock. The statistic itself is called from several
            // threads at once and must allow that.
            for (long long b = nextBlock++; b < blocks; b = nextBlock++) {
                counts[static_cast<std::size_t>(b)] = runBlock(observed, seed, b, sizeOf(b), statistic);
            }
        };
        std::vector<std::thread> pool;
        // Counting starts at 1 because the calling thread does a share of the work itself.
        for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
        work();
        for (std::thread& t : pool) t.join();
    }
    for (const BlockCounts& c : counts) {
        result.atLeast += c.atLeast;
        result.atMost += c.atMost;
    }
    return result;
}

SimulationPlan withinBudget(SimulationPlan plan, long long steps) {
    // At 3000 steps a simulation the budget allows 5000 simulations. The floor of 1 on steps
    // avoids a division by zero.
    const long long affordable = WorkBudget / std::max(1LL, steps);
    if (affordable < plan.simulations) plan.simulations = static_cast<int>(std::max<long long>(FewestSimulations, affordable));
    return plan;
}

double simulatedShare(long long count, long long simulations) {
    // With no simulations this gives 1 / 1, the least significant value, and no division by zero.
    return static_cast<double>(count + 1) / static_cast<double>(simulations + 1);
}

double simulatedError(double p, long long simulations) {
    return simulations > 0 ? std::sqrt(p * (1 - p) / static_cast<double>(simulations)) : 0;
}

void randomSubset(RandomStream& random, int size, int count, std::vector<std::uint64_t>& marks,
                  std::vector<int>& positions) {
    positions.clear();
    if (size <= 0 || count <= 0) return;
    count = std::min(count, size);
    // Mark the smaller of the subset and its complement by rejection, then read the marks in
    // order: a few words and `count` steps, however long the span.
    const bool complement = count > size / 2;
    // At most half the positions get marked, so a try hits a free one at least half the time.
    // Choosing 70 of 100 marks the 30 left out.
    const int marked = complement ? size - count : count;
    const std::size_t words = (static_cast<std::size_t>(size) + 63) / 64;
    marks.assign(words, 0);
    for (int m = 0; m < marked;) {
        const std::uint32_t at = random.below(static_cast<std::uint32_t>(size));
        std::uint64_t& word = marks[at / 64];
        const std::uint64_t bit = std::uint64_t{1} << (at % 64);
        // A position already marked is drawn again without advancing m, which keeps the marked
        // positions different.
        if ((word & bit) != 0) continue;
        word |= bit;
        ++m;
    }
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t word = complement ? ~marks[w] : marks[w];
        // Inverting also sets the bits past the end of the span, which must not become positions:
        // for size 100 the second word keeps its low 36 bits. A multiple of 64 is left alone,
        // since the mask would then be 0 and clear the whole word.
        if (w + 1 == words && size % 64 != 0) word &= (std::uint64_t{1} << (size % 64)) - 1;
        while (word != 0) {
            positions.push_back(static_cast<int>(w * 64) + std::countr_zero(word));
            // Clears the lowest set bit, so positions come out in increasing order.
            word &= word - 1;
        }
    }
}

}  // namespace quorvane
