// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveFormat: the archive's text form, read and written.
//
// A header line "draw,date,n1,n2,n3,n4,n5", then one line per draw: its index from 0, its
// date as the draw calendar gives it (YYYY-MM-DD), and its five numbers ascending. Reading
// checks every line and stops at the first fault, naming its line and what is wrong, so
// that a damaged file is refused whole rather than half used. What a text editor on
// another system leaves after a hand edit is read as it is: a UTF-8 byte order mark, CRLF
// line ends, blank lines at the end. A blank line before a draw is still a fault.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DrawCalendar.h"
#include "data/DrawRecord.h"

namespace quorvane {

inline constexpr int MinimumDraws = 200;
inline constexpr int MaximumDraws = LastCalendarDraw + 1;

inline constexpr std::string_view ArchiveHeader = "draw,date,n1,n2,n3,n4,n5";

struct ArchiveFault {
    int line = 0;  // 1-based line of the file
    std::string reason;
};

struct ArchiveReadResult {
    std::vector<DrawRecord> draws;
    std::optional<ArchiveFault> fault;  // set when the text is refused; draws is then empty
    // The text is exactly writeArchive(draws), so draws added after them can be written
    // onto its end (writeArchiveAfter) instead of the whole archive again.
    bool asWritten = false;
};

ArchiveReadResult readArchive(std::string_view text);

// Checks one record against the rules of a stored draw; returns the reason it fails, or
// an empty string.
std::string recordFault(const DrawRecord& record);

std::string writeArchive(const std::vector<DrawRecord>& draws);
// writeArchive(draws), given `written`, the text writeArchive writes for the first `from`
// of them: the lines of the draws after those are written onto its end.
std::string writeArchiveAfter(std::string_view written, const std::vector<DrawRecord>& draws, std::size_t from);

}  // namespace quorvane
