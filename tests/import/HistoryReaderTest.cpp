// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "import/HistoryReader.h"
#include "import/HistoryFiles.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

// Writes one known set of draws in many file layouts, checks that the history reader brings them
// back to the same history, and checks what it says about the file. The usual path is formOf for a
// layout, render to turn layout and draws into text, readHistory to read it, and describeReading
// for the summary. Expected draws are built from the source draws and do not depend on the reader.
// Dated draws keep their own numbers from First on, while undated lines count from 0 and need
// their order told in the options.
constexpr int First = FirstFileDraw;
const std::vector<FileDraw>& draws() { return fileDraws400(); }

std::string iso(const FileDraw& d) { return isoDate(d.index); }
std::string comma(const std::array<int, 5>& n) { return joined(n, ","); }

// The transform of layouts whose bytes stay as rendered; with it as the default, the test can call
// transform without asking whether one was set.
std::string identity(std::string s) { return s; }
// Puts the three bytes of the UTF-8 byte order mark in front of the text, where they touch the
// first header name and must not become part of it.
std::string withBom(std::string s) { return "\xEF\xBB\xBF" + s; }
std::string utf16le(std::string s) { return utf16(s, false); }
std::string utf16be(std::string s) { return utf16(s, true); }
// Meant for text whose lines end in LF alone: with CRLF each line break would turn into two CRs.
std::string crOnly(std::string s) {
    std::replace(s.begin(), s.end(), '\n', '\r');
    return s;
}

// One way of writing the draws: form makes the text, and transform then changes it as a whole, for
// another encoding or other line ends. The defaults fit a dated file left as rendered. Members are
// filled in order, so a row that sets transform has to write out dated before it.
struct Layout {
    const char* what;
    FileForm form;
    bool dated = true;
    std::function<std::string(std::string)> transform = identity;
};

