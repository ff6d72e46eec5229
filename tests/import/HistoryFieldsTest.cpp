// SPDX-License-Identifier: GPL-2.0-or-later
// Field numbers as the user sees and gives them: the file's own, as the separator splits a
// line, wherever a date takes more than one field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/HistoryFiles.h"
#include "import/HistoryReader.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

constexpr int First = 400;
const std::vector<FileDraw>& draws() {
    static const std::vector<FileDraw> d = fileDraws(First, 300, 41);
    return d;
}

// The line of describeReading that begins with start, its newline included; empty if none.
std::string lineOf(const std::string& text, const std::string& start) {
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        if (text.compare(at, start.size(), start) == 0) return text.substr(at, text.find('\n', at) + 1 - at);
    }
    return {};
}

// "Friday","Feb 5, 1993","3","9","17","25","33","12","$8,793": a weekday column before
// the date, between a title and a note, the newest draw first. The draw shortDraw lacks
// its last two fields.
FileForm weekdayColumns(int shortDraw = -1) {
    return formOf("\"Day\",\"Draw Date\",\"Ball 1\",\"Ball 2\",\"Ball 3\",\"Ball 4\",\"Ball 5\",\"Bonus Ball\",\"Jackpot\"",
                  [shortDraw](const FileDraw& d) {
                      std::string line = "\"" + std::string(DrawDate(d.index).weekday) + "\",\"" + namedDate(d.index) + "\"";
                      for (std::size_t k = 0; k < (d.index == shortDraw ? 4u : 5u); ++k) {
                          line += ",\"" + std::to_string(d.drawn[k]) + "\"";
                      }
                      if (d.index == shortDraw) return line;
                      return line + ",\"" + std::to_string(d.bonus) + "\",\"$8,793\"";
                  },
                  true, "Cash 5/34 results - all draws\n\n", "\nResults are unofficial.\n");
}
// Feb 5, 1993   3 9 17 25 33: the date takes fields 1-3. The draw shortDraw lacks its last
// number.
FileForm blanksDateFirst(int shortDraw = -1) {
    return formOf("", [shortDraw](const FileDraw& d) {
        std::string line = namedDate(d.index) + "   " + joined(d.sorted, " ");
        return d.index == shortDraw ? line.substr(0, line.rfind(' ')) : line;
    });
}
// 3 9 17 25 33  Feb 5, 1993: the date takes fields 6-8.
FileForm blanksDateLast() {
    return formOf("", [](const FileDraw& d) { return joined(d.drawn, " ") + "  " + namedDate(d.index); }, true);
}
// Friday, February 5, 1993 3 9 17 25 33: the weekday in field 1, the date in fields 2-4.
FileForm blanksWeekday() {
    return formOf("", [](const FileDraw& d) { return weekdayDate(d.index) + " " + joined(d.sorted, " "); });
}
// Feb 5, 1993,3,9,17,25,33 under Date,1,2,3,4,5: the header names the date's two fields once.
FileForm commasUnquoted() {
    return formOf("Date,1,2,3,4,5", [](const FileDraw& d) { return namedDate(d.index) + "," + joined(d.sorted, ","); });
}

// The history of the first four numbers drawn and the bonus: what fields 3-6 and 8 of the
// weekday layout hold.
FileHistory fourAndBonus() {
    std::vector<FileDraw> other = draws();
    for (FileDraw& d : other) {
        d.sorted = {d.drawn[0], d.drawn[1], d.drawn[2], d.drawn[3], d.bonus};
        std::sort(d.sorted.begin(), d.sorted.end());
    }
    return historyOf(other, First);
}

struct NumberingCase {
    const char* what;
    FileForm form;
    std::string columns;  // --columns; empty to decide from the file
    std::string date;     // the lines describeReading shows
    std::string numbers;
    bool bonusTold = false;
};

