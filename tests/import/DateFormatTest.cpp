// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/DateFormat.h"
#include "import/HistoryFiles.h"
#include "import/HistoryReader.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

// For formats that must parse. A format that does not is reported here, and the empty DateFormat
// lets the test run on instead of reading an optional without a value.
DateFormat formatOf(const char* text) {
    const DateFormatParse parse = parseDateFormat(text);
    EXPECT_TRUE(parse.format.has_value()) << text << ": " << parse.error;
    return parse.format.value_or(DateFormat{});
}

TEST(DateFormat, RefusesAFormatThatCannotGiveADate) {
    // A missing day or month is told in the same words as a missing year: %Y-%m has no day, %B %Y
    // neither. The last % of "%d.%m.%Y%" has no letter after it to make a directive.
    const std::pair<const char*, const char*> cases[] = {
        {"%d.%m", "must give a year"},       {"%Y-%m", "must give a year"}, {"%B %Y", "must give a year"},
        {"%d.%m.%Q", "%Q is not one of"},    {"%d.%m.%Y%", "a lone %"},     {"", "must give a year"},
    };
    for (const auto& [text, why] : cases) {
        const DateFormatParse parse = parseDateFormat(text);
        EXPECT_FALSE(parse.format.has_value()) << text;
        EXPECT_NE(parse.error.find(why), std::string::npos) << text << ": " << parse.error;
        // dateFormatError gives the parser's own message, and an empty string for a format that
        // parses.
        EXPECT_EQ(dateFormatError(text), parse.error);
    }
    EXPECT_EQ(dateFormatError("%d. %B %Y"), "");
}

TEST(DateFormat, MatchesItsDirectivesInEveryLanguage) {
    struct Case {
        const char* format;
        const char* text;
        CalendarDate date;
        int weekday;
        std::size_t length;
    };
    // Lengths are in bytes of UTF-8: "5. März 1993" has 12 characters but 13 bytes, as ä takes
    // two. The match may end before the text does: "05.  Maerz 1993;3" gives 15 and leaves ";3".
    // Weekdays count from Sunday as 0, and -1 means the format read none.
    const Case cases[] = {
        {"%d. %B %Y", "5. März 1993", {1993, 3, 5}, -1, 13},
        {"%d. %B %Y", "05.  Maerz 1993;3", {1993, 3, 5}, -1, 15},
        {"%Y%m%d", "19930205", {1993, 2, 5}, -1, 8},
        {"%d/%b/%y", "18/Nov/95", {1995, 11, 18}, -1, 9},
        {"%d/%b/%y", "1/gen/92", {2092, 1, 1}, -1, 8},
        {"%Y %b %d", "1995 nov. 18", {1995, 11, 18}, -1, 12},
        {"%A, %e %B %Y", "sexta-feira, 5 fevereiro 1993", {1993, 2, 5}, 5, 29},
        {"%a %d-%m-%Y", "Fr. 05-02-1993", {1993, 2, 5}, 5, 14},
        {"%B %d, %Y", "August 13th, 1993", {1993, 8, 13}, -1, 17},
        {"%d %B %Y", "1er mars 1993", {1993, 3, 1}, -1, 13},
        {"%d-%m-%y %H:%M", "31-12-84 23:00", {2084, 12, 31}, -1, 14},
        // Two-digit years from 1993 to 2092; the day and month at their edges.
        {"%d.%m.%y", "05.02.93", {1993, 2, 5}, -1, 8},
        {"%d.%m.%y", "05.02.92", {2092, 2, 5}, -1, 8},
        {"%d.%m.%y", "31.12.00", {2000, 12, 31}, -1, 8},
        {"%e %m %Y", "1 1 1993", {1993, 1, 1}, -1, 8},
        {"%Y.%m.%dT%H%%", "1993.2.5t23%", {1993, 2, 5}, -1, 12},
        // Written, not yet checked against the calendar.
        {"%d.%m.%Y", "30.02.1996", {1996, 2, 30}, -1, 10},
    };
    for (const Case& c : cases) {
        const FormatMatch m = matchDateFormat(formatOf(c.format), c.text);
        EXPECT_EQ(m.length, c.length) << c.format << " " << c.text;
        EXPECT_EQ(m.date, c.date) << c.format << " " << c.text;
        EXPECT_EQ(m.weekday, c.weekday) << c.format << " " << c.text;
    }
    // A length of 0 means no match. A digit straight after the date spoils it, as in 199302051,
    // and so does a day or month that no calendar has. February 30 above still matches, since only
    // the ranges 1 to 31 and 1 to 12 count here.
    const std::pair<const char*, const char*> misses[] = {
        {"%d.%m.%Y", "5.2.93"},       {"%Y%m%d", "1993020"},       {"%Y%m%d", "199302051"}, {"%d/%m/%Y", "5/2/19931"},
        {"%d %B %Y", "5 Mrzz 1993"}, {"%d. %B %Y", "5 März 1993"}, {"%B %d, %Y", "August 13st, 1993"},
        {"%A %d.%m.%Y", "Fraitag 5.2.1993"}, {"%d %m %Y", "5  2"},
        {"%d.%m.%Y", "32.01.1993"}, {"%d.%m.%Y", "00.01.1993"}, {"%d.%m.%Y", "05.13.1993"}, {"%d.%m.%Y", "05.00.1993"},
    };
    for (const auto& [format, text] : misses) EXPECT_EQ(matchDateFormat(formatOf(format), text).length, 0u) << format << " " << text;
}

