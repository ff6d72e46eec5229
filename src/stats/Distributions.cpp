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

// Works out tail and point probabilities, settling unusable arguments with a fixed 0 or 1 before
// Boost.Math sees them. The chi-square, normal and Student tails are single library calls, while
// BinomialLaw tabulates the probability of every count once and answers its questions by summing
// over that table. The free binomial functions at the end build a whole law for one answer, so a
// caller with many counts of the same law should keep a BinomialLaw.
double chiSquareUpperTail(double x, int degreesOfFreedom) {
    if (degreesOfFreedom < 1 || std::isnan(x) || x <= 0) return 1;
    if (std::isinf(x)) return 0;
    const boost::math::chi_squared dist(degreesOfFreedom);
    return boost::math::cdf(boost::math::complement(dist, x));
}

double chiSquareLowerTail(double x, int degreesOfFreedom) {
    // Not a number gives 1 here too, as in the upper tail, although the two tails otherwise run in
    // opposite directions.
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
    // The range test on p is written as a negation so that it also catches a NaN, for which both
    // comparisons are false.
    if (trials < 0 || k < 0 || k > trials || !(p >= 0 && p <= 1)) return 0;
    const boost::math::binomial dist(trials, p);
    return boost::math::pdf(dist, k);
}

namespace {

// A factor and not a difference, so the tolerance shrinks along with very small probabilities.
constexpr double SameLikelihood = 1 + 1e-7;

}  // namespace

// The table is indexed by the count itself, hence one entry more than trials. Negative trials
// become 0 and leave one entry.
BinomialLaw::BinomialLaw(int trials, double p) : trials_(std::max(trials, 0)), p_(p) {
    pmf_.resize(static_cast<std::size_t>(trials_) + 1);
    for (int j = 0; j <= trials_; ++j) pmf_[static_cast<std::size_t>(j)] = binomialProbability(j, trials_, p);
}

double BinomialLaw::twoSided(int k) const {
    if (trials_ <= 0 || k < 0 || k > trials_) return 1;
    // For 4 trials at p = 0.5 the table is 1, 4, 6, 4, 1 sixteenths. k = 1 takes in all but the
    // middle, 10/16 = 0.625; the tolerance keeps the equally likely k = 3 in despite rounding.
    const double bound = pmf_[static_cast<std::size_t>(k)] * SameLikelihood;
    double sum = 0;
    for (double q : pmf_) {
        if (q <= bound) sum += q;
    }
    // Rounding in the sum may carry it slightly above 1.
    return std::min(1.0, sum);
}

double BinomialLaw::smallestTwoSided() const {
    if (trials_ <= 0) return 1;
    // The least likely count has the lowest bound and so the smallest sum: 2/16 in the example of
    // 4 trials.
    const auto least = std::min_element(pmf_.begin(), pmf_.end()) - pmf_.begin();
    return twoSided(static_cast<int>(least));
}

double BinomialLaw::beyond(double z) const {
    if (trials_ <= 0) return 0;
    const double mean = trials_ * p_;
    const double sd = std::sqrt(trials_ * p_ * (1 - p_));
    double sum = 0;
    for (int j = 0; j <= trials_; ++j) {
        // Strictly beyond: 4 trials at 0.5 have mean 2 and deviation 1, so z = 1.96 takes in
        // counts 0 and 4, together 0.125, while z = 2 takes in none.
        if (std::fabs(j - mean) > z * sd) sum += pmf_[static_cast<std::size_t>(j)];
    }
    return sum;
}

double binomialTwoSided(int k, int trials, double p) { return BinomialLaw(trials, p).twoSided(k); }

double binomialSmallestTwoSided(int trials, double p) { return BinomialLaw(trials, p).smallestTwoSided(); }

double binomialBeyond(int trials, double p, double z) { return BinomialLaw(trials, p).beyond(z); }

}  // namespace quorvane
