// SPDX-License-Identifier: GPL-2.0-or-later
// The tail probabilities the tests need. They come from Boost.Math, and this is the only
// file that includes it: the rest of the program never sees its headers or its exceptions.
// Arguments outside a distribution's domain give the value a user would expect (no
// evidence: p = 1), never an exception.
#pragma once

#include <vector>

namespace quorvane {

// P(X >= x) for X ~ chi-square with `degreesOfFreedom` >= 1; 1 for x <= 0.
double chiSquareUpperTail(double x, int degreesOfFreedom);

// P(X <= x) for the same X; 0 for x < 0.
double chiSquareLowerTail(double x, int degreesOfFreedom);

// P(|Z| >= |z|) for a standard normal Z.
double normalTwoSided(double z);

// P(|T| >= |t|) for T ~ Student's t with `degreesOfFreedom` >= 1; 0 for an infinite t.
double studentTwoSided(double t, int degreesOfFreedom);

// P(X = k) for X ~ Binomial(trials, p); 0 outside 0..trials.
double binomialProbability(int k, int trials, double p);

// The two-sided exact binomial p-value of `k` by the rule of the smallest probabilities:
// the sum of P(X = j) over every j no more likely than k (a relative tolerance of 1e-7
// keeps outcomes that are as likely on paper together). 1 without trials.
double binomialTwoSided(int k, int trials, double p);

// The smallest two-sided p-value any count of Binomial(trials, p) can have.
double binomialSmallestTwoSided(int trials, double p);

// Binomial(trials, p) worked out once for many counts of it.
class BinomialLaw {
public:
    BinomialLaw(int trials, double p);
    // As binomialTwoSided, binomialSmallestTwoSided and binomialBeyond below.
    double twoSided(int k) const;
    double smallestTwoSided() const;
    double beyond(double z) const;

private:
    int trials_;
    double p_;
    std::vector<double> pmf_;
};

// P(|X - trials·p| > z·sd) for X ~ Binomial(trials, p), sd = sqrt(trials·p·(1 - p)): how
// often a count lies beyond ±z standard deviations, exactly.
double binomialBeyond(int trials, double p, double z);

}  // namespace quorvane
