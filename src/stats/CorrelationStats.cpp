// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/CorrelationStats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stats/Distributions.h"

namespace quorvane {

// Turns a correlation into t and a two-sided p-value, with the guards placed first so that the
// arithmetic below has a finite r and at least one degree of freedom; an early return leaves
// tested false and pValue at 1.
CorrelationStats correlationStats(int draws, std::optional<double> correlation) {
    CorrelationStats c;
    c.draws = draws;
    if (!correlation || !std::isfinite(*correlation)) {
        c.notes.push_back("no test: the correlation is undefined (no hit, or a hit in every draw)");
        return c;
    }
    if (draws < 3) {
        c.notes.push_back("no test: a correlation over fewer than 3 draws says nothing");
        return c;
    }
    // A fit's rounding may put r a hair beyond 1.
    const double r = std::clamp(*correlation, -1.0, 1.0);
    c.tested = true;
    c.correlation = r;
    c.degreesOfFreedom = draws - 2;
    const double rest = 1 - r * r;
    // With r = 0.5 over 27 draws, t = 0.5·sqrt(25/0.75) = 2.89. At r = ±1 the quotient would
    // divide by zero, so t becomes an infinity with the sign of r, which studentTwoSided turns
    // into p = 0.
    c.t = rest > 0 ? r * std::sqrt(c.degreesOfFreedom / rest)
                   : std::copysign(std::numeric_limits<double>::infinity(), r);
    c.pValue = studentTwoSided(c.t, c.degreesOfFreedom);
    return c;
}

}  // namespace quorvane