// Every layout is the same history; dated files begin at draw 400, undated ones at 0.
TEST(HistoryReader, EveryLayoutReadsToTheSameHistory) {
    const FileHistory dated = historyOf(draws(), First);
    const FileHistory undated = historyOf(draws(), 0);
    // The lines around the table hold figures too, such as 5/34, 1995 and 300, which must not be
    // taken for dates or draws.
    const std::string title = "Results of the 5/34 game\nAll draws since 1995\n\n";
    const std::string totals = "\nTotal: 300 draws\nThese results are not official.\n";
    const std::string unsortedHeader = "Date,N1,N2,N3,N4,N5";
    // After the line function, formOf takes whether the newest draw comes first, the text before
    // the header, the text after the draws, and the line end. A true as the last argument of
    // joined asks for leading zeros, 07 for 7.
    const Layout layouts[] = {
        {"ISO dates, commas, no header", formOf("", [](auto& d) { return iso(d) + "," + comma(d.sorted); })},
        {"US dates, a header of ball names, newest first",
         formOf("Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5", [](auto& d) { return usDate(d.index) + "," + comma(d.drawn); },
          true)},
        {"European dotted dates, semicolons, numbers in drawn order",
         formOf("Date;N1;N2;N3;N4;N5", [](auto& d) { return europeanDate(d.index) + ";" + joined(d.drawn, ";"); })},
        {"day first with slashes, settled by the days past 12",
         formOf("", [](auto& d) { return dayFirstSlashed(d.index) + "\t" + joined(d.drawn, "\t"); }, true)},
        {"named months quoted, with a bonus and a quoted jackpot",
         formOf("\"Draw Date\",\"Ball 1\",\"Ball 2\",\"Ball 3\",\"Ball 4\",\"Ball 5\",\"Bonus\",\"Jackpot\"",
          [](auto& d) {
              // Each value has its own quotes, and those around the jackpot hold its commas
              // together. The line has 8 fields; splitting $1,234,567 at its commas would add two
              // more.
              std::string line = quoted(namedDate(d.index));
              for (int n : d.drawn) line += ",\"" + std::to_string(n) + "\"";
              return line + ",\"" + std::to_string(d.anyBonus) + "\",\"$1,234,567\"";
          })},
        {"named months unquoted among commas: the date spans two fields",
         formOf("Date,1,2,3,4,5", [](auto& d) { return namedDate(d.index) + "," + comma(d.sorted); })},
        {"named months between blanks: the date spans three fields",
         formOf("", [](auto& d) { return namedDate(d.index) + "   " + joined(d.sorted, " "); }, true)},
        {"weekday and month names, a vertical bar",
         formOf("Draw date|Winning numbers", [](auto& d) { return weekdayDate(d.index) + "|" + joined(d.sorted, "-", true); })},
        {"day-month-year with a month name, tabs",
         formOf("Date\tNumbers", [](auto& d) { return dashedNamed(d.index) + "\t" + joined(d.drawn, " "); })},
        {"ISO dates with a time, one quoted field of numbers",
         formOf("draw_date,winning_numbers",
          [](auto& d) { return iso(d) + "T21:30:00Z,\"" + comma(d.drawn) + "\""; }, true)},
        {"US dates with a time between blanks", formOf("", [](auto& d) { return usDate(d.index) + " 11:00 PM " + joined(d.sorted, " "); })},
        {"quoted fields holding the separator",
         formOf("\"Date, drawn\";\"Numbers\";\"Note\"",
          [](auto& d) { return quoted(iso(d)) + ";" + quoted(joined(d.drawn, ";")) + ";\"a; b\""; })},
        {"a title before and totals after", formOf(unsortedHeader, [](auto& d) { return iso(d) + "," + comma(d.drawn); }, false,
                                              title, totals)},
        {"the same newest first", formOf(unsortedHeader, [](auto& d) { return iso(d) + "," + comma(d.drawn); }, true, title, totals)},
        {"numbers first, the date last",
         formOf("N1;N2;N3;N4;N5;Date", [](auto& d) { return joined(d.drawn, ";") + ";" + usDate(d.index); })},
        {"a bonus told apart by its name only, the numbers in drawn order",
         formOf("Date,N1,N2,N3,N4,N5,Bonus", [](auto& d) { return iso(d) + "," + comma(d.drawn) + "," + std::to_string(d.bonus); })},
        {"a bonus told apart by content: the five are ascending, the sixth is not",
         formOf("", [](auto& d) { return iso(d) + "," + comma(d.sorted) + "," + std::to_string(d.bonus); })},
        {"a bonus told apart by content: only one choice of five differs on every line",
         formOf("", [](auto& d) { return iso(d) + ";" + std::to_string(d.anyBonus) + ";" + joined(d.drawn, ";"); })},
        {"a weekday, a counter from 1 and a jackpot in European figures",
         formOf("Nr;Day;Date;A;B;C;D;E;Jackpot",
          [](auto& d) {
              // Draw 400 gets counter 1. The jackpot ends in the UTF-8 bytes of the euro sign; its
              // dots and comma belong to the figure, since semicolons part the fields.
              return std::to_string(d.index - First + 1) + ";" + std::string(DrawDate(d.index).weekday) + ";" +
                     europeanDate(d.index) + ";" + joined(d.drawn, ";") + ";1.234.567,00 \xE2\x82\xAC";
          })},
        {"a counter from 0 newest first, unnamed",
         formOf("", [](auto& d) { return std::to_string(699 - d.index) + "," + iso(d) + "," + comma(d.sorted); }, true)},
        {"a counter, then weekday dates among tabs, under a header that blanks would split into numbers",
         formOf("Draw\tDate\tBall 1\tBall 2\tBall 3\tBall 4\tBall 5", [](auto& d) {
             // The date field has blanks inside, as in Sat 05 Apr 1997, and tabs around it. Split
             // at blanks, the header's Ball 1 to Ball 5 would yield the numbers 1 to 5, which look
             // like a draw, so the tabs have to win.
             const DrawDateResult w = DrawDate(d.index);
             return std::to_string(d.index + 1) + "\t" + std::string(w.weekday.substr(0, 3)) + " " + two(w.day) + " " +
                    std::string(MonthNames[w.month].substr(0, 3)) + " " + std::to_string(w.year) + "\t" +
                    joined(d.drawn, "\t");
         })},
        {"Quorvane's own form",
         formOf("draw,date,n1,n2,n3,n4,n5", [](auto& d) { return std::to_string(d.index) + "," + iso(d) + "," + comma(d.sorted); })},
        {"a Windows-1252 byte in an ignored column",
         formOf("Date;N1;N2;N3;N4;N5;Where", [](auto& d) { return iso(d) + ";" + joined(d.drawn, ";") + ";Caf\xE9"; })},
        {"no-break spaces from a web page around the fields",
         formOf("", [](auto& d) { return "\xC2\xA0" + usDate(d.index) + "\xC2\xA0\xC2\xA0" + joined(d.sorted, "\xC2\xA0"); })},
        {"the same no-break spaces in UTF-16",
         formOf("", [](auto& d) { return "\xC2\xA0" + usDate(d.index) + "\xC2\xA0\xC2\xA0" + joined(d.sorted, "\xC2\xA0"); }), true,
         utf16le},
        {"the same no-break spaces in Windows-1252",
         formOf("", [](auto& d) {
             // A lone A0 byte is the no-break space in Windows-1252 and is not valid UTF-8, so the
             // encoding has to be settled before these bytes can count as blanks.
             std::string line = "\xA0";
             line += usDate(d.index);
             line += "\xA0\xA0";
             line += joined(d.sorted, "\xA0");
             return line;
         })},
        {"a byte order mark and CRLF",
         formOf("Date,N1,N2,N3,N4,N5", [](auto& d) { return iso(d) + "," + comma(d.sorted); }, false, "", "\r\n", "\r\n"),
         true, withBom},
        {"UTF-16 LE with a euro sign in a jackpot",
         formOf("Date\tN1\tN2\tN3\tN4\tN5\tJackpot", [](auto& d) { return iso(d) + "\t" + joined(d.drawn, "\t") + "\t\xE2\x82\xAC 5"; },
          false, "", "", "\r\n"),
         true, utf16le},
        {"UTF-16 BE, newest first", formOf("", [](auto& d) { return usDate(d.index) + "," + comma(d.sorted); }, true), true, utf16be},
        {"numbers in one field joined by \" + \", semicolons",
         formOf("Date;Numbers", [](auto& d) { return iso(d) + ";" + joined(d.drawn, " + "); })},
        {"numbers in one field joined by dots, dotted dates, commas",
         formOf("", [](auto& d) { return europeanDate(d.index) + "," + joined(d.drawn, ".", true); }, true)},
        {"a sep= line first, a spreadsheet's empty rows among the draws",
         formOf("Date,drawn;N1;N2;N3;N4;N5", [](auto& d) {
             // After draws 400, 410 and so on up to 690 come two more rows, one of six semicolons
             // and one of blanks and two semicolons. They hold no value and must not end the run
             // of draws. The sep= line names the semicolon, so the comma in Date,drawn is part of
             // a name.
             return iso(d) + ";" + joined(d.drawn, ";") + (d.index % 10 == 0 ? "\n;;;;;;\n ; ;" : "");
         }, false, "sep=;\n", ";;;;;;\n")},
        {"a quoted note holding line breaks, CRLF",
         formOf("Date,N1,N2,N3,N4,N5,Note", [](auto& d) {
             // Every seventh draw, 406 the first, has a note with a comma, a line break and
             // doubled quotes inside its quotes; splitting at raw line breaks would cut that draw
             // in two. The others end in a bare comma, an empty note, which keeps the field count
             // at 7.
             return iso(d) + "," + comma(d.drawn) + (d.index % 7 == 0 ? ",\"moved, see\r\n\"\"page 2\"\"\"" : ",");
         }, true, "", "", "\r\n")},
        {"CR line ends", formOf("Date,N1,N2,N3,N4,N5", [](auto& d) { return iso(d) + "," + comma(d.sorted); }), true, crOnly},
    };
    for (const Layout& l : layouts) {
        HistoryReadOptions options;
        // Rendering comes first, because transforms such as utf16le and crOnly work on the
        // finished text.
        const std::string text = l.transform(render(l.form, draws()));
        const HistoryReading r = readHistory(text, options);
        ASSERT_FALSE(r.refused()) << l.what << "\n" << faultList(r) << describeReading(r.understood);
        const FileHistory& expected = l.dated ? dated : undated;
        EXPECT_EQ(r.history.firstDraw, expected.firstDraw) << l.what;
        EXPECT_EQ(r.history.draws, expected.draws) << l.what;
        // The next check dereferences the optional, so an empty one has to stop the test here.
        ASSERT_TRUE(r.understood.order.has_value()) << l.what;
        // The options leave the order untold, so the reader has to find it from the dates.
        EXPECT_EQ(*r.understood.order, l.form.newestFirst ? HistoryOrder::NewestFirst : HistoryOrder::OldestFirst)
            << l.what;
        // Read line by line the general way, the same.
        options.oneScan = false;
        // The summaries are compared as well as the draws, so both ways of reading must also agree
        // on what they say of separator, header and columns.
        const HistoryReading general = readHistory(text, options);
        EXPECT_EQ(general.history.draws, r.history.draws) << l.what;
        EXPECT_EQ(describeReading(general.understood), describeReading(r.understood)) << l.what;
    }
}