TEST(DateFormat, RewritesTheFirstDateOfEachLineAndNothingElse) {
    const RewrittenDates r = rewriteDates("Datum;Zahlen\r\n\"5. März 1993\";3 9 17\n\nx 15. März 1993 6. März 1993\n"
                                          "125. März 1993\nFreitag, 5. Februar 1993;1",
                                          formatOf("%d. %B %Y"));
    // Line ends, quotes and the second date of a line stay as they were. "125. März 1993" is left
    // alone, because 25 there is the tail of a longer number. "Freitag," stays German, as this
    // format does not read a weekday.
    EXPECT_EQ(r.text, "Datum;Zahlen\r\n\"1993-03-05\";3 9 17\n\nx 1993-03-15 6. März 1993\n125. März 1993\n"
                      "Freitag, 1993-02-05;1");
    EXPECT_EQ(r.dates, 3u);
    const RewrittenDates named = rewriteDates("vendredi 5 février 1993,1\n", formatOf("%A %d %B %Y"));
    // A weekday that the format does read is rewritten along with the date, into its English name.
    EXPECT_EQ(named.text, "Friday 1993-02-05,1\n");
}

// A form the reader does not know, read as told: the same history as from ISO dates.
TEST(DateFormat, AFileReadAsToldIsDatedAndChecked) {
    const std::vector<FileDraw> draws = fileDraws(400, 300);
    // Writes draw 400 as 1995/Nov/18, year first with a month name between slashes.
    const auto yearMonthName = [](const FileDraw& d) {
        const DrawDateResult w = DrawDate(d.index);
        return std::to_string(w.year) + "/" + std::string(MonthNames[w.month].substr(0, 3)) + "/" + two(w.day) + "," +
               joined(d.drawn, ",");
    };
    const std::string text = render(formOf("When,A,B,C,D,E", yearMonthName), draws);
    // Shows that the format makes the difference: without it the same text is refused.
    ASSERT_TRUE(readHistory(text).refused());
    HistoryReadOptions options;
    options.dateFormat = "%Y/%b/%d";
    const HistoryReading r = readHistory(text, options);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.firstDraw, 400);
    EXPECT_EQ(r.history.draws, historyOf(draws, 400).draws);
    EXPECT_NE(describeReading(r.understood).find("written as \"%Y/%b/%d\" (as --date-format tells)"), std::string::npos)
        << describeReading(r.understood);

    // A weekday the format reads is checked against the date: draw 400 is on a Saturday.
    const HistoryReading wrong = readHistory("Friday 18.11.1995,1,2,3,4,5\n", [] {
        HistoryReadOptions o;
        o.dateFormat = "%A %d.%m.%Y";
        return o;
    }());
    ASSERT_EQ(wrong.faults.size(), 1u) << faultList(wrong);
    EXPECT_EQ(wrong.faults[0].line, 1);

    // Two ways for the option to fail, both told in the refusal: a sound format that fits no line,
    // then one that does not parse, whose own error is passed on.
    options.dateFormat = "%d.%m.%Y";
    const HistoryReading none = readHistory(text, options);
    EXPECT_NE(none.refusal.find("no line holds a date written as --date-format \"%d.%m.%Y\""), std::string::npos)
        << none.refusal;
    options.dateFormat = "%d.%m";
    EXPECT_NE(readHistory(text, options).refusal.find("must give a year"), std::string::npos);
}

}  // namespace
}  // namespace quorvane
