// SPDX-License-Identifier: GPL-2.0-or-later
// Files whose dates are written in other languages, as one number, or in a form not read:
// each is read with its dates or refused, never read as if it had none.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "import/DateColumns.h"
#include "import/HistoryFiles.h"
#include "import/HistoryReader.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

// The two longer tests and the table of refused forms start from this draw. Its date, 1995-11-18,
// and its index, 400, are written into expected texts below, so a change here must be followed
// there.
constexpr int First = FirstFileDraw;
const std::vector<FileDraw>& draws() { return fileDraws400(); }

using Names = std::array<const char*, 13>;
using Days = std::array<const char*, 7>;
// Entry 0 is blank so that a month number of 1 to 12 is the subscript itself, with no shift by
// one. A table of months that starts at January would name every month one too late.
const Names GermanMonths{"", "Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
                         "November", "Dezember"};
// The order of the days must match what weekdayOf returns, as that number is the subscript: draw
// 400, 1995-11-18, is a Saturday and takes entry 6, "Samstag". A table that began with Monday
// would put a wrong weekday beside each date.
const Days GermanDays{"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
const Names FrenchMonths{"", "janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
                         "octobre", "novembre", "décembre"};
const Days FrenchDays{"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
const Names SpanishMonths{"", "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
                          "octubre", "noviembre", "diciembre"};
const Names ItalianMonths{"", "gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
                          "settembre", "ottobre", "novembre", "dicembre"};
const Names DutchMonths{"", "januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september",
                        "oktober", "november", "december"};
const Names PortugueseMonths{"", "janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto",
                             "setembro", "outubro", "novembro", "dezembro"};
const Days PortugueseDays{"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira",
                          "sábado"};

// Goes by the date of the draw, so the weekday written in a line always belongs to the date beside
// it. Draw 662, on Wednesday 1997-02-19, gives 3.
int weekdayIndex(int draw) {
    const DrawDateResult d = DrawDate(draw);
    return weekdayOf(d.year, d.month, d.day);
}
// The same text goes on both sides of the month, blanks included. With " de " and the Spanish
// names draw 400 becomes "18 de noviembre de 1995"; with " " and the French ones it becomes "18
// novembre 1995". The day is not padded.
std::string dayMonthYear(int draw, const Names& months, const std::string& between) {
    const DrawDateResult d = DrawDate(draw);
    return std::to_string(d.day) + between + months[static_cast<std::size_t>(d.month)] + between + std::to_string(d.year);
}
// Month and day are padded to two digits so that the result always has eight: draw 8, on
// 1993-03-05, gives "19930305". Unpadded it would be "199335", which no longer tells where the
// month ends.
std::string compact(int draw) {
    const DrawDateResult d = DrawDate(draw);
    return std::to_string(d.year) + two(d.month) + two(d.day);
}

// One way to write the same draws as a file; the text in what only labels a failure.
struct DatedCase {
    const char* what;
    FileForm form;
};

// Each row writes the same draws in another form, and all must come back as the one expected
// history. A new form needs only a new row.
TEST(DatedFiles, DatesOfEveryLanguageAndOneNumberReadAsDates) {
    // Made from the draws themselves and not from a text, so a mistake in reading cannot hide in
    // the expected value as well.
    const FileHistory expected = historyOf(draws(), First);
    // Rows differ in more than the date. Some write the numbers as drawn and others sorted, yet
    // both are held against the same history. A last argument of true to formOf writes the newest
    // draw first, so the reader has to turn the lines round by their dates.
    const DatedCase cases[] = {
        {"YYYYMMDD under a date header", formOf("Date,N1,N2,N3,N4,N5", [](auto& d) { return compact(d.index) + "," + joined(d.drawn, ","); })},
        {"YYYYMMDD without a header, newest first",
         formOf("", [](auto& d) { return compact(d.index) + ";" + joined(d.sorted, ";"); }, true)},
        {"month, day and year apart, semicolons", formOf("Month;Day;Year;N1;N2;N3;N4;N5", [](auto& d) {
             // The date takes three fields of its own here: draw 400 begins "11;18;1995;", and the
             // five numbers follow as fields 4 to 8.
             const DrawDateResult w = DrawDate(d.index);
             return std::to_string(w.month) + ";" + std::to_string(w.day) + ";" + std::to_string(w.year) + ";" +
                    joined(d.drawn, ";");
         })},
        {"day, month and year apart without a header, newest first", formOf("", [](auto& d) {
             // No header says which field is the day, so the values must: draw 400 begins
             // "18,11,1995,", and 18 cannot be a month.
             const DrawDateResult w = DrawDate(d.index);
             return two(w.day) + "," + two(w.month) + "," + std::to_string(w.year) + "," + joined(d.sorted, ",");
         }, true)},
        {"an unquoted weekday date split by the file's commas", formOf("", [](auto& d) { return weekdayDate(d.index) + "," + joined(d.drawn, ","); })},
        {"German, a weekday and the ordinal point",
         formOf("Datum;Zahl 1;Zahl 2;Zahl 3;Zahl 4;Zahl 5", [](auto& d) {
             // Draw 400 begins "Samstag, 18. November 1995;". The comma and the point belong to
             // the date, and only the semicolon parts fields.
             const DrawDateResult w = DrawDate(d.index);
             return std::string(GermanDays[static_cast<std::size_t>(weekdayIndex(d.index))]) + ", " + std::to_string(w.day) +
                    ". " + GermanMonths[static_cast<std::size_t>(w.month)] + " " + std::to_string(w.year) + ";" +
                    joined(d.drawn, ";");
         })},
        {"French with weekdays, unquoted among commas",
         formOf("", [](auto& d) {
             // Gives "samedi 18 novembre 1995," for draw 400: the date holds blanks but no comma,
             // so it stays one field without quotes.
             return std::string(FrenchDays[static_cast<std::size_t>(weekdayIndex(d.index))]) + " " +
                    dayMonthYear(d.index, FrenchMonths, " ") + "," + joined(d.sorted, ",");
         })},
        {"Spanish with de, tabs", formOf("Fecha\tNúmeros", [](auto& d) {
             // The line has just two fields, as its header has: the date, then all five numbers
             // parted by blanks inside the second field.
             return dayMonthYear(d.index, SpanishMonths, " de ") + "\t" + joined(d.drawn, " ");
         }, true)},
        {"year first, then the month's name", formOf("When;A;B;C;D;E", [](auto& d) {
             const DrawDateResult w = DrawDate(d.index);
             return std::to_string(w.year) + " " + std::string(MonthNames[w.month].substr(0, 3)) + " " + two(w.day) + ";" +
                    joined(d.drawn, ";");
         })},
        {"year first, dashes and a French month", formOf("", [](auto& d) {
             // Gives "1995-novembre-18," for draw 400. A dash joins the parts and the month is a
             // full French word, so neither the usual all-digit form nor English names will do.
             const DrawDateResult w = DrawDate(d.index);
             return std::to_string(w.year) + "-" + FrenchMonths[static_cast<std::size_t>(w.month)] + "-" + std::to_string(w.day) +
                    "," + joined(d.sorted, ",");
         }, true)},
        {"Italian, blanks", formOf("", [](auto& d) { return dayMonthYear(d.index, ItalianMonths, " ") + "  " + joined(d.sorted, " "); })},
        {"Dutch, semicolons", formOf("", [](auto& d) { return dayMonthYear(d.index, DutchMonths, " ") + ";" + joined(d.sorted, ";"); })},
        {"Portuguese with -feira, a comma after it, semicolons",
         formOf("Data;Bolas", [](auto& d) {
             // Dashes have two uses in these lines: within weekday names that end in -feira, and
             // between the numbers of the second field. The comma after the weekday is part of the
             // date, as semicolons part the fields.
             return std::string(PortugueseDays[static_cast<std::size_t>(weekdayIndex(d.index))]) + ", " +
                    dayMonthYear(d.index, PortugueseMonths, " de ") + ";" + joined(d.drawn, "-", true);
         })},
    };
    for (const DatedCase& c : cases) {
        const HistoryReading r = readHistory(render(c.form, draws()));
        // An ASSERT leaves the whole test, so the rows after a refused one are not run. The
        // message carries the faults and the reading as understood, which usually tell why the
        // form was not taken.
        ASSERT_FALSE(r.refused()) << c.what << "\n" << faultList(r) << describeReading(r.understood);
        EXPECT_EQ(r.history.firstDraw, expected.firstDraw) << c.what;
        EXPECT_EQ(r.history.draws, expected.draws) << c.what;
        // A right history could also come from the order of the lines alone; this makes sure that
        // the dates decided it.
        EXPECT_TRUE(r.understood.orderByDates) << c.what;
    }
}

// Month and day apart, each 12 or less on every line: both orders give draw dates of the
// calendar, and the header's names decide.
TEST(DatedFiles, AHeaderNamesTheFieldsOfADateApart) {
    // Draws 8..12 fall on 1993-03-05 .. 1993-03-19: day and month both 12 or less in the
    // first three, the file begins at any draw.
    const std::vector<FileDraw> few = fileDraws(8, 3);
    // The second value tells whether the header puts the day first. The word for the day in one
    // header is split into two literals because a hex escape takes in every hex digit after it:
    // without the split, the letter A would become part of \x8D.
    for (const auto& [header, dayFirstHere] : {std::pair("Month;Day;Year", false), std::pair("Tag;Monat;Jahr", true),
                                                std::pair("Jour;Mois;Année", true), std::pair("mes;dia;ano", false),
                                                std::pair("D\xC3\x8D" "A;Mes;A\xC3\xB1o", true),
                                                std::pair("M\xC3\x8AS;Dia;Ano", false)}) {
        const bool dayFirst = dayFirstHere;  // a lambda may not take a structured binding (clang 14)
        const std::string text = render(formOf(std::string(header) + ";A;B;C;D;E", [&](auto& d) {
            // Both orders are written from the same draw: draw 8, on 1993-03-05, gives "3;5;1993"
            // with the month first and "5;3;1993" with the day first.
            const DrawDateResult w = DrawDate(d.index);
            const std::string m = std::to_string(w.month), day = std::to_string(w.day);
            return (dayFirst ? day + ";" + m : m + ";" + day) + ";" + std::to_string(w.year) + ";" + joined(d.drawn, ";");
        }), few);
        const HistoryReading r = readHistory(text);
        ASSERT_FALSE(r.refused()) << header << "\n" << faultList(r) << describeReading(r.understood);
        // This fails if the fields are taken in the wrong order: 5 March would be read as 3 May,
        // which is not the date of draw 8.
        EXPECT_EQ(r.history.firstDraw, 8) << header;
        // The right draw number alone would not tell how the order was found; here it must have
        // come from the header and not from the values.
        EXPECT_EQ(r.understood.dateOrderBy, DateOrderBy::Header) << header;
        EXPECT_NE(describeReading(r.understood).find("as the header names its fields"), std::string::npos) << header;
        // Each field the date takes is told by its own name.
        std::string told = "date: fields 1-3";
        std::string_view rest = header;
        // Cuts the first three names off the header. "Month;Day;Year" makes the text: date: fields
        // 1-3 "Month", "Day", "Year".
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t end = rest.find(';');
            told += std::string(k == 0 ? " \"" : ", \"") + std::string(rest.substr(0, end)) + "\"";
            // After the last name find gives npos, and npos + 1 wraps round to 0, so substr would
            // return the same name again. The test for npos leaves rest empty instead.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        EXPECT_NE(describeReading(r.understood).find(told + ", "), std::string::npos) << told << "\n" << describeReading(r.understood);
    }
}

// A weekday column apart from the date is told as one, in any language.
TEST(DatedFiles, AWeekdayColumnOfAnotherLanguageIsToldAsOne) {
    // The header stays "Tag" for all three languages. The test above uses that same word for the
    // day of a date in three fields, so here the values below it, such as "samedi", must make it a
    // weekday.
    for (const Days* days : {&GermanDays, &FrenchDays, &PortugueseDays}) {
        const std::string text = render(formOf("Tag;Nr;Datum;A;B;C;D;E", [&](auto& d) {
            // The weekday is field 1 and the whole date field 3, with the draw's number between
            // them, so the weekday cannot pass for the front part of the date.
            return std::string((*days)[static_cast<std::size_t>(weekdayIndex(d.index))]) + ";" + std::to_string(d.index) +
                   ";" + europeanDate(d.index) + ";" + joined(d.drawn, ";");
        }), draws());
        const HistoryReading r = readHistory(text);
        ASSERT_FALSE(r.refused()) << faultList(r);
        EXPECT_NE(describeReading(r.understood).find("field 1 \"Tag\" (a weekday)"), std::string::npos)
            << describeReading(r.understood);
    }
}

// A missing line in an undated reading shifts every later draw onto the date before it:
// such a file is refused, even with the order given.
TEST(DatedFiles, AColumnOfUnreadDatesIsRefusedNotReadUndated) {
    // A form that must be refused, with the piece of the message that proves the refusal is about
    // the dates and not about some other fault.
    struct Refused {
        const char* what;
        FileForm form;
        std::string named;  // what the refusal names: the field, and its first value
    };
    // The first draw's date, 1995-11-18, as each file writes it.
    const DrawDateResult w = DrawDate(First);
    // For 1995-11-18 these are "11", "18", "95" and "1995". The rows put them together in the
    // order their own form uses, to match the first value quoted in the refusal.
    const std::string mm = two(w.month), dd = two(w.day), yy = two(w.year % 100), yyyy = std::to_string(w.year);
    const std::string mon(MonthNames[w.month].substr(0, 3));
    // The lambdas capture nothing and work out their own w for each draw; the w above is only for
    // the expected messages. A file with a header has the field's name in its message, and one
    // without has the number alone.
    const Refused cases[] = {
        {"two-digit years joined by dashes", formOf("", [](auto& d) {
             const DrawDateResult w = DrawDate(d.index);
             return two(w.month) + "-" + two(w.day) + "-" + two(w.year % 100) + "," + joined(d.sorted, ",");
         }), "field 1 holds dates (the first is \"" + mm + "-" + dd + "-" + yy + "\")"},
        {"a month name year first, slashed", formOf("When;A;B;C;D;E", [](auto& d) {
             const DrawDateResult w = DrawDate(d.index);
             // The same parts joined by blanks are read as dates in the first test. With slashes
             // they are recognised as dates but not read, so the file is refused.
             return std::to_string(w.year) + "/" + std::string(MonthNames[w.month].substr(0, 3)) + "/" + two(w.day) + ";" +
                    joined(d.drawn, ";");
         }), "field 1 \"When\" holds dates (the first is \"" + yyyy + "/" + mon + "/" + dd + "\")"},
        {"a header that names a date over values of no known form", formOf("N1,N2,N3,N4,N5,Datum", [](auto& d) {
             // "d400" is no date in itself; the name "Datum" above the column is what makes it
             // one. It is field 6 because the five numbers come first.
             return joined(d.drawn, ",") + ",d" + std::to_string(d.index);
         }), "field 6 \"Datum\" holds dates (the first is \"d400\")"},
        {"slashed month names", formOf("", [](auto& d) {
             const DrawDateResult w = DrawDate(d.index);
             return std::to_string(w.day) + "/" + std::string(MonthNames[w.month].substr(0, 3)) + "/" + std::to_string(w.year) +
                    "\t" + joined(d.drawn, "\t");
         }), "field 1 holds dates (the first is \"" + std::to_string(w.day) + "/" + mon + "/" + yyyy + "\")"},
    };
    for (const Refused& c : cases) {
        // Each form is read twice, without an order and with OldestFirst. The second is the harder
        // case: the option lets undated files through, but it must not turn a file with unread
        // dates into an undated one.
        for (const std::optional<HistoryOrder> order : {std::optional<HistoryOrder>(), std::optional(HistoryOrder::OldestFirst)}) {
            HistoryReadOptions options;
            options.undatedOrder = order;
            const HistoryReading r = readHistory(render(c.form, draws()), options);
            // A refusal must hand over no draws at all, not those read before the trouble was
            // found.
            EXPECT_TRUE(r.history.draws.empty()) << c.what;
            EXPECT_NE(r.refusal.find(c.named), std::string::npos) << c.what << "\n" << r.refusal;
            // The refusal also has to name the option by which the user can state the form of the
            // dates.
            EXPECT_NE(r.refusal.find("--date-format"), std::string::npos) << c.what;
        }
    }
}

// Only the shape is judged here; some of the accepted texts are forms that the reader itself
// refuses.
TEST(DatedFiles, WhatLooksLikeADate) {
    // Two-digit years, a time after the date, blanks around it, and a month's name with only a
    // year all count as dates.
    for (const char* text : {"19930205", "20841231", "02-05-93", "2/5/1993", "1993.2.5", "5.2.93 23:00", "1993 Feb 05",
                             "5/Feb/93", "März 93", " 05-02-1993 "}) {
        EXPECT_TRUE(looksLikeDate(text)) << text;
    }
    // Each text misses a date by a little: "2/5" has no year, "5//1993" has an empty part,
    // "123/5/1993" has three digits for a day, and "3-9-17-25-33" has five parts. "Ball 5" is a
    // word and a number like "März 93", but the word is no month. Eight digits alone are not
    // enough either, as "12345678" shows.
    for (const char* text : {"", "12345678", "18991231", "3-9-17-25-33", "1.234.567", "12.50", "1995-11-0812",
                             "$1,234,567", "Jackpot", "N\xC2\xB0 5", "Ball 5", "2/5", "123/5/1993", "5//1993"}) {
        EXPECT_FALSE(looksLikeDate(text)) << text;
    }
}

// Undated files show where their newest line lands: draw 662 is Wednesday 1997-02-19.
TEST(DatedFiles, AnUndatedReadingShowsTheDateOfItsNewestDraw) {
    // The arguments are the first draw and the number of draws, so 663 draws from 0 end at draw
    // 662.
    const std::vector<FileDraw> all = fileDraws(0, 663);
    // The order of the lines and the option are turned round together. Nothing in an undated file
    // can contradict a wrong option, so the two must agree for draw 662 to be the newest in both
    // rounds.
    for (const bool newestFirst : {false, true}) {
        HistoryReadOptions options;
        options.undatedOrder = newestFirst ? HistoryOrder::NewestFirst : HistoryOrder::OldestFirst;
        const HistoryReading r =
            readHistory(render(formOf("", [](auto& d) { return joined(d.drawn, ","); }, newestFirst), all), options);
        ASSERT_FALSE(r.refused()) << faultList(r);
        // The whole sentence is matched, line end included, so a change to its wording in
        // describeReading has to be made here too.
        EXPECT_NE(describeReading(r.understood)
                      .find("the newest line becomes draw 662, 1997-02-19, a Wednesday: check that this is the date of "
                            "that result\n"),
                  std::string::npos)
            << describeReading(r.understood);
    }
    // A dated reading has nothing to check.
    const HistoryReading dated = readHistory(render(formOf("", [](auto& d) { return isoDate(d.index) + "," + joined(d.drawn, ","); }), all));
    ASSERT_FALSE(dated.refused());
    // The same draws with a date in front of each line: a few words of the hint are enough to show
    // that no part of it is printed.
    EXPECT_EQ(describeReading(dated.understood).find("newest line"), std::string::npos);
}

}  // namespace
}  // namespace quorvane
