// SPDX-License-Identifier: GPL-2.0-or-later
// Tail probabilities in closed form, written out from the textbook series with nothing but
// std::exp and std::erfc: the reference the module's Boost-computed p-values are held to.
#pragma once

#include <cmath>
#include <numbers>

namespace quorvane::test {

// P(|Z| >= |z|).
inline double normalTail2(double z) { return std::erfc(std::fabs(z) / std::numbers::sqrt2); }

// P(X >= x), X ~ chi-square(df): for even df, e^(-x/2) times the first df/2 terms of the
// exponential series of x/2; for odd df, the normal tail of sqrt(x) plus the odd-power series
// 2·phi(sqrt x)·sum_{i=1..(df-1)/2} x^(i-1/2) / (1·3·...·(2i-1)).
inline double chiSquareTail(double x, int df) {
    if (df % 2 == 0) {
        double term = 1, sum = 0;
        for (int i = 0; i < df / 2; ++i) {
            sum += term;
            term *= (x / 2) / (i + 1);
        }
        return std::exp(-x / 2) * sum;
    }
    const double root = std::sqrt(x);
    const double density = std::exp(-x / 2) / std::sqrt(2 * std::numbers::pi);
    double term = root, sum = 0;  // x^(1/2) / 1
    for (int i = 1; i <= (df - 1) / 2; ++i) {
        sum += term;
        term *= x / (2 * i + 1);
    }
    return normalTail2(root) + 2 * density * sum;
}

// P(|T| >= |t|), T ~ Student's t with an even df: 1 - sqrt(u)·sum_{j<df/2} c_j (1 - u)^j,
// u = t²/(df + t²), c_0 = 1, c_j = c_{j-1}·(2j - 1)/(2j).
inline double studentTail2Even(double t, int df) {
    const double u = t * t / (df + t * t);
    double c = 1, sum = 0, power = 1;
    for (int j = 0; j < df / 2; ++j) {
        if (j > 0) c *= (2.0 * j - 1) / (2.0 * j);
        sum += c * power;
        power *= 1 - u;
    }
    return 1 - std::sqrt(u) * sum;
}

// P(X = k), X ~ Binomial(n, p), as the product C(n, k)·p^k·(1 - p)^(n - k) with C(n, k) built
// up factor by factor.
inline double binomialPmf(int k, int n, double p) {
    if (k < 0 || k > n) return 0;
    double c = 1;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c * std::pow(p, k) * std::pow(1 - p, n - k);
}

// P(lo <= X <= hi) for the same X.
inline double binomialRange(int lo, int hi, int n, double p) {
    double sum = 0;
    for (int k = lo; k <= hi; ++k) sum += binomialPmf(k, n, p);
    return sum;
}

// C(n, k) as a double.
inline double choose(int n, int k) { return binomialPmf(k, n, 0.5) * std::pow(2.0, n); }

}  // namespace quorvane::test
