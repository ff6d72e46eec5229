// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/Distributions.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

namespace quorvane {

double chiSquareUpperTail(double x, int degreesOfFreedom) {
    if (degreesOfFreedom < 1 || std::isnan(x) || x <= 0) return 1;
    if (std::isinf(x)) return 0;
    const boost::math::chi_squared dist(degreesOfFreedom);
    return boost::math::cdf(boost::math::complement(dist, x));
}

double chiSquareLowerTail(double x, int degreesOfFreedom) {
    if (degreesOfFreedom < 1 || std::isnan(x)) return 1;
    if (x < 0) return 0;
    if (std::isinf(x)) return 1;
    const boost::math::chi_squared dist(degreesOfFreedom);
    return boost::math::cdf(dist, x);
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
    return 2 * boost::math::cdf(boost::math::complement(dist, std::fabs(t)));
}

double binomialProbability(int k, int trials, double p) {
    if (trials < 0 || k < 0 || k > trials || !(p >= 0 && p <= 1)) return 0;
    const boost::math::binomial dist(trials, p);
    return boost::math::pdf(dist, k);
}

namespace {

constexpr double SameLikelihood = 1 + 1e-7;

std::vector<double> binomialProbabilities(int trials, double p) {
    std::vector<double> pmf(static_cast<std::size_t>(std::max(trials, 0)) + 1);
    for (int j = 0; j <= trials; ++j) pmf[static_cast<std::size_t>(j)] = binomialProbability(j, trials, p);
    return pmf;
}

double noMoreLikely(const std::vector<double>& pmf, double bound) {
    double sum = 0;
    for (double q : pmf) {
        if (q <= bound * SameLikelihood) sum += q;
    }
    return std::min(1.0, sum);
}

}  // namespace

double binomialTwoSided(int k, int trials, double p) {
    if (trials <= 0 || k < 0 || k > trials) return 1;
    const std::vector<double> pmf = binomialProbabilities(trials, p);
    return noMoreLikely(pmf, pmf[static_cast<std::size_t>(k)]);
}

double binomialSmallestTwoSided(int trials, double p) {
    if (trials <= 0) return 1;
    const std::vector<double> pmf = binomialProbabilities(trials, p);
    return noMoreLikely(pmf, *std::min_element(pmf.begin(), pmf.end()));
}

double binomialBeyond(int trials, double p, double z) {
    if (trials <= 0) return 0;
    const double mean = trials * p;
    const double sd = std::sqrt(trials * p * (1 - p));
    double sum = 0;
    for (int j = 0; j <= trials; ++j) {
        if (std::fabs(j - mean) > z * sd) sum += binomialProbability(j, trials, p);
    }
    return sum;
}

}  // namespace quorvane
