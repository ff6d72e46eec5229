// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ArchiveFormat.h"
#include "import/AllocationCount.h"
#include "import/HistoryFiles.h"
#include "import/HistoryReader.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

const std::vector<FileDraw>& draws() { return fileDraws400(); }

// The lines of a sound dated file: line 1 the header, draw 400 + k on line k + 2.
std::vector<std::string> datedLines() {
    std::vector<std::string> lines{"Date,N1,N2,N3,N4,N5"};
    for (const FileDraw& d : draws()) lines.push_back(isoDate(d.index) + "," + joined(d.drawn, ","));
    return lines;
}
int lineOf(int draw) { return draw - 400 + 2; }

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}
std::string withLine(int line, const std::string& replacement) {
    std::vector<std::string> lines = datedLines();
    lines[static_cast<std::size_t>(line - 1)] = replacement;
    return joinedLines(lines);
}

struct LineCase {
    const char* what;
    std::string text;
    int line;
    std::string reason;
};

TEST(HistoryRefusal, EachFaultOfALineWithItsReason) {
    std::vector<std::string> gap = datedLines();
    gap.erase(gap.begin() + (lineOf(500) - 1));
    std::vector<std::string> gapOfTwo = datedLines();
    gapOfTwo.erase(gapOfTwo.begin() + (lineOf(500) - 1), gapOfTwo.begin() + (lineOf(502) - 1));
    // Newest first draw 500 is on line 201 (699 on line 2): 497..499 go from lines 204..202.
    std::vector<std::string> gapOfThree = datedLines();
    std::reverse(gapOfThree.begin() + 1, gapOfThree.end());
    gapOfThree.erase(gapOfThree.begin() + 201, gapOfThree.begin() + 204);
    std::vector<std::string> repeat = datedLines();
    repeat.insert(repeat.begin() + lineOf(500), repeat[static_cast<std::size_t>(lineOf(500) - 1)]);
    std::vector<std::string> newestRepeat = datedLines();
    std::reverse(newestRepeat.begin() + 1, newestRepeat.end());
    // Newest first draw 699 is on line 2 and draw 500 on line 201; 500 again after it.
    newestRepeat.insert(newestRepeat.begin() + 201, newestRepeat[200]);
    std::vector<std::string> weekdays;
    for (const FileDraw& d : draws()) weekdays.push_back(weekdayDate(d.index) + ";" + joined(d.drawn, ";"));
    // Draw 662 is Wednesday February 19, 1997: 480 draws, 120 weeks, after Wednesday
    // 1994-11-02 (draw 182); it is on line 263 without a header.
    weekdays[262] = "Thursday, February 19, 1997;1;2;3;4;5";
    std::vector<std::string> us{"Date,N1,N2,N3,N4,N5"};
    for (const FileDraw& d : draws()) us.push_back(usDate(d.index) + "," + joined(d.drawn, ","));
    // Past the sample, which settles the file as month first.
    us[249] = "13/2/1997,3,9,17,25,33";

    const LineCase cases[] = {
        {"a number above 34", withLine(10, isoDate(408) + ",3,9,17,25,35"), 10, "number 35 is outside 1..34"},
        {"zero", withLine(10, isoDate(408) + ",0,9,17,25,33"), 10, "number 0 is outside 1..34"},
        {"a number twice", withLine(10, isoDate(408) + ",9,3,9,25,33"), 10, "number 9 appears twice"},
        {"a word for a number", withLine(10, isoDate(408) + ",3,five,17,25,33"), 10, "\"five\" is not a number"},
        {"four numbers", withLine(10, isoDate(408) + ",3,9,17,25"), 10,
         "expected five numbers in fields 2-6; the line has 5 fields"},
        {"a date that is no draw date", withLine(lineOf(662), "1997-02-20,3,9,17,25,33"), lineOf(662),
         "1997-02-20 is not a draw date; the draws around it are 662 on Wednesday 1997-02-19 and 663 on Friday "
         "1997-02-21"},
        {"a date before the first draw", withLine(2, "1993-02-01,3,9,17,25,33"), 2,
         "1993-02-01 is not a draw date; the first draw is 0 on Friday 1993-02-05"},
        {"a date after the calendar", withLine(2, "2084-07-18,3,9,17,25,33"), 2,
         "2084-07-18 is not a draw date; the last draw is 18905 on Monday 2084-07-17"},
        {"no such day", withLine(10, "1996-02-30,3,9,17,25,33"), 10,
         "\"1996-02-30\" is no date of the calendar: February 1996 has no day 30"},
        {"a date in the other order", joinedLines(us), 250,
         "\"13/2/1997\" cannot be read month first, as the file's dates are read"},
        {"a wrong weekday", joinedLines(weekdays), 263,
         "\"Thursday, February 19, 1997\": 1997-02-19 is a Wednesday, not a Thursday"},
        {"no date", withLine(10, "soon,3,9,17,25,33"), 10, "expected a date in field 1, found \"soon\""},
        {"a gap: draw 500 missing", joinedLines(gap), lineOf(500),
         "draw 500, " + isoDate(500) + ", is missing before this line"},
        {"two draws missing", joinedLines(gapOfTwo), lineOf(502) - 2,
         "draws 500 and 501, " + isoDate(500) + " and " + isoDate(501) + ", are missing before this line"},
        {"three draws missing, newest first", joinedLines(gapOfThree), 202,
         "draws 497 to 499 (3 draws), " + isoDate(497) + " to " + isoDate(499) + ", are missing before this line"},
        {"a repeat", joinedLines(repeat), lineOf(500) + 1,
         isoDate(500) + " again, as on line " + std::to_string(lineOf(500))},
        {"a repeat, newest first", joinedLines(newestRepeat), 202, isoDate(500) + " again, as on line 201"},
        {"out of order", withLine(12, isoDate(408) + ",3,9,17,25,33"), 12,
         isoDate(408) + " is out of order: line 11 holds " + isoDate(409)},
        {"an unclosed quote", withLine(10, isoDate(408) + ",\"3,9,17,25,33"), 10, "a quote is not closed"},
    };
    for (const LineCase& c : cases) {
        const HistoryReading r = readHistory(c.text);
        ASSERT_TRUE(r.refused()) << c.what;
        EXPECT_TRUE(r.history.draws.empty()) << c.what;
        ASSERT_EQ(r.faults.size(), 1u) << c.what << "\n" << faultList(r);
        EXPECT_EQ(r.faults[0].line, c.line) << c.what;
        EXPECT_EQ(r.faults[0].reason, c.reason) << c.what;
        EXPECT_EQ(r.refusal, "") << c.what;
        HistoryReadOptions general;
        general.oneScan = false;
        const HistoryReading g = readHistory(c.text, general);
        ASSERT_EQ(g.faults.size(), 1u) << c.what;
        EXPECT_EQ(g.faults[0].line, c.line) << c.what;
        EXPECT_EQ(g.faults[0].reason, c.reason) << c.what;
    }
}

