// SPDX-License-Identifier: GPL-2.0-or-later
// Many items at once: with 34 numbers, some lie beyond ±1.96 by chance alone, so the most
// extreme one is judged by its p-value adjusted for all the comparisons (Holm), not by its
// own.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "stats/TestResult.h"

namespace quorvane {

inline constexpr double SignificantZ = 1.96;

// Holm's step-down adjustment, in the order the p-values are given: the k-th smallest is
// multiplied by m - k + 1, kept from falling below the one before it, and capped at 1.
std::vector<double> holmAdjusted(std::span<const double> p);

struct MostExtreme {
    bool present = false;       // false when no item has a p-value
    // false when even the most extreme count could not give an adjusted p below 0.05:
    // there is nothing to learn, and no test
    bool tested = false;
    int comparisons = 0;        // the items with a p-value
    int trials = 0;             // each item's count is Binomial(trials, share)
    double expectedBeyond = 0;  // how many items fair draws put beyond ±1.96, exactly
    int beyond = 0;             // the items with |z| > 1.96
    int item = 0;               // the index of the smallest p-value (the lowest on a tie)
    double z = 0;
    double pValue = 1;          // exact, two-sided
    double adjustedPValue = 1;  // Holm over the comparisons
    double smallestAdjusted = 1;  // what the most extreme count possible would give
};

// The figures' exact p-values, each count Binomial(trials, share).
MostExtreme mostExtreme(std::span<const ShareFigure> figures, int trials, double share);

// "fair draws put on average 1.52 of the 34 z values beyond ±1.96, here 2; the most
// extreme, number 7 at z = 2.61, has p = 0.0091 (exact), p = 0.31 adjusted for the 34
// comparisons (Holm)", or why the most extreme is no test.
std::string mostExtremeNote(const MostExtreme& m, const std::string& itemName);

}  // namespace quorvane
