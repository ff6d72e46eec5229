// ImportFormat: a result history as users find it (saved from a web page, a spreadsheet,
// another program), turned into the draws of the archive.
//
// What is read:
// - Lines end in LF or CRLF. A UTF-8 byte order mark at the start and lines holding only
//   blanks are ignored.
// - Separator: tabs, semicolons, commas or blanks (one or more spaces), one kind for the
//   whole file. The first draw line decides: a tab if it holds one, else a semicolon, else
//   a comma, else blanks. Blanks around a field are ignored.
// - Header: the first non-blank line is a header, and skipped, when none of its fields
//   (split at any separator) is made of digits only: "Date;N1;N2;N3;N4;N5" and the
//   archive's own "draw,date,n1,n2,n3,n4,n5" are headers. A draw line holds digits-only
//   fields however damaged it is, so it is reported, never dropped as a header. Only the
//   first line can be a header.
// - Columns: five numbers; a date and five numbers, the date first or last; or the
//   archive's own form, the draw index, the date and five numbers. The first draw line
//   that fits one of these decides for every line.
// - Dates: YYYY-MM-DD or M/D/YYYY (month and day in one or two digits). Each must be the
//   date the draw calendar gives its draw, and the draws must run complete from draw 0
//   (1993-02-05), without gaps or repeats. In the archive's own form the index must be
//   the date's draw index.
// - Order: with dates, the dates decide whether the newest draw comes first; without,
//   the caller says (oldest first unless told otherwise).
// - Numbers: five different ones from 1 to 34 in any order (stored ascending).
// - At least MinimumDraws and at most MaximumDraws draws.
//
// Every line is checked and every fault reported with its line and reason, up to a limit;
// beyond it faults are only counted. Nothing is kept per line but the draws (never more
// than MaximumDraws + 1 of them), so input of any size is checked in one pass with bounded
// memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/ArchiveFormat.h"
#include "data/DrawRecord.h"

namespace quorvane {

enum class DrawOrder { OldestFirst, NewestFirst };

// Which fields a draw line holds.
enum class ImportColumns { Numbers, DateFirst, DateLast, IndexDate };

struct ImportOptions {
    DrawOrder undatedOrder = DrawOrder::OldestFirst;  // dates, when given, overrule it
    std::size_t faultLimit = 50;
};

struct ImportResult {
    std::vector<DrawRecord> draws;    // in index order; empty when refused
    std::vector<ArchiveFault> faults; // the first faultLimit faults, in line order
    long long moreFaults = 0;         // faults found beyond those

    // What the reading found, so the user can see it understood the file.
    bool header = false;
    char separator = ',';  // ' ' for blanks
    ImportColumns columns = ImportColumns::Numbers;
    DrawOrder order = DrawOrder::OldestFirst;

    bool refused() const { return !faults.empty() || moreFaults > 0; }
    bool dated() const { return columns != ImportColumns::Numbers; }
};

ImportResult importDraws(std::string_view text, const ImportOptions& options = {});

// "comma-separated, header skipped, a date, then five numbers, newest first, as the dates tell"
std::string describeImport(const ImportResult& result);

// How two archives differ, draw by draw.
struct ArchiveChange {
    int changed = 0;  // draws held by both with other numbers
    int added = 0;
    int removed = 0;
    int total() const { return changed + added + removed; }
};

ArchiveChange compareDraws(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after);

}  // namespace quorvane