struct FileCase {
    const char* what;
    std::string text;
    HistoryReadOptions options;
    std::string refusal;
};

HistoryReadOptions columns(std::string list) {
    HistoryReadOptions o;
    o.columns = std::move(list);
    return o;
}

TEST(HistoryRefusal, EachFileItCannotReadWithWhatToDo) {
    std::string bonus = "Date,A,B,C,D,E,F\n", bare, sixInOrder = bonus;
    for (const FileDraw& d : draws()) {
        bonus += isoDate(d.index) + "," + joined(d.drawn, ",") + "," + std::to_string(d.bonus) + "\n";
        std::array<int, 6> six{d.drawn[0], d.drawn[1], d.drawn[2], d.drawn[3], d.drawn[4], d.bonus};
        std::sort(six.begin(), six.end());
        sixInOrder += isoDate(d.index);
        for (int n : six) {
            sixInOrder += ',';
            sixInOrder += std::to_string(n);
        }
        sixInOrder += "\n";
        bare += joined(d.drawn, " ") + "\n";
    }
    // 14/2/1997 admits only day first, 2/15/1997 only month first (draws 659 and 660).
    const std::string mixed = "14/2/1997,1,2,3,4,5\n2/15/1997,6,7,8,9,10\n";
    const FileCase cases[] = {
        {"six columns of numbers, none told apart", bonus, {},
         "cannot tell which five of field 2 \"A\", field 3 \"B\", field 4 \"C\", field 5 \"D\", field 6 \"E\" and "
         "field 7 \"F\" are the draw's numbers: 6 choices of five hold five different numbers on every line; say "
         "which with --columns DATE,N1,N2,N3,N4,N5 (field numbers from 1, or header names), for example --columns "
         "1,2,3,4,5,6"},
        {"six columns of numbers, every choice of five in order", sixInOrder, {},
         "cannot tell which five of field 2 \"A\", field 3 \"B\", field 4 \"C\", field 5 \"D\", field 6 \"E\" and "
         "field 7 \"F\" are the draw's numbers: 6 choices of five hold five different numbers on every line, 6 of them "
         "in order; say which with --columns DATE,N1,N2,N3,N4,N5 (field numbers from 1, or header names), for example "
         "--columns 1,2,3,4,5,6"},
        {"no dates and no order", bare, {},
         "the file has no dates, so it does not tell whether its oldest or its newest draw comes first; say which "
         "with --oldest-first or --newest-first"},
        {"neither reading of the dates", mixed, {},
         "the dates read neither month first nor day first: month first, line 1: \"14/2/1997\" cannot be read month "
         "first, as the file's dates are read; day first, line 2: \"2/15/1997\" cannot be read day first, as the "
         "file's dates are read; if one reading is meant, say which with --date-order MDY or --date-order DMY"},
        {"an empty file", "", {}, "the file holds no draws"},
        {"only blank lines", "\n \n\t\n", {}, "the file holds no draws"},
        {"no draw in the sample", "Results\nnone yet\n", {},
         "no line of the first 2 holds a draw: five different numbers 1..34, with or without a date"},
        {"--columns with field 0", bonus, columns("0,2,3,4,5,6"), "--columns: there is no field 0; fields count from 1"},
        {"--columns with three items", bonus, columns("1,2,3"),
         "--columns takes DATE,N1,N2,N3,N4,N5 or DATE,NUMBERS, or without dates N1,N2,N3,N4,N5 or NUMBERS (field "
         "numbers from 1, or header names); \"1,2,3\" has 3 items"},
        {"--columns with an empty item", bonus, columns("1,,3,4,5,6"), "--columns: an empty item in \"1,,3,4,5,6\""},
        {"--columns naming no field of the header", bonus, columns("Date,A,B,C,D,Ball 5"),
         "--columns: no field of the header is named \"Ball 5\"; the header has \"Date\", \"A\", \"B\", \"C\", \"D\", "
         "\"E\", \"F\""},
        {"--columns naming a field without a header", bare, columns("Ball 1,2,3,4,5"),
         "--columns: the file has no header to find \"Ball 1\" in; give field numbers from 1"},
        {"--columns with a field twice", bonus, columns("1,2,2,3,4,5"), "--columns: field 2 is given twice"},
        {"--columns beyond the fields", bonus, columns("1,2,3,4,5,9"), "--columns: there is no field 9; the lines have 7 fields"},
    };
    for (const FileCase& c : cases) {
        const HistoryReading r = readHistory(c.text, c.options);
        ASSERT_TRUE(r.refused()) << c.what;
        EXPECT_TRUE(r.history.draws.empty()) << c.what;
        EXPECT_EQ(r.refusal, c.refusal) << c.what << "\n" << faultList(r);
    }
    EXPECT_EQ(columnsError("0,1,2,3,4,5"), "--columns: there is no field 0; fields count from 1");
    EXPECT_EQ(columnsError("Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5"), "");
    for (const char* items : {"3", "1,2", "1,2,3,4,5", "Date,N1,N2,N3,N4,N5"}) EXPECT_EQ(columnsError(items), "") << items;
    for (const char* items : {"1,2,3", "1,2,3,4", "1,2,3,4,5,6,7"}) {
        EXPECT_NE(columnsError(items).find(" has " + std::to_string(std::string_view(items).size() / 2 + 1) + " items"),
                  std::string::npos)
            << items;
    }
}

