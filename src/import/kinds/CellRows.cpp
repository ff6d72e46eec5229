// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/kinds/CellRows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "data/DrawCalendar.h"

namespace quorvane {
namespace {

// Turns tables of cells into tab-separated text for readHistory, and joins the tables that hold
// draws into one such text. Each table is first probed with a sample of its filled rows to find
// its header and first draw; the tables whose draws share the commonest width are then written one
// after another. One row gives exactly one line, and the line ranges kept beside the joined text
// rest on that. The remaining functions word which tables were taken and turn spreadsheet day
// counts and numbers into text.
bool emptyRow(const CellRow& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& c) { return c.find_first_not_of(" \t") == std::string::npos; });
}

// The rows of a table that hold anything, by their place in it.
std::vector<std::size_t> filledRows(const CellTable& table) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (!emptyRow(table.rows[i])) out.push_back(i);
    }
    return out;
}

std::string textOf(const CellTable& table, const std::vector<std::size_t>& rows) {
    std::string text;
    for (std::size_t i : rows) {
        appendRow(text, table.rows[i]);
        text += '\n';
    }
    return text;
}

// Where a table's draws are, as places among its filled rows.
struct DrawRows {
    std::vector<std::size_t> filled;
    std::size_t first = 0;                 // among filled
    std::optional<std::size_t> header;     // among filled
    std::size_t cells = 0;                 // of the first draw row
};

// Finds the draws by letting readHistory judge the first SampleLines filled rows, so a long table
// is not read whole here. Gives none when the table is empty, no draws are found, or nothing
// follows the header.
std::optional<DrawRows> drawRows(const CellTable& table, const HistoryReadOptions& options) {
    DrawRows d;
    d.filled = filledRows(table);
    if (d.filled.empty()) return std::nullopt;
    std::vector<std::size_t> sample(d.filled.begin(), d.filled.begin() + static_cast<std::ptrdiff_t>(std::min(d.filled.size(), SampleLines)));
    const HistoryReading r = readHistory(textOf(table, sample), options);
    if (!r.understood.drawsFound) return std::nullopt;
    // Lines are counted from 1 and the text has no blank one, so the header's line is the
    // place of the first draw.
    if (r.understood.headerLine > 0) {
        // With headerLine 3, the header is filled[2] and the first draw filled[3].
        d.header = r.understood.headerLine - 1;
        d.first = r.understood.headerLine;
    } else {
        d.first = r.understood.skippedBefore;
    }
    if (d.first >= d.filled.size()) return std::nullopt;
    const CellRow& row = table.rows[d.filled[d.first]];
    d.cells = row.size();
    while (d.cells > 0 && row[d.cells - 1].empty()) --d.cells;
    return d;
}

// Whether a row reads as a draw beside the table's header and first draw.
bool readsAsDraw(const CellTable& table, const DrawRows& d, std::size_t place, const HistoryReadOptions& options) {
    std::vector<std::size_t> rows;
    // Header, first draw and candidate go in table order, so a candidate that is no draw is
    // counted in skippedAfter.
    if (d.header) rows.push_back(d.filled[*d.header]);
    rows.push_back(d.filled[d.first]);
    rows.push_back(d.filled[place]);
    const HistoryReading r = readHistory(textOf(table, rows), options);
    return r.understood.drawsFound && r.understood.skippedAfter == 0;
}

// Gives "a", "a and b" or "a, b and c".
std::string ordinalList(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) out += k + 1 == items.size() ? " and " : ", ";
        out += items[k];
    }
    return out;
}

// The date a count of days from 1970-01-01 stands for, YYYY-MM-DD (days_from_civil's inverse).
std::string civilText(long long z) {
    // Moves day 0 to 0000-03-01, so that a leap day falls at the end of its year. Day 0 of 1970
    // becomes 719468: era 4, year of era 369, day of year 306, hence month 1, day 1, and 1969 + 1
    // for January.
    z += 719468;
    // Taking 146096 off a negative count makes the division round down, which keeps doe within 0
    // to 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y0 = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // Days of a spreadsheet end in 9999.
    const int y = static_cast<int>(std::clamp<long long>(y0 + (m <= 2), 0, 9999));
    char buffer[16];
    // The remainders leave m (1 to 12) and d (1 to 31) as they are, and hold each to two digits,
    // so the text fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", y, m % 13, d % 32);
    return buffer;
}

}  // namespace

// Trailing empty cells are dropped, but an empty cell between others keeps its tab, so later cells
// stay in their columns. A cell a"b is written "a""b".
void appendRow(std::string& text, const CellRow& row) {
    std::size_t cells = row.size();
    while (cells > 0 && row[cells - 1].empty()) --cells;
    for (std::size_t k = 0; k < cells; ++k) {
        if (k > 0) text += '\t';
        const std::string& cell = row[k];
        const bool quoted = cell.find('"') != std::string::npos;
        if (quoted) text += '"';
        for (char c : cell) {
            // A tab or line break kept here would split the cell or the row; as a space it leaves
            // one line per row.
            if (c == '\t' || c == '\n' || c == '\r') text += ' ';
            else if (c == '"') text += "\"\"";
            else text += c;
        }
        if (quoted) text += '"';
    }
}

std::string rowsText(const std::vector<CellRow>& rows) {
    std::string text;
    for (const CellRow& row : rows) {
        appendRow(text, row);
        text += '\n';
    }
    return text;
}

