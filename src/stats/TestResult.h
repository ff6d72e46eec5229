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
};

struct ChiSquareTest {
    bool tested = false;
    double plainStatistic = 0;  // the sum of (count - expected)^2 / expected
    double statistic = 0;       // corrected so that it follows chi-square with degreesOfFreedom
    int degreesOfFreedom = 0;
    double pValue = 1;          // P(a statistic this large or larger | fair draws)
    bool rough = false;         // an expected count below 5: the approximation is rough
    std::vector<std::string> notes;
};

}  // namespace quorvane