// 2/5/1997 is a draw date either way round: Wednesday February 5 (draw 654, two weeks
// before draw 662) and Friday May 2 (draw 703: ten weeks, 40 draws, after 662 comes
// Wednesday April 30 as 702).
TEST(HistoryRefusal, ADateOrderBothReadingsAllowIsSettledByTheArchiveOrRefused) {
    const std::string text = "Date,N1,N2,N3,N4,N5\n2/5/1997,3,9,17,25,33\n";
    auto joining = [](std::vector<int> firstDraws) {
        HistoryReadOptions o;
        o.joinsArchive = [firstDraws](const FileHistory& h) {
            return std::find(firstDraws.begin(), firstDraws.end(), h.firstDraw) != firstDraws.end();
        };
        return o;
    };
    const HistoryReading mayFirst = readHistory(text, joining({703}));
    ASSERT_FALSE(mayFirst.refused()) << faultList(mayFirst);
    EXPECT_EQ(mayFirst.history.firstDraw, 703);
    EXPECT_EQ(mayFirst.understood.dateOrder, DateOrder::DMY);
    EXPECT_EQ(mayFirst.understood.dateOrderBy, DateOrderBy::Archive);
    EXPECT_NE(describeReading(mayFirst.understood)
                  .find("date: field 1 \"Date\", day first (D/M/YYYY), the only reading under which the file joins the archive\n"),
              std::string::npos)
        << describeReading(mayFirst.understood);
    const HistoryReading febFirst = readHistory(text, joining({654}));
    ASSERT_FALSE(febFirst.refused()) << faultList(febFirst);
    EXPECT_EQ(febFirst.history.firstDraw, 654);
    EXPECT_EQ(febFirst.understood.dateOrder, DateOrder::MDY);

    const std::string both = "every date is a draw date both month first and day first, and the file joins the archive ";
    const std::string advice = "; say which with --date-order MDY or --date-order DMY";
    EXPECT_EQ(readHistory(text, joining({654, 703})).refusal, both + "either way" + advice);
    EXPECT_EQ(readHistory(text, joining({})).refusal, both + "neither way" + advice);
    EXPECT_EQ(readHistory(text).refusal, both + "neither way" + advice);

    HistoryReadOptions told;
    told.dateOrder = DateOrder::DMY;
    const HistoryReading r = readHistory(text, told);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.firstDraw, 703);
    EXPECT_EQ(r.understood.dateOrderBy, DateOrderBy::Told);
    EXPECT_NE(describeReading(r.understood).find("day first (D/M/YYYY), as told\n"), std::string::npos)
        << describeReading(r.understood);
}

