// SPDX-License-Identifier: GPL-2.0-or-later
// CellRows: the rows of cells another kind of file holds (an HTML table, a sheet, the
// records of a JSON file) as the tab-separated text the history reader reads, so every
// rule of reading a delimited file holds for every kind of file.
//
// - A cell's line breaks and tabs become blanks; a cell holding a quote is quoted as
//   RFC 4180 says, so no cell is ever split or joined.
// - An empty row stays an empty line (a sheet's row numbers are its line numbers).
// - Of several tables (one per year on a page, one per sheet), those whose first rows read
//   as draws are taken and joined in order: the first whole, each later one from its first
//   draw on, without the header and title rows before it or the rows after its last draw.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "import/HistoryReader.h"

namespace quorvane {

using CellRow = std::vector<std::string>;

struct CellTable {
    std::string name;  // a sheet's name; empty for tables that have none
    std::vector<CellRow> rows;
};

// A row as one line of tab-separated text, without its line end.
void appendRow(std::string& text, const CellRow& row);

// Rows as lines of text.
std::string rowsText(const std::vector<CellRow>& rows);

struct JoinedTables {
    std::string text;                  // the rows taken, as text; empty when no table holds draws
    std::vector<std::size_t> taken;    // which tables, from 0, in order
    std::vector<std::size_t> lastLine; // the line of the text each ends with
};

// The tables that hold draws joined, as the reader will read them.
JoinedTables joinDrawTables(const std::vector<CellTable>& tables);

// What was taken, for the summary: "table 2 of 4", "tables 1, 2 and 4 of 5 joined";
// with names, "sheet "1998" (1 of 3)", "sheets "1998" and "1999" joined".
std::string takenText(const std::vector<CellTable>& tables, const std::vector<std::size_t>& taken, const std::string& unit);

// Where in the lines each table taken is, for the faults' line numbers: "lines: 1-124
// from sheet "1993", 125-340 from sheet "1994""; empty for one table.
std::string linesText(const std::vector<CellTable>& tables, const JoinedTables& joined, const std::string& unit);

// The options with which the text of cells is read: split at tabs only.
HistoryReadOptions cellOptions(HistoryReadOptions options);

// Day numbers of a spreadsheet as the date they stand for, YYYY-MM-DD; empty when the
// number is no date a spreadsheet can hold (before its first day, after 9999). In the 1900
// system day 60 is February 29, 1900, a day that never was, which spreadsheets keep for
// the sake of an old program's error: it reads as that (and so as no date), and every day
// after it is one less than its number says.
std::string spreadsheetDate(double days, bool system1904);

// A number of a cell as text: an integer without a decimal point, others as few digits as
// give the number back.
std::string numberText(double value);

}  // namespace quorvane
