// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/Multiplicity.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "stats/Distributions.h"
#include "stats/StatText.h"

namespace quorvane {

// Finds the z value furthest from zero and judges it against how many values were looked at.
// mostExtreme turns each z that is present into a p-value, has holmAdjusted correct the list as a
// whole, and takes the plain and the adjusted p of its winner from the same position. holmAdjusted
// sorts indices, not values, so that it can write each result back to its input position.
std::vector<double> holmAdjusted(std::span<const double> p) {
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> adjusted(p.size());
    double running = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // k counts from 0, so the smallest p is multiplied by the full count. For 0.01, 0.04, 0.03
        // the products in sorted order are 0.03, 0.06 and 0.04; the running maximum lifts the last
        // to 0.06, and the result in input order is 0.03, 0.06, 0.06.
        const double scaled = std::min(1.0, static_cast<double>(p.size() - k) * p[order[k]]);
        running = std::max(running, scaled);
        adjusted[order[k]] = running;
    }
    return adjusted;
}

MostExtreme mostExtreme(std::span<const ShareFigure> figures) {
    MostExtreme m;
    std::vector<double> p;
    // Grows in step with p and holds the index in figures of each p-value; the two differ as soon
    // as an item without a z is skipped.
    std::vector<std::size_t> items;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const auto& z = figures[i].z;
        if (!z) continue;
        p.push_back(normalTwoSided(*z));
        items.push_back(i);
        if (std::fabs(*z) > SignificantZ) ++m.beyond;
        // The strict comparison keeps the first of equal |z|, and the test of present lets the
        // first z in even when it is 0.
        if (!m.present || std::fabs(*z) > std::fabs(m.z)) {
            m.present = true;
            m.item = static_cast<int>(i);
            m.z = *z;
        }
    }
    if (!m.present) return m;
    m.comparisons = static_cast<int>(p.size());
    m.expectedBeyond = m.comparisons * normalTwoSided(SignificantZ);
    const std::vector<double> adjusted = holmAdjusted(p);
    // The winner's index was pushed onto items in the loop, so the search finds it.
    const auto at = std::find(items.begin(), items.end(), static_cast<std::size_t>(m.item)) - items.begin();
    m.pValue = p[static_cast<std::size_t>(at)];
    m.adjustedPValue = adjusted[static_cast<std::size_t>(at)];
    return m;
}

std::string mostExtremeNote(const MostExtreme& m, const std::string& itemName) {
    if (!m.present) return {};
    const std::string comparisons = std::to_string(m.comparisons);
    return "about " + fixedText(m.expectedBeyond, 1) + " of the " + comparisons +
           " z values lie beyond ±1.96 by chance alone, here " + std::to_string(m.beyond) +
           "; the most extreme, " + itemName + " " + std::to_string(m.item) + " at z = " + fixedText(m.z, 2) +
           ", has " + pValueText(m.pValue) + ", or " + pValueText(m.adjustedPValue) + " adjusted for the " +
           comparisons + " comparisons (Holm)";
}

}  // namespace quorvane