// Where the dates are draw dates either way round and the draws follow each other in
// neither reading, the file is refused showing the faults of the reading with fewer.
TEST(HistoryRefusal, FaultyEitherWayShowsTheReadingWithFewerFaults) {
    // Month first 2/5 and 2/7/1997 are draws 654 and 655; day first May 2 (703) and July 2,
    // which do not follow each other. The last line repeats the second's date.
    const std::string monthFirst = "2/5/1997,1,2,3,4,5\n2/7/1997,6,7,8,9,10\n2/7/1997,11,12,13,14,15\n";
    const std::string dayFirst = "5/2/1997,1,2,3,4,5\n7/2/1997,6,7,8,9,10\n7/2/1997,11,12,13,14,15\n";
    for (const auto& [text, order] : {std::pair{monthFirst, DateOrder::MDY}, std::pair{dayFirst, DateOrder::DMY}}) {
        const HistoryReading r = readHistory(text);
        EXPECT_EQ(r.refusal, "every date is a draw date both month first and day first; say which with --date-order MDY "
                             "or --date-order DMY");
        EXPECT_EQ(r.understood.dateOrder, order);
        ASSERT_EQ(r.faults.size(), 1u) << faultList(r);
        EXPECT_EQ(r.faults[0].line, 3);
        EXPECT_EQ(r.faults[0].reason, "1997-02-07 again, as on line 2");
    }
}

