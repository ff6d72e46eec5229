// SPDX-License-Identifier: GPL-2.0-or-later
// ColumnChoice: which fields of a result file's lines hold the date and the five numbers,
// decided from a sample of the lines and the names in the header, or as the user tells
// with --columns; and where in the sample the draws begin.
//
// A sample line is looked at apart from any layout first: where a date begins, and whether
// it holds five different numbers 1..34 (apart, or in one field). The file is dated when
// most such lines have a date. Then, over the lines that read as draws:
// - a column is a candidate for a number when it holds 1..34 on (nearly) every line and
//   does not run by one from line to line (a counter); a column holds all five when it
//   reads as five numbers on (nearly) every line;
// - header names set aside what they call a bonus, a prize, a counter, a weekday or a
//   date, as long as the candidates left still make a draw;
// - exactly five candidates are the numbers; more are told apart by the header's names
//   ("Ball 1".."Ball 5"), or else by content: the one choice of five that holds five
//   different numbers on every line, or of those the one written in order on every line.
//   Anything else is refused, naming the candidates and how to choose.
// "Nearly" lets a faulty line or two of a long sample (one in fifty) be a fault of its
// line instead of a reason to refuse the file; a short sample must be clean.
//
// The layout counts fields as the reader does, a date split over fields as one
// (FieldNumbers); what is told the user, and what --columns gives, are the file's own
// fields as the separator splits the first draw line of the sample, from 1. A header lines
// up with the file's own fields, or else with the reader's (one name over a date split in
// two): a header of any other count names nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "import/DateReading.h"
#include "import/DrawLine.h"
#include "import/FieldSplitting.h"

namespace quorvane {

struct SampleRow {
    std::size_t line = 0;                // its number in the file
    std::vector<std::string> fields;     // the reader's: the date as one field, its text joined by blanks
    std::optional<std::size_t> date;     // the field a date begins in
    std::size_t dateFields = 0;          // the file's fields the date takes
    bool weekdayApart = false;           // the date's first field is its weekday alone: "Friday","Feb 5, 1993"
    DateReading dateReading;             // as the text admits it; the order is not chosen yet
    std::size_t plainNumbers = 0;        // fields of plain digits, the date's apart
    bool fiveNumbers = false;            // five different numbers 1..34, apart or in one field
    bool headerWord = false;             // a field names a column: "Date", "Ball 1", "Bonus"

    std::size_t fileFields() const { return fields.size() + (dateFields > 1 ? dateFields - 1 : 0); }
};

// A line read for the sample; none when it does not split. The date is looked for first in
// the file's field dateAt, where --columns puts it, and otherwise where one first begins.
std::optional<SampleRow> sampleRow(std::size_t lineNumber, std::string_view text, Separator separator,
                                   LineFields& scratch, std::optional<std::size_t> dateAt = std::nullopt);

// Whether the line holds five different numbers 1..34, and a date, as sampleRow tells,
// without keeping anything: for ranking separators.
struct SampleDrawShape {
    bool numbers = false;
    bool date = false;
};
SampleDrawShape holdsFiveNumbers(std::string_view text, Separator separator, LineFields& scratch);

// Where the draws begin in a sample: the header is the line just before them when it is
// not itself (the shape of) a draw; the lines before it are skipped.
struct DrawsInSample {
    bool dated = false;
    std::optional<std::size_t> firstDraw;  // index of the first row that reads as a draw
    std::size_t blockStart = 0;            // index of the first row among the draws (faulty ones too)
    std::optional<std::size_t> header;     // index of the header's row
};
DrawsInSample findDraws(std::span<const SampleRow> rows, std::optional<bool> dated);

// A row that reads as a draw, once the file is known to be dated or not.
bool isDrawRow(const SampleRow& row, bool dated);

// --columns: DATE,N1,N2,N3,N4,N5 or DATE,NUMBERS, or for an undated file N1,N2,N3,N4,N5 or
// NUMBERS; each a field number of the file from 1 or a header name. A date given by its
// first field reads across as many fields as it takes.
struct ColumnList {
    struct Item {
        std::size_t field = 0;  // from 1; 0 when named
        std::string name;
    };
    std::vector<Item> items;

    bool dated() const { return items.size() == 6 || items.size() == 2; }
    bool oneField() const { return items.size() == 2 || items.size() == 1; }
};

struct ColumnListReading {
    std::optional<ColumnList> list;
    std::string error;  // when list is none
};
ColumnListReading parseColumnList(std::string_view text);

// The file's field, from 0, that --columns gives the date in, where it can tell: by number,
// or by a name the header has once. The same in the reader's count.
std::optional<std::size_t> toldDateField(const ColumnList& list, std::span<const std::string> header);

enum class ColumnsBy { Content, HeaderNames, Told };

// A column as the user is told of it, in the file's own fields.
struct ColumnNote {
    std::size_t field = 0;   // from 0
    std::size_t fields = 1;  // the fields it takes: a date the separator splits takes more
    std::string name;        // from the header; empty without one
    std::string_view what;   // "a counter", "a bonus or extra number", or empty
    // A date written after its weekday in a field of its own: that field, and its name.
    std::optional<std::size_t> weekday;
    std::string weekdayName;
    // A date over several fields: the names of those after the first, as the header has them.
    std::vector<std::string> moreNames = {};
};

struct ColumnChoice {
    std::optional<LineLayout> layout;  // the date order still to be chosen
    std::string refusal;               // when there is no layout
    ColumnsBy by = ColumnsBy::Content;
    std::optional<ColumnNote> date;
    std::vector<ColumnNote> numbers;  // five, or the one that holds all five
    std::vector<ColumnNote> ignored;
};

// rows: the sample's rows from the first draw on, their dates looked for where --columns
// puts them (toldDateField); header: the header's fields, or empty.
ColumnChoice chooseColumns(Separator separator, std::span<const SampleRow> rows, std::span<const std::string> header,
                           const ColumnList* told);

}  // namespace quorvane