// A first line "sep=" names the separator in any letter case, blanks around it; it is no
// line of the file's, and a line that only looks like one is no separator line.
TEST(HistoryReader, ASepLineNamesTheSeparator) {
    const std::string body = render(formOf("Date;N1;N2;N3;N4;N5", [](auto& d) { return iso(d) + ";" + joined(d.drawn, ";"); }),
                                    draws());
    for (const char* line : {"sep=;", "SEP=;", "Sep=;", "sEP=;", "  sep=;  "}) {
        const HistoryReading r = readHistory(std::string(line) + "\n" + body);
        ASSERT_FALSE(r.refused()) << line << "\n" << faultList(r);
        EXPECT_TRUE(r.understood.separatorByLine) << line;
        EXPECT_EQ(r.understood.separator, Separator::Semicolon) << line;
        // The separator line still counts in the numbering of lines, though it is not reported as
        // a skipped one.
        EXPECT_EQ(r.understood.headerLine, 2u) << line;
        EXPECT_EQ(r.understood.skippedBefore, 0u) << line;
    }
    // Near misses: a colon for the equals sign, two characters after it, a letter missing, a
    // letter too many. The file must still be read, with the separator found without help from
    // that line.
    for (const char* line : {"sep:;", "sep=;;", "se=;", "xsep=;"}) {
        const HistoryReading r = readHistory(std::string(line) + "\n" + body);
        ASSERT_FALSE(r.refused()) << line << "\n" << faultList(r);
        EXPECT_FALSE(r.understood.separatorByLine) << line;
    }
}

