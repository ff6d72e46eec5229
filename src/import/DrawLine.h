// SPDX-License-Identifier: GPL-2.0-or-later
// DrawLine: one line of a result file read as a draw, once the file's layout is decided:
// where the date is, where the five numbers are, and how the dates are written.
//
// The layout counts fields as the reader does (FieldNumbers): a date that the separator
// splits over several fields ("Feb 5, 1993" between blanks, or unquoted between commas)
// counts as one, and the fields after it count from its end, so the date may take more or
// fewer fields on some line. Messages name the file's own fields, as that line splits. A line whose date
// is not where the layout has it is searched for one, so an odd line still reads.
//
// Reading allocates nothing once the reader has read a line as long: the result's views
// point into the line or into the reader, and the message of a fault is only made when it
// is asked for. Not done here: whether the draws of a file follow each other.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/DrawRecord.h"
#include "import/DateReading.h"
#include "import/FieldSplitting.h"

namespace quorvane {

struct LineLayout {
    Separator separator = Separator::Comma;
    std::optional<std::size_t> date;  // the field the date is in, from 0; none for an undated file
    bool numbersInOneField = false;
    // The fields of the five numbers, from 0; when they are written in one field, only the
    // first is used.
    std::array<std::size_t, NumbersPerDraw> numbers{};
    DateOrder dateOrder = DateOrder::YMD;  // for dates that admit more than one order

    friend bool operator==(const LineLayout&, const LineLayout&) = default;
};

enum class LineFault : unsigned char {
    None,
    Split,          // a quote not closed, or text after one
    NoDraw,         // not even the shape of a draw: a title, a total, a note
    NoDate,
    OtherOrder,     // "13/5/1993" in a file read month first
    NoSuchDay,      // February 30
    WrongWeekday,
    NotADrawDate,
    MissingNumber,  // the line ends before a number's field
    NotANumber,
    OutOfRange,
    Twice,
    NotFive,        // one field holding more or fewer than five numbers
};

struct DrawLine {
    LineFault fault = LineFault::None;
    // Three of the five places hold numbers at least: a draw, if perhaps a faulty one. Such
    // a line is a fault among the draws, and never skipped as a title or a total.
    bool holdsDraw = false;
    DrawRecord record;    // sound lines: the numbers ascending
    int drawIndex = -1;   // sound dated lines: the draw of the date
    DateReading date;     // dated lines whose date was found
    std::string_view dateText;
    std::string_view faultText;  // the field at fault
    int faultValue = 0;          // the number at fault
    std::size_t fields = 0;      // the file's fields of the line
    std::size_t dateFields = 1;  // the file's fields its date took, where it was found

    bool sound() const { return fault == LineFault::None; }
};

class DrawLineReader {
public:
    explicit DrawLineReader(const LineLayout& layout) : layout_(layout) {}

    // The line as a draw; its views live until the next read, as long as the line does.
    const DrawLine& read(std::string_view line);
    const LineLayout& layout() const { return layout_; }

private:
    bool readDate(std::span<const std::string_view> fields, std::string_view line, std::size_t& after);
    void readNumbers(std::span<const std::string_view> fields, std::size_t after);
    void setFault(LineFault fault, std::string_view text = {}, int value = 0);

    LineLayout layout_;
    LineFields fields_;
    DrawLine result_;
};

// A field of plain digits (at most nine) as its value, or -1: the readers' hottest test,
// kept inline.
inline int plainValue(std::string_view field) {
    if (field.empty() || field.size() > 9) return -1;
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The numbers written together in one field ("03-09-17-25-33", "3 9 17 25 33",
// "3.9.17.25.33", "3 - 9 - 17 - 25 - 33", "3+9+17+25+33", a quoted "3,9,17,25,33"): joined by
// any one character or short run that is no digit and no letter, the same between every
// two, blanks around it aside. How many there are, the first five in out, or -1 when the
// field holds anything else.
int numbersInField(std::string_view field, std::array<int, NumbersPerDraw>& out);

// "number 35 is outside 1..34", "1997-02-20 is not a draw date; the draws around it are
// ...": why a line is not a sound draw. Call it while the line's views live.
std::string lineFaultReason(const DrawLine& line, const LineLayout& layout, std::string_view lineText);

// "month first", "day first", "year first".
std::string_view dateOrderName(DateOrder order);

}  // namespace quorvane
