// SPDX-License-Identifier: GPL-2.0-or-later
// One plain sentence per whole-screen test, for a summary in place of the figures: what the
// statistic is and what its p-value means, "chi-square 35.2 on 33 degrees of freedom,
// p = 0.36 (approximate): no more uneven than fair draws are". A p-value says how often fair
// draws give a result this far out; it says nothing about the draws to come, and neither
// do these sentences. Where there is no test, the sentence says why.
#pragma once

#include <string>

#include "stats/CorrelationStats.h"
#include "stats/ShareStats.h"
#include "stats/SkipStats.h"

namespace quorvane {

// Below this, a sentence says how rarely fair draws go as far; above it, that they often do.
inline constexpr double RareP = 0.05;
// Above this, a sentence also says how rarely fair draws are as even.
inline constexpr double EvenP = 0.95;

// How many tests of the kind a screen gives over all its settings ("34 numbers x 5
// spans"), for the plain word on many tests at once; 0 leaves it out.
struct ScreenTally {
    int tests = 0;
    std::string over;
};

// "; one of 170 tests on this screen (34 numbers x 5 spans): fair draws give about 8 as
// small", for p < 0.05; empty otherwise.
std::string multiplicityText(double p, const ScreenTally& tally);

std::string summarySentence(const FrequencyStats& f, const ScreenTally& tally = {});
std::string summarySentence(const ConjunctionStats& c, const ScreenTally& tally = {});
std::string summarySentence(const SkipStats& s, const ScreenTally& tally = {});
std::string summarySentence(const CorrelationStats& c, const ScreenTally& tally = {});

}  // namespace quorvane