HistoryReadOptions cellOptions(HistoryReadOptions options) {
    // Must match the tab that appendRow writes between cells.
    options.separator = Separator::Tab;
    return options;
}

JoinedTables joinDrawTables(const std::vector<CellTable>& tables) {
    const HistoryReadOptions options = cellOptions({});
    std::vector<std::pair<std::size_t, DrawRows>> found;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (std::optional<DrawRows> d = drawRows(tables[t], options)) found.emplace_back(t, std::move(*d));
    }
    JoinedTables joined;
    if (found.empty()) return joined;
    // Tables of another shape (a box of the latest result, a table of prizes) are left out:
    // the shape of most rows of draws wins.
    std::map<std::size_t, std::size_t> rowsByShape;
    // Counts the filled rows from the first draw on, notes after the draws included. On equal
    // counts the shape with fewer cells wins, as the map is in ascending order and max_element
    // keeps the first.
    for (const auto& [t, d] : found) rowsByShape[d.cells] += d.filled.size() - d.first;
    const std::size_t shape =
        std::max_element(rowsByShape.begin(), rowsByShape.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    std::vector<std::pair<std::size_t, DrawRows>> kept;
    for (auto& f : found) {
        if (f.second.cells == shape) kept.push_back(std::move(f));
    }
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const CellTable& table = tables[kept[k].first];
        const DrawRows& d = kept[k].second;
        std::size_t from = 0, to = table.rows.size();
        // The first table is copied from its top, header included; later ones start at their first
        // draw, so no second header lands among the draws.
        if (k > 0) from = d.filled[d.first];
        if (k + 1 < kept.size()) {
            // A few rows after the last draw (a total, a note) end a table before the next.
            std::size_t last = d.filled.size() - 1;
            for (int tries = 0; tries < 8 && last > d.first && !readsAsDraw(table, d, last, options); ++tries) --last;
            // Turns a place among the filled rows into a row of the table, one past the last to
            // copy. At most eight filled rows are dropped, and never the first draw.
            to = d.filled[last] + 1;
        }
        for (std::size_t i = from; i < to; ++i) {
            appendRow(joined.text, table.rows[i]);
            joined.text += '\n';
        }
        joined.taken.push_back(kept[k].first);
        // Running total of lines: tables giving 100 and 50 rows leave 100 and 150. Empty rows
        // inside the range count too.
        joined.lastLine.push_back((joined.lastLine.empty() ? 0 : joined.lastLine.back()) + (to - from));
    }
    return joined;
}

std::string takenText(const std::vector<CellTable>& tables, const std::vector<std::size_t>& taken, const std::string& unit) {
    // One named table among those taken is enough to list them by name rather than by number from
    // 1.
    const bool named = std::any_of(taken.begin(), taken.end(), [&](std::size_t t) { return !tables[t].name.empty(); });
    std::vector<std::string> items;
    for (std::size_t t : taken) items.push_back(named ? "\"" + tables[t].name + "\"" : std::to_string(t + 1));
    const std::string of = std::to_string(tables.size());
    if (taken.size() == 1) {
        if (tables.size() == 1) return named ? unit + " " + items[0] : "1 " + unit;
        return named ? unit + " " + items[0] + " (" + std::to_string(taken[0] + 1) + " of " + of + ")" : unit + " " + items[0] + " of " + of;
    }
    if (!named && taken.size() == tables.size()) return "all " + of + " " + unit + "s joined";
    return unit + "s " + ordinalList(items) + (named ? "" : " of " + of) + " joined";
}

std::string linesText(const std::vector<CellTable>& tables, const JoinedTables& joined, const std::string& unit) {
    if (joined.taken.size() < 2) return {};
    std::string out = "lines: ";
    for (std::size_t k = 0; k < joined.taken.size(); ++k) {
        const CellTable& table = tables[joined.taken[k]];
        const std::size_t first = k == 0 ? 1 : joined.lastLine[k - 1] + 1;
        out += (k ? ", " : "") + std::to_string(first) + "-" + std::to_string(joined.lastLine[k]) + " from " + unit + " " +
               (table.name.empty() ? std::to_string(joined.taken[k] + 1) : "\"" + table.name + "\"");
    }
    return out;
}

std::string spreadsheetDate(double days, bool system1904) {
    // Day 1 is 1900-01-01 in the 1900 system, and day 0 is 1904-01-01 in the 1904 one. Anything
    // outside the range, or not finite, gives an empty text.
    if (!std::isfinite(days) || days < (system1904 ? 0 : 1) || days >= 2958466) return {};
    const long long whole = static_cast<long long>(std::floor(days));
    if (system1904) return civilText(daysFromCivil(1904, 1, 1) + whole);
    // The 1900 system counts a February 29 that never was, so later days are moved back by one: 59
    // is 1900-02-28 and 61 is 1900-03-01.
    if (whole == 60) return "1900-02-29";
    return civilText(daysFromCivil(1899, 12, 31) + whole - (whole > 60 ? 1 : 0));
}

std::string numberText(double value) {
    // Whole numbers are written without point or exponent, 5.0 as "5"; the bound also keeps the
    // cast within long long.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double,
    // whatever the locale: 0.1 stays "0.1".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace quorvane
