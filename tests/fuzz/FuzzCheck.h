// SPDX-License-Identifier: GPL-2.0-or-later
// What the fuzzers hold every input to, and how they say an input broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "data/ArchiveFormat.h"
#include "data/DrawRecord.h"
#include "fuzz/DrawDates.h"

namespace quorvane::fuzz {

// Aborts, so that libFuzzer keeps the input that broke the property.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) broken(what);
}

// The lines of a text as the readers cut it: at LF, a CR before it dropped.
inline std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    return lines;
}

// A refusal names a line of the text and says why.
inline void requireSoundFault(const ArchiveFault& fault, std::size_t lineCount) {
    require(fault.line >= 1, "a fault names line 1 or later");
    require(static_cast<std::size_t>(fault.line) <= (lineCount == 0 ? 1 : lineCount), "a fault names a line of the text");
    require(!fault.reason.empty(), "a fault gives a reason");
}

// Accepted draws make an archive: a count the calendar holds, every record sound, and the
// archive's own text reads back the same.
inline void requireSoundArchive(const std::vector<DrawRecord>& draws) {
    require(draws.size() >= static_cast<std::size_t>(MinimumDraws), "at least 200 draws");
    require(draws.size() <= static_cast<std::size_t>(MaximumDraws), "at most 18906 draws");
    for (const DrawRecord& r : draws) {
        for (int k = 0; k < NumbersPerDraw; ++k) {
            require(r.numbers[k] >= 1 && r.numbers[k] <= HighestNumber, "numbers 1..34");
            require(k == 0 || r.numbers[k - 1] < r.numbers[k], "numbers distinct and ascending");
        }
    }
    const std::string text = writeArchive(draws);
    const ArchiveReadResult again = readArchive(text);
    require(!again.fault, "the written archive reads back");
    require(again.draws == draws, "the written archive reads back the same draws");
    require(writeArchive(again.draws) == text, "writing is stable");
}

// A decimal field as a person would read it (leading zeros allowed).
inline long decimal(std::string_view field) {
    long v = 0;
    for (char c : field) {
        if (c < '0' || c > '9' || v > 100000000) return -1;
        v = v * 10 + (c - '0');
    }
    return field.empty() ? -1 : v;
}

}  // namespace quorvane::fuzz
