// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/Multiplicity.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "stats/Distributions.h"
#include "stats/StatText.h"

namespace quorvane {

// Adjusts p-values for being looked at together and describes the most extreme of them.
// holmAdjusted() sorts indices and not values, so each result lands at its input's place; the
// smallest p is multiplied by the full count, the next by one less, and a running maximum keeps
// the results in order. Thus 0.03, 0.01, 0.02 become 0.04, 0.03, 0.04. mostExtreme() applies this
// to the figures that have a p-value, and mostExtremeNote() puts its result into words.
std::vector<double> holmAdjusted(std::span<const double> p) {
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(p.size());
    double running = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const double scaled = std::min(1.0, static_cast<double>(p.size() - k) * p[order[k]]);
        running = std::max(running, scaled);
        adjusted[order[k]] = running;
    }
    return adjusted;
}

MostExtreme mostExtreme(std::span<const ShareFigure> figures, int trials, double share) {
    MostExtreme m;
    m.trials = trials;
    std::vector<double> p;
    std::vector<std::size_t> items;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const ShareFigure& f = figures[i];
        // A figure without a p-value is no comparison: it does not raise the multiplier, nor is
        // its z counted.
        if (!f.pValue) continue;
        p.push_back(*f.pValue);
        // Remembers which figure each p came from, as skipped figures shift the positions: with
        // p-values only at figures 0 and 2, figure 2 is found at position 1 of the adjusted list.
        items.push_back(i);
        if (f.z && std::fabs(*f.z) > SignificantZ) ++m.beyond;
        // Strictly smaller, so the first of several equal p-values is kept.
        if (!m.present || *f.pValue < m.pValue) {
            m.present = true;
            m.item = static_cast<int>(i);
            m.z = f.z.value_or(0);
            m.pValue = *f.pValue;
        }
    }
    if (!m.present) return m;
    m.comparisons = static_cast<int>(p.size());
    const BinomialLaw law(trials, share);
    // An average adds up even over dependent counts, so multiplying by the number of comparisons
    // is enough.
    m.expectedBeyond = m.comparisons * law.beyond(SignificantZ);
    const std::vector<double> adjusted = holmAdjusted(p);
    const auto at = std::find(items.begin(), items.end(), static_cast<std::size_t>(m.item)) - items.begin();
    m.adjustedPValue = adjusted[static_cast<std::size_t>(at)];
    // The smallest p there is comes first in Holm's order, multiplied by all the comparisons.
    m.smallestAdjusted = std::min(1.0, m.comparisons * law.smallestTwoSided());
    // If the least likely count could not get under 0.05 after adjustment, no result could: a
    // smallest p of 0.002 over 34 comparisons gives 0.068, and there is no test.
    m.tested = m.smallestAdjusted < 0.05;
    return m;
}

std::string mostExtremeNote(const MostExtreme& m, const std::string& itemName) {
    if (!m.present) return {};
    const std::string comparisons = std::to_string(m.comparisons);
    std::string text = "fair draws put on average " + fixedText(m.expectedBeyond, 2) + " of the " + comparisons +
                       " z values beyond ±1.96, here " + std::to_string(m.beyond) + "; ";
    // The adjusted p-value is filled in even without a test, so the text must go by this flag and
    // not by that value.
    if (!m.tested) {
        return text + "no test of the most extreme " + itemName + ": even the most extreme count " +
               (m.trials == 1 ? "of one draw" : "over " + std::to_string(m.trials) + " draws") + " would give " +
               pValueText(m.smallestAdjusted) + " adjusted for the " + comparisons + " comparisons";
    }
    return text + "the most extreme, " + itemName + " " + std::to_string(m.item) + " at z = " + fixedText(m.z, 2) +
           ", has " + pValueText(m.pValue) + " (exact), " + pValueText(m.adjustedPValue) + " adjusted for the " +
           comparisons + " comparisons (Holm)";
}

}  // namespace quorvane
