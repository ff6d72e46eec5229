// SPDX-License-Identifier: GPL-2.0-or-later
// One plain sentence per whole-screen test, for a summary in place of the figures: what the
// statistic is and what its p-value means, "chi-square 35.2 on 33 degrees of freedom,
// p = 0.36: no more uneven than fair draws are". A p-value says how often fair draws give a
// result this far out; it says nothing about the draws to come, and neither do these
// sentences. Where there is no test, the sentence says why.
#pragma once

#include <string>

#include "stats/CorrelationStats.h"
#include "stats/ShareStats.h"
#include "stats/SkipStats.h"

namespace quorvane {

// Below this, a sentence says how rarely fair draws go as far; above it, that they often do.
inline constexpr double RareP = 0.05;

std::string summarySentence(const FrequencyStats& f);
std::string summarySentence(const ConjunctionStats& c);
std::string summarySentence(const SkipStats& s);
std::string summarySentence(const CorrelationStats& c);

}  // namespace quorvane
