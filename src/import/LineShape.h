// SPDX-License-Identifier: GPL-2.0-or-later
// LineShape: how a file's draw lines are written, learned from one the general reading
// (DrawLineReader) found sound, so that every line written the same way is read in one
// scan of its characters: the lines of one file come from one program and differ only in
// their digits.
//
// The shape is the separator (a character, not runs of blanks), how many fields a line
// has and which are quoted, where the date and the numbers are, and how the date is
// written: YYYY-MM-DD (with '-', '/' or '.'), M/D/YYYY or D/M/YYYY (with '/' or '-', as
// the file's order tells), D.M.YYYY, or "Feb 5, 1993". A line is read in the shape only
// when nothing in it asks for more than the shape knows: no blanks around a field, no ""
// inside quotes, no time after the date, four-digit years. Then the line is a sound draw
// and its draw and numbers are the general reading's; any other line, sound or faulty, is
// declined and left to the general reading, which also says what is wrong with it.
//
// Reading allocates nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/DrawRecord.h"
#include "import/DrawLine.h"

namespace quorvane {

class LineShape {
public:
    static constexpr std::size_t MaxFields = 64;

    // The shape of line, which the general reading under layout read as the sound draw
    // read; none when the line is written in a way the shape does not take, or when the
    // shape would read it otherwise.
    static std::optional<LineShape> learn(std::string_view line, const LineLayout& layout, const DrawLine& read);

    // Whether line is written in this shape and holds a sound draw: then its draw (-1 in an
    // undated file) and its numbers, ascending. The draws of a file follow each other, so
    // the draw next to the last one read is looked at first, and the last month read is
    // kept: reading a line changes nothing but that.
    bool read(std::string_view line, int& drawIndex, DrawRecord& record);
    // The same for the line that begins at end in text, without looking for its end
    // first: end is then where the line ends (at its '\n' or '\r', or the text's end).
    bool readIn(std::string_view text, std::size_t& end, int& drawIndex, DrawRecord& record);

    // The lines this thread has read in a shape so far: for tests that the one scan is used.
    static std::size_t linesScanned();

private:
    enum class DateForm : std::uint8_t { None, YearFirst, MonthFirst, DayFirst, Dotted, ShortName };
    // What a field is to the reading: nothing, the date, one of the five numbers, or all five.
    static constexpr std::uint8_t Ignored = 0, Date = 1, FirstNumber = 2, AllNumbers = 7;

    LineShape() = default;
    static thread_local std::size_t scanned;
    int dateIndex(std::string_view text);
    int drawOn(int year, int month, int day);

    // What each character is to the scan of a line.
    static constexpr std::uint8_t SeparatorChar = 1, QuoteChar = 2, LineEnd = 4;
    std::array<std::uint8_t, 256> kind_{};
    char separator_ = ',';
    std::size_t fields_ = 0;
    std::uint64_t quoted_ = 0;  // a bit per field
    std::array<std::uint8_t, MaxFields> role_{};
    DateForm form_ = DateForm::None;
    char dateSeparator_ = '-';

    // The month of the last date read, when it was one of the calendar, and the draw.
    int year_ = 0, month_ = 0, monthLength_ = 0, monthStart_ = 0;  // monthStart_: daysFromCivil of its first
    int lastDraw_ = -1;
};

}  // namespace quorvane
