// SPDX-License-Identifier: GPL-2.0-or-later
// The short reading of "Feb 5, 1993" must be readDate's to the last field, and a file read
// through it must read as the same file with its dates written the long way, which only
// the general reading reads.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/DrawCalendar.h"
#include "import/DateReading.h"
#include "import/DrawLine.h"
#include "import/HistoryReader.h"
#include "HistoryFiles.h"

namespace quorvane {
namespace {

constexpr std::array<DateOrder, 3> Orders = {DateOrder::MDY, DateOrder::DMY, DateOrder::YMD};

void expectSameReading(const DateReading& a, const DateReading& b, std::string_view text) {
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.weekday, b.weekday);
    EXPECT_EQ(a.orders, b.orders);
    EXPECT_EQ(a.form.separator, b.form.separator);
    EXPECT_EQ(a.form.monthName, b.form.monthName);
    EXPECT_EQ(a.form.twoDigitYear, b.form.twoDigitYear);
    EXPECT_EQ(a.form.time, b.form.time);
}

TEST(ShortNamedDate, ReadsItsFormAsReadDateDoes) {
    // Sound, leap, no such day, any case, a day written with a zero.
    for (const char* text : {"Feb 5, 1993", "Nov 2, 1994", "Feb 29, 1996", "Feb 29, 1993", "Apr 31, 2001",
                             "feb 05, 1993", "DEC 31, 2084", "May 1, 2000", "Sep 9, 0993"}) {
        for (DateOrder order : Orders) {
            DateReading fast;
            ASSERT_TRUE(readShortNamedDate(text, order, fast)) << text;
            expectSameReading(fast, readDate(text, order), text);
        }
    }
}

TEST(ShortNamedDate, LeavesAnyOtherTextToTheGeneralReading) {
    for (const char* text : {"Feb 0, 1993", "Feb 32, 1993", "Mon 5, 1993", "Feb. 5, 1993", "Feb 5,1993",
                             "Feb 5, 93", "Feb  5, 1993", "Feb 5 , 1993", "Fri Feb 5, 1993", "Feb 5, 1993 ",
                             " Feb 5, 1993", "Feb 5th, 1993", "Fe1 5, 1993", "Feb 5, 19x3", "February 5, 1993",
                             "Feb 123, 1993", ""}) {
        DateReading fast;
        fast.weekday = 4;
        EXPECT_FALSE(readShortNamedDate(text, DateOrder::MDY, fast)) << text;
        EXPECT_EQ(fast.weekday, 4) << text;  // untouched
    }
}

// A time in the field after the date is read with it, as the general reading reads it,
// even across an empty field: the numbers then count from the time's end.
TEST(ShortNamedDate, TimeInTheNextFieldStillJoinsTheDate) {
    LineLayout layout;
    layout.date = 0;
    layout.numbers = {1, 2, 3, 4, 5};
    DrawLineReader reader(layout);
    for (std::string_view line : {std::string_view(R"("Feb 5, 1993","23:00","3","9","17","25","33")"),
                                  std::string_view(R"("Feb 5, 1993",""," 11:00 PM","3","9","17","25","33")")}) {
        const DrawLine& d = reader.read(line);
        ASSERT_TRUE(d.sound()) << line;
        EXPECT_EQ(d.drawIndex, 0) << line;
        EXPECT_GT(d.dateFields, 1u) << line;
        EXPECT_TRUE(d.date.form.time) << line;
        EXPECT_EQ(d.record.numbers, (std::array<std::uint8_t, 5>{3, 9, 17, 25, 33})) << line;
    }
}

constexpr std::array<std::string_view, 13> Short = {"",    "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string dateOf(int index, bool longMonth) {
    const DrawDateResult d = DrawDate(index);
    const auto m = static_cast<std::size_t>(d.month);
    return std::string(longMonth ? MonthNames[m] : Short[m]) + " " + std::to_string(d.day) + ", " +
           std::to_string(d.year);
}

// The layout of the hardest files: every field quoted, a header, a bonus and a jackpot
// with a thousands comma, newest first. {date} is the line's date, short or long.
std::vector<std::string> goodLines(const std::vector<testing::FileDraw>& draws) {
    std::vector<std::string> lines{R"("Draw Date","Ball 1","Ball 2","Ball 3","Ball 4","Ball 5","Bonus","Jackpot")"};
    for (auto d = draws.rbegin(); d != draws.rend(); ++d) {
        std::string line = "\"{date}\"";
        for (int n : d->drawn) line += ",\"" + std::to_string(n) + "\"";
        line += ",\"" + std::to_string(d->bonus) + "\",\"$1," + std::to_string(100 + d->index % 900) + "\"";
        lines.push_back(line);
    }
    return lines;
}

std::string fileOf(const std::vector<std::string>& lines, const std::vector<int>& indexes, bool longMonth) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (const std::size_t at = line.find("{date}"); at != std::string::npos) {
            line.replace(at, 6, dateOf(indexes[i], longMonth));
        }
        out += line + "\n";
    }
    return out;
}

