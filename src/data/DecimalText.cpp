// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/DecimalText.h"

#include <charconv>
#include <system_error>

namespace quorvane {

std::string fixedDecimals(double value, int decimals) {
    // The largest double has 309 digits before the point.
    std::string text(static_cast<std::size_t>(312 + (decimals > 0 ? decimals : 0)), '\0');
    const auto [end, fault] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    if (fault != std::errc()) return {};
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

std::string shortestDecimals(double value) {
    // The longest is the smallest subnormal: "0.", 323 zeros and its 2 digits, and a sign.
    std::string text(400, '\0');
    const auto [end, fault] = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (fault != std::errc()) return {};
    text.resize(static_cast<std::size_t>(end - text.data()));
    return text;
}

}  // namespace quorvane
