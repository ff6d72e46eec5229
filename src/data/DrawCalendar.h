// SPDX-License-Identifier: GPL-2.0-or-later
// DrawCalendar: the date of every draw, computed from its index alone.
//
// Draws 0..181 fell on Fridays and Mondays from Friday February 5, 1993; from index 182
// (Wednesday November 2, 1994) on, draws fall on Wednesday, Friday, Saturday and Monday.
// The day counts are 16-bit, which is what limits the calendar to index 18905
// (Monday July 17, 2084).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

inline constexpr int LastCalendarDraw = 18905;

inline constexpr std::array<std::string_view, 7> WeekdayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
inline constexpr std::array<std::string_view, 13> MonthNames{
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};
// February's entry is decided by the leap rule of the caller.
inline constexpr std::array<int, 13> MonthLengths{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct DrawDateResult {
    std::string_view weekday;
    int month = 0;
    int day = 0;
    int year = 0;
};

// Defined for 0 <= index <= LastCalendarDraw.
DrawDateResult DrawDate(int index);

// "Friday February  5, 1993": weekday, month, the day in two characters, the year.
std::string DateText(int index);

// "1993-02-05", the form the archive file uses.
std::string isoDate(int index);

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (negative before),
// for any year from -1,000,000 to 1,000,000. Month 1..12 and day 1..31; a day past the
// month's end counts on into the next month.
int daysFromCivil(int year, int month, int day);

// The weekday of a date, 0 = Sunday .. 6 = Saturday, as WeekdayNames has them.
int weekdayOf(int year, int month, int day);

// The draw held on a date, or none: no draw fell on that day, the date lies outside the
// calendar (before draw 0 or after LastCalendarDraw), or there is no such day.
std::optional<int> drawOnDate(int year, int month, int day);

// The day of a draw as daysFromCivil counts it, for any index from 0 to LastCalendarDraw:
// drawOnDate the other way round, in a few steps.
int drawDay(int index);

// The last draw before a date and the first after it (the date's own draw is neither),
// so that a date that is no draw date can be shown between its neighbours. Either is
// missing beyond the ends of the calendar. Month 1..12, day 1..31 of a real date.
struct DrawsAround {
    std::optional<int> before;
    std::optional<int> after;
};
DrawsAround drawsAround(int year, int month, int day);

// The weekday of the first of the month, 1 = Sunday .. 7 = Saturday; right for every month
// of the years 1901..2199.
int FirstWeekday(int month, int year);

// The length of a month as the month sheet shows it. February follows the Gregorian rule
// (2000 leap, 2100 not), unlike the draw dates, whose every fourth year is a leap year; the
// two agree from 1901 to 2099.
int sheetMonthLength(int month, int year);

// The 6 × 7 cells of a month sheet, Sunday first: the day as two characters (a blank
// before a one-digit day), or two blanks before the first and after the last day.
class MonthSheet {
public:
    MonthSheet(int month, int year);
    // Row 1..6, column 1..7.
    std::string_view cell(int row, int column) const;
    int firstWeekday() const { return first_; }

private:
    std::string days_;  // 14 blanks, the month's part of the day strip, 28 blanks
    int first_ = 1;
};

}  // namespace quorvane