// Where only one reading makes every date a draw date, or only one makes the draws follow
// each other, that one is taken.
TEST(HistoryRefusal, ADateOrderIsSettledByTheDrawDatesOrTheirSequence) {
    // February 4, 1997 is a Tuesday, no draw; April 2 a Wednesday, draw 686 (16 draws, four
    // weeks, before draw 702 on April 30).
    const HistoryReading april = readHistory("2/4/1997,1,2,3,4,5\n");
    ASSERT_FALSE(april.refused()) << faultList(april);
    EXPECT_EQ(april.understood.dateOrder, DateOrder::DMY);
    EXPECT_EQ(april.understood.dateOrderBy, DateOrderBy::DrawDates);
    EXPECT_EQ(april.history.firstDraw, 686);
    EXPECT_NE(describeReading(april.understood)
                  .find("date: field 1, day first (D/M/YYYY), the only reading under which every date is a draw date\n"),
              std::string::npos)
        << describeReading(april.understood);
    // Month first draws 654 and 655 (Wednesday and Friday, February 5 and 7); day first
    // May 2 (703) and July 2 (a Wednesday too), which do not follow each other.
    const HistoryReading february = readHistory("2/5/1997,1,2,3,4,5\n2/7/1997,6,7,8,9,10\n");
    ASSERT_FALSE(february.refused()) << faultList(february);
    EXPECT_EQ(february.understood.dateOrder, DateOrder::MDY);
    EXPECT_EQ(february.understood.dateOrderBy, DateOrderBy::Sequence);
    EXPECT_EQ(february.history.firstDraw, 654);
    EXPECT_NE(describeReading(february.understood)
                  .find("date: field 1, month first (M/D/YYYY), the only reading under which the draws follow each other\n"),
              std::string::npos)
        << describeReading(february.understood);
    EXPECT_EQ(february.history.draws.size(), 2u);
}

// A damaged first draw of an undated file is a fault, never a header: dropping it would
// move every draw after it by one.
TEST(HistoryRefusal, ADamagedFirstLineIsNoHeader) {
    std::string text = "1,2,3,4,x\n";
    for (const FileDraw& d : draws()) text += joined(d.drawn, ",") + "\n";
    HistoryReadOptions o;
    o.undatedOrder = HistoryOrder::OldestFirst;
    const HistoryReading r = readHistory(text, o);
    ASSERT_EQ(r.faults.size(), 1u) << faultList(r);
    EXPECT_EQ(r.faults[0].line, 1);
    EXPECT_EQ(r.faults[0].reason, "\"x\" is not a number");
    EXPECT_EQ(r.understood.headerLine, 0u);
}

// A last line with three or four of its numbers is a damaged draw, a fault, never a note
// after the draws that is passed over; in a dated file and not, apart or in one field.
TEST(HistoryRefusal, ALastLineShortOfNumbersIsAFault) {
    const std::string dated = joinedLines(datedLines());
    std::string undated, oneField = "Date,Numbers\n", bonusBetween = "Date,Ball 1,Ball 2,Bonus,Ball 3,Ball 4,Ball 5\n";
    for (const FileDraw& d : draws()) {
        bonusBetween += isoDate(d.index) + "," + std::to_string(d.drawn[0]) + "," + std::to_string(d.drawn[1]) + "," +
                        std::to_string(d.bonus) + "," + std::to_string(d.drawn[2]) + "," + std::to_string(d.drawn[3]) + "," +
                        std::to_string(d.drawn[4]) + "\n";
        undated += joined(d.drawn, ",") + "\n";
        oneField += isoDate(d.index) + "," + joined(d.drawn, "-") + "\n";
    }
    const LineCase cases[] = {
        {"dated, three numbers", dated + isoDate(700) + ",3,9,17\n", 302,
         "expected five numbers in fields 2-6; the line has 4 fields"},
        {"dated, four numbers", dated + isoDate(700) + ",3,9,17,25\n", 302,
         "expected five numbers in fields 2-6; the line has 5 fields"},
        {"undated, three numbers", undated + "3,9,17\n", 301, "expected five numbers in fields 1-5; the line has 3 fields"},
        {"undated, four numbers", undated + "3,9,17,25\n", 301, "expected five numbers in fields 1-5; the line has 4 fields"},
        {"one field, three numbers", oneField + isoDate(700) + ",3-9-17\n", 302, "\"3-9-17\" holds 3 numbers, not five"},
        {"numbers not side by side, four", bonusBetween + isoDate(700) + ",3,9,12,17,25\n", 302,
         "expected five numbers in fields up to 7; the line has 6 fields"},
        {"one field, four numbers", oneField + isoDate(700) + ",3-9-17-25\n", 302, "\"3-9-17-25\" holds 4 numbers, not five"},
    };
    for (const LineCase& c : cases) {
        HistoryReadOptions o;
        o.undatedOrder = HistoryOrder::OldestFirst;
        const HistoryReading r = readHistory(c.text, o);
        EXPECT_TRUE(r.history.draws.empty()) << c.what;
        ASSERT_EQ(r.faults.size(), 1u) << c.what << "\n" << faultList(r);
        EXPECT_EQ(r.faults[0].line, c.line) << c.what;
        EXPECT_EQ(r.faults[0].reason, c.reason) << c.what;
    }
}

