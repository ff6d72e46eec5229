// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/Distributions.h"

#include <cmath>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

namespace quorvane {

// Wraps Boost.Math's tails behind guards that answer the edge arguments before a distribution
// object is built, because Boost by default throws on a domain error. The tails go through
// complement instead of 1 - cdf, so that small p-values keep their digits.
double chiSquareUpperTail(double x, int degreesOfFreedom) {
    // NaN needs its own check, since x <= 0 is false for it.
    if (degreesOfFreedom < 1 || std::isnan(x) || x <= 0) return 1;
    if (std::isinf(x)) return 0;
    const boost::math::chi_squared dist(degreesOfFreedom);
    return boost::math::cdf(boost::math::complement(dist, x));
}

double normalTwoSided(double z) {
    if (std::isnan(z)) return 1;
    if (std::isinf(z)) return 0;
    const boost::math::normal dist;
    // Twice the upper tail of |z|, which keeps its precision far out where 1 - cdf would not.
    return 2 * boost::math::cdf(boost::math::complement(dist, std::fabs(z)));
}

double studentTwoSided(double t, int degreesOfFreedom) {
    if (degreesOfFreedom < 1 || std::isnan(t)) return 1;
    if (std::isinf(t)) return 0;
    const boost::math::students_t dist(degreesOfFreedom);
    // Student's t is symmetric, so doubling the upper tail of |t| covers both signs; t = 0 gives 2
    // · 0.5 = 1.
    return 2 * boost::math::cdf(boost::math::complement(dist, std::fabs(t)));
}

}  // namespace quorvane
