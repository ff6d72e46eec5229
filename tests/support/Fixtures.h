// Small archives for tests, built in memory.
#pragma once

#include <string>
#include <vector>

#include "data/DrawData.h"

namespace quorvane::testing {

// `count` sound draws; draw i holds the five numbers from (i mod 30) + 1 upwards, unless
// `pick` says otherwise.
std::vector<DrawRecord> sequentialDraws(int count);

DrawRecord draw(int a, int b, int c, int d, int e);

// The text of the shipped archive, read from the source tree.
std::string shippedArchiveText();

}  // namespace quorvane::testing
