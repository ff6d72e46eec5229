// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>
#include <tuple>
#include <utility>

#include "data/DrawCalendar.h"

namespace quorvane {
namespace {

using namespace std::chrono;

// Checks the conversions between draw indexes, dates and weekdays, and the month sheets, with
// std::chrono as an independent calendar. Draws fall on Friday and Monday up to index 181, and
// from index 182 on Wednesday, Friday, Saturday and Monday, so many cases sit on that change or at
// the two ends of the calendar. Hand-picked dates are joined by sweeps over long ranges of days,
// months or indexes. The sweeps use ASSERT, so the first mismatch ends the test instead of
// repeating thousands of times.
struct DateCase {
    int index;
    const char* weekday;
    int month, day, year;
};

TEST(DrawDate, KnownDrawDates) {
    const DateCase cases[] = {
        {0, "Friday", 2, 5, 1993},      {1, "Monday", 2, 8, 1993},     {2, "Friday", 2, 12, 1993},
        {181, "Monday", 10, 31, 1994},  {182, "Wednesday", 11, 2, 1994}, {183, "Friday", 11, 4, 1994},
        {184, "Saturday", 11, 5, 1994}, {185, "Monday", 11, 7, 1994},  {186, "Wednesday", 11, 9, 1994},
        {662, "Wednesday", 2, 19, 1997}, {663, "Friday", 2, 21, 1997}, {18905, "Monday", 7, 17, 2084},
    };
    for (const DateCase& c : cases) {
        const DrawDateResult d = DrawDate(c.index);
        EXPECT_EQ(d.weekday, c.weekday) << c.index;
        EXPECT_EQ(d.month, c.month) << c.index;
        EXPECT_EQ(d.day, c.day) << c.index;
        EXPECT_EQ(d.year, c.year) << c.index;
    }
}

// The schedule stated as days from its start, counted with the standard library's civil
// calendar: an independent check of the month and leap arithmetic.
sys_days scheduledDay(int index) {
    // Even indexes are Fridays and odd ones the Mondays three days later. For 181 that is 90 · 7 +
    // 3 = 633 days after 1993-02-05, which is Monday 1994-10-31.
    if (index <= 181) return sys_days{1993y / February / 5} + days{(index / 2) * 7 + (index % 2 ? 3 : 0)};
    const int offset[] = {0, 2, 3, 5};
    // Four draws make a week from index 182 on, with the offsets counted from Wednesday. Index 186
    // gives q = 1 and r = 0, seven days after 1994-11-02.
    const int q = (index - 182) / 4, r = (index - 182) % 4;
    return sys_days{1994y / November / 2} + days{q * 7 + offset[r]};
}

TEST(DrawDate, AgreesWithTheCivilCalendarForEveryIndex) {
    for (int i = 0; i <= LastCalendarDraw; ++i) {
        const sys_days day = scheduledDay(i);
        const year_month_day ymd{day};
        const DrawDateResult d = DrawDate(i);
        ASSERT_EQ(d.year, static_cast<int>(ymd.year())) << i;
        // std::chrono::month converts only to unsigned, hence the second cast.
        ASSERT_EQ(d.month, static_cast<int>(static_cast<unsigned>(ymd.month()))) << i;
        ASSERT_EQ(d.day, static_cast<int>(static_cast<unsigned>(ymd.day()))) << i;
        // c_encoding() counts from 0 for Sunday, so the table of names has to start there.
        ASSERT_EQ(d.weekday, WeekdayNames[weekday{day}.c_encoding()]) << i;
    }
}

TEST(DateText, PadsOneDigitDays) {
    // A one-digit day takes two characters: two blanks between the month and the day.
    const std::pair<int, const char*> cases[] = {
        {0, "Friday February  5, 1993"},    {1, "Monday February  8, 1993"},
        {2, "Friday February 12, 1993"},    {181, "Monday October 31, 1994"},
        {182, "Wednesday November  2, 1994"}, {185, "Monday November  7, 1994"},
        {662, "Wednesday February 19, 1997"}, {663, "Friday February 21, 1997"},
        {18905, "Monday July 17, 2084"},
    };
    for (const auto& [index, text] : cases) EXPECT_EQ(DateText(index), text) << index;
    // Unlike the long form, the ISO form fills one-digit months and days with a zero.
    EXPECT_EQ(isoDate(0), "1993-02-05");
    EXPECT_EQ(isoDate(18905), "2084-07-17");
}

TEST(CivilDays, AgreeWithTheStandardLibrary) {
    // These 801 years span two full 400-year Gregorian cycles, so leap centuries such as 2000 and
    // common ones such as 1900 are both walked through.
    for (sys_days day = sys_days{1600y / January / 1}; day <= sys_days{2400y / December / 31}; day += days{1}) {
        const year_month_day ymd{day};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        ASSERT_EQ(daysFromCivil(y, m, d), day.time_since_epoch().count()) << y << "-" << m << "-" << d;
        ASSERT_EQ(weekdayOf(y, m, d), static_cast<int>(weekday{day}.c_encoding())) << y << "-" << m << "-" << d;
    }
    // Far years, before year 0 included.
    for (const year_month_day ymd : {-32000y / March / 1, 0y / February / 29, 1y / January / 1, 32000y / December / 31}) {
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        EXPECT_EQ(daysFromCivil(y, m, d), sys_days{ymd}.time_since_epoch().count()) << y;
        EXPECT_EQ(weekdayOf(y, m, d), static_cast<int>(weekday{sys_days{ymd}}.c_encoding())) << y;
    }
}

TEST(CivilDays, KnownDaysAndWeekdays) {
    EXPECT_EQ(daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(daysFromCivil(1969, 12, 31), -1);
    EXPECT_EQ(daysFromCivil(1971, 1, 1), 365);
    // From draw 0 to draw 182: 633 days to draw 181 and two more to the first Wednesday.
    EXPECT_EQ(daysFromCivil(1994, 11, 2) - daysFromCivil(1993, 2, 5), 635);
    EXPECT_EQ(weekdayOf(1970, 1, 1), 4);    // Thursday
    EXPECT_EQ(weekdayOf(1969, 12, 31), 3);  // Wednesday
    EXPECT_EQ(weekdayOf(1993, 2, 5), 5);    // Friday
    EXPECT_EQ(weekdayOf(2000, 2, 29), 2);   // Tuesday
    EXPECT_EQ(weekdayOf(2084, 7, 17), 1);   // Monday
}

// Every day from some weeks before draw 0 to some weeks after the last draw, walked with
// the standard library's calendar, against the draw dates DrawDate gives.
TEST(DrawOnDate, IsTheInverseOfDrawDateOnEveryDayOfTheCalendar) {
    std::vector<sys_days> drawDays;
    for (int i = 0; i <= LastCalendarDraw; ++i) {
        const DrawDateResult d = DrawDate(i);
        drawDays.push_back(sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} / static_cast<unsigned>(d.day)});
    }
    std::size_t next = 0;  // the first draw on or after the day
    int drawsSeen = 0;
    for (sys_days day = sys_days{1992y / December / 1}; day <= sys_days{2084y / October / 1}; day += days{1}) {
        const year_month_day ymd{day};
        const int y = static_cast<int>(ymd.year());
        const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
        const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
        // `next` stops at the end of the list once the last draw is passed, so the bound is tested
        // before the element is read.
        const bool isDraw = next < drawDays.size() && drawDays[next] == day;
        // Before and after both exclude the day itself. On 1993-02-05 `next` is 0, so nothing is
        // before and 1 is after; on 1993-02-06 `next` is already 1, so 0 is before and 1 after.
        const std::optional<int> expectedBefore =
            next == 0 ? std::nullopt : std::optional<int>(static_cast<int>(next) - 1);
        const std::size_t after = isDraw ? next + 1 : next;
        const std::optional<int> expectedAfter =
            after < drawDays.size() ? std::optional<int>(static_cast<int>(after)) : std::nullopt;

        const std::optional<int> found = drawOnDate(y, m, d);
        const DrawsAround around = drawsAround(y, m, d);
        if (isDraw) {
            ASSERT_EQ(found, std::optional<int>(static_cast<int>(next))) << y << "-" << m << "-" << d;
            // drawDay counts in days from 1970-01-01, the same scale as std::chrono's system days.
            ASSERT_EQ(drawDay(static_cast<int>(next)), day.time_since_epoch().count()) << y << "-" << m << "-" << d;
            ++drawsSeen;
        } else {
            ASSERT_EQ(found, std::nullopt) << y << "-" << m << "-" << d;
        }
        ASSERT_EQ(around.before, expectedBefore) << y << "-" << m << "-" << d;
        ASSERT_EQ(around.after, expectedAfter) << y << "-" << m << "-" << d;
        // Advancing only after the checks keeps `next` at this day's draw while they run; one step
        // is enough because no two draws share a day.
        if (isDraw) ++next;
    }
    // A draw whose date was out of order would hold `next` in place for good, and the count would
    // fall short.
    EXPECT_EQ(drawsSeen, LastCalendarDraw + 1);
}

// Such dates must not roll over into the next month. 1993-02-29 would become 1993-03-01, a Monday
// 24 days after the first draw, and would be taken for draw 7.
TEST(DrawOnDate, NoDrawOnDaysThatDoNotExist) {
    const std::tuple<int, int, int> cases[] = {
        {1993, 2, 29}, {1994, 4, 31}, {1994, 11, 31}, {1995, 13, 1}, {1995, 0, 1}, {1995, 1, 0}, {1995, 1, 32},
        {2100, 2, 29},
    };
    for (const auto& [y, m, d] : cases) EXPECT_EQ(drawOnDate(y, m, d), std::nullopt) << y << "-" << m << "-" << d;
    // A leap day can be a draw day: Friday 2008-02-29.
    EXPECT_TRUE(drawOnDate(2008, 2, 29).has_value());
}

// `draw` is the draw on the day itself; `before` and `after` never include it, and an empty value
// means there is none.
struct AroundCase {
    int year, month, day;
    std::optional<int> draw, before, after;
};

// Days far outside the calendar still have a neighbour on one side: 1900 has draw 0 after it and
// 3000 has draw 18905 before it. On 1994-11-01 the neighbours 181 and 182 belong to different
// schedules.
TEST(DrawsAround, AtTheEndsAndAcrossTheScheduleChange) {
    const std::nullopt_t none = std::nullopt;
    const AroundCase cases[] = {
        {1900, 1, 1, none, none, 0},
        {1993, 2, 4, none, none, 0},
        {1993, 2, 5, 0, none, 1},      // Friday, draw 0
        {1993, 2, 6, none, 0, 1},      // Saturday
        {1993, 2, 8, 1, 0, 2},         // Monday
        {1993, 2, 9, none, 1, 2},      // Tuesday
        {1994, 10, 28, 180, 179, 181},  // the last Friday of two draws a week
        {1994, 10, 31, 181, 180, 182},  // the last Monday of two draws a week
        {1994, 11, 1, none, 181, 182},  // Tuesday between the two schedules
        {1994, 11, 2, 182, 181, 183},   // the first Wednesday
        {1994, 11, 3, none, 182, 183},  // Thursday
        {1994, 11, 6, none, 184, 185},  // Sunday
        {1994, 11, 8, none, 185, 186},  // Tuesday
        {1997, 2, 20, none, 662, 663},
        {2084, 7, 15, 18904, 18903, 18905},  // Saturday
        {2084, 7, 16, none, 18904, 18905},
        {2084, 7, 17, 18905, 18904, none},
        {2084, 7, 18, none, 18905, none},
        {2084, 7, 19, none, 18905, none},  // a Wednesday after the end
        {3000, 1, 1, none, 18905, none},
    };
    for (const AroundCase& c : cases) {
        EXPECT_EQ(drawOnDate(c.year, c.month, c.day), c.draw) << c.year << "-" << c.month << "-" << c.day;
        const DrawsAround around = drawsAround(c.year, c.month, c.day);
        EXPECT_EQ(around.before, c.before) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(around.after, c.after) << c.year << "-" << c.month << "-" << c.day;
    }
}

// FirstWeekday counts from 1 for Sunday to 7 for Saturday, one more than c_encoding().
TEST(FirstWeekday, IsTheTrueWeekdayOfEveryMonthFrom1901To2199) {
    EXPECT_EQ(FirstWeekday(2, 1993), 2);  // Monday
    EXPECT_EQ(FirstWeekday(5, 1993), 7);  // Saturday
    for (int y = 1901; y <= 2199; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const weekday truth{sys_days{year{y} / month{m} / 1}};
            ASSERT_EQ(FirstWeekday(static_cast<int>(m), y), static_cast<int>(truth.c_encoding()) + 1) << y << "-" << m;
        }
    }
}

