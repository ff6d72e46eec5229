// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/SkipStats.h"

#include <cmath>

#include "stats/Distributions.h"
#include "stats/StatText.h"

namespace quorvane {
namespace {

// Tests the lengths of the whole gaps against geometric chances. skipStats scales the fair shares
// to the number of gaps, pools neighbouring cells into groups and sums the chi-square over the
// groups. The pooling has to be finished before the test, because the number of groups decides
// both whether there is a test and its degrees of freedom.
constexpr double Miss = 29.0 / 34;
constexpr double LeastExpected = 5;

// `skips` times the share of `cell`, divided last so that an expectation that is 5 on paper
// (34 skips in cell 0) is exactly 5.
double fairSkips(double skips, int cell) {
    if (cell < 0 || cell >= SkipCells) return 0;
    // The last cell takes the whole tail: 99 misses in a row, whatever follows, so there is no
    // factor for a hit. That makes the shares of all cells add up to 1.
    if (cell == SkipCells - 1) return skips * std::pow(Miss, cell);
    return skips * 5 * std::pow(Miss, cell) / 34;
}

}  // namespace

double fairSkipShare(int cell) { return fairSkips(1, cell); }

SkipStats skipStats(const std::array<int, SkipCells>& wholeGaps, std::optional<int> runningSkip) {
    SkipStats s;
    s.runningSkip = runningSkip;
    for (int count : wholeGaps) s.wholeGaps += count;
    for (int g = 0; g < SkipCells; ++g) s.expected[static_cast<std::size_t>(g)] = fairSkips(s.wholeGaps, g);

    SkipGroup group;
    bool open = false;
    for (int g = 0; g < SkipCells; ++g) {
        if (!open) group = {g, g, 0, 0};
        open = true;
        group.lastCell = g;
        group.observed += wholeGaps[static_cast<std::size_t>(g)];
        group.expected += s.expected[static_cast<std::size_t>(g)];
        // With 34 gaps, cell 0 expects 5 and closes at once; cell 1 expects 4.26 and needs the
        // 3.64 of cell 2, so these two form the next group.
        if (group.expected >= LeastExpected) {
            s.groups.push_back(group);
            open = false;
        }
    }
    // Cells left open expect less than 5 together, so they join the last closed group. If none was
    // closed they become the only group, which keeps the counts visible but gives no test.
    if (open) {
        if (s.groups.empty()) {
            s.groups.push_back(group);
        } else {
            SkipGroup& last = s.groups.back();
            last.lastCell = group.lastCell;
            last.observed += group.observed;
            last.expected += group.expected;
        }
    }

    ChiSquareTest& t = s.test;
    if (runningSkip) {
        t.notes.push_back("the running skip of " + std::to_string(*runningSkip) +
                          (*runningSkip == 1 ? " draw" : " draws") + " is cut off at the newest draw, not a whole gap: it is left out of the test");
    }
    if (s.wholeGaps == 0) {
        // Goes to the front, ahead of a note on the running skip, because the summary sentence
        // takes the first note as the reason.
        t.notes.insert(t.notes.begin(), "no test: there is no whole skip to count");
        return s;
    }
    if (s.groups.size() < 2) {
        t.notes.insert(t.notes.begin(), "no test: " + std::to_string(s.wholeGaps) +
                                            " whole skips are too few for two groups that each expect at least 5");
        return s;
    }
    double plain = 0;
    for (const SkipGroup& g : s.groups) {
        const double d = g.observed - g.expected;
        plain += d * d / g.expected;
    }
    t.tested = true;
    t.plainStatistic = plain;
    t.statistic = plain;
    // One degree is lost because the expected counts are scaled to the observed total; the hit
    // chance is fixed, not estimated from the gaps, and costs none.
    t.degreesOfFreedom = static_cast<int>(s.groups.size()) - 1;
    t.pValue = chiSquareUpperTail(t.statistic, t.degreesOfFreedom);
    return s;
}

}  // namespace quorvane
