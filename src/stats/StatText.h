// SPDX-License-Identifier: GPL-2.0-or-later
// Numbers as the statistics write them in notes and sentences: a point for decimals and no
// thousands separator whatever the locale, never "-0.0".
#pragma once

#include <optional>
#include <string>

#include "stats/TestResult.h"

namespace quorvane {

// `value` rounded to `decimals` decimals.
std::string fixedText(double value, int decimals);

// "p = 0.36", "p = 0.0004": two significant digits, trailing zeros dropped, and more where
// two would not show which side of 0.05 or 0.01 p lies ("p = 0.0496", not "p = 0.05");
// "p < 0.0001" below that.
std::string pValueText(double p);

// A simulated p over `simulations` with its standard error, in no more digits than the
// error supports ("p = 0.042"); "p < 0.0002" when no simulated outcome was as extreme (three
// in the count of them, the usual bound for none seen).
std::string simulatedPText(double p, double standardError, long long simulations);

// Either of the above, by the way the p-value was found.
std::string pText(double p, PMethod method, double standardError, long long simulations);

// The level (0.05 or 0.01) that a simulated p's interval of ±1.96 standard errors spans,
// if any.
std::optional<double> spannedLevel(double p, double standardError);

// How often fair draws give a result as far out as p says, for p < 0.05: "1 of 2500"
// (1/p to two significant digits), "fewer than 1 of 1000000" below one in a million.
std::string oneInText(double p);

}  // namespace quorvane
