// SPDX-License-Identifier: GPL-2.0-or-later
// The keys of the program, as Help > Keyboard lists them and the README's table of keys
// gives them, row for row (a test holds the two together).
#pragma once

#include <string>
#include <vector>

namespace quorvane {

struct KeyRow {
    std::string key;
    std::string where;
    std::string what;
};

const std::vector<KeyRow>& keyTable();

}  // namespace quorvane