// Messages name the lines as an editor numbers them, a note's line breaks counted.
TEST(HistoryReader, LineNumbersStayTheEditorsAfterQuotedLineBreaks) {
    const std::string text = "sep=,\nDate,N1,N2,N3,N4,N5,Note\n" + iso(draws()[0]) + ",1,2,3,4,5,\"two\nlines\"\n" +
                             iso(draws()[1]) + ",1,2,3,4,5,\"three\n\nlines\"\n" + iso(draws()[2]) + ",1,2,3,4,35,\n";
    // Both ways of reading have to report the same line number and the same reason.
    for (const bool oneScan : {true, false}) {
        HistoryReadOptions options;
        options.oneScan = oneScan;
        const HistoryReading r = readHistory(text, options);
        ASSERT_EQ(r.faults.size(), 1u) << faultList(r);
        EXPECT_EQ(r.faults[0].line, 8);
        EXPECT_EQ(r.faults[0].reason, "number 35 is outside 1..34");
        EXPECT_EQ(r.understood.headerLine, 2u);
        EXPECT_NE(describeReading(r.understood).find("comma-separated (as its sep= line tells)"), std::string::npos)
            << describeReading(r.understood);
    }
}

TEST(HistoryReader, UndatedFilesInEitherOrderAsTold) {
    const FileHistory expected = historyOf(draws(), 0);
    struct Case {
        const char* what;
        FileForm form;
    };
    const Case cases[] = {
        {"commas", formOf("", [](auto& d) { return comma(d.drawn); })},
        {"runs of blanks, leading zeros", formOf("", [](auto& d) { return joined(d.drawn, "   ", true); })},
        {"one field of dashes under a header", formOf("Winning Numbers", [](auto& d) { return joined(d.drawn, "-", true); })},
        {"a counter and a bonus, named", formOf("Draw,N1,N2,N3,N4,N5,Extra", [](auto& d) {
              // For draw 400 the counter is 401, yet the history is expected to begin at 0: the
              // counter is set aside and does not number the draws.
              return std::to_string(d.index + 1) + "," + comma(d.drawn) + "," + std::to_string(d.anyBonus);
          })},
    };
    for (const Case& c : cases) {
        for (const HistoryOrder order : {HistoryOrder::OldestFirst, HistoryOrder::NewestFirst}) {
            // A copy, because the cases are const and serve both orders. The same order goes into
            // the form and into the options, since without dates it is for the caller to say which
            // end is the newest. Both files must then give one and the same history.
            FileForm form = c.form;
            form.newestFirst = order == HistoryOrder::NewestFirst;
            HistoryReadOptions options;
            options.undatedOrder = order;
            const HistoryReading r = readHistory(render(form, draws()), options);
            ASSERT_FALSE(r.refused()) << c.what << "\n" << faultList(r) << describeReading(r.understood);
            EXPECT_EQ(r.history.firstDraw, 0) << c.what;
            EXPECT_EQ(r.history.draws, expected.draws) << c.what;
        }
    }
}