// 2000 divides by 400 and keeps its leap day; 2100 divides by 100 but not by 400 and has none.
TEST(MonthSheet, FebruaryFollowsTheGregorianRule) {
    const std::tuple<int, int> cases[] = {{1996, 29}, {1997, 28}, {2000, 29}, {2096, 29}, {2100, 28}, {2104, 29}};
    for (const auto& [y, days] : cases) EXPECT_EQ(sheetMonthLength(2, y), days) << y;
    EXPECT_EQ(sheetMonthLength(4, 2100), 30);
    EXPECT_EQ(sheetMonthLength(12, 2100), 31);
}

// Cells count from 1, with Sunday in column 1. The first day stands in column 7, so day d is in
// place d + 5 counted from 0: day 10 is in place 15 = 2 · 7 + 1, row 3, column 2, and day 30 in
// place 35, the first cell of row 6.
TEST(MonthSheet, May1993StartsOnSaturdayAndEndsInRowSix) {
    const MonthSheet sheet(5, 1993);
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(sheet.cell(1, c), "  ") << c;
    EXPECT_EQ(sheet.cell(1, 7), " 1");
    EXPECT_EQ(sheet.cell(2, 1), " 2");
    EXPECT_EQ(sheet.cell(2, 2), " 3");
    EXPECT_EQ(sheet.cell(3, 2), "10");
    EXPECT_EQ(sheet.cell(6, 1), "30");
    EXPECT_EQ(sheet.cell(6, 2), "31");
    for (int c = 3; c <= 7; ++c) EXPECT_EQ(sheet.cell(6, c), "  ") << c;
}

