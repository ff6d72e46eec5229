// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/StatText.h"

#include <charconv>
#include <cmath>

namespace quorvane {
namespace {

// Turns statistics into short texts whose rounding does not mislead. pText sends simulated
// p-values to a form that shows only the digits their error supports, and others to pValueText,
// which adds digits until the text falls on the same side of each level as the value. Both build
// on chars, which uses to_chars and so does not depend on the locale.
constexpr double SmallestShownP = 0.0001;
constexpr double OneInAMillion = 1e-6;
constexpr double Levels[] = {0.05, 0.01};

std::string chars(double value, std::chars_format format, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// The text shows p on its own side of each level when the number it reads as does.
bool showsItsSide(double p, double shown) {
    for (double level : Levels) {
        // A p of 0.0496 may not read as 0.05, nor may 0.0504: a text equal to a level is accepted
        // only when p is exactly that level.
        if ((p < level) != (shown < level) || (shown == level && p != level)) return false;
    }
    return true;
}

}  // namespace

const char* methodName(PMethod method) {
    switch (method) {
        case PMethod::Exact: return "exact";
        case PMethod::Simulated: return "simulated";
        case PMethod::Approximate: return "approximate";
    }
    // Reached only by a value outside the enumerators.
    return "approximate";
}

std::string fixedText(double value, int decimals) {
    std::string text = chars(value, std::chars_format::fixed, decimals);
    // A small negative value can round to zero and keep its sign: -0.004 with two decimals would
    // read "-0.00".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string pValueText(double p) {
    if (p < SmallestShownP) return "p < 0.0001";
    // general keeps p >= 0.0001 in fixed notation and drops trailing zeros.
    for (int digits = 2; digits < 8; ++digits) {
        const std::string text = chars(p, std::chars_format::general, digits);
        double shown = 0;
        // The text is read back, so the check applies to the number a reader sees. 0.04996 becomes
        // 0.05 at two and three digits and is accepted at four.
        std::from_chars(text.data(), text.data() + text.size(), shown);
        if (showsItsSide(p, shown)) return "p = " + text;
    }
    return "p = " + chars(p, std::chars_format::general, 8);
}

std::string simulatedPText(double p, double standardError, long long simulations) {
    if (simulations <= 0) return pValueText(p);
    if (p >= 1) return "p = 1";  // every simulated outcome as extreme
    // p is (count + 1) / (simulations + 1), so this product gives back count + 1; below 1.5 means
    // a count of 0, with room for rounding.
    if (p * static_cast<double>(simulations + 1) < 1.5) {
        // None as extreme: three in the count is the usual 95% bound for none seen.
        const double bound = 3.0 / static_cast<double>(simulations + 1);
        // Rounds the bound up to one significant digit, so that the text does not claim too much:
        // 20000 simulations give about 0.00015, shown as "p < 0.0002".
        const double unit = std::pow(10.0, std::floor(std::log10(bound)));
        return "p < " + fixedText(std::ceil(bound / unit) * unit, static_cast<int>(-std::floor(std::log10(bound))));
    }
    // Keeps decimals down to the first digit of the error: an error of 0.0015 gives three.
    const int decimals = standardError > 0 ? std::max(1, static_cast<int>(-std::floor(std::log10(standardError)))) : 4;
    return "p = " + fixedText(p, decimals);
}

std::string pText(double p, PMethod method, double standardError, long long simulations) {
    return method == PMethod::Simulated ? simulatedPText(p, standardError, simulations) : pValueText(p);
}

std::optional<double> spannedLevel(double p, double standardError) {
    for (double level : Levels) {
        // Finds a level inside the 95% interval around p, trying 0.05 first. An error of 0 matches
        // nothing, as the comparison is strict.
        if (std::fabs(p - level) < 1.96 * standardError) return level;
    }
    return std::nullopt;
}

std::string oneInText(double p) {
    // Written as a negation so that NaN takes this branch too.
    if (!(p >= OneInAMillion)) return "fewer than 1 of 1000000";
    const double times = 1 / p;
    // The unit leaves two significant digits: p = 0.0037 gives 270.27, a unit of 10 and "1 of
    // 270". Below 10 the unit would be a fraction, so the value is rounded to a whole number
    // instead.
    const double unit = std::pow(10.0, std::floor(std::log10(times)) - 1);
    const double rounded = unit >= 1 ? std::round(times / unit) * unit : std::round(times);
    return "1 of " + fixedText(rounded, 0);
}

}  // namespace quorvane
