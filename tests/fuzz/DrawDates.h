// SPDX-License-Identifier: GPL-2.0-or-later
// The date of every draw, worked out a second way for the fuzzers' checks: day by day
// through the real calendar, on the weekdays the game is drawn, instead of by the day
// arithmetic of the draw calendar.
#pragma once

#include <chrono>
#include <vector>

namespace quorvane::fuzz {

struct Ymd {
    int year, month, day;
    friend bool operator==(const Ymd&, const Ymd&) = default;
};

// Index 0 is Friday 1993-02-05; until Monday 1994-10-31 (index 181) Fridays and Mondays,
// then Wednesdays, Fridays, Saturdays and Mondays.
inline const std::vector<Ymd>& drawDates() {
    constexpr int count = 18906;  // to the calendar's last draw, Monday 2084-07-17
    static const std::vector<Ymd> dates = [] {
        using namespace std::chrono;
        std::vector<Ymd> v;
        const sys_days switchDay = sys_days{year{1994} / October / 31};
        for (sys_days d = sys_days{year{1993} / February / 5}; static_cast<int>(v.size()) < count; d += days{1}) {
            const unsigned wd = weekday{d}.c_encoding();  // 0 = Sunday
            const bool drawn = d <= switchDay ? (wd == 5 || wd == 1) : (wd == 3 || wd == 5 || wd == 6 || wd == 1);
            if (!drawn) continue;
            const year_month_day ymd{d};
            v.push_back({static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day()))});
        }
        return v;
    }();
    return dates;
}

}  // namespace quorvane::fuzz
