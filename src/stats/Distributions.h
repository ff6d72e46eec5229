// SPDX-License-Identifier: GPL-2.0-or-later
// The tail probabilities the tests need. They come from Boost.Math, and this is the only
// file that includes it: the rest of the program never sees its headers or its exceptions.
// Arguments outside a distribution's domain give the value a user would expect (no
// evidence: p = 1), never an exception.
#pragma once

namespace quorvane {

// P(X >= x) for X ~ chi-square with `degreesOfFreedom` >= 1; 1 for x <= 0.
double chiSquareUpperTail(double x, int degreesOfFreedom);

// P(|Z| >= |z|) for a standard normal Z.
double normalTwoSided(double z);

// P(|T| >= |t|) for T ~ Student's t with `degreesOfFreedom` >= 1; 0 for an infinite t.
double studentTwoSided(double t, int degreesOfFreedom);

}  // namespace quorvane
