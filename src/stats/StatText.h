// SPDX-License-Identifier: GPL-2.0-or-later
// Numbers as the statistics write them in notes and sentences: a point for decimals and no
// thousands separator whatever the locale, never "-0.0".
#pragma once

#include <string>

namespace quorvane {

// `value` rounded to `decimals` decimals.
std::string fixedText(double value, int decimals);

// "p = 0.36", "p = 0.0004": two significant digits, trailing zeros dropped; "p < 0.0001"
// below that, where more digits would claim a precision the approximations do not have.
std::string pValueText(double p);

// How often fair draws give a result as far out as p says, for p < 0.05: "1 of 2500"
// (1/p to two significant digits), "fewer than 1 of 1000000" below one in a million.
std::string oneInText(double p);

}  // namespace quorvane
