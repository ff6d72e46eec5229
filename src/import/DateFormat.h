// SPDX-License-Identifier: GPL-2.0-or-later
// DateFormat: dates written in a form the reader does not know, read as --date-format
// tells, and rewritten in one it knows before the file is read.
//
// A format is text with directives: %Y (four digits), %y (two: 93..99 are 1993..1999,
// 00..92 2000..2092), %m (a month, one or two digits), %d or %e (a day, one or two digits,
// with any ordinal the reader knows: "5th", "1er", "5º"), %B and %b (a month's name, and
// %A and %a a weekday's, full or abbreviated, in any language the reader knows, with or
// without a period), %H, %M, %S (a time, ignored), %% (a percent sign). A blank in the
// format stands for any run of blanks; any other character stands for itself, letters in
// any case. It must give a year, a month and a day.
//
// Each line's first date in the format, where it begins and ends a word (between fields,
// blanks or quotes), is rewritten year first (1993-02-05), after its weekday in English
// ("Friday 1993-02-05") when the format names one, so the reading checks the weekday and
// the calendar as for any date. Nothing else of a line moves, so line numbers stay.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/DateReading.h"

namespace quorvane {

struct DateFormat {
    enum class Kind { Year4, Year2, Month, Day, MonthName, WeekdayName, Hour, Minute, Second, Blanks, Literal };
    struct Piece {
        Kind kind = Kind::Literal;
        char literal = 0;
    };
    std::vector<Piece> pieces;
    std::string text;  // as given
};

struct DateFormatParse {
    std::optional<DateFormat> format;
    std::string error;  // when format is none
};
DateFormatParse parseDateFormat(std::string_view text);

// A date in the format at the start of text: the bytes it takes (0 for none), the date as
// written (the day not checked against its month) and the weekday, -1 for none.
struct FormatMatch {
    std::size_t length = 0;
    CalendarDate date;
    int weekday = -1;
};
FormatMatch matchDateFormat(const DateFormat& format, std::string_view text);

// The text with each line's first date in the format rewritten; how many were.
struct RewrittenDates {
    std::string text;
    std::size_t dates = 0;
};
RewrittenDates rewriteDates(std::string_view text, const DateFormat& format);

}  // namespace quorvane
