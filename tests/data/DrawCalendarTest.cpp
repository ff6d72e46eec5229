#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <tuple>
#include <utility>

#include "data/DrawCalendar.h"

namespace quorvane {
namespace {

using namespace std::chrono;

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
    if (index <= 181) return sys_days{1993y / February / 5} + days{(index / 2) * 7 + (index % 2 ? 3 : 0)};
    const int offset[] = {0, 2, 3, 5};
    const int q = (index - 182) / 4, r = (index - 182) % 4;
    return sys_days{1994y / November / 2} + days{q * 7 + offset[r]};
}

TEST(DrawDate, AgreesWithTheCivilCalendarForEveryIndex) {
    for (int i = 0; i <= LastCalendarDraw; ++i) {
        const sys_days day = scheduledDay(i);
        const year_month_day ymd{day};
        const DrawDateResult d = DrawDate(i);
        ASSERT_EQ(d.year, static_cast<int>(ymd.year())) << i;
        ASSERT_EQ(d.month, static_cast<int>(static_cast<unsigned>(ymd.month()))) << i;
        ASSERT_EQ(d.day, static_cast<int>(static_cast<unsigned>(ymd.day()))) << i;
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
    EXPECT_EQ(isoDate(0), "1993-02-05");
    EXPECT_EQ(isoDate(18905), "2084-07-17");
}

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

TEST(MonthSheet, FebruaryFollowsTheGregorianRule) {
    const std::tuple<int, int> cases[] = {{1996, 29}, {1997, 28}, {2000, 29}, {2096, 29}, {2100, 28}, {2104, 29}};
    for (const auto& [y, days] : cases) EXPECT_EQ(sheetMonthLength(2, y), days) << y;
    EXPECT_EQ(sheetMonthLength(4, 2100), 30);
    EXPECT_EQ(sheetMonthLength(12, 2100), 31);
}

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
                char two[3];
                std::snprintf(two, sizeof two, "%2d", d);
                ASSERT_EQ(sheet.cell(row, column), two) << y << "-" << m << "-" << d;
                if (column == 7) ++row;
            }
            for (int r = 1; r <= 6; ++r) {
                for (int c = 1; c <= 7; ++c) shown += sheet.cell(r, c) != "  ";
            }
            ASSERT_EQ(shown, length) << y << "-" << m;
        }
    }
}

}  // namespace
}  // namespace quorvane
