// SPDX-License-Identifier: GPL-2.0-or-later
// Reads the five numbers of the random numbers screen back from its pixels, as a person
// would: each digit place is a 3 × 7 grid of cells, sampled at the cell centres and
// matched against the pictures of the ten digits.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace quorvane::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The numbers of boxes 0..4, left to right; nullopt where a place shows no digit picture
// (or the units place is empty).
std::array<std::optional<int>, 5> readRandomNumbers(const std::function<Rgb(int x, int y)>& pixel);

}  // namespace quorvane::testing
