// SPDX-License-Identifier: GPL-2.0-or-later
// DateReading: the text of a field in a result file read as a calendar date, in the forms
// people and programs write dates in English, German, French, Spanish, Italian, Dutch and
// Portuguese.
//
// Forms read (month and day in one or two digits, names in any letter case):
//   1993-02-05  1993/2/5  1993.02.05            year first
//   2/5/1993  2/5/93  2-5-1993                  year last, month or day first
//   5.2.1993  5.2.93                            dotted, year last: day first only
//   Feb 5, 1993  February 5 1993  Feb. 5th, 93  month name first
//   5 Feb 1993  5th February, 1993  5-Feb-93    month name after the day
//   5. März 1993  1er février 1993  5 de febrero de 1993  1º de março de 1993
//   1993 Feb 05  1993-Feb-05  1993 février 5    year first, then the month's name
//   19930205                                    year first as one number (years 1900..2099)
//   2 5 1993  5 2 1993                          month, day and year apart (fields of their own,
//                                               read across), years 1993..2099
// - Any of them may follow a weekday name ("Friday, February 5, 1993", "Fri Feb 5, 1993",
//   "Friday February 5, 1993", "Fri. 2/5/1993"); the weekday must be the date's.
// - Any of them may be followed by a time, whose form is checked and whose value is
//   ignored: "23:00", "11:00 PM", "23:00:00.250", with a zone "Z", "+01:00", "-0500" or
//   "UTC"; after blanks, after ", ", or after a year-first date also joined by "T"
//   ("1993-02-05T23:00:00Z").
// - Names: months and weekdays, full and abbreviated, in the seven languages, with or
//   without their accents, and with the ASCII spellings of umlauts ("März", "Marz",
//   "Maerz"); Portuguese weekdays with or without "-feira". A name of four letters or
//   fewer (an abbreviation) may end in a period. A word that names a weekday and a month
//   ("mar") is a weekday where a weekday stands and a month where a month does. The words
//   put between parts ("de", "del", "den", "der", "of", "the", "le", "el") are passed over.
// - Ordinals on a named-month day: English, the right one ("1st", "2nd", "3rd", "13th",
//   "22nd"); "1er"/"1re" on the first only; Dutch "5e", and "1ste", "8ste", "20ste" ..,
//   "2de" .. "19de"; "5º", "5ª", "5°" and "5o"; the point of "5. März".
// - Two-digit years 93..99 are 1993..1999 and 00..92 are 2000..2092: the game began in
//   1993, and the draw calendar ends in 2084.
// - Orders: a year-last numeric date can be month first (MDY) or day first (DMY); it
//   admits each order its numbers allow as month 1..12 and day 1..31, so "2/5/1993"
//   admits both and "13/5/1993" only DMY. Dotted dates admit DMY only: the dotted form is
//   written day first wherever it is used, so "2.5.1993" is May 2 and never settles a
//   column as month first. A year-first date admits YMD only; a named month admits every
//   order. The caller chooses the order (from the orders a column's dates all admit) and
//   a text is read only in an order it admits. Whether a weekday agrees does not change
//   the orders admitted: a wrong weekday is reported, not read around.
//
// Not read as dates: more than three numbers ("3/9/17/25/33", "3-9-17-25-33" are draws
// written together); two-digit years joined by dashes ("03-09-17" is as much three numbers
// as a date, and as much YY-MM-DD as MM-DD-YY); a two-digit year first; a month without a
// day or a year; anything else in the field but blanks around it.
//
// The reading allocates nothing and uses no locale: names are compared in ASCII.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quorvane {

enum class DateOrder { MDY, DMY, YMD };

struct DateOrders {
    bool mdy = false;
    bool dmy = false;
    bool ymd = false;

