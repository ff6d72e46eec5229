// SPDX-License-Identifier: GPL-2.0-or-later
// Whether the Regression Analyzer's correlation of a span is more than chance. The test
// takes the number's hits over the span as given and asks only where they fall: under fair
// draws, K hits among the span's real draws are any K of them, equally likely. For a given
// K the correlation of hits with time rises and falls with the sum of the hits' places, so
// the p-value is the simulated share of fair placements whose sum lies at least as far from
// its mean, on either side. t = r·sqrt((n - 2)/(1 - r²)) over the n real draws stays as a
// description. Where the
// screen shows no coefficient ("--.---": no hit, or a hit in every draw) there is no test.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "stats/Simulation.h"
#include "stats/TestResult.h"

namespace quorvane {

// The span's hits: places 1..length as the fit numbers them, the real draws of the archive
// from `firstReal` on (1 unless the archive is shorter than the span).
struct HitPattern {
    int length = 0;
    int firstReal = 1;
    std::vector<int> hits;
};

struct CorrelationStats {
    int draws = 0;  // the span's real draws
    bool tested = false;
    double correlation = 0;  // r, when tested
    double t = 0;            // infinite for |r| = 1
    int degreesOfFreedom = 0;
    double pValue = 1;
    PMethod method = PMethod::Simulated;
    long long simulations = 0;
    double standardError = 0;
    std::vector<std::string> notes;  // why there is no test
};

// `correlation` as the span's fit gives it, none where it is undefined.
CorrelationStats correlationStats(const HitPattern& hits, std::optional<double> correlation,
                                  const SimulationPlan& plan = {});

}  // namespace quorvane
