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

// Compares counts with what equal chances would give. equalShares does the arithmetic on a plain
// list of counts; frequencyStats and conjunctionStats build that list from arrays indexed by
// number, put the figures back by number and add a note on the most extreme item. equalShares may
// come back untested without a note, and the callers then supply a reason in their own terms.
constexpr double LeastExpected = 5;

}  // namespace

EqualShares equalShares(std::span<const int> counts, int perTrial, int trials) {
    EqualShares s;
    const int m = static_cast<int>(counts.size());
    // Sized before the first return, so that callers can index it even when there is no test; the
    // entries then have no z.
    s.figures.resize(counts.size());
    // With perTrial equal to m every item would be in every draw: the standard deviation and the
    // divisor m - perTrial would both be 0.
    if (m < 2 || perTrial < 1 || perTrial >= m || trials <= 0) return s;
    // Counts of other draws than `trials` would give figures that look sound and are not.
    const long long total = std::accumulate(counts.begin(), counts.end(), 0LL);
    // Widened before multiplying, so that the product cannot overflow int.
    if (total != static_cast<long long>(perTrial) * trials) {
        s.test.notes.push_back("no test: the counts hold " + std::to_string(total) + " numbers, not " +
                               std::to_string(perTrial) + " in each of " + std::to_string(trials) + " draws");
        return s;
    }
    const double p = static_cast<double>(perTrial) / m;
    // Divided last, so that an expectation that is 5 on paper (34 draws) is exactly 5.
    const double expected = static_cast<double>(trials) * perTrial / m;
    const double sd = std::sqrt(trials * p * (1 - p));
    double plain = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double d = counts[i] - expected;
        // Over 340 draws of 5 from 34, expected is 50 and sd is sqrt(340 · 5/34 · 29/34) = 6.53,
        // so a count of 60 has z = 1.53.
        s.figures[i] = {expected, d / sd};
        plain += d * d / expected;
    }
    ChiSquareTest& t = s.test;
    t.tested = true;
    t.plainStatistic = plain;
    t.statistic = plain * (m - 1) / (m - perTrial);
    t.degreesOfFreedom = m - 1;
    t.pValue = chiSquareUpperTail(t.statistic, t.degreesOfFreedom);
    t.rough = expected < LeastExpected;
    if (t.rough) {
        t.notes.push_back("expected counts are below 5 (" + fixedText(expected, 2) +
                          " each): the chi-square and z approximations are rough");
    }
    return s;
}

FrequencyStats frequencyStats(const std::array<int, GameNumbers + 1>& count, int draws) {
    FrequencyStats f;
    f.draws = draws;
    // Entry 0 stands for no number and is dropped, so figure i belongs to number i + 1; the copy
    // below shifts it back.
    const EqualShares s = equalShares(std::span(count).subspan(1), GameDrawSize, draws);
    std::copy(s.figures.begin(), s.figures.end(), f.number.begin() + 1);
    f.test = s.test;
    if (!f.test.tested) {
        if (f.test.notes.empty()) f.test.notes.push_back("no test: there are no draws to count");
        return f;
    }
    // The whole array is passed so that index and number agree: entry 0 has no z and is passed
    // over, and extreme.item is the number itself.
    f.extreme = mostExtreme(f.number);
    f.test.notes.push_back(mostExtremeNote(f.extreme, "number"));
    return f;
}

ConjunctionStats conjunctionStats(const std::array<int, GameNumbers + 1>& partnerCount, int testedNumber,
                                  int timesDrawn) {
    ConjunctionStats c;
    c.testedNumber = testedNumber;
    c.timesDrawn = timesDrawn;
    if (testedNumber < 1 || testedNumber > GameNumbers) {
        c.test.notes.push_back("no test: there is no tested number");
        return c;
    }
    std::vector<int> counts;
    // Remembers which number each count belongs to once the tested number is left out: with 7
    // tested, counts[6] is that of number 8.
    std::vector<int> partners;
    for (int n = 1; n <= GameNumbers; ++n) {
        if (n == testedNumber) continue;
        counts.push_back(partnerCount[static_cast<std::size_t>(n)]);
        partners.push_back(n);
    }
    const EqualShares s = equalShares(counts, GameDrawSize - 1, timesDrawn);
    for (std::size_t i = 0; i < partners.size(); ++i) c.partner[static_cast<std::size_t>(partners[i])] = s.figures[i];
    c.test = s.test;
    if (!c.test.tested) {
        // Notes are empty here only when timesDrawn is 0 or less; counts that do not add up have
        // brought their own note.
        if (c.test.notes.empty()) c.test.notes.push_back("no test: the tested number was not drawn in these draws");
        return c;
    }
    c.extreme = mostExtreme(c.partner);
    c.test.notes.push_back(mostExtremeNote(c.extreme, "partner"));
    return c;
}

}  // namespace quorvane
