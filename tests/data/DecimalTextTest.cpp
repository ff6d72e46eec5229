// SPDX-License-Identifier: GPL-2.0-or-later
// Real numbers as text under locales that write decimals with a comma and group
// thousands (de_DE: "1.234.567,89", fr_FR: "1 234 567,89"): always a point, never a group.
#include <gtest/gtest.h>

#include "data/CommaLocale.h"
#include "data/DecimalText.h"

namespace quorvane {
namespace {

struct Case {
    double value;
    int decimals;
    const char* text;
};

// Each expected text is the exact decimal expansion of the double, rounded by hand.
const Case Cases[] = {
    {0.0661, 4, "0.0661"},
    {19.5, 2, "19.50"},
    {0.45, 2, "0.45"},
    {0.437, 3, "0.437"},
    {1.23456, 4, "1.2346"},   // the fifth decimal 6 rounds up
    {2.71828, 3, "2.718"},    // the fourth decimal 2 rounds down
    {9.99951, 3, "10.000"},   // the rounding carries into a new digit
    {3.7, 0, "4"},
    {0.0, 2, "0.00"},
    {100.0, 3, "100.000"},
    {1e-7, 4, "0.0000"},
    {1234567.891, 2, "1234567.89"},  // no thousands separator
    {1e22, 0, "10000000000000000000000"},
    // 2.675 is 2.67499999999999982... as a double, though 2.675 × 100 gives 267.5: only an
    // exact expansion writes 2.67.
    {2.675, 2, "2.67"},
    // 0.1 + 0.2 is 0.30000000000000004440...
    {0.1 + 0.2, 17, "0.30000000000000004"},
    // Exact ties go to the even digit, as printf rounds in the C locale.
    {0.125, 2, "0.12"},
    {0.375, 2, "0.38"},
    // Negatives round their magnitude and keep the sign, even when they round to zero.
    {-0.05, 4, "-0.0500"},
    {-2.71828, 2, "-2.72"},
    {-151.5152, 2, "-151.52"},
    {-0.004, 2, "-0.00"},
};

struct Shortest {
    double value;
    const char* text;
};

// The fewest decimals that read back as the same double, never an exponent.
const Shortest ShortestCases[] = {
    {0.0, "0"},
    {14.5, "14.5"},
    {220.0 - 5.8, "214.2"},
    {0.1 + 0.2, "0.30000000000000004"},  // 0.3 reads back as a different double
    {1.0 / 3, "0.3333333333333333"},
    {-0.870388279778489, "-0.870388279778489"},
    {1e-7, "0.0000001"},
    {1e22, "10000000000000000000000"},
    {1234567.891, "1234567.891"},  // no thousands separator
};

void expectCases(const char* where) {
    for (const Case& c : Cases) {
        EXPECT_EQ(fixedDecimals(c.value, c.decimals), c.text) << where << ": " << c.text;
    }
    for (const Shortest& c : ShortestCases) {
        EXPECT_EQ(shortestDecimals(c.value), c.text) << where << ": " << c.text;
    }
    // The longest: the smallest subnormal, 5e-324, whole.
    const std::string tiny = shortestDecimals(4.9406564584124654e-324);
    EXPECT_EQ(tiny, "0." + std::string(323, '0') + "5") << where;
}

TEST(DecimalText, PointAndNoGroupingUnderCommaLocales) {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        testing::CommaLocale comma(name);
        ASSERT_EQ(comma.fault, "");
        expectCases(name);
    }
}

TEST(DecimalText, SameInTheCLocale) { expectCases("C"); }

}  // namespace
}  // namespace quorvane