TEST(HistoryFields, AreTheFilesOwnWhereADateTakesSeveral) {
    const std::string ignoredRest = "field 8 \"Bonus Ball\" (a bonus or extra number), field 9 \"Jackpot\" (a prize or count)\n";
    const std::string byWeekday = "date: field 2 \"Draw Date\" (after the weekday in field 1 \"Day\"), named month\n";
    const std::string byDate = "date: field 2 \"Draw Date\", named month\n";
    const NumberingCase cases[] = {
        {"a weekday column before the date", weekdayColumns(), "", byWeekday,
         "numbers: fields 3-7 \"Ball 1\" to \"Ball 5\"; ignored: " + ignoredRest},
        {"the same told from the date's own field: the weekday is left", weekdayColumns(), "2,3,4,5,6,7", byDate,
         "numbers: fields 3-7 \"Ball 1\" to \"Ball 5\" (as told); ignored: field 1 \"Day\" (a weekday), " + ignoredRest},
        {"the same told by names", weekdayColumns(), "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5", byDate,
         "numbers: fields 3-7 \"Ball 1\" to \"Ball 5\" (as told); ignored: field 1 \"Day\" (a weekday), " + ignoredRest},
        {"the same told from the weekday: the date reads across both", weekdayColumns(), "1,3,4,5,6,7", byWeekday,
         "numbers: fields 3-7 \"Ball 1\" to \"Ball 5\" (as told); ignored: " + ignoredRest},
        {"field 8 told is the bonus", weekdayColumns(), "2,3,4,5,6,8", byDate,
         "numbers: field 3 \"Ball 1\", field 4 \"Ball 2\", field 5 \"Ball 3\", field 6 \"Ball 4\", field 8 \"Bonus "
         "Ball\" (as told); ignored: field 1 \"Day\" (a weekday), field 7 \"Ball 5\", field 9 \"Jackpot\" (a prize or "
         "count)\n",
         true},
        {"blanks, the date first", blanksDateFirst(), "", "date: fields 1-3, named month\n", "numbers: fields 4-8\n"},
        {"blanks, the date first, told", blanksDateFirst(), "1,4,5,6,7,8", "date: fields 1-3, named month\n",
         "numbers: fields 4-8 (as told)\n"},
        {"blanks, the date last", blanksDateLast(), "", "date: fields 6-8, named month\n", "numbers: fields 1-5\n"},
        {"blanks, the date last, told", blanksDateLast(), "6,1,2,3,4,5", "date: fields 6-8, named month\n",
         "numbers: fields 1-5 (as told)\n"},
        {"blanks, a weekday first", blanksWeekday(), "", "date: fields 2-4 (after the weekday in field 1), named month\n",
         "numbers: fields 5-9\n"},
        {"blanks, a weekday first, told from it", blanksWeekday(), "1,5,6,7,8,9",
         "date: fields 2-4 (after the weekday in field 1), named month\n", "numbers: fields 5-9 (as told)\n"},
        {"blanks, a weekday first, told from the date", blanksWeekday(), "2,5,6,7,8,9", "date: fields 2-4, named month\n",
         "numbers: fields 5-9 (as told); ignored: field 1 (a weekday)\n"},
        {"commas splitting the date under one name", commasUnquoted(), "", "date: fields 1-2 \"Date\", named month\n",
         "numbers: fields 3-7 \"1\" to \"5\"\n"},
        {"the same told", commasUnquoted(), "1,3,4,5,6,7", "date: fields 1-2 \"Date\", named month\n",
         "numbers: fields 3-7 \"1\" to \"5\" (as told)\n"},
    };
    for (const NumberingCase& c : cases) {
        HistoryReadOptions options;
        options.columns = c.columns;
        const HistoryReading r = readHistory(render(c.form, draws()), options);
        const std::string text = describeReading(r.understood);
        ASSERT_FALSE(r.refused()) << c.what << "\n" << faultList(r) << text;
        EXPECT_EQ(r.history.firstDraw, First) << c.what;
        EXPECT_EQ(r.history.draws, (c.bonusTold ? fourAndBonus() : historyOf(draws(), First)).draws) << c.what;
        EXPECT_EQ(lineOf(text, "date: "), c.date) << c.what << "\n" << text;
        EXPECT_EQ(lineOf(text, "numbers: "), c.numbers) << c.what << "\n" << text;
    }
}

