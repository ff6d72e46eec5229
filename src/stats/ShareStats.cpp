// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/ShareStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "stats/Distributions.h"
#include "stats/StatText.h"

namespace quorvane {
namespace {

// Measures how unevenly items were drawn, and places that unevenness among fair histories. Both
// public functions hand their counts to equalShares, which checks them, fills each item's figure
// and then takes the test's p-values either from the chi-square tails or from simulateShares. They
// then map the figures back to game numbers and add the most extreme item and its note. Each exit
// without a test leaves a result that can still be returned, with whatever was filled by then.
constexpr double LeastExpected = 5;
constexpr std::uint64_t ShareSeed = 0x51a7e5c0a11d5eedULL;

// Each product is widened before multiplying, so a large count does not overflow int. The integer
// sum lets ties with the simulated histories be found exactly.
long long sumOfSquares(std::span<const int> counts) {
    long long sum = 0;
    for (int c : counts) sum += static_cast<long long>(c) * c;
    return sum;
}

// Fair histories of `trials` draws, each holding `perTrial` different items of `m`: the sum
// of the squared counts, which for a fixed total orders the histories as Pearson's statistic
// does.
SimulationCounts simulateShares(long long observed, int m, int perTrial, int trials, const SimulationPlan& plan) {
    // The seed depends on the shape of the test and not on the observed counts, so two sets of
    // counts of the same shape are compared with the same simulated histories.
    const std::uint64_t seed = mixSeed(mixSeed(mixSeed(ShareSeed, static_cast<std::uint64_t>(m)),
                                               static_cast<std::uint64_t>(perTrial)),
                                       static_cast<std::uint64_t>(trials));
    return simulate(observed, seed, plan, [m, perTrial, trials](RandomStream& random) {
        // The 64 places match the limit on m in equalShares. The arrays are local to the call
        // because blocks may run this function on several threads at once.
        std::array<int, 64> items{};
        std::array<int, 64> counts{};
        // The items are put in order once per history. Each draw starts from the order the last
        // one left, which is harmless: a partial shuffle is uniform from any starting order.
        std::iota(items.begin(), items.begin() + m, 0);
        for (int t = 0; t < trials; ++t) {
            // A partial shuffle: the first perTrial places are the draw.
            for (int j = 0; j < perTrial; ++j) {
                // k runs from j to m - 1, j included, so an item may stay in its place; leaving j
                // out would make the draw uneven.
                const int k = j + static_cast<int>(random.below(static_cast<std::uint32_t>(m - j)));
                std::swap(items[static_cast<std::size_t>(j)], items[static_cast<std::size_t>(k)]);
                ++counts[static_cast<std::size_t>(items[static_cast<std::size_t>(j)])];
            }
        }
        return sumOfSquares(std::span(counts).first(static_cast<std::size_t>(m)));
    });
}

}  // namespace

EqualShares equalShares(std::span<const int> counts, int perTrial, int trials, bool simulated,
                        const SimulationPlan& plan) {
    EqualShares s;
    const int m = static_cast<int>(counts.size());
    s.figures.resize(counts.size());
    // More than 64 items would overrun the simulation's arrays, and perTrial equal to m would make
    // both sd and the divisor m - perTrial zero. The figures returned here have their full length
    // but are not filled, and no note is given; the callers add one for zero draws.
    if (m < 2 || m > 64 || perTrial < 1 || perTrial >= m || trials <= 0) return s;
    // Counts of other draws than `trials` would give figures that look sound and are not.
    const long long total = std::accumulate(counts.begin(), counts.end(), 0LL);
    if (total != static_cast<long long>(perTrial) * trials) {
        s.test.notes.push_back("no test: the counts hold " + std::to_string(total) + " numbers, not " +
                               std::to_string(perTrial) + " in each of " + std::to_string(trials) + " draws");
        return s;
    }
    const double p = static_cast<double>(perTrial) / m;
    // Divided last, so that an expectation that is 5 on paper (34 draws) is exactly 5.
    const double expected = static_cast<double>(trials) * perTrial / m;
    // The binomial spread of one count, sqrt(n p (1 - p)). The guard above keeps p strictly
    // between 0 and 1, so the division by sd below is sound.
    const double sd = std::sqrt(trials * p * (1 - p));
    const BinomialLaw law(trials, p);
    double plain = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double d = counts[i] - expected;
        s.figures[i] = {expected, d / sd, law.twoSided(counts[i])};
        plain += d * d / expected;
    }
    ChiSquareTest& t = s.test;
    t.plainStatistic = plain;
    // Undoes the narrower spread that comes from drawing different items: with 34 items and 5 a
    // draw, a plain value of 29 becomes 33.
    t.statistic = plain * (m - 1) / (m - perTrial);
    t.degreesOfFreedom = m - 1;
    if (trials == 1) {
        t.notes.push_back("no test: one draw gives the same counts whatever it holds, " + std::to_string(perTrial) +
                          " of 1 and the rest 0, so it cannot be uneven");
        return s;
    }
    t.tested = true;
    // With 5 of 34 numbers a draw, 34 draws expect exactly 5 and take the chi-square tails, while
    // 33 draws expect about 4.85 and are simulated.
    if (!simulated && expected >= LeastExpected) {
        t.method = PMethod::Approximate;
        t.pValue = chiSquareUpperTail(t.statistic, t.degreesOfFreedom);
        t.evenPValue = chiSquareLowerTail(t.statistic, t.degreesOfFreedom);
        return s;
    }
    // For a fixed total, Pearson's statistic is the sum of squares divided by the expectation,
    // minus the total. Comparing sums of squares therefore gives the same order without rounding,
    // and the factor applied to t.statistic does not matter here.
    const SimulationCounts c = simulateShares(sumOfSquares(counts), m, perTrial, trials, plan);
    t.method = PMethod::Simulated;
    t.simulations = c.simulations;
    t.pValue = simulatedShare(c.atLeast, c.simulations);
    // Histories that tie with the observed one count on both sides, so the two p-values add up to
    // more than 1.
    t.evenPValue = simulatedShare(c.atMost, c.simulations);
    t.standardError = simulatedError(t.pValue, c.simulations);
    return s;
}

