// SPDX-License-Identifier: GPL-2.0-or-later
// Many z values at once: with 34 numbers, about 1.7 of them lie beyond +-1.96 by chance
// alone, so the most extreme one is judged by its p-value adjusted for all the comparisons
// (Holm), not by its own.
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
    bool present = false;       // false when no item has a z
    int comparisons = 0;        // the items with a z
    double expectedBeyond = 0;  // comparisons x P(|Z| > 1.96)
    int beyond = 0;             // the items with |z| > 1.96
    int item = 0;               // the index of the largest |z| (the lowest on a tie)
    double z = 0;
    double pValue = 1;          // two-sided, by the normal approximation of z
    double adjustedPValue = 1;  // Holm over the comparisons
};

MostExtreme mostExtreme(std::span<const ShareFigure> figures);

// "about 1.7 of the 34 z values lie beyond ±1.96 by chance alone, here 2; the most extreme,
// number 7 at z = 2.61, has p = 0.009, or p = 0.31 adjusted for the 34 comparisons (Holm)"
std::string mostExtremeNote(const MostExtreme& m, const std::string& itemName);

}  // namespace quorvane
