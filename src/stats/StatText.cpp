// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/StatText.h"

#include <charconv>
#include <cmath>

namespace quorvane {
namespace {

// Formats numbers through std::to_chars, which ignores the locale, and adds the limits and wording
// that the notes and sentences share.
constexpr double SmallestShownP = 0.0001;
constexpr double OneInAMillion = 1e-6;

std::string chars(double value, std::chars_format format, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string fixedText(double value, int decimals) {
    std::string text = chars(value, std::chars_format::fixed, decimals);
    // -0.04 to one decimal comes out as "-0.0"; a text with nothing but zeros after the sign loses
    // it, while "-0.1" keeps it.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string pValueText(double p) {
    if (p < SmallestShownP) return "p < 0.0001";
    // general keeps p >= 0.0001 in fixed notation and drops trailing zeros.
    return "p = " + chars(p, std::chars_format::general, 2);
}

std::string oneInText(double p) {
    // Written as a negation so that NaN ends here too, as does 0, which 1 / p could not take.
    if (!(p >= OneInAMillion)) return "fewer than 1 of 1000000";
    const double times = 1 / p;
    // For p = 0.00037, times is 2702.7 and unit is 10^(3 - 1) = 100, giving 2700. Below 10, unit
    // would be 0.1, so times is rounded to a whole number instead.
    const double unit = std::pow(10.0, std::floor(std::log10(times)) - 1);
    const double rounded = unit >= 1 ? std::round(times / unit) * unit : std::round(times);
    return "1 of " + fixedText(rounded, 0);
}

}  // namespace quorvane
