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
// Field numbers count from 1 for the user and from 0 here, the date as one field.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/import/DateReading.h"
#include "data/import/DrawLine.h"
#include "data/import/FieldSplitting.h"

namespace quorvane {

struct SampleRow {
    std::size_t line = 0;                // its number in the file
    std::vector<std::string> fields;     // the date counted as one field, its text joined by blanks
    std::optional<std::size_t> date;     // the field a date begins in
    DateReading dateReading;             // as the text admits it; the order is not chosen yet
    std::size_t plainNumbers = 0;        // fields of plain digits, the date's apart
    bool fiveNumbers = false;            // five different numbers 1..34, apart or in one field
    bool headerWord = false;             // a field names a column: "Date", "Ball 1", "Bonus"
};

// A line read for the sample; none when it does not split.
std::optional<SampleRow> sampleRow(std::size_t lineNumber, std::string_view text, Separator separator,
                                   LineFields& scratch);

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
// NUMBERS; each a field number from 1 or a header name.
struct ColumnSpec {
    struct Item {
        std::size_t field = 0;  // from 1; 0 when named
        std::string name;
    };
    std::vector<Item> items;

    bool dated() const { return items.size() == 6 || items.size() == 2; }
    bool oneField() const { return items.size() == 2 || items.size() == 1; }
};

struct ColumnSpecReading {
    std::optional<ColumnSpec> spec;
    std::string error;  // when spec is none
};
ColumnSpecReading parseColumnSpec(std::string_view text);

enum class ColumnsBy { Content, HeaderNames, Told };

struct ColumnNote {
    std::size_t field = 0;  // from 0
    std::string name;       // from the header; empty without one
    std::string_view what;  // "a counter", "a bonus or extra number", or empty
};

struct ColumnChoice {
    std::optional<LineLayout> layout;  // the date order still to be chosen
    std::string refusal;               // when there is no layout
    ColumnsBy by = ColumnsBy::Content;
    std::optional<ColumnNote> date;
    std::vector<ColumnNote> numbers;  // five, or the one that holds all five
    std::vector<ColumnNote> ignored;
};

// rows: the sample's rows from the first draw on; header: the header's fields, or empty.
ColumnChoice chooseColumns(Separator separator, std::span<const SampleRow> rows, std::span<const std::string> header,
                           const ColumnSpec* told);

}  // namespace quorvane
