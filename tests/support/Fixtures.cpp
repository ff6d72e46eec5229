// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/Fixtures.h"

#include "data/ArchiveFormat.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace quorvane::testing {

// Record i starts at i % 30 + 1 and holds five consecutive numbers, so record 0 is 1 to 5, record
// 29 is 30 to 34, and record 30 starts again at 1.
std::vector<DrawRecord> sequentialDraws(int count) {
    std::vector<DrawRecord> draws;
    for (int i = 0; i < count; ++i) {
        const int first = i % 30 + 1;
        draws.push_back(draw(first, first + 1, first + 2, first + 3, first + 4));
    }
    return draws;
}

// Keeps the numbers in the order given and checks nothing; a value above 255 would wrap in the
// cast.
DrawRecord draw(int a, int b, int c, int d, int e) {
    DrawRecord r;
    r.numbers = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
                 static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)};
    return r;
}

// Index 0 of `counts` is unused. The counts are met exactly only if they add up to 5 * draws and
// none exceeds `draws`.
std::vector<DrawRecord> drawsWithCounts(const std::array<int, 35>& counts, int draws) {
    std::array<int, 35> left = counts;
    std::vector<DrawRecord> out;
    for (int d = 0; d < draws; ++d) {
        // Taking the five numbers with the most occurrences left always succeeds while no
        // count exceeds the draws left.
        std::array<int, 34> order{};
        for (int n = 1; n <= 34; ++n) order[n - 1] = n;
        // Stable, so ties go to the lower number and the result is repeatable.
        std::stable_sort(order.begin(), order.end(), [&left](int a, int b) { return left[a] > left[b]; });
        std::array<int, 5> pick{};
        for (int k = 0; k < 5; ++k) {
            pick[k] = order[k];
            --left[order[k]];
        }
        // The picks come in order of occurrences left, not ascending.
        std::sort(pick.begin(), pick.end());
        out.push_back(draw(pick[0], pick[1], pick[2], pick[3], pick[4]));
    }
    return out;
}

DrawData dataEndingWith(const std::vector<DrawRecord>& newest, int total) {
    // `total` includes `newest`: 250 with 3 newest gives 247 sequential draws first.
    std::vector<DrawRecord> all = sequentialDraws(total - static_cast<int>(newest.size()));
    all.insert(all.end(), newest.begin(), newest.end());
    return DrawData::fromArchive(std::move(all));
}

std::string shippedArchiveText() {
    // If the file cannot be opened, the text comes back empty.
    std::ifstream in(QUORVANE_SOURCE_DIR "/src/resources/draws.csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<DrawRecord> shippedDraws() { return readArchive(shippedArchiveText()).draws; }

}  // namespace quorvane::testing
