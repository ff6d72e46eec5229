#include <gtest/gtest.h>

#include <chrono>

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
    EXPECT_EQ(DateText(0), "Friday February  5, 1993");
    EXPECT_EQ(DateText(662), "Wednesday February 19, 1997");
    EXPECT_EQ(isoDate(0), "1993-02-05");
    EXPECT_EQ(isoDate(18905), "2084-07-17");
}

}  // namespace
}  // namespace quorvane