FrequencyStats frequencyStats(const std::array<int, GameNumbers + 1>& count, int draws, const SimulationPlan& plan) {
    FrequencyStats f;
    f.draws = draws;
    // Entry 0 is left out, as it belongs to no number and would count as a 35th item. Figure i
    // then belongs to number i + 1, hence the shifted copy below.
    const EqualShares s = equalShares(std::span(count).subspan(1), GameDrawSize, draws, false, plan);
    std::copy(s.figures.begin(), s.figures.end(), f.number.begin() + 1);
    f.test = s.test;
    if (f.test.notes.empty() && draws <= 0) f.test.notes.push_back("no test: there are no draws to count");
    // The whole array is passed, unused entry 0 included, so that the index reported as the item
    // is the number itself.
    f.extreme = mostExtreme(f.number, draws, static_cast<double>(GameDrawSize) / GameNumbers);
    if (f.extreme.present) f.test.notes.push_back(mostExtremeNote(f.extreme, "number"));
    return f;
}

ConjunctionStats conjunctionStats(const std::array<int, GameNumbers + 1>& partnerCount, int testedNumber,
                                  int timesDrawn, const SimulationPlan& plan) {
    ConjunctionStats c;
    c.testedNumber = testedNumber;
    c.timesDrawn = timesDrawn;
    // Past this check exactly one number is skipped in the loop below, which leaves the 33
    // partners that the share 4/33 relies on.
    if (testedNumber < 1 || testedNumber > GameNumbers) {
        c.test.notes.push_back("no test: there is no tested number");
        return c;
    }
    std::vector<int> counts;
    std::vector<int> partners;
    for (int n = 1; n <= GameNumbers; ++n) {
        if (n == testedNumber) continue;
        counts.push_back(partnerCount[static_cast<std::size_t>(n)]);
        // Leaving out the tested number shifts the later positions, so the partner of each count
        // is kept beside it: with 7 tested, position 6 holds partner 8.
        partners.push_back(n);
    }
    // The tested number fills one of the five places in each of its draws, leaving four for
    // partners.
    const EqualShares s = equalShares(counts, GameDrawSize - 1, timesDrawn, true, plan);
    for (std::size_t i = 0; i < partners.size(); ++i) c.partner[static_cast<std::size_t>(partners[i])] = s.figures[i];
    c.test = s.test;
    if (c.test.notes.empty() && timesDrawn <= 0) {
        c.test.notes.push_back("no test: the tested number was not drawn in these draws");
    }
    c.extreme = mostExtreme(c.partner, timesDrawn, static_cast<double>(GameDrawSize - 1) / (GameNumbers - 1));
    if (c.extreme.present) c.test.notes.push_back(mostExtremeNote(c.extreme, "partner"));
    return c;
}

}  // namespace quorvane
