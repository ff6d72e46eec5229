// SPDX-License-Identifier: GPL-2.0-or-later
// Small archives for tests, built in memory.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/DrawData.h"

namespace quorvane::testing {

// `count` sound draws; draw i holds the five numbers from (i mod 30) + 1 upwards, unless
// `pick` says otherwise.
std::vector<DrawRecord> sequentialDraws(int count);

DrawRecord draw(int a, int b, int c, int d, int e);

// `draws` draws in which number n occurs exactly counts[n] times (counts indexed 1..34,
// summing to 5 × draws, none above draws).
std::vector<DrawRecord> drawsWithCounts(const std::array<int, 35>& counts, int draws);

// An archive of `total` draws whose newest draws are `newest` (oldest first); the draws
// before them are filler.
DrawData dataEndingWith(const std::vector<DrawRecord>& newest, int total = 663);

// The text of the shipped archive, read from the source tree.
std::string shippedArchiveText();
// The draws of the shipped archive, read from that text.
std::vector<DrawRecord> shippedDraws();

}  // namespace quorvane::testing
