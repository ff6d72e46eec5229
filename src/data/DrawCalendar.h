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

}  // namespace quorvane