TEST(MonthSheet, EveryDayStandsInItsWeekdayColumnForEveryMonthFrom1901To2199) {
    for (int y = 1901; y <= 2199; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const MonthSheet sheet(static_cast<int>(m), y);
            const year_month_day_last last{year{y} / month{m} / std::chrono::last};
            const int length = static_cast<int>(static_cast<unsigned>(last.day()));
            // Walk the days as the civil calendar has them: a new row after each Saturday.
            int row = 1;
            int shown = 0;
            for (int d = 1; d <= length; ++d) {
                const sys_days day{year{y} / month{m} / static_cast<unsigned>(d)};
                const int column = static_cast<int>(weekday{day}.c_encoding()) + 1;
                // Room for two characters and the closing zero; a one-digit day gets a leading
                // blank, as in the sheet.
                char two[3];
                std::snprintf(two, sizeof two, "%2d", d);
                ASSERT_EQ(sheet.cell(row, column), two) << y << "-" << m << "-" << d;
                if (column == 7) ++row;
            }
            for (int r = 1; r <= 6; ++r) {
                // The walk above cannot see a day shown twice or past the month's end, so the
                // filled cells are counted too.
                for (int c = 1; c <= 7; ++c) shown += sheet.cell(r, c) != "  ";
            }
            ASSERT_EQ(shown, length) << y << "-" << m;
        }
    }
}

}  // namespace
}  // namespace quorvane