// Messages quote the dates as written: the long names made short, so both files' agree.
std::string shortNames(std::string text) {
    for (std::size_t m = 1; m < MonthNames.size(); ++m) {
        const std::string_view name = MonthNames[m];
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 3)) {
            text.replace(at, name.size(), Short[m]);
        }
    }
    return text;
}

TEST(ShortNamedDate, FileReadsAsWithLongMonthNames) {
    // More lines than the sample, so that the columns are chosen from good lines alone.
    const std::vector<testing::FileDraw> draws = testing::fileDraws(300, SampleLines + 60);
    const std::vector<std::string> good = goodLines(draws);
    std::vector<int> indexes{-1};
    for (auto d = draws.rbegin(); d != draws.rend(); ++d) indexes.push_back(d->index);

    constexpr std::size_t At = SampleLines + 30;  // the line changed
    const std::string numbers = R"(,"3","9","17","25","33","1","$1,234")";
    struct Change {
        const char* what;
        std::string line;  // {date} is the date of the line's draw
        int draw = 0;      // another draw's date for {date}, or 0 for the line's own
        bool sound = false;
    };
    const std::vector<Change> changes = {
        {"as it is", good[At], 0, true},
        {"a quote missing", R"("{date},"3","9","17","25","33","1","$1,234")"},
        {"a 35", R"("{date}","3","9","17","25","35","1","$1,234")"},
        {"a number twice", R"("{date}","3","9","17","25","3","1","$1,234")"},
        {"a field more", R"("{date}","x")" + numbers},
        {"a field fewer", R"("{date}","3","9","17","25")"},
        {"the date of another draw", "\"{date}\"" + numbers, 20},
        {"a date of no draw", R"("{tuesday}")" + numbers},
        {"no such day", R"("{feb30}")" + numbers},
        {"a wrong weekday", R"("Thu {date}")" + numbers},
        {"a time after, the numbers counted from its end", R"("{date}","23:00")" + numbers, 0, true},
        {"not a number", R"("{date}","3","9","17","25","3x","1","$1,234")"},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = good;
        std::vector<int> at = indexes;
        lines[At] = c.line;
        if (c.draw != 0) at[At] = c.draw;
        // Dates that no index gives, in both forms.
        auto put = [&](const std::string& mark, const std::string& shortText, const std::string& longText,
                       bool longMonth) {
            std::string& line = lines[At];
            if (const std::size_t p = line.find(mark); p != std::string::npos) {
                line.replace(p, mark.size(), longMonth ? longText : shortText);
            }
        };
        std::array<HistoryReading, 2> read;
        for (bool longMonth : {false, true}) {
            const std::string saved = lines[At];
            put("{tuesday}", "Nov 8, 1994", "November 8, 1994", longMonth);
            put("{feb30}", "Feb 30, 1996", "February 30, 1996", longMonth);
            read[longMonth] = readHistory(fileOf(lines, at, longMonth));
            lines[At] = saved;
        }
        const HistoryReading& a = read[0];
        const HistoryReading& b = read[1];
        EXPECT_EQ(a.history.draws, b.history.draws);
        EXPECT_EQ(a.history.firstDraw, b.history.firstDraw);
        EXPECT_EQ(a.refusal, shortNames(b.refusal));
        EXPECT_EQ(a.moreFaults, b.moreFaults);
        ASSERT_EQ(a.faults.size(), b.faults.size());
        for (std::size_t k = 0; k < a.faults.size(); ++k) {
            EXPECT_EQ(a.faults[k].line, b.faults[k].line);
            EXPECT_EQ(shortNames(a.faults[k].reason), shortNames(b.faults[k].reason));
        }
        EXPECT_EQ(describeReading(a.understood), describeReading(b.understood));
        EXPECT_EQ(a.refused(), !c.sound);
        EXPECT_EQ(a.history.draws.size(), c.sound ? draws.size() : 0u);
    }
}

}  // namespace
}  // namespace quorvane