// Without dates a line after the last draw that holds none is a note, passed over and told.
TEST(HistoryRefusal, ANoteAfterTheLastUndatedDrawIsSkipped) {
    std::string text;
    for (const FileDraw& d : draws()) text += joined(d.drawn, ",") + "\n";
    text += "Total: 300 draws\nsee the results page,for the prizes\n";
    HistoryReadOptions o;
    o.undatedOrder = HistoryOrder::OldestFirst;
    const HistoryReading r = readHistory(text, o);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.draws, historyOf(draws(), 0).draws);
    EXPECT_EQ(r.understood.skippedAfter, 2u);
    EXPECT_NE(describeReading(r.understood).find("skipped: 2 lines after the draws\n"), std::string::npos)
        << describeReading(r.understood);
}

TEST(HistoryRefusal, TooManyDraws) {
    // Between blanks, and between commas, where the lines after the first are read in one scan.
    for (const char* line : {"1 2 3 4 5\n", "1,2,3,4,5\n"}) {
        std::string flood;
        for (int i = 0; i <= MaximumDraws; ++i) flood += line;
        HistoryReadOptions o;
        o.undatedOrder = HistoryOrder::OldestFirst;
        const HistoryReading r = readHistory(flood, o);
        ASSERT_EQ(r.faults.size(), 1u) << faultList(r);
        EXPECT_EQ(r.faults[0].line, MaximumDraws + 1);
        EXPECT_EQ(r.faults[0].reason, "more than 18,906 draws; the calendar ends with draw 18905 on 2084-07-17");
        EXPECT_TRUE(r.history.draws.empty());
    }
}

TEST(HistoryRefusal, KeepsTheFirstFaultsUpToTheLimitAndCountsTheRest) {
    std::vector<std::string> lines = datedLines();
    for (int line = 11; line <= 70; ++line) {  // 60 faults
        lines[static_cast<std::size_t>(line - 1)] = isoDate(line + 400 - 2) + ",1,2,3,4,x";
    }
    const std::string text = joinedLines(lines);
    const HistoryReading r = readHistory(text);
    ASSERT_EQ(r.faults.size(), 50u) << faultList(r);
    EXPECT_EQ(r.faults.front().line, 11);
    EXPECT_EQ(r.faults.back().line, 60);
    EXPECT_EQ(r.moreFaults, 10);
    for (std::size_t limit : {std::size_t{0}, std::size_t{3}}) {
        HistoryReadOptions o;
        o.faultLimit = limit;
        const HistoryReading few = readHistory(text, o);
        EXPECT_TRUE(few.refused());
        EXPECT_EQ(few.faults.size(), limit);
        EXPECT_EQ(few.moreFaults, static_cast<long long>(60 - limit));
    }
}

