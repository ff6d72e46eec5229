// SPDX-License-Identifier: GPL-2.0-or-later
// Whether the Regression Analyzer's correlation of a span is more than chance: the
// two-sided p-value of r by t = r·sqrt((n - 2)/(1 - r²)), Student's t with n - 2 degrees of
// freedom. Where the screen shows no coefficient ("--.---": no hit, or a hit in every draw)
// there is no test.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorvane {

struct CorrelationStats {
    int draws = 0;  // n
    bool tested = false;
    double correlation = 0;  // r, when tested
    double t = 0;            // infinite for |r| = 1
    int degreesOfFreedom = 0;
    double pValue = 1;
    std::vector<std::string> notes;  // why there is no test
};

// `correlation` as the span's fit gives it, none where it is undefined.
CorrelationStats correlationStats(int draws, std::optional<double> correlation);

}  // namespace quorvane
