// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/TestSentences.h"

#include <charconv>
#include <cmath>

#include "stats/StatText.h"

namespace quorvane {
namespace {

// Turns test results into one sentence each: the statistic, its p-value with the method behind it,
// then what that p means. The summarySentence overloads supply the statistic's wording and a set
// of phrases. Three go through testSentence and the correlation builds its sentence itself, but
// both ways meet in pWithMethod and meaning. There the thresholds RareP and EvenP choose the
// phrase, and rarity and multiplicityText add the figures. The functions keep no state and work
// from their arguments and constants.
std::string degreesText(int degrees) {
    return std::to_string(degrees) + (degrees == 1 ? " degree of freedom" : " degrees of freedom");
}

// "p = 0.042 (simulated over 20000 fair histories; its margin spans 0.05)".
std::string pWithMethod(double p, PMethod method, double standardError, long long simulations) {
    std::string text = pText(p, method, standardError, simulations) + " (" + methodName(method);
    if (method == PMethod::Simulated) {
        text += " over " + std::to_string(simulations) + " fair histories";
        // Asked only for a simulated p, since an exact or approximate one has no sampling error
        // that could put it on the other side of a level.
        if (const std::optional<double> level = spannedLevel(p, standardError)) {
            text += "; its margin of error reaches either side of " + fixedText(*level, 2);
        }
    }
    return text + ")";
}

// Each phrase must read on from the statistic and a colon; rare and even are also followed by " in
// ... fair histories". An empty even leaves that clause out.
struct Words {
    std::string common;  // fair draws often go as far
    std::string rare;    // "as uneven as this", followed by how rarely
    std::string even;    // "as even as this", for a p above 0.95
};

// "1 of 2500"; for a simulated p that no simulated outcome reached, what the count bounds it
// by: "fewer than 1 of 6700" for none in 20000.
std::string rarity(double p, long long simulations) {
    // A p of 1/20001 gives 1 here and 2/20001 gives 2, so 1.5 parts them whatever the rounding of
    // the product. Zero simulations skips this and leaves p to oneInText.
    if (simulations > 0 && p * static_cast<double>(simulations + 1) < 1.5) {
        const double bound = static_cast<double>(simulations + 1) / 3;
        // Two significant digits, rounded down so that the claim is no stronger than the count
        // allows: 20001 / 3 = 6667, unit 100, 66 whole units, "fewer than 1 of 6600".
        const double unit = std::pow(10.0, std::floor(std::log10(bound)) - 1);
        return "fewer than 1 of " + fixedText(std::floor(bound / unit) * unit, 0);
    }
    return oneInText(p);
}

std::string meaning(double p, double evenP, long long simulations, const Words& w, const ScreenTally& tally) {
    if (p < RareP) return w.rare + " in " + rarity(p, simulations) + " fair histories" + multiplicityText(p, tally);
    std::string text = w.common;
    // Both tails must agree: a p above 0.95 alone adds nothing unless evenP is itself below 0.05.
    if (p > EvenP && !w.even.empty() && evenP < RareP) {
        const std::string rare = rarity(evenP, simulations);
        text += ", but " + w.even + " in " + (rare.starts_with("fewer") ? "" : "only ") + rare + " fair histories";
    }
    return text;
}

std::string testSentence(const ChiSquareTest& t, const std::string& statistic, const Words& w,
                         const ScreenTally& tally) {
    // An untested result still holds its default p of 1, so it must leave before that is worded as
    // a finding.
    if (!t.tested) return t.notes.empty() ? "no test" : t.notes.front();
    return statistic + ", " + pWithMethod(t.pValue, t.method, t.standardError, t.simulations) + ": " +
           meaning(t.pValue, t.evenPValue, t.method == PMethod::Simulated ? t.simulations : 0, w, tally);
}

std::string chiSquareText(const ChiSquareTest& t) {
    return "chi-square " + fixedText(t.statistic, 1) + " on " + degreesText(t.degreesOfFreedom);
}

const Words Uneven{"no more uneven than fair draws are", "as uneven as this", "as even as this"};

// For 170 tests at p = 0.049 the product 8.33 reads "about 8"; 0.034 keeps two significant digits
// as "about 0.034", where rounding to a whole number would say 0.
std::string aboutText(double expected) {
    if (expected >= 1) return "about " + fixedText(std::round(expected), 0);
    if (expected < 0.01) return "almost none";
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, expected, std::chars_format::general, 2);
    return "about " + std::string(buffer, r.ptr);
}

}  // namespace

std::string multiplicityText(double p, const ScreenTally& tally) {
    // Written as a negated comparison so that a p that is not a number also gives no text.
    if (tally.tests <= 0 || !(p < RareP)) return {};
    return "; one of " + std::to_string(tally.tests) + " tests on this screen" +
           (tally.over.empty() ? "" : " (" + tally.over + ")") + ": fair draws give " +
           aboutText(tally.tests * p) + " as small";
}

std::string summarySentence(const FrequencyStats& f, const ScreenTally& tally) {
    return testSentence(f.test, chiSquareText(f.test), Uneven, tally);
}

std::string summarySentence(const ConjunctionStats& c, const ScreenTally& tally) {
    return testSentence(c.test, chiSquareText(c.test), Uneven, tally);
}

std::string summarySentence(const SkipStats& s, const ScreenTally& tally) {
    // This statistic is no chi-square, so the sentence gives the drawings and the span in place of
    // degrees of freedom.
    const std::string statistic = "squared skips " + fixedText(s.test.statistic, 0) + " for " +
                                  std::to_string(s.drawings) + (s.drawings == 1 ? " drawing" : " drawings") + " in " +
                                  std::to_string(s.spanDraws) + " draws";
    return testSentence(s.test, statistic,
                        {"skips no more bunched than fair draws give", "skips as bunched as these",
                         "skips as evenly spaced as these"},
                        tally);
}

std::string summarySentence(const CorrelationStats& c, const ScreenTally& tally) {
    if (!c.tested) return c.notes.empty() ? "no test" : c.notes.front();
    // A perfect correlation can make t infinite, which is put in words here so that fixedText gets
    // finite values only.
    const std::string t = std::isfinite(c.t) ? fixedText(c.t, 2) : std::string(c.t > 0 ? "+infinity" : "-infinity");
    return "correlation " + fixedText(c.correlation, 4) + " over " + std::to_string(c.draws) + " draws (t = " + t +
           "), " + pWithMethod(c.pValue, c.method, c.standardError, c.simulations) + ": " +
           meaning(c.pValue, 1, c.simulations, {"the hits lean to one end no more than fair draws' do", "hits leaning as far to one end", ""},
                   tally);
}

}  // namespace quorvane
