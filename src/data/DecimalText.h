// SPDX-License-Identifier: GPL-2.0-or-later
// DecimalText: real numbers in the form every screen writes them, whatever the locale.
//
// The C library's printf family takes its decimal point from the locale the process runs
// under, and Qt puts the user's locale in force at start-up, so "%.2f" writes "0,45" on a
// German desktop. std::to_chars reads no locale: always a point, never a thousands
// separator, and it rounds as printf does in the C locale. Every real number the program
// writes goes through here; integers need nothing of the kind (%d and std::to_string
// never group).
#pragma once

#include <string>

namespace quorvane {

// `value` in fixed point with `decimals` (0 or more) decimals, rounded to nearest, a
// leading "-" for a negative value (also when it rounds to zero), no padding.
std::string fixedDecimals(double value, int decimals);

// `value` in fixed point with as few decimals as read back as exactly `value` (no
// exponent, however small or large), for figures given as data rather than painted.
std::string shortestDecimals(double value);

}  // namespace quorvane
