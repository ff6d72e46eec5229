// SPDX-License-Identifier: GPL-2.0-or-later
// The plain results the statistics hand back: one figure per item of a screen (a number, a
// partner), and a whole-screen chi-square test. No test is also a result: `tested` is false
// and the notes say why.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct ShareFigure {
    double expected = 0;     // the count a fair game gives on average
    std::optional<double> z;  // (count - expected) / its standard deviation; none when that is 0
    std::optional<double> pValue;  // the count's exact two-sided binomial p-value, with z
};

// How a p-value was found: summed exactly from its distribution, as the share of simulated
// fair outcomes, or from an approximation to the distribution.
enum class PMethod { Exact, Simulated, Approximate };

const char* methodName(PMethod method);

struct ChiSquareTest {
    bool tested = false;
    double plainStatistic = 0;  // the sum of (count - expected)^2 / expected
    double statistic = 0;       // corrected so that it follows chi-square with degreesOfFreedom
    int degreesOfFreedom = 0;   // 0 for a statistic that is no chi-square
    double pValue = 1;          // P(a statistic this large or larger | fair draws)
    double evenPValue = 1;      // P(a statistic this small or smaller | fair draws)
    PMethod method = PMethod::Approximate;
    long long simulations = 0;  // when simulated
    double standardError = 0;   // of a simulated pValue
    std::vector<std::string> notes;
};

}  // namespace quorvane