// Pages copied from a PDF repeat their title, header and page line: among dated draws each
// is passed over and counted, since the dates show a missing draw; without dates, or where
// the line holds a date, it is a fault.
TEST(HistoryRefusal, LinesAmongTheDrawsThatHoldNone) {
    std::vector<std::string> paged = datedLines();
    for (const char* line : {"Page 3 of 3", "Results of the 5/34 game", "Date,N1,N2,N3,N4,N5", "Page 2 of 3"}) {
        paged.insert(paged.begin() + 100, line);
    }
    paged.insert(paged.begin() + 200, ";;;;;;");
    const HistoryReading r = readHistory(joinedLines(paged));
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.draws, historyOf(draws(), 400).draws);
    EXPECT_EQ(r.understood.skippedAmong, 4u);
    EXPECT_NE(describeReading(r.understood).find("skipped: 4 lines among the draws that hold no draw"), std::string::npos)
        << describeReading(r.understood);

    // One page line is told as one; a draw out of order after it names the draw line before it.
    std::vector<std::string> onePage = datedLines();
    onePage.insert(onePage.begin() + 100, "Page 2 of 3");
    const HistoryReading one = readHistory(joinedLines(onePage));
    ASSERT_FALSE(one.refused()) << faultList(one);
    EXPECT_NE(describeReading(one.understood)
                  .find("skipped: 1 line among the draws that hold no draw (titles, headers, page lines)\n"),
              std::string::npos)
        << describeReading(one.understood);
    onePage[101] = isoDate(497) + ",3,9,17,25,33";
    const HistoryReading back = readHistory(joinedLines(onePage));
    ASSERT_EQ(back.faults.size(), 1u) << faultList(back);
    EXPECT_EQ(back.faults[0].line, 102);
    EXPECT_EQ(back.faults[0].reason, isoDate(497) + " is out of order: line 100 holds " + isoDate(498));

    // A draw missing beside the page lines is still missing: line 100, just before them, held draw 498.
    std::vector<std::string> gap = paged;
    gap.erase(gap.begin() + 99);
    const HistoryReading g = readHistory(joinedLines(gap));
    ASSERT_EQ(g.faults.size(), 1u) << faultList(g);
    EXPECT_EQ(g.faults[0].reason, "draw 498, " + isoDate(498) + ", is missing before this line");

    // A line with a date and too few numbers is a damaged draw, not a page line.
    std::vector<std::string> damaged = datedLines();
    damaged.insert(damaged.begin() + 50, isoDate(448) + ",3,9");
    const HistoryReading d = readHistory(joinedLines(damaged));
    ASSERT_FALSE(d.faults.empty()) << faultList(d);
    EXPECT_EQ(d.faults[0].line, 51);

    // Without dates nothing would show the missing draw.
    std::vector<std::string> undated{"N1,N2,N3,N4,N5"};
    for (const FileDraw& f : draws()) undated.push_back(joined(f.drawn, ","));
    undated.insert(undated.begin() + 50, "see the next page");
    HistoryReadOptions told;
    told.undatedOrder = HistoryOrder::OldestFirst;
    const HistoryReading u = readHistory(joinedLines(undated), told);
    ASSERT_EQ(u.faults.size(), 1u) << faultList(u);
    EXPECT_EQ(u.faults[0].line, 51);
    EXPECT_EQ(u.faults[0].reason, "this line holds no draw: \"see the next page\"");
}

// A file of millions of faulty lines costs its text, the draws and the faults kept: nothing
// is allocated per line. Without dates each line that holds no draw is a fault.
TEST(HistoryRefusal, SixtyFourMegabytesOfFaultyLinesAreReadWithBoundedMemory) {
    std::vector<std::string> lines{"N1,N2,N3,N4,N5"};
    for (const FileDraw& d : draws()) lines.push_back(joined(d.drawn, ","));
    std::string text = joinedLines(lines);
    const std::string junk = "\x80\x81 \xE9t\xE9, nothing here to read as a draw #";
    long junkLines = 0;
    while (text.size() < (64u << 20)) {
        text += junk + std::to_string(junkLines++ % 1000) + "\n";
    }
    text += "1,2,3,4,5\n";  // a draw again: the junk lies among the draws
    HistoryReadOptions told;
    told.undatedOrder = HistoryOrder::OldestFirst;
    const long before = allocationCount();
    const HistoryReading r = readHistory(std::move(text), told);
    const long allocations = allocationCount() - before;
    ASSERT_EQ(r.faults.size(), 50u);
    EXPECT_EQ(r.faults.front().line, 302);
    EXPECT_EQ(r.faults.front().reason.substr(0, 25), "this line holds no draw: ");
    EXPECT_EQ(r.moreFaults, junkLines - 50);
    EXPECT_TRUE(r.history.draws.empty());
    EXPECT_LT(allocations, 5000) << "for " << junkLines << " lines";
}

// The same junk after the last draw is a tail of notes, skipped.
TEST(HistoryRefusal, LinesAfterTheLastDrawThatHoldNoDrawAreSkipped) {
    std::string text = joinedLines(datedLines());
    for (int i = 0; i < 1000; ++i) text += "\x80 not a draw " + std::to_string(i) + "\n";
    const HistoryReading r = readHistory(text);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.understood.skippedAfter, 1000u);
    EXPECT_EQ(r.history.draws.size(), 300u);
}

}  // namespace
}  // namespace quorvane
