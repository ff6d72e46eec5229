// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/DrawCalendar.h"

#include <algorithm>
#include <cstdio>

namespace quorvane {

DrawDateResult DrawDate(int index) {
    // Signed 16-bit day counts, as the calendar was designed; they hold every index up
    // to LastCalendarDraw.
    std::int16_t day;
    int month;
    int year;
    std::string_view weekday;
    if (index <= 181) {
        day = static_cast<std::int16_t>((index / 2) * 7 + 5);
        month = 2;
        year = 1993;
        if (index % 2 == 1) {
            weekday = "Monday";
            day = static_cast<std::int16_t>(day + 3);
        } else {
            weekday = "Friday";
        }
    } else {
        const int q = (index - 182) / 4;
        const int r = (index - 182) % 4;
        static constexpr std::array<std::string_view, 4> names{"Wednesday", "Friday", "Saturday",
                                                              "Monday"};
        static constexpr std::array<int, 4> offset{0, 2, 3, 5};
        day = static_cast<std::int16_t>(q * 7 + 2 + offset[r]);
        month = 11;
        year = 1994;
        weekday = names[r];
    }
    // Eight and four consecutive years hold 2922 and 1461 days; the month stays the same.
    while (day > 2922) {
        day = static_cast<std::int16_t>(day - 2922);
        year += 8;
    }
    while (day > 1461) {
        day = static_cast<std::int16_t>(day - 1461);
        year += 4;
    }
    for (;;) {
        const int length = month == 2 ? (year % 4 == 0 ? 29 : 28) : MonthLengths[month];
        if (day <= length) break;
        day = static_cast<std::int16_t>(day - length);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return {weekday, month, day, year};
}

std::string DateText(int index) {
    const DrawDateResult d = DrawDate(index);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*s %.*s %2d, %d", static_cast<int>(d.weekday.size()),
                  d.weekday.data(), static_cast<int>(MonthNames[d.month].size()),
                  MonthNames[d.month].data(), d.day, d.year);
    return buf;
}

std::string isoDate(int index) {
    // Written digit by digit: the archive's reader and writer take a date per line, and
    // snprintf would be most of their time.
    const DrawDateResult d = DrawDate(index);
    std::string s = "0000-00-00";
    for (int i = 3, y = d.year; i >= 0; --i, y /= 10) s[i] = static_cast<char>('0' + y % 10);
    s[5] = static_cast<char>('0' + d.month / 10);
    s[6] = static_cast<char>('0' + d.month % 10);
    s[8] = static_cast<char>('0' + d.day / 10);
    s[9] = static_cast<char>('0' + d.day % 10);
    return s;
}

int daysFromCivil(int year, int month, int day) {
    // Years counted from March, so that the leap day ends the year; 400-year eras of
    // 146097 days.
    const int y = month <= 2 ? year - 1 : year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int weekdayOf(int year, int month, int day) {
    // 1970-01-01 was a Thursday.
    const int w = (daysFromCivil(year, month, day) + 4) % 7;
    return w < 0 ? w + 7 : w;
}

namespace {

constexpr int DaysOfFirstDraw = 8436;  // 1993-02-05 from 1970-01-01
// Days from draw 0 to draw 182, the first of the four-draw weeks.
constexpr int FourDrawStart = 635;
constexpr int FirstCalendarYear = 1993;
constexpr int LastCalendarYear = 2084;

// Where a day falls in its schedule, counted in days from draw 0: the draws of the days
// before and after it, and whether it holds its own. Past the end of the calendar the
// indexes run on; the callers cut them off.
struct ScheduleSpot {
    int before;  // -1: none
    int after;
    bool onDraw;
};

ScheduleSpot scheduleSpot(int sinceFirst) {
    if (sinceFirst < 0) return {-1, 0, false};
    if (sinceFirst < FourDrawStart) {
        // Friday and Monday: days 0 and 3 of each week.
        const int week = sinceFirst / 7;
        const int day = sinceFirst % 7;
        const int friday = 2 * week;
        if (day == 0) return {friday - 1, friday + 1, true};
        if (day == 3) return {friday, friday + 2, true};
        return day < 3 ? ScheduleSpot{friday, friday + 1, false} : ScheduleSpot{friday + 1, friday + 2, false};
    }
    // Wednesday, Friday, Saturday and Monday: days 0, 2, 3 and 5 of each week.
    const int week = (sinceFirst - FourDrawStart) / 7;
    const int day = (sinceFirst - FourDrawStart) % 7;
    const int wednesday = 182 + 4 * week;
    // The draws held on the days of the week up to and including each day.
    static constexpr std::array<int, 7> heldBy{1, 1, 2, 3, 3, 4, 4};
    static constexpr std::array<bool, 7> drawDay{true, false, true, true, false, true, false};
    const int held = heldBy[static_cast<std::size_t>(day)];
    const bool onDraw = drawDay[static_cast<std::size_t>(day)];
    const int before = wednesday + held - (onDraw ? 2 : 1);
    return {before, before + (onDraw ? 2 : 1), onDraw};
}

bool isCalendarDay(int year, int month, int day) {
    return year >= FirstCalendarYear && year <= LastCalendarYear && month >= 1 && month <= 12 && day >= 1 &&
           day <= sheetMonthLength(month, year);
}

}  // namespace

std::optional<int> drawOnDate(int year, int month, int day) {
    if (!isCalendarDay(year, month, day)) return std::nullopt;
    const ScheduleSpot spot = scheduleSpot(daysFromCivil(year, month, day) - DaysOfFirstDraw);
    if (!spot.onDraw || spot.before + 1 > LastCalendarDraw) return std::nullopt;
    return spot.before + 1;
}

int drawDay(int index) {
    if (index < 182) return DaysOfFirstDraw + (index / 2) * 7 + (index % 2) * 3;
    static constexpr std::array<int, 4> offset{0, 2, 3, 5};
    return DaysOfFirstDraw + FourDrawStart + ((index - 182) / 4) * 7 + offset[static_cast<std::size_t>((index - 182) % 4)];
}

DrawsAround drawsAround(int year, int month, int day) {
    // Outside the calendar's years the answer is one end or the other; this also keeps the
    // day counts far from overflow.
    if (year < FirstCalendarYear) return {std::nullopt, 0};
    if (year > LastCalendarYear) return {LastCalendarDraw, std::nullopt};
    const ScheduleSpot spot = scheduleSpot(daysFromCivil(year, month, day) - DaysOfFirstDraw);
    DrawsAround around;
    if (spot.before >= 0) around.before = std::min(spot.before, LastCalendarDraw);
    if (spot.after <= LastCalendarDraw) around.after = spot.after;
    return around;
}

int FirstWeekday(int month, int year) {
    int m = month;
    int y = year;
    if (m < 3) {
        m += 12;
        --y;
    }
    const int c = y > 2000 ? 1 : 0;
    // Truncated products in floating point, as the formula was designed: 2.59 days a month
    // from March on, 1.25 a year, one less from 2100.
    const int w = static_cast<int>((m - 2) * 2.59) + static_cast<int>(y * 1.25) -
                  c * static_cast<int>((y - 2000) * 0.01);
    return w % 7 + 1;
}

int sheetMonthLength(int month, int year) {
    if (month != 2) return MonthLengths[month];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year == 2000;
    return leap ? 29 : 28;
}

namespace {
// Day n occupies characters 2n - 1 and 2n.
constexpr std::string_view DayStrip = " 1 2 3 4 5 6 7 8 910111213141516171819202122232425262728293031";
}  // namespace

MonthSheet::MonthSheet(int month, int year) : first_(FirstWeekday(month, year)) {
    days_.assign(14, ' ');
    days_.append(DayStrip.substr(0, static_cast<std::size_t>(2 * sheetMonthLength(month, year))));
    days_.append(28, ' ');
}

std::string_view MonthSheet::cell(int row, int column) const {
    // p is the day shown in the cell; positions 2p + 13 and 2p + 14 counted from 1.
    const int p = 7 * row + column - first_ - 6;
    return std::string_view(days_).substr(static_cast<std::size_t>(2 * p + 12), 2);
}

}  // namespace quorvane
