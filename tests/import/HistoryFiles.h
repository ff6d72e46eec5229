// SPDX-License-Identifier: GPL-2.0-or-later
// Result files written the ways users find them, from one history whose draws the tests
// know: for reading them back and comparing.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/DrawCalendar.h"
#include "data/DrawRecord.h"
#include "import/FileHistory.h"
#include "import/HistoryReader.h"

namespace quorvane::testing {

// One draw of a file: its index, its numbers ascending, the same in the order "drawn", and
// a bonus ball that is none of them.
struct FileDraw {
    int index = 0;
    std::array<int, NumbersPerDraw> sorted{};
    std::array<int, NumbersPerDraw> drawn{};
    int bonus = 0;      // different from the five
    int anyBonus = 0;   // any of 1..34, the five included
};

// `count` draws from `first` on, the same every run: mt19937's output is fixed by the
// standard, and only its raw output is used.
inline std::vector<FileDraw> fileDraws(int first, int count, std::uint32_t seed = 13) {
    std::mt19937 random(seed);
    std::vector<FileDraw> out;
    for (int i = 0; i < count; ++i) {
        FileDraw d;
        d.index = first + i;
        std::array<bool, HighestNumber + 1> taken{};
        for (int k = 0; k < NumbersPerDraw;) {
            const int n = static_cast<int>(random() % HighestNumber) + 1;
            if (taken[static_cast<std::size_t>(n)]) continue;
            taken[static_cast<std::size_t>(n)] = true;
            d.drawn[static_cast<std::size_t>(k++)] = n;
        }
        do d.bonus = static_cast<int>(random() % HighestNumber) + 1;
        while (taken[static_cast<std::size_t>(d.bonus)]);
        d.anyBonus = static_cast<int>(random() % HighestNumber) + 1;
        d.sorted = d.drawn;
        std::sort(d.sorted.begin(), d.sorted.end());
        out.push_back(d);
    }
    return out;
}

// Draws 400..699, the history most reader tests write: dates from November 1995 to April
// 1997, so days past 12 settle a date order.
inline constexpr int FirstFileDraw = 400;
inline const std::vector<FileDraw>& fileDraws400() {
    static const std::vector<FileDraw> d = fileDraws(FirstFileDraw, 300);
    return d;
}

inline FileHistory historyOf(const std::vector<FileDraw>& draws, int firstDraw) {
    FileHistory h;
    h.firstDraw = firstDraw;
    for (const FileDraw& d : draws) {
        DrawRecord r;
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) r.numbers[k] = static_cast<std::uint8_t>(d.sorted[k]);
        h.draws.push_back(r);
    }
    return h;
}

inline std::string two(int v) {
    std::string text = v < 10 ? "0" : "";
    text += std::to_string(v);
    return text;
}

// The text between double quotes, as a file quotes a field.
inline std::string quoted(const std::string& text) {
    std::string field(1, '"');
    field += text;
    field += '"';
    return field;
}

// Dates of a draw as files write them.
inline std::string usDate(int i) {
    const DrawDateResult d = DrawDate(i);
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}
inline std::string europeanDate(int i) {
    const DrawDateResult d = DrawDate(i);
    return two(d.day) + "." + two(d.month) + "." + std::to_string(d.year);
}
inline std::string dayFirstSlashed(int i) {
    const DrawDateResult d = DrawDate(i);
    return two(d.day) + "/" + two(d.month) + "/" + std::to_string(d.year);
}
inline std::string namedDate(int i) {  // "Feb 5, 1993"
    const DrawDateResult d = DrawDate(i);
    return std::string(MonthNames[d.month].substr(0, 3)) + " " + std::to_string(d.day) + ", " + std::to_string(d.year);
}
inline std::string weekdayDate(int i) {  // "Friday, February 5, 1993"
    const DrawDateResult d = DrawDate(i);
    return std::string(d.weekday) + ", " + std::string(MonthNames[d.month]) + " " + std::to_string(d.day) + ", " +
           std::to_string(d.year);
}
inline std::string dashedNamed(int i) {  // "05-Feb-93"
    const DrawDateResult d = DrawDate(i);
    return two(d.day) + "-" + std::string(MonthNames[d.month].substr(0, 3)) + "-" + two(d.year % 100);
}

inline std::string joined(const std::array<int, NumbersPerDraw>& n, const std::string& sep, bool zeros = false) {
    std::string out;
    for (std::size_t k = 0; k < n.size(); ++k) out += (k ? sep : "") + (zeros ? two(n[k]) : std::to_string(n[k]));
    return out;
}

struct FileForm {
    std::string header;  // without its line end; empty for none
    std::function<std::string(const FileDraw&)> line;
    bool newestFirst = false;
    std::string before;  // lines before the header, each with its line end
    std::string after;
    std::string lineEnd = "\n";
};

inline FileForm formOf(std::string header, std::function<std::string(const FileDraw&)> line, bool newestFirst = false,
                       std::string before = "", std::string after = "", std::string lineEnd = "\n") {
    return FileForm{std::move(header), std::move(line), newestFirst, std::move(before), std::move(after),
                    std::move(lineEnd)};
}

inline std::string render(const FileForm& form, const std::vector<FileDraw>& draws) {
    std::string text = form.before;
    if (!form.header.empty()) text += form.header + form.lineEnd;
    for (std::size_t k = 0; k < draws.size(); ++k) {
        text += form.line(draws[form.newestFirst ? draws.size() - 1 - k : k]) + form.lineEnd;
    }
    return text + form.after;
}

// UTF-8 (up to three bytes a character, as these files hold) as UTF-16 with its mark.
inline std::string utf16(const std::string& utf8, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        unsigned u = b;
        std::size_t n = 1;
        if (b >= 0xE0) u = b & 0x0F, n = 3;
        else if (b >= 0xC0) u = b & 0x1F, n = 2;
        for (std::size_t k = 1; k < n; ++k) u = (u << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// What a reading refused, one line each, for failure messages and comparisons.
inline std::string faultList(const HistoryReading& r) {
    std::string s = r.refusal.empty() ? "" : "refused: " + r.refusal + "\n";
    for (const ArchiveFault& f : r.faults) s += "line " + std::to_string(f.line) + ": " + f.reason + "\n";
    if (r.moreFaults > 0) s += "and " + std::to_string(r.moreFaults) + " more\n";
    return s;
}

}  // namespace quorvane::testing