// What the reader tells in numbers, not only in words.
TEST(HistoryFields, NotesCarryTheFilesFields) {
    const HistoryReading r = readHistory(render(weekdayColumns(), draws()));
    ASSERT_FALSE(r.refused()) << faultList(r);
    const HistoryUnderstanding& u = r.understood;
    ASSERT_TRUE(u.date.has_value());
    EXPECT_EQ(u.date->field, 1u);
    EXPECT_EQ(u.date->fields, 1u);
    EXPECT_EQ(u.date->weekday, std::optional<std::size_t>(0));
    EXPECT_EQ(u.date->weekdayName, "Day");
    ASSERT_EQ(u.numbers.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(u.numbers[k].field, k + 2);
    ASSERT_EQ(u.ignored.size(), 2u);
    EXPECT_EQ(u.ignored[0].field, 7u);
    EXPECT_EQ(u.ignored[1].field, 8u);

    const HistoryReading blanks = readHistory(render(blanksDateFirst(), draws()));
    ASSERT_FALSE(blanks.refused()) << faultList(blanks);
    EXPECT_EQ(blanks.understood.date->field, 0u);
    EXPECT_EQ(blanks.understood.date->fields, 3u);
    EXPECT_EQ(blanks.understood.date->weekday, std::nullopt);
    EXPECT_EQ(blanks.understood.numbers[0].field, 3u);
}

// Faults and refusals name the file's fields too, and --columns is checked in them.
TEST(HistoryFields, FaultsAndRefusalsNameTheFilesFields) {
    // Oldest first, draw 410 is on line 11 of the blanks file; newest first, after a title,
    // a blank line and the header, draw 690 is on line 13 of the weekday file.
    struct FaultCase {
        const char* what;
        std::string text;
        int line;
        std::string reason;
    };
    const FaultCase faults[] = {
        {"four numbers after a date of three fields", render(blanksDateFirst(410), draws()), 11,
         "expected five numbers in fields 4-8; the line has 7 fields"},
        {"four numbers after a weekday and a date", render(weekdayColumns(690), draws()), 13,
         "expected five numbers in fields 3-7; the line has 6 fields"},
    };
    for (const FaultCase& c : faults) {
        const HistoryReading r = readHistory(c.text);
        ASSERT_FALSE(r.faults.empty()) << c.what << "\n" << faultList(r);
        EXPECT_EQ(r.faults[0].line, c.line) << c.what << "\n" << faultList(r);
        EXPECT_EQ(r.faults[0].reason, c.reason) << c.what;
    }

    // Six numbers in drawn order and a bonus after a date of three fields: no choice of five
    // stands out, and the example given is in the file's fields.
    const std::string six = render(formOf("", [](const FileDraw& d) {
        return namedDate(d.index) + " " + joined(d.drawn, " ") + " " + std::to_string(d.bonus);
    }), draws());
    struct RefusalCase {
        const char* what;
        std::string text;
        std::string columns;
        std::string refusal;
    };
    const RefusalCase refusals[] = {
        {"six candidates", six, "",
         "cannot tell which five of field 4, field 5, field 6, field 7, field 8 and field 9 are the draw's numbers: 6 "
         "choices of five hold five different numbers on every line; say which with --columns DATE,N1,N2,N3,N4,N5 "
         "(field numbers from 1, or header names), for example --columns 1,4,5,6,7,8"},
        {"a number in the date's fields", render(blanksDateFirst(), draws()), "1,3,4,5,6,7",
         "--columns: field 3 is part of the date, in fields 1-3 on the first draw line; a date is given by its first "
         "field"},
        {"beyond the file's fields", render(blanksDateFirst(), draws()), "1,4,5,6,7,9",
         "--columns: there is no field 9; the lines have 8 fields"},
        {"beyond the fields with a weekday column", render(weekdayColumns(), draws()), "2,3,4,5,6,10",
         "--columns: there is no field 10; the lines have 9 fields"},
        {"the date's field twice", render(weekdayColumns(), draws()), "2,2,4,5,6,7", "--columns: field 2 is given twice"},
        {"a date told where there is none", render(weekdayColumns(), draws()), "3,4,5,6,7,8",
         "--columns: field 3 holds no date; the first draw line's date begins in field 1"},
    };
    for (const RefusalCase& c : refusals) {
        HistoryReadOptions options;
        options.columns = c.columns;
        const HistoryReading r = readHistory(c.text, options);
        ASSERT_TRUE(r.refused()) << c.what;
        EXPECT_EQ(r.refusal, c.refusal) << c.what << "\n" << faultList(r);
    }
    // The example given reads the file.
    HistoryReadOptions example;
    example.columns = "1,4,5,6,7,8";
    const HistoryReading r = readHistory(six, example);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.draws, historyOf(draws(), First).draws);
}

}  // namespace
}  // namespace quorvane