    bool admits(DateOrder order) const {
        return order == DateOrder::MDY ? mdy : order == DateOrder::DMY ? dmy : ymd;
    }
    bool any() const { return mdy || dmy || ymd; }
    // The orders two texts both admit: what a column of them can be read in.
    friend DateOrders operator&(DateOrders a, DateOrders b) {
        return {a.mdy && b.mdy, a.dmy && b.dmy, a.ymd && b.ymd};
    }
    friend bool operator==(const DateOrders&, const DateOrders&) = default;
};

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

enum class DateStatus {
    Read,
    NotADate,
    OtherOrder,    // a date, but not in the order asked ("13/5/1993" read month first)
    NoSuchDay,     // February 30, February 29 of 1993, April 31
    WrongWeekday,  // "Thursday, February 5, 1993"
};

// How the date was written, for telling the user what the import understood.
struct DateForm {
    char separator = 0;       // between the parts: '-', '/', '.', or ' ' for blanks
    bool monthName = false;
    bool twoDigitYear = false;
    bool time = false;
    bool compact = false;     // YYYYMMDD as one number
};

struct DateReading {
    DateStatus status = DateStatus::NotADate;
    // Read and WrongWeekday: the date. NoSuchDay: the day as written in the order asked,
    // for the message. Otherwise zero.
    CalendarDate date;
    int weekday = -1;   // the weekday written, 0 = Sunday .. 6 = Saturday; -1 for none
    DateOrders orders;  // the orders the text admits, whichever was asked; none for NotADate
    DateForm form;

    bool ok() const { return status == DateStatus::Read; }
};

// The whole field, apart from blanks around it, must be the date.
DateReading readDate(std::string_view text, DateOrder order);

// readDate of a field written exactly "Feb 5, 1993" (a three-letter month in any case,
// one blank, a day of one or two digits, a comma, one blank, four digits), without the
// general walk: the reading a result file repeats on every line. False, and out
// untouched, for any other text, which readDate then reads.
bool readShortNamedDate(std::string_view text, DateOrder order, DateReading& out);

// The year, month and day of a field readShortNamedDate takes, as written (the day not
// yet checked against the month); false for any other text.
bool shortNamedParts(std::string_view text, int& year, int& month, int& day);

// A month's or a weekday's name at the start of text, in any language read here, with the
// period of an abbreviation: the bytes it takes, 0 for none; value: the month 1..12 or the
// weekday 0 = Sunday .. 6, and with Portuguese "-feira".
std::size_t monthNameAt(std::string_view text, int& month);
std::size_t weekdayNameAt(std::string_view text, int& weekday);

// The ordinal after a day's number at the start of text ("th" of "5th", "er", "º"): the
// bytes it takes, 0 for none, npos for a wrong one ("5st").
std::size_t ordinalAt(std::string_view text, int day);

// A letter of U+00C0..U+00FF (UTF-8 0xC3, then second) as the ASCII letter it is written
// with, lowered, or 0 for a sign or a letter without one: names compare without accents.
char foldedAccent(char second);

// The letter at text[i], lowered and without its accent ("Ú" of "NÚMEROS" is 'u'), the
// bytes it takes and whether it is a capital; 0 bytes where no letter stands.
struct FoldedLetter {
    char folded = 0;
    std::size_t bytes = 0;
    bool upper = false;
};
FoldedLetter foldedLetterAt(std::string_view text, std::size_t i);

// Whether a word is a month's name, full or abbreviated, in any language read here.
bool isMonthName(std::string_view word);

// The orders a text admits; none when it is no date in any.
DateOrders admittedOrders(std::string_view text);

// A date written across consecutive fields of a line split at blanks ("Feb", "5,",
// "1993"), as if the fields were joined by one blank: fields from start on, as many as
// the date (and any time after it) takes. fields is how many it took; 0 for NotADate.
// The date must end where a field ends; what follows is left to the caller.
struct DateAcross {
    DateReading reading;
    std::size_t fields = 0;
};
DateAcross readDateAcross(std::span<const std::string_view> fields, std::size_t start, DateOrder order);

}  // namespace quorvane
