// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/TextFields.h"

#include <algorithm>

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

namespace {

// The length of the well-formed UTF-8 sequence of two or more bytes at the start of text, or 0.
std::size_t sequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;
    if (lead == 0xED && byte(1) > 0x9F) return 0;
    if (lead == 0xF0 && byte(1) < 0x90) return 0;
    if (lead == 0xF4 && byte(1) > 0x8F) return 0;
    // C1 controls (U+0080 to U+009F) are as unprintable as C0 ones.
    if (lead == 0xC2 && byte(1) < 0xA0) return 0;
    return length;
}

}  // namespace

std::string printableText(std::string_view text, std::size_t limit, bool* cut) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto u = static_cast<unsigned char>(text[at]);
        const std::size_t length = u < 0x80 ? 1 : std::max<std::size_t>(sequenceLength(text.substr(at)), 1);
        if (at + length > limit) break;
        if (length > 1) out.append(text.substr(at, length));
        else out += u >= 0x20 && u < 0x7f ? static_cast<char>(u) : '?';
        at += length;
    }
    if (cut) *cut = at < text.size();
    return out;
}

std::string quotedField(std::string_view field) {
    bool cut = false;
    std::string out(1, '"');
    out += printableText(field, 40, &cut);
    if (cut) out += "...";
    out += '"';
    return out;
}

}  // namespace quorvane
