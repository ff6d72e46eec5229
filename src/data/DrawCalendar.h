// DrawCalendar: the date of every draw, computed from its index alone.
//
// Draws 0..181 fell on Fridays and Mondays from Friday February 5, 1993; from index 182
// (Wednesday November 2, 1994) on, draws fall on Wednesday, Friday, Saturday and Monday.
// The day counts are 16-bit, which is what limits the calendar to index 18905
// (Monday July 17, 2084).
#pragma once

#include <array>
#include <cstdint>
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
