// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/TextFields.h"

namespace quorvane {

std::optional<int> plainNumber(std::string_view field) {
    // Nine digits end at 999999999, which a 32-bit int holds, so the sum below cannot overflow.
    if (field.empty() || field.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string quotedField(std::string_view field) {
    constexpr std::size_t limit = 40;
    std::string out = "\"";
    for (char c : field.substr(0, limit)) {
        const auto u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7f ? c : '?';
    }
    if (field.size() > limit) out += "...";
    out += '"';
    return out;
}

}  // namespace quorvane