// What was understood, for a file of every kind of column and its surroundings.
TEST(HistoryReader, SaysWhatItUnderstood) {
    FileForm form{"Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Bonus,Jackpot",
                  [](auto& d) {
                      // A line has 8 fields: the date with its time in one quoted field, the five
                      // numbers, the bonus and the jackpot. The jackpot needs its quotes, since
                      // $100,000 would otherwise split at the comma.
                      return quoted(usDate(d.index) + " 23:00") + "," + comma(d.sorted) + "," + std::to_string(d.bonus) +
                             ",\"$100,000\"";
                  },
                  true, "Lottery results\nDownloaded today\n", "Total,300\n"};
    const HistoryReading r = readHistory(render(form, draws()));
    ASSERT_FALSE(r.refused()) << faultList(r);
    const HistoryUnderstanding& u = r.understood;
    EXPECT_EQ(u.encoding, TextEncoding::Utf8);
    EXPECT_EQ(u.separator, Separator::Comma);
    EXPECT_EQ(u.headerLine, 3u);
    // The header is not among the skipped lines, so the two title lines alone are counted.
    EXPECT_EQ(u.skippedBefore, 2u);
    EXPECT_EQ(u.skippedAfter, 1u);
    ASSERT_TRUE(u.date.has_value());
    // Fields count from 0 in this struct and from 1 in the summary: the date is 0 here and field 1
    // in the text below, the fifth number 5 here and field 6 there.
    EXPECT_EQ(u.date->field, 0u);
    EXPECT_EQ(u.date->name, "Draw Date");
    ASSERT_EQ(u.numbers.size(), 5u);
    EXPECT_EQ(u.numbers[0].name, "Ball 1");
    EXPECT_EQ(u.numbers[4].field, 5u);
    ASSERT_EQ(u.ignored.size(), 2u);
    EXPECT_EQ(u.ignored[0].name, "Bonus");
    EXPECT_EQ(u.ignored[1].name, "Jackpot");
    EXPECT_EQ(u.dateOrder, DateOrder::MDY);
    EXPECT_TRUE(u.dateForm.time);
    EXPECT_EQ(u.order, HistoryOrder::NewestFirst);
    // 300 draws from 400 on end at 400 + 300 - 1 = 699. firstDraw is the oldest draw, although its
    // line comes last in this file.
    EXPECT_EQ(u.draws, 300);
    EXPECT_EQ(u.firstDraw, 400);
    EXPECT_EQ(u.lastDraw, 699);
    // 300 lines of draws after the header on line 3, the newest first: line 4 is draw 699.
    const std::string text = describeReading(u);
    // The parts are looked for one by one, so neither their order nor the text between them is
    // tested. The date of draw 400 is left out and that of draw 699 cut after the year.
    for (const char* part : {"UTF-8", "comma", "header: line 3: Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Bonus,Jackpot\n",
                             "skipped: 2 lines before the draws, 1 line after them\n",
                             "date: field 1 \"Draw Date\", month first (M/D/YYYY), a time ignored",
                             "numbers: fields 2-6 \"Ball 1\" to \"Ball 5\"", "field 7 \"Bonus\"", "field 8 \"Jackpot\"",
                             "newest first, as the dates tell", "draws: 300, draw 400 on " , "to draw 699 on 1997-"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

// The header as the user would write it, whatever quotes the file puts around it.
TEST(HistoryReader, ShowsTheHeaderReadably) {
    struct Case {
        const char* what;
        FileForm form;
        // Holds the start of the summary line and its line break too, so a header shown with more
        // or less than expected does not match.
        std::string shown;
    };
    // Hides the helper of the same name within this test, which is why the helper is called
    // through its namespace. It quotes the date and each number, to go with a header whose fields
    // are all quoted.
    auto quoted = [](const FileDraw& d) {
        std::string line = testing::quoted(iso(d));
        for (int n : d.drawn) line += ",\"" + std::to_string(n) + "\"";
        return line;
    };
    // Quotes are expected where a name holds the separator or a quote, and dropped where it holds
    // neither. Tabs appear as two blanks, and names from either encoding come out as the same
    // UTF-8 text. A field that is cut keeps its first 40 characters, here including the blank
    // after "writes", and then gets three dots.
    const Case cases[] = {
        {"every field quoted", formOf("\"Draw Date\",\"Ball 1\",\"Ball 2\",\"Ball 3\",\"Ball 4\",\"Ball 5\"", quoted),
         "header: line 1: Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5\n"},
        {"a name holding a quote is quoted, the quote doubled",
         formOf("Date,N1,N2,N3,N4,N5,\"The \"\"extra\"\"\"", [](auto& d) { return iso(d) + "," + comma(d.drawn) + ",x"; }),
         "header: line 1: Date,N1,N2,N3,N4,N5,\"The \"\"extra\"\"\"\n"},
        {"a name holding the separator keeps its quotes",
         formOf("\"Date, drawn\",N1,N2,N3,N4,N5", [](auto& d) { return iso(d) + "," + comma(d.drawn); }),
         "header: line 1: \"Date, drawn\",N1,N2,N3,N4,N5\n"},
        {"names in their own letters",
         formOf("Fecha;N\xC3\xBAmeros;Caf\xC3\xA9;\xE2\x82\xAC", [](auto& d) { return iso(d) + ";" + joined(d.drawn, "-") + ";x;1"; }),
         "header: line 1: Fecha;N\xC3\xBAmeros;Caf\xC3\xA9;\xE2\x82\xAC\n"},
        // A file that is no UTF-8 is Windows-1252: FA is u acute, E9 e acute, 80 the euro sign.
        {"the same names in Windows-1252",
         formOf("Fecha;N\xFAmeros;Caf\xE9;\x80", [](auto& d) { return iso(d) + ";" + joined(d.drawn, "-") + ";x;1"; }),
         "header: line 1: Fecha;N\xC3\xBAmeros;Caf\xC3\xA9;\xE2\x82\xAC\n"},
        {"tabs", formOf("Date\tN1\tN2\tN3\tN4\tN5", [](auto& d) { return iso(d) + "\t" + joined(d.drawn, "\t"); }),
         "header: line 1: Date  N1  N2  N3  N4  N5\n"},
        // A field is shown up to 40 characters, a longer one cut there.
        {"a field of 40 characters whole",
         formOf("Date,N1,N2,N3,N4,N5,Note about the draw as the site writes i",
                [](auto& d) { return iso(d) + "," + comma(d.drawn) + ",x"; }),
         "header: line 1: Date,N1,N2,N3,N4,N5,Note about the draw as the site writes i\n"},
        {"a field of 42 characters cut",
         formOf("Date,N1,N2,N3,N4,N5,Notes about the draw as the site writes it",
                [](auto& d) { return iso(d) + "," + comma(d.drawn) + ",x"; }),
         "header: line 1: Date,N1,N2,N3,N4,N5,Notes about the draw as the site writes ...\n"},
        // 58 characters up to "Jackpot"; the next field would take it to 73.
        {"a long header cut after a field",
         formOf("Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Bonus,Jackpot,Winners 5 of 5,Prize 5 of 5,Winners 4 of "
                "5,Prize 4 of 5,Winners 3 of 5,Prize 3 of 5",
                [](auto& d) { return iso(d) + "," + comma(d.drawn) + "," + std::to_string(d.bonus) + ",$9000,0,$0,0,$0,0,$0"; }),
         "header: line 1: Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Bonus,Jackpot,... (14 fields)\n"},
    };
    for (const Case& c : cases) {
        const HistoryReading r = readHistory(render(c.form, draws()));
        ASSERT_FALSE(r.refused()) << c.what << "\n" << faultList(r);
        const std::string text = describeReading(r.understood);
        EXPECT_NE(text.find(c.shown), std::string::npos) << c.what << "\n" << text;
    }
}

// Without dates the summary names the draw the newest line becomes, up to the calendar's last.
TEST(HistoryReader, UndatedFilesTellWhereTheNewestLineLands) {
    struct Case {
        int lines;
        std::string told;
    };
    // For 300 lines the date and weekday come from the helpers. For the full calendar they are
    // written out, which also pins the last draw, MaximumDraws - 1, to 18905.
    const Case cases[] = {
        {300, "the newest line becomes draw 299, " + isoDate(299) + ", a " + std::string(DrawDate(299).weekday) +
                  ": check that this is the date of that result\n"},
        {MaximumDraws, "the newest line becomes draw 18905, 2084-07-17, a Monday: check that this is the date of that result\n"},
    };
    for (const Case& c : cases) {
        std::string text;
        // The draws start at 0 here, so the index of a draw is also the number its line becomes:
        // line k + 1 becomes draw k.
        const std::vector<FileDraw> all = fileDraws(0, c.lines);
        for (const FileDraw& d : all) text += comma(d.drawn) + "\n";
        HistoryReadOptions o;
        o.undatedOrder = HistoryOrder::OldestFirst;
        const HistoryReading r = readHistory(text, o);
        ASSERT_FALSE(r.refused()) << c.lines << "\n" << faultList(r);
        const std::string said = describeReading(r.understood);
        // One search over three lines of the summary, so the order, the count with its range, and
        // the sentence on the newest line must follow each other with nothing between. For 300
        // lines the range is draw 0 to draw 299.
        EXPECT_NE(said.find("order: oldest first, as told\ndraws: " + std::to_string(c.lines) + ", draw 0 to draw " +
                            std::to_string(c.lines - 1) + "\n" + c.told),
                  std::string::npos)
            << said;
    }
}

// Columns that hold numbers but no number of the draw are set aside: a counter of the lines,
// running up or down as the file's order has it, and a column its name calls a weekday,
// even where its numbers, 1..7, could each be one of a draw's.
TEST(HistoryReader, SetsAsideCountersAndWeekdaysThatHoldNumbers) {
    for (const bool newestFirst : {false, true}) {
        // The counter is the draw's own number, so it runs from 400 to 699 or, newest first, from
        // 699 down to 400. The date is field 2 and the numbers are fields 3 to 7.
        const FileForm form = formOf("", [](auto& d) { return std::to_string(d.index) + "," + iso(d) + "," + comma(d.drawn); },
                                     newestFirst);
        const HistoryReading r = readHistory(render(form, draws()));
        ASSERT_FALSE(r.refused()) << newestFirst << "\n" << faultList(r);
        EXPECT_EQ(r.history.draws, historyOf(draws(), First).draws);
        const std::string said = describeReading(r.understood);
        EXPECT_NE(said.find("numbers: fields 3-7; ignored: field 1 (a counter)\n"), std::string::npos) << said;
    }

    // Draws of the numbers 8..34 only, so that a weekday's number is never one of them.
    std::mt19937 random(5);
    FileHistory expected;
    expected.firstDraw = First;
    std::string text = "Date,Dow,A,B,C,D,E\n";
    for (int index = First; index < First + 300; ++index) {
        std::array<int, NumbersPerDraw> n{};
        // k moves on only when n[k] is new among the k values before it; otherwise the same slot
        // is drawn again. With 12 and 30 set and 12 coming up once more, find stops at position 0
        // and not at 2, so k stays 2. Remainders 0 to 26 give the numbers 8 to 34.
        for (std::size_t k = 0; k < NumbersPerDraw;) {
            n[k] = 8 + static_cast<int>(random() % 27);
            if (std::find(n.begin(), n.begin() + static_cast<std::ptrdiff_t>(k), n[k]) == n.begin() + static_cast<std::ptrdiff_t>(k)) ++k;
        }
        // A weekday of 0 is written as 7, which keeps the column within 1 to 7. Those are valid
        // numbers of a draw and do not repeat one on their line, so neither range nor repetition
        // can rule the column out; its name has to.
        const int weekday = weekdayOf(DrawDate(index).year, DrawDate(index).month, DrawDate(index).day);
        text += isoDate(index) + "," + std::to_string(weekday == 0 ? 7 : weekday) + "," + comma(n) + "\n";
        // Sorting waits until the line is written: the file keeps the drawn order, while the
        // expected record holds the numbers ascending.
        std::sort(n.begin(), n.end());
        DrawRecord record;
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) record.numbers[k] = static_cast<std::uint8_t>(n[k]);
        expected.draws.push_back(record);
    }
    const HistoryReading r = readHistory(text);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.draws, expected.draws);
    const std::string said = describeReading(r.understood);
    EXPECT_NE(said.find("numbers: fields 3-7 \"A\" to \"E\"; ignored: field 2 \"Dow\" (a weekday)\n"), std::string::npos) << said;
}

// The summary says how the dates are written, as the first draw line writes its date.
TEST(HistoryReader, TellsHowTheDatesAreWritten) {
    // Each way of writing a date is paired with the text expected after the field number. Where
    // that text ends in a line break, nothing may follow it, such as a form in parentheses. The
    // two-digit year is made by cutting the last four characters and adding year % 100, so
    // 12/25/1997 becomes 12/25/97.
    const std::pair<std::function<std::string(const FileDraw&)>, std::string> cases[] = {
        {[](auto& d) { return iso(d); }, "year first (YYYY-MM-DD)"},
        {[](auto& d) { return usDate(d.index); }, "month first (M/D/YYYY)"},
        {[](auto& d) { return europeanDate(d.index); }, "day first (D.M.YYYY)"},
        {[](auto& d) { return dayFirstSlashed(d.index); }, "day first (D/M/YYYY)"},
        {[](auto& d) { return usDate(d.index).substr(0, usDate(d.index).size() - 4) + two(DrawDate(d.index).year % 100); },
         "month first (M/D/YY)"},
        {[](auto& d) {
             // remove moves the kept characters forward and erase drops what is left over:
             // 1997-04-05 becomes 19970405, eight digits with nothing between them.
             std::string s = iso(d);
             s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
             return s;
         },
         "year first (YYYYMMDD)"},
        {[](auto& d) { return quoted(namedDate(d.index)); }, "named month\n"},
        {[](auto& d) { return dashedNamed(d.index); }, "named month, D-Mon-YYYY"},
        {[](auto& d) { return quoted(weekdayDate(d.index)); }, "named month, after a weekday\n"},
        {[](auto& d) { return iso(d) + " 21:30"; }, "year first (YYYY-MM-DD), a time ignored"},
    };
    for (const auto& c : cases) {
        const auto& date = c.first;
        const std::string& told = c.second;
        // Semicolons part the fields, so the blanks, slashes and dots of a date stay within one
        // field. There is no header, hence no name after "field 1" in the summary.
        const std::string text = render(formOf("", [&](auto& d) { return date(d) + ";" + joined(d.drawn, ";"); }), draws());
        const HistoryReading r = readHistory(text);
        ASSERT_FALSE(r.refused()) << told << "\n" << faultList(r);
        const std::string said = describeReading(r.understood);
        EXPECT_NE(said.find("date: field 1, " + told), std::string::npos) << said;
    }
}

// The first lines as the reader sees them, for the user to choose a reading by: numbered as
// an editor numbers them, blank lines passed over, each cut after 100 bytes, a quoted line
// break shown on its line.
TEST(HistoryReader, ShowsTheFirstLinesAsRead) {
    // One line exactly at the limit, to be shown whole, and one a single byte over it, to be cut.
    const std::string hundred(100, 'x'), more = std::string(101, 'y');
    const std::string text = "Results\n\n" + hundred + "\r\n" + more + "\n\"a\nb\",1\n" + "6\n7\n8\n9\n10\n";
    const std::vector<std::string> lines = firstLinesAsRead(text, 6);
    const std::vector<std::string> expected = {
        "1: Results", "3: " + hundred, "4: " + more.substr(0, 100) + "...", "5: \"a b\",1", "7: 6", "8: 7",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(firstLinesAsRead(text, 2).size(), 2u);
}

// A header names the fields where it lines up with the widest lines, though most lines drop
// an empty last field.
TEST(HistoryReader, AHeaderLinesUpWithTheWidestLines) {
    // Every tenth draw has a note and so 7 filled fields; the other 270 lines end in a comma, with
    // nothing in the seventh. Measured against those shorter lines, a header of 7 names would seem
    // one field too long and could not be matched to the columns.
    const FileForm form = formOf("Date,N1,N2,N3,N4,N5,Note", [](auto& d) {
        return iso(d) + "," + comma(d.drawn) + (d.index % 10 == 0 ? ",moved" : ",");
    });
    const HistoryReading r = readHistory(render(form, draws()));
    ASSERT_FALSE(r.refused()) << faultList(r);
    const std::string said = describeReading(r.understood);
    EXPECT_NE(said.find("date: field 1 \"Date\", year first"), std::string::npos) << said;
    EXPECT_NE(said.find("numbers: fields 2-6 \"N1\" to \"N5\"; ignored: field 7 \"Note\"\n"),
              std::string::npos)
        << said;
}

// Only what the reader found is told: nothing of a header or skipped lines before a draw
// is found, and no skipped lines where none were.
TEST(HistoryReader, TellsOnlyWhatItFound) {
    // Three numbers are too few for a draw and a line of words holds none, so the encoding is all
    // there is to tell, without even a separator.
    EXPECT_EQ(describeReading(readHistory("1 2 3\n").understood), "text: UTF-8\n");
    EXPECT_EQ(describeReading(readHistory("Results\nnone yet\n").understood), "text: UTF-8\n");

    // The names A to F do not say which column is the bonus, and the five are in drawn order, so
    // no ascending run gives it away. Six number columns for five numbers are refused, yet the
    // separator and header already found are still described; no line on the date or numbers
    // follows them.
    std::string six = "Date,A,B,C,D,E,F\n";
    for (const FileDraw& d : draws()) six += iso(d) + "," + comma(d.drawn) + "," + std::to_string(d.bonus) + "\n";
    const HistoryReading undecided = readHistory(six);
    ASSERT_TRUE(undecided.refused());
    EXPECT_EQ(describeReading(undecided.understood), "text: UTF-8, comma-separated\nheader: line 1: Date,A,B,C,D,E,F\n");

    const HistoryReading bare = readHistory(render(formOf("", [](auto& d) { return iso(d) + "," + comma(d.drawn); }), draws()));
    ASSERT_FALSE(bare.refused()) << faultList(bare);
    const std::string text = describeReading(bare.understood);
    // The first three lines must stand in just this order. A missing header is stated outright,
    // while skipped lines are not mentioned when there are none.
    EXPECT_TRUE(text.starts_with("text: UTF-8, comma-separated\nheader: none\ndate: field 1, year first (YYYY-MM-DD)\n"))
        << text;
    EXPECT_EQ(text.find("skipped"), std::string::npos) << text;
}

}  // namespace
}  // namespace quorvane
