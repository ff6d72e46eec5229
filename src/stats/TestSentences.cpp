// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/TestSentences.h"

#include <cmath>

#include "stats/StatText.h"

namespace quorvane {
namespace {

// Puts finished test results into words without computing any statistic. The summarySentence
// overloads choose the phrases, chiSquareSentence serves the three chi-square results, and
// meaning, which the correlation shares, picks the common or the rare phrase. Where there is no
// test, the first note becomes the sentence, so the code that fills the notes has to keep the
// reason at the front.
std::string degreesText(int degrees) {
    return std::to_string(degrees) + (degrees == 1 ? " degree of freedom" : " degrees of freedom");
}

// What the p-value means, as `common` when fair draws often go as far, or as `rare` ("as
// uneven as this") followed by how rarely they do.
std::string meaning(double p, const std::string& common, const std::string& rare) {
    // A p of 0.0004 reads "p = 0.0004: as uneven as this in 1 of 2500 fair histories"; a p of
    // exactly 0.05 still gets the common phrase.
    return pValueText(p) + ": " + (p >= RareP ? common : rare + " in " + oneInText(p) + " fair histories");
}

std::string chiSquareSentence(const ChiSquareTest& t, const std::string& common, const std::string& rare) {
    // The fallback covers a result without notes, such as a default-constructed one, where front()
    // would be undefined.
    if (!t.tested) return t.notes.empty() ? "no test" : t.notes.front();
    return "chi-square " + fixedText(t.statistic, 1) + " on " + degreesText(t.degreesOfFreedom) + ", " +
           meaning(t.pValue, common, rare);
}

}  // namespace

std::string summarySentence(const FrequencyStats& f) {
    return chiSquareSentence(f.test, "no more uneven than fair draws are", "as uneven as this");
}

std::string summarySentence(const ConjunctionStats& c) {
    return chiSquareSentence(c.test, "no more uneven than fair draws are", "as uneven as this");
}

std::string summarySentence(const SkipStats& s) {
    return chiSquareSentence(s.test, "skips no more unusual than fair draws give", "skips as unusual as these");
}

std::string summarySentence(const CorrelationStats& c) {
    if (!c.tested) return c.notes.empty() ? "no test" : c.notes.front();
    // t is infinite for a correlation of exactly 1 or -1, and is then spelled out with its sign
    // instead of being formatted as a number.
    return "correlation " + fixedText(c.correlation, 4) + " over " + std::to_string(c.draws) + " draws, t = " +
           (std::isfinite(c.t) ? fixedText(c.t, 2) : std::string(c.t > 0 ? "+infinity" : "-infinity")) + " on " + degreesText(c.degreesOfFreedom) + ", " +
           meaning(c.pValue, "no more of a trend than fair draws show", "a trend as strong as this");
}

}  // namespace quorvane
