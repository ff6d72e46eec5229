// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "import/DateReading.h"

namespace quorvane {

// GoogleTest finds PrintTo by the namespace of the printed type, so these overloads stand in
// quorvane itself. Inside the unnamed namespace below, that lookup would miss them and a failure
// would not print in this form.
void PrintTo(const CalendarDate& d, std::ostream* os) { *os << d.year << "-" << d.month << "-" << d.day; }
// Shows the admitted orders side by side, as "MDY DMY " for 2/5/1993, and "none" where the text
// admits no order.
void PrintTo(const DateOrders& o, std::ostream* os) {
    *os << (o.mdy ? "MDY " : "") << (o.dmy ? "DMY " : "") << (o.ymd ? "YMD" : "") << (o.any() ? "" : "none");
}
void PrintTo(DateStatus s, std::ostream* os) {
    // Indexed by the enumerator's value, so the names must keep the order of DateStatus. A status
    // added there needs its name here, or the index runs past the array.
    constexpr const char* names[] = {"Read", "NotADate", "OtherOrder", "NoSuchDay", "WrongWeekday"};
    *os << names[static_cast<int>(s)];
}

namespace {

// The order settles which number is the month: 2/5/1993 is February 5 under MDY and May 2 under
// DMY.
constexpr DateOrder MDY = DateOrder::MDY;
constexpr DateOrder DMY = DateOrder::DMY;
constexpr DateOrder YMD = DateOrder::YMD;

// text is a bare pointer. A string built for a case must outlive the call that reads it; a
// temporary does when it is built inside the call's own expression, as the month name tests do.
struct ReadCase {
    const char* text;
    DateOrder order;
    CalendarDate date;
};

// Asks for the status as well as the date, since a date can be filled in for a text that is
// faulted. A case with a weekday therefore passes only if that weekday is right.
void expectRead(const ReadCase& c) {
    const DateReading r = readDate(c.text, c.order);
    EXPECT_EQ(r.status, DateStatus::Read) << c.text;
    EXPECT_EQ(r.date, c.date) << c.text;
}

TEST(ReadDate, NumericForms) {
    // Slashes and dashes take either order when the year is last, so 2/5/1993 and 2-5-1993 stand
    // here twice with different dates. Dotted dates with the year last stand under DMY only.
    // Blanks and tabs around the date do not count.
    const ReadCase cases[] = {
        {"1993-02-05", YMD, {1993, 2, 5}},   {"1993-2-5", YMD, {1993, 2, 5}},    {"1993/02/05", YMD, {1993, 2, 5}},
        {"1993/2/05", YMD, {1993, 2, 5}},    {"1993.02.05", YMD, {1993, 2, 5}},  {"2084-07-17", YMD, {2084, 7, 17}},
        {"2/5/1993", MDY, {1993, 2, 5}},     {"2/5/1993", DMY, {1993, 5, 2}},    {"02/05/1993", MDY, {1993, 2, 5}},
        {"2/05/1993", DMY, {1993, 5, 2}},    {"12/31/1999", MDY, {1999, 12, 31}}, {"31/12/1999", DMY, {1999, 12, 31}},
        {"2/5/93", MDY, {1993, 2, 5}},       {"05/02/93", DMY, {1993, 2, 5}},    {"2-5-1993", MDY, {1993, 2, 5}},
        {"2-5-1993", DMY, {1993, 5, 2}},     {"13-5-1993", DMY, {1993, 5, 13}},  {"5.2.1993", DMY, {1993, 2, 5}},
        {"05.02.1993", DMY, {1993, 2, 5}},   {"5.2.93", DMY, {1993, 2, 5}},      {"31.12.2084", DMY, {2084, 12, 31}},
        {"  1993-02-05  ", YMD, {1993, 2, 5}}, {"\t2/5/1993 ", MDY, {1993, 2, 5}},
    };
    for (const ReadCase& c : cases) expectRead(c);
}

TEST(ReadDate, NamedMonthFormsInEveryOrder) {
    // A month written as a name leaves nothing for the order to settle, so each text is read under
    // all three orders and must give February 5, 1993 every time. In "f\xC3\xA9vrier" the bytes
    // are é in UTF-8; the escape ends before v because v is no hex digit.
    const char* texts[] = {
        "Feb 5, 1993",      "February 5, 1993",  "February 5 1993",   "Feb. 5, 1993",      "feb 5,1993",
        "FEBRUARY 05, 1993", "fEb 5, 93",        "Feb 5th, 1993",     "February 5th 1993", "5 Feb 1993",
        "5 February 1993",  "05 Feb. 1993",      "5 February, 1993",  "5th February 1993", "5-Feb-1993",
        "05-feb-93",        "5-Feb.-1993",       "  Feb 5, 1993\t",  "5 feb. 1993",
        // Year first, then the month's name.
        "1993 Feb 05",      "1993-Feb-05",       "1993 February 5",   "1993 feb. 5",       "1993-feb.-05",
        "1993 f\xC3\xA9vrier 5", "1993 februari 05",
    };
    for (const char* text : texts) {
        for (const DateOrder order : {MDY, DMY, YMD}) expectRead({text, order, {1993, 2, 5}});
    }
}

TEST(ReadDate, EveryMonthName) {
    const std::pair<const char*, int> words[] = {
        {"January", 1}, {"Jan", 1},   {"February", 2}, {"Feb", 2},   {"March", 3},     {"Mar", 3},
        {"April", 4},   {"Apr", 4},   {"May", 5},      {"June", 6},  {"Jun", 6},       {"July", 7},
        {"Jul", 7},     {"August", 8}, {"Aug", 8},     {"September", 9}, {"Sep", 9},   {"Sept", 9},
        {"October", 10}, {"Oct", 10}, {"November", 11}, {"Nov", 11}, {"December", 12}, {"Dec", 12},
    };
    // Each word is tried before the day and after it, as in "Sept 1, 2000" and "1 Sept 2000".
    for (const auto& [word, month] : words) {
        expectRead({(std::string(word) + " 1, 2000").c_str(), MDY, {2000, month, 1}});
        expectRead({("1 " + std::string(word) + " 2000").c_str(), DMY, {2000, month, 1}});
    }
    // An abbreviation may end in a period, and "May" is its own.
    expectRead({"Sept. 3, 1993", MDY, {1993, 9, 3}});
    expectRead({"May. 3, 1993", MDY, {1993, 5, 3}});
    expectRead({"3 Dec. 1993", DMY, {1993, 12, 3}});
}

TEST(ReadDate, MonthNamesOfEveryLanguage) {
    // Each language's twelve names, January first, as it writes them.
    const std::vector<std::vector<std::string>> languages = {
        {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"},
        {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre", "novembre", "décembre"},
        {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"},
        {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"},
        {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober", "november", "december"},
        {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"},
        // Abbreviations, with their period, and ASCII spellings.
        {"janv.", "févr.", "Mrz", "avr.", "mag", "giu", "juil.", "ago", "set", "out", "nov.", "dic"},
        {"Jänner", "fevrier", "Maerz", "abr.", "MAI", "JUNHO", "lug", "aout", "setiembre", "okt", "novembro", "Dez."},
    };
    for (const std::vector<std::string>& names : languages) {
        for (int month = 1; month <= 12; ++month) {
            const std::string& name = names[static_cast<std::size_t>(month - 1)];
            // Days 1 and 28 exist in every month, February 1993 included, so a failure points at
            // the name and not at the calendar.
            expectRead({("1 " + name + " 2000").c_str(), DMY, {2000, month, 1}});
            expectRead({(name + " 28, 1993").c_str(), MDY, {1993, month, 28}});
        }
    }
}

// weekday is the one the text names, counted from Sunday as 0: Friday is 5. It is -1 where the
// text names none.
struct LanguageCase {
    const char* text;
    CalendarDate date;
    int weekday;
};

TEST(ReadDate, DatesAsEachLanguageWritesThem) {
    // February 5, 1993 was a Friday, March 1 a Monday, March 2 a Tuesday.
    const LanguageCase cases[] = {
        {"5. März 1993", {1993, 3, 5}, -1},
        {"5. Maerz 1993", {1993, 3, 5}, -1},
        {"05.Februar 1993", {1993, 2, 5}, -1},
        {"Freitag, 5. Februar 1993", {1993, 2, 5}, 5},
        {"Freitag, den 5. Februar 1993", {1993, 2, 5}, 5},
        {"Freitag, der 5. Februar 1993", {1993, 2, 5}, 5},
        {"viernes, el 5 de febrero de 1993", {1993, 2, 5}, 5},
        {"Fr., 5. Feb. 1993", {1993, 2, 5}, 5},
        {"vendredi 5 février 1993", {1993, 2, 5}, 5},
        {"lundi 1er mars 1993", {1993, 3, 1}, 1},
        {"le 1er mars 1993", {1993, 3, 1}, -1},
        {"viernes, 5 de febrero de 1993", {1993, 2, 5}, 5},
        {"febrero 5 de 1993", {1993, 2, 5}, -1},
        {"miércoles 3 de marzo del 1993", {1993, 3, 3}, 3},
        {"venerdì 5 febbraio 1993", {1993, 2, 5}, 5},
        {"1º marzo 1993", {1993, 3, 1}, -1},
        {"vrijdag 5 februari 1993", {1993, 2, 5}, 5},
        {"5 mrt 1993", {1993, 3, 5}, -1},
        {"sexta-feira, 5 de fevereiro de 1993", {1993, 2, 5}, 5},
        {"sexta feira, 5 de fevereiro de 1993", {1993, 2, 5}, 5},
        {"segunda-feira, 1º de março de 1993", {1993, 3, 1}, 1},
        {"terça, 2 de marco de 1993", {1993, 3, 2}, 2},
        {"Friday the 5th of February 1993", {1993, 2, 5}, 5},
        // "mar" is Tuesday where a weekday stands, March where a month does.
        {"mar 2 mar 1993", {1993, 3, 2}, 2},
        {"mar. 2 mar. 1993", {1993, 3, 2}, 2},
        {"Mar 2, 1993", {1993, 3, 2}, -1},
        {"mar 2/3/1993", {1993, 3, 2}, 2},
        // Ordinals of the teens take "th".
        {"August 13th, 1993", {1993, 8, 13}, -1},
        {"August 12th, 1993", {1993, 8, 12}, -1},
        {"11th August 1993", {1993, 8, 11}, -1},
        {"Aug 23rd, 1993", {1993, 8, 23}, -1},
        // Dutch ordinals: "e" on any day, "ste" on the 1st, 8th and from the 20th, "de" otherwise;
        // "o" typed for "º". March 8, 1993 was a Monday.
        {"vrijdag 5e februari 1993", {1993, 2, 5}, 5},
        {"5de februari 1993", {1993, 2, 5}, -1},
        {"1ste maart 1993", {1993, 3, 1}, -1},
        {"maandag 8ste maart 1993", {1993, 3, 8}, 1},
        {"2de maart 1993", {1993, 3, 2}, -1},
        {"19de maart 1993", {1993, 3, 19}, -1},
        {"20ste maart 1993", {1993, 3, 20}, -1},
        {"1o de mar\xC3\xA7o de 1993", {1993, 3, 1}, -1},
        {"1\xC2\xAA mar\xC3\xA7o 1993", {1993, 3, 1}, -1},
    };
    // All cases are read day first. That matters only for "mar 2/3/1993", the one without a month
    // name: it must be March 2, a Tuesday, to agree with its weekday.
    for (const LanguageCase& c : cases) {
        const DateReading r = readDate(c.text, DMY);
        EXPECT_EQ(r.status, DateStatus::Read) << c.text;
        EXPECT_EQ(r.date, c.date) << c.text;
        EXPECT_EQ(r.weekday, c.weekday) << c.text;
        // Either sign will do: a month name found, or a slash in the text for the one numeric
        // case.
        EXPECT_TRUE(r.form.monthName || std::string_view(c.text).find('/') != std::string_view::npos) << c.text;
    }
    // The French and German names feed the same checks as the English ones: February 5, 1993 was a
    // Friday, not a Thursday, and 1993 had no February 29.
    EXPECT_EQ(readDate("jeudi 5 février 1993", DMY).status, DateStatus::WrongWeekday);
    EXPECT_EQ(readDate("29. Februar 1993", DMY).status, DateStatus::NoSuchDay);
}

TEST(ReadDateAcross, MonthDayAndYearApart) {
    // The fourth field stands for a number of the draw. The date must stop after three fields and
    // leave it alone.
    const std::string_view fields[] = {"2", "5", "1993", "3"};
    const DateAcross mdy = readDateAcross(fields, 0, MDY);
    EXPECT_EQ(mdy.fields, 3u);
    EXPECT_EQ(mdy.reading.date, (CalendarDate{1993, 2, 5}));
    EXPECT_EQ(readDateAcross(fields, 0, DMY).reading.date, (CalendarDate{1993, 5, 2}));
    // Both orders are reported whichever was asked for, since 2 and 5 can each be the month.
    EXPECT_EQ(mdy.reading.orders, (DateOrders{true, true, false}));
    const std::string_view dayFirst[] = {"13", "5", "2099"};
    EXPECT_EQ(readDateAcross(dayFirst, 0, DMY).reading.date, (CalendarDate{2099, 5, 13}));
    // 13 cannot be a month, so month first is refused, yet the fields are still known as a date in
    // another order.
    EXPECT_EQ(readDateAcross(dayFirst, 0, MDY).reading.status, DateStatus::OtherOrder);
    // Years outside the game's era, two-digit years and a draw's numbers are no date.
    for (const std::vector<std::string_view>& no : std::vector<std::vector<std::string_view>>{
             {"2", "5", "1992"}, {"2", "5", "2100"}, {"2", "5", "93"}, {"3", "9", "17", "25", "33"}, {"2", "5"}}) {
        // No fields used means no date found. Three bare numbers are taken as a date only with a
        // four-digit year from 1993 to 2099: 1992 and 2100 lie just outside, and 2 5 93 could as
        // well be numbers of a draw.
        EXPECT_EQ(readDateAcross(no, 0, MDY).fields, 0u) << no.size();
    }
}

TEST(ReadDate, EightDigitsAreYearMonthDay) {
    const ReadCase cases[] = {
        {"19930205", YMD, {1993, 2, 5}}, {"19930101", YMD, {1993, 1, 1}}, {"20841231", YMD, {2084, 12, 31}},
        {"19960229", YMD, {1996, 2, 29}}, {" 20000229 ", YMD, {2000, 2, 29}},
        // The first and last years eight digits may name: a date before the game's first draw
        // is still a date, one the reader faults as no draw date.
        {"19000101", YMD, {1900, 1, 1}}, {"19921231", YMD, {1992, 12, 31}}, {"20991231", YMD, {2099, 12, 31}},
    };
    for (const ReadCase& c : cases) {
        expectRead(c);
        // compact marks a date written without separators. Such a date admits year first alone, so
        // no other order can claim its digits.
        EXPECT_TRUE(readDate(c.text, YMD).form.compact) << c.text;
        EXPECT_EQ(admittedOrders(c.text), (DateOrders{false, false, true})) << c.text;
    }
    // Asking for another order does not turn the digits around. The text is still a date, only not
    // in that order, while the next two fit the order but name days their months lack.
    EXPECT_EQ(readDate("19930205", MDY).status, DateStatus::OtherOrder);
    EXPECT_EQ(readDate("19970229", YMD).status, DateStatus::NoSuchDay);
    EXPECT_EQ(readDate("19930431", YMD).status, DateStatus::NoSuchDay);
    EXPECT_FALSE(readDate("1993-02-05", YMD).form.compact);
}

TEST(ReadDate, EveryFormAtItsEdges) {
    // The first and last day of the year, and the last day of short months, in each form.
    const ReadCase read[] = {
        {"1993-01-01", YMD, {1993, 1, 1}},   {"2084-12-31", YMD, {2084, 12, 31}}, {"1/1/93", MDY, {1993, 1, 1}},
        {"12/31/92", MDY, {2092, 12, 31}},   {"31/12/2084", DMY, {2084, 12, 31}}, {"1.1.1993", DMY, {1993, 1, 1}},
        {"31.12.84", DMY, {2084, 12, 31}},   {"Jan 1st, 1993", MDY, {1993, 1, 1}}, {"Dec 31st, 2084", MDY, {2084, 12, 31}},
        {"31-Dec-84", DMY, {2084, 12, 31}},  {"1er janvier 1993", DMY, {1993, 1, 1}},
        {"31 de diciembre de 2084", DMY, {2084, 12, 31}}, {"30. April 1993", DMY, {1993, 4, 30}},
        {"29 février 1996", DMY, {1996, 2, 29}}, {"28/2/1993", DMY, {1993, 2, 28}}, {"2/28/1993", MDY, {1993, 2, 28}},
    };
    for (const ReadCase& c : read) expectRead(c);
    // Only the status is compared for these, so their dates are left empty. Each day is within 1
    // to 31 and fails by the length of its month: February 1996 ends on the 29th, and 2100 is no
    // leap year.
    const ReadCase noSuchDay[] = {
        {"1993-04-31", YMD, {}}, {"2/30/1996", MDY, {}}, {"30/2/1996", DMY, {}}, {"31.6.1993", DMY, {}},
        {"Feb 29, 1993", MDY, {}}, {"31 de abril de 1993", DMY, {}}, {"31. September 1993", DMY, {}},
        {"29 février 2100", DMY, {}},
    };
    for (const ReadCase& c : noSuchDay) EXPECT_EQ(readDate(c.text, c.order).status, DateStatus::NoSuchDay) << c.text;
    // Past the edges no date at all.
    for (const char* text : {"1993-13-01", "1993-00-10", "13/32/1993", "32.1.1993", "Jan 32, 1993", "0 janvier 1993"}) {
        // A month 13, a day 32 or a zero is out of range for any month, which is a different
        // answer from NoSuchDay: no order is admitted, and ok() is false in all three.
        for (const DateOrder order : {MDY, DMY, YMD}) EXPECT_FALSE(readDate(text, order).ok()) << text;
        EXPECT_FALSE(admittedOrders(text).any()) << text;
    }
}

TEST(ReadDate, EveryWeekdayNameOnItsDay) {
    // February 5, 1993 was a Friday.
    const std::pair<const char*, int> words[] = {
        {"Sunday", 7},    {"Sun", 7},  {"Monday", 8},   {"Mon", 8},  {"Tuesday", 9},   {"Tue", 9},
        {"Tues", 9},      {"Wednesday", 10}, {"Wed", 10}, {"Thursday", 11}, {"Thu", 11}, {"Thur", 11},
        {"Thurs", 11},    {"Friday", 5}, {"Fri", 5},    {"Saturday", 6}, {"Sat", 6},
    };
    // The number beside each name is a day of February 1993 that falls on that weekday: the 5th is
    // a Friday, the 6th a Saturday, and the 7th to 11th run from Sunday to Thursday.
    for (const auto& [word, day] : words) {
        const std::string text = std::string(word) + ", February " + std::to_string(day) + ", 1993";
        const DateReading r = readDate(text, MDY);
        EXPECT_EQ(r.status, DateStatus::Read) << text;
        EXPECT_EQ(r.date, (CalendarDate{1993, 2, day})) << text;
        // Turns the day into the weekday counted from Sunday as 0. Days 5 and 6 are their own
        // weekdays, Friday and Saturday; from the 7th on, 7 is taken off, so Tuesday the 9th gives
        // 2.
        EXPECT_EQ(r.weekday, day == 5 ? 5 : day == 6 ? 6 : day - 7) << text;
    }
}

TEST(ReadDate, WeekdayNamesOfEveryLanguage) {
    // Each language's seven names, Sunday first; February 7, 1993 was a Sunday.
    const std::vector<std::vector<std::string>> languages = {
        {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
        {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
        {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
        {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
        {"domingo", "lunes", "martes", "miércoles", "jueves", "viernes", "sábado"},
        {"dom", "lun", "mar", "mié", "jue", "vie", "sáb"},
        {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"},
        {"dom", "lun", "mar", "mer", "gio", "ven", "sab"},
        {"zondag", "maandag", "dinsdag", "woensdag", "donderdag", "vrijdag", "zaterdag"},
        {"zo", "ma", "di", "wo", "do", "vr", "za"},
        {"domingo", "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira", "sexta-feira", "sábado"},
        {"dom", "seg", "ter", "qua", "qui", "sex", "sab"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"SONNTAG", "lunes", "Tues", "Miercoles", "Thurs.", "Sexta", "Sonnabend"},
    };
    // readDate is not told the language, so a short name must mean the same day in every row that
    // has it: "mar" is third in the French, Spanish and Italian rows alike. A new row that breaks
    // this cannot pass.
    for (const std::vector<std::string>& names : languages) {
        for (int weekday = 0; weekday < 7; ++weekday) {
            const std::string& name = names[static_cast<std::size_t>(weekday)];
            // The place in the row picks the day: 7 + 0 is Sunday the 7th, 7 + 6 Saturday the
            // 13th. The month is a number, so "mar" can only be read as a weekday here.
            const std::string text = name + " " + std::to_string(7 + weekday) + "/2/1993";
            const DateReading r = readDate(text, DMY);
            EXPECT_EQ(r.status, DateStatus::Read) << text;
            EXPECT_EQ(r.weekday, weekday) << text;
            // The same name on the day before is the wrong weekday.
            const std::string dayBefore = name + " " + std::to_string(6 + weekday) + "/2/1993";
            // Shows that the name is compared with the calendar and not merely skipped: "Montag
            // 7/2/1993" names a Sunday and must fail.
            EXPECT_EQ(readDate(dayBefore, DMY).status, DateStatus::WrongWeekday) << dayBefore;
        }
    }
}

// The second byte of each two-byte Latin letter (after 0xC3) folds to its letter without the
// accent; those with no plain letter (Æ, Ð, ×, Þ, ß, æ, ð, ÷, þ, ÿ) fold to none.
TEST(ReadDate, AccentsFoldToTheirPlainLetter) {
    // The groups run through the capitals first, then the small letters, nine groups each. Within
    // a group each letter is two bytes and a blank follows it, which the step of 3 below relies
    // on.
    const std::string_view named[] = {
        "À Á Â Ã Ä Å", "Ç", "È É Ê Ë", "Ì Í Î Ï", "Ñ", "Ò Ó Ô Õ Ö", "Ø", "Ù Ú Û Ü", "Ý",
        "à á â ã ä å", "ç", "è é ê ë", "ì í î ï", "ñ", "ò ó ô õ ö", "ø", "ù ú û ü", "ý",
    };
    // One letter for each group above, in the same order. The o stands twice in each half because
    // Ø has a group of its own after the other forms of O.
    const char letters[] = {'a', 'c', 'e', 'i', 'n', 'o', 'o', 'u', 'y', 'a', 'c', 'e', 'i', 'n', 'o', 'o', 'u', 'y'};
    int folded = 0;
    for (std::size_t k = 0; k < std::size(named); ++k) {
        const std::string_view group = named[k];
        // Each step lands on the first byte of a letter. The last letter has no blank after it, so
        // the bound asks only for its second byte.
        for (std::size_t i = 0; i + 1 < group.size(); i += 3) {
            // Holds only if the source is read as UTF-8 and the step keeps pace with the letters.
            // Otherwise the byte tested next would not be a second byte, so the test stops here.
            ASSERT_EQ(static_cast<unsigned char>(group[i]), 0xC3u) << group;
            EXPECT_EQ(foldedAccent(group[i + 1]), letters[k]) << group.substr(i, 2);
            ++folded;
        }
    }
    // Guards the loops themselves: a letter lost from the groups would otherwise go unnoticed.
    EXPECT_EQ(folded, 2 * 27);  // 6 + 1 + 4 + 4 + 1 + 5 + 1 + 4 + 1 of each case
    // none[1] is the second byte of the letter, the only one foldedAccent is given. Zero is its
    // answer for no plain letter.
    for (const char* none : {"Æ", "Ð", "×", "Þ", "ß", "æ", "ð", "÷", "þ", "ÿ"}) EXPECT_EQ(foldedAccent(none[1]), 0) << none;
    // Second bytes in UTF-8 run from 0x80 to 0xBF. These four lie outside that range, two of them
    // right at its edges.
    for (const char notSecond : {'a', '\x7F', '\xC0', '\xFF'}) EXPECT_EQ(foldedAccent(notSecond), 0);
    // And in a name, capital or small.
    expectRead({"1 AO\xC3\x9BT 1993", DMY, {1993, 8, 1}});
    expectRead({"1 f\xC3\xA9vr. 1993", DMY, {1993, 2, 1}});
}

// The comma after the weekday may be missing, and the blank after the comma too. "Sunday 2/5/1993"
// is read day first as May 2, 1993, which was a Sunday; month first it would be a Friday and the
// weekday wrong.
TEST(ReadDate, WeekdayBeforeAnyForm) {
    const ReadCase cases[] = {
        {"Friday, February 5, 1993", MDY, {1993, 2, 5}}, {"Fri, Feb 5, 1993", DMY, {1993, 2, 5}},
        {"Friday February 5, 1993", YMD, {1993, 2, 5}},  {"FRI. FEB. 5, 1993", MDY, {1993, 2, 5}},
        {"Fri,Feb 5, 1993", MDY, {1993, 2, 5}},          {"friday, 5 february 1993", DMY, {1993, 2, 5}},
        {"Fri 2/5/1993", MDY, {1993, 2, 5}},             {"Fri 1993-02-05", YMD, {1993, 2, 5}},
        {"Fri, 5.2.1993", DMY, {1993, 2, 5}},            {"Sunday 2/5/1993", DMY, {1993, 5, 2}},
    };
    for (const ReadCase& c : cases) expectRead(c);
}

// The time and its zone are checked for form but never move the date. 1993-02-05T23:00:00-0500 is
// already February 6 in UTC and still reads as February 5. Hours run to 23, or from 1 to 12 with
// AM or PM, and a second 60 is let through; the texts that are not dates, further down, hold the
// values just past these limits.
TEST(ReadDate, TimeAfterTheDateIsIgnored) {
    const ReadCase cases[] = {
        {"1993-02-05 23:00", YMD, {1993, 2, 5}},
        {"1993-02-05T23:00:00", YMD, {1993, 2, 5}},
        {"1993-02-05T23:00:00Z", YMD, {1993, 2, 5}},
        {"1993-02-05t23:00:00z", YMD, {1993, 2, 5}},
        {"1993-02-05T23:00:00+01:00", YMD, {1993, 2, 5}},
        {"1993-02-05T23:00:00-0500", YMD, {1993, 2, 5}},
        {"1993-02-05T23:00:00+01", YMD, {1993, 2, 5}},
        // Zones at their edges: hours up to 23, minutes up to 59, east and west.
        {"1993-02-05T23:00:00+14:00", YMD, {1993, 2, 5}},
        {"1993-02-05T23:00:00-23:59", YMD, {1993, 2, 5}},
        {"1993-02-05T23:00:00+2359", YMD, {1993, 2, 5}},
        {"1993-02-05 23:00 -13", YMD, {1993, 2, 5}},
        {"1993-02-05T23:00:00.250Z", YMD, {1993, 2, 5}},
        {"1993-02-05 23:00:00,250", YMD, {1993, 2, 5}},
        {"1993-02-05 23:00:00 +0100", YMD, {1993, 2, 5}},
        {"1993-02-05 23:00 UTC", YMD, {1993, 2, 5}},
        {"1993-02-05 0:00", YMD, {1993, 2, 5}},
        {"1993-02-05 23:59:60", YMD, {1993, 2, 5}},
        {"2/5/1993 11:00 PM", MDY, {1993, 2, 5}},
        {"2/5/1993 11:00PM", DMY, {1993, 5, 2}},
        {"2/5/1993, 11:00:00 p.m.", MDY, {1993, 2, 5}},
        {"2/5/1993 9:05 am", MDY, {1993, 2, 5}},
        {"2/5/1993 12:00 AM", MDY, {1993, 2, 5}},
        {"5.2.1993 23:00", DMY, {1993, 2, 5}},
        {"Feb 5, 1993 23:00", YMD, {1993, 2, 5}},
        {"Friday, February 5, 1993 11:00 PM", MDY, {1993, 2, 5}},
        {"5 Feb 1993 23:00:00 GMT  ", DMY, {1993, 2, 5}},
    };
    for (const ReadCase& c : cases) {
        expectRead(c);
        // The time is ignored for the date but leaves its mark in the form.
        EXPECT_TRUE(readDate(c.text, c.order).form.time) << c.text;
    }
}

// The window starts with 93: 93 to 99 are 1993 to 1999, and 00 to 92 are 2000 to 2092. So 2/5/93
// and 2/5/92 lie 99 years apart.
TEST(ReadDate, TwoDigitYearsFrom1993To2092) {
    const std::pair<ReadCase, bool> cases[] = {
        {{"2/5/92", MDY, {2092, 2, 5}}, true},    {{"2/5/93", MDY, {1993, 2, 5}}, true},
        {{"2/5/99", MDY, {1999, 2, 5}}, true},    {{"2/5/00", MDY, {2000, 2, 5}}, true},
        {{"2/5/01", DMY, {2001, 5, 2}}, true},    {{"5.2.92", DMY, {2092, 2, 5}}, true},
        {{"5.2.00", DMY, {2000, 2, 5}}, true},    {{"Feb 5, 99", MDY, {1999, 2, 5}}, true},
        {{"5-Feb-00", DMY, {2000, 2, 5}}, true},  {{"31 Dec 92", DMY, {2092, 12, 31}}, true},
        // Four digits are the year as written.
        {{"2/5/1992", MDY, {1992, 2, 5}}, false}, {{"2/5/2093", MDY, {2093, 2, 5}}, false},
        {{"Feb 5, 0093", MDY, {93, 2, 5}}, false},
    };
    // The flag follows the digits written, not the size of the year: 0093 is the year 93 with four
    // digits, so it is taken as it stands and the flag stays false.
    for (const auto& [c, twoDigits] : cases) {
        expectRead(c);
        EXPECT_EQ(readDate(c.text, c.order).form.twoDigitYear, twoDigits) << c.text;
    }
}

struct OrdersCase {
    const char* text;
    DateOrders orders;
};

TEST(AdmittedOrders, AsTheNumbersAndTheFormAllow) {
    // An order not named in a case is one the text must not admit, and {} stands for none.
    // 12/12/1993 admits two orders although both give the same date: the orders tell what the
    // numbers allow, not whether the choice matters.
    const OrdersCase cases[] = {
        {"2/5/1993", {.mdy = true, .dmy = true}},
        {"12/12/1993", {.mdy = true, .dmy = true}},
        {"13/5/1993", {.dmy = true}},
        {"5/13/1993", {.mdy = true}},
        {"31-1-1993", {.dmy = true}},
        {"1993-02-05", {.ymd = true}},
        {"1993/12/31", {.ymd = true}},
        {"Feb 5, 1993", {.mdy = true, .dmy = true, .ymd = true}},
        {"5 Feb 1993", {.mdy = true, .dmy = true, .ymd = true}},
        {"5.2.1993", {.dmy = true}},  // dotted is day first
        {"2.13.1993", {}},
        {"2/5/1993 11:00 PM", {.mdy = true, .dmy = true}},
        // The weekday settles nothing: Saturday is neither February 5 nor May 2.
        {"Sat 2/5/1993", {.mdy = true, .dmy = true}},
        // The numbers decide, not the month's length: day 30 cannot be a month.
        {"2/30/1993", {.mdy = true}},
        {"31/4/1993", {.dmy = true}},
        {"13/13/1993", {}},
        {"0/5/1993", {}},
        {"5/0/1993", {}},
        {"1993-13-05", {}},
        {"1993-02-32", {}},
        {"Feb 32, 1993", {}},
        {"no date", {}},
    };
    for (const OrdersCase& c : cases) {
        EXPECT_EQ(admittedOrders(c.text), c.orders) << c.text;
        // The admitted orders belong to the text. They come out the same whichever order is asked
        // for, also when the reading itself fails.
        for (const DateOrder order : {MDY, DMY, YMD}) EXPECT_EQ(readDate(c.text, order).orders, c.orders) << c.text;
    }
}

// & keeps the orders that both sides admit, so several texts together can settle what one leaves
// open: 2/5/1993 allows two orders, and 13/5/1993 beside it leaves day first alone.
TEST(AdmittedOrders, ACommonOrderOfSeveralTexts) {
    const DateOrders both = admittedOrders("2/5/1993");
    EXPECT_EQ(both & admittedOrders("13/5/1993"), (DateOrders{.dmy = true}));
    // A named month admits all three orders, so it narrows nothing.
    EXPECT_EQ(both & admittedOrders("Feb 5, 1993"), both);
    // One text needs day first and the other month first. Nothing is left, which means no single
    // order reads both.
    EXPECT_FALSE((admittedOrders("13/5/1993") & admittedOrders("5/13/1993")).any());
}

// OtherOrder differs from NotADate in that some order does read the text. The reading is not
// switched to that order by itself; it only reports which ones are admitted.
TEST(ReadDate, AnOrderTheTextDoesNotAdmitIsTold) {
    const std::pair<const char*, DateOrder> cases[] = {
        {"13/5/1993", MDY}, {"5/13/1993", DMY}, {"1993-02-05", MDY}, {"1993-02-05", DMY},
        {"2/5/1993", YMD},  {"5.2.1993", MDY},  {"5.2.1993", YMD},
    };
    for (const auto& [text, order] : cases) {
        const DateReading r = readDate(text, order);
        EXPECT_EQ(r.status, DateStatus::OtherOrder) << text;
        EXPECT_FALSE(r.orders.admits(order)) << text;
        EXPECT_TRUE(r.orders.any()) << text;
    }
}

// date is what the text says even when status faults it, so a day that does not exist is written
// out here and not left empty.
struct FaultCase {
    const char* text;
    DateOrder order;
    DateStatus status;
    CalendarDate date;
};

TEST(ReadDate, DaysThatDoNotExistAndWrongWeekdays) {
    // The February cases follow the leap year rule at the centuries: 2000 divides by 400 and has a
    // 29th, 1900 and 2100 do not and have none.
    const FaultCase cases[] = {
        {"1993-02-29", YMD, DateStatus::NoSuchDay, {1993, 2, 29}},
        {"2/29/1993", MDY, DateStatus::NoSuchDay, {1993, 2, 29}},
        {"Feb 29, 1993", MDY, DateStatus::NoSuchDay, {1993, 2, 29}},
        {"1996-02-29", YMD, DateStatus::Read, {1996, 2, 29}},
        {"29.2.96", DMY, DateStatus::Read, {1996, 2, 29}},
        {"2000-02-29", YMD, DateStatus::Read, {2000, 2, 29}},
        {"1900-02-29", YMD, DateStatus::NoSuchDay, {1900, 2, 29}},
        {"2100-02-29", YMD, DateStatus::NoSuchDay, {2100, 2, 29}},
        {"1994-02-30", YMD, DateStatus::NoSuchDay, {1994, 2, 30}},
        {"4/31/1993", MDY, DateStatus::NoSuchDay, {1993, 4, 31}},
        {"31/4/1993", DMY, DateStatus::NoSuchDay, {1993, 4, 31}},
        {"April 31, 1993", YMD, DateStatus::NoSuchDay, {1993, 4, 31}},
        {"31 Nov 1993", DMY, DateStatus::NoSuchDay, {1993, 11, 31}},
        {"1993-04-30", YMD, DateStatus::Read, {1993, 4, 30}},
        {"1993-12-31", YMD, DateStatus::Read, {1993, 12, 31}},
        {"1/31/1993", MDY, DateStatus::Read, {1993, 1, 31}},
        // No such day comes before the weekday, which has no day to agree with.
        {"Friday, February 30, 1993", MDY, DateStatus::NoSuchDay, {1993, 2, 30}},
        {"Thursday, February 5, 1993", MDY, DateStatus::WrongWeekday, {1993, 2, 5}},
        {"Sat 5 Feb 1993", DMY, DateStatus::WrongWeekday, {1993, 2, 5}},
        {"Mon, 1993-02-05T23:00", YMD, DateStatus::WrongWeekday, {1993, 2, 5}},
        // Read day first, Friday's date is May 2, a Sunday.
        {"Fri 2/5/1993", DMY, DateStatus::WrongWeekday, {1993, 5, 2}},
    };
    for (const FaultCase& c : cases) {
        const DateReading r = readDate(c.text, c.order);
        EXPECT_EQ(r.status, c.status) << c.text;
        EXPECT_EQ(r.date, c.date) << c.text;
    }
    // The weekday handed back is the one the text names, 4 for Thursday, not the Friday of the
    // calendar.
    EXPECT_EQ(readDate("Thursday, February 5, 1993", MDY).weekday, 4);
}

TEST(ReadDate, TextsThatAreNotDates) {
    // Views and not plain pointers, because of the last text: it is a full date followed by a zero
    // byte, 11 bytes in all. As a C string it would end after 10 and be read as a good date.
    const std::string_view texts[] = {
        "", "   ", "3", "34", "1993", "draw", "date", "n1",
        // Numbers written together are draws, not dates.
        "3 9 17 25 33", "3-9-17-25-33", "3/9/17/25/33", "3.9.17.25.33", "1993-02-05-07", "2/5/1993/4",
        "03-09-17", "3-9-17", "3-9-17 25", "93-02-05", "93/02/05",
        // Numbers of the wrong size or mixed separators.
        "2/5/199", "2/5/19933", "2/5/1", "123/5/1993", "2/123/1993", "1993-002-05", "19930-02-05",
        "2/5-1993", "1993-02/05", "2 / 5 / 1993", "1993-02-05.",
        // Names.
        "Feb 1993", "Feb 5", "5 Feb", "February", "Friday", "Friday, 1993", "Febr 5, 1993", "Fe 5, 1993",
        "Februaryy 5, 1993", "February. 5, 1993", "Feb5, 1993", "Feb 5,, 1993", "5Feb1993", "5 Feb-1993",
        "5-Feb 1993", "5-Feb1993", "5-Feb.1993", "1993-Feb05", "Feb 5, 199", "Feb 5nd, 1993", "Feb 11st, 1993", "Feb 22th, 1993", "2nd/5/1993",
        "Frid, Feb 5, 1993", "Friday Friday Feb 5, 1993", "Fri2/5/1993", "Friday. Feb 5, 1993",
        "Jun. 31st", "Janviers 5, 1993",
        // Other languages: a wrong ordinal, a part missing, a word that is no filler.
        "2er février 1993", "21er mars 1993", "5ste februari 1993", "1de maart 1993", "8de maart 1993", "21de maart 1993",
        "2ste maart 1993", "5ee februari 1993",
        "1993 Feb", "1993-Feb 05", "1993 Feb-05", "1993-Feb-", "1993 Feb 105", "1993Feb05", "1993 Febr 5",
        "93 Feb 05", "1993 5 Feb", "5 de 1993", "5. 2. 1993", "5 dee febrero de 1993", "März 1993",
        "5. März", "sexta-feiras, 5 de fevereiro de 1993", "5.März.1993",
        // Eight digits outside the years of a calendar, or not a month and day.
        "18991231", "21000101", "19931301", "19930001", "199302051", "1993020",
        // Something more after the date, or a time that is not one.
        "1993-02-05 garbage", "1993-02-05 3", "1993-02-05 23", "1993-02-05 24:00", "1993-02-05 23:60",
        "1993-02-05 23:0", "1993-02-05 23:000", "1993-02-05 23:00:000", "1993-02-05 23:00:61", "1993-02-05 23:00:00.", "2/5/1993 13:00 PM", "2/5/1993 0:30 AM",
        "2/5/1993 11:00 PMX", "2/5/1993 11:00 p.m", "1993-02-05T", "1993-02-05T23", "2/5/1993T23:00",
        "1993-02-05,", "2/5/1993,11:00", "1993-02-05 23:00:00 +1", "1993-02-05T23:00:00+24:00", "1993-02-05T23:00:00+01:60", "1993-02-05T23:00:00-2400",
        "1993-02-05 23:00 EST",
        "1993-02-05Z", std::string_view("1993-02-05\0", 11),
    };
    for (const std::string_view text : texts) {
        // None of the three orders may find a date here, so the status must be NotADate each time;
        // OtherOrder would mean that the text was taken for a date after all.
        for (const DateOrder order : {MDY, DMY, YMD}) {
            const DateReading r = readDate(text, order);
            EXPECT_EQ(r.status, DateStatus::NotADate) << '"' << text << '"';
            EXPECT_FALSE(r.orders.any()) << '"' << text << '"';
        }
        EXPECT_FALSE(admittedOrders(text).any()) << '"' << text << '"';
    }
}

// The expected form is kept apart from the date, which this test does not compare. A blank is the
// separator of dates such as Feb 5, 1993, comma or not.
struct FormCase {
    const char* text;
    char separator;
    bool monthName, twoDigitYear, time;
    int weekday;
};

TEST(ReadDate, TellsHowTheDateWasWritten) {
    const FormCase cases[] = {
        {"1993-02-05", '-', false, false, false, -1},
        {"2/5/93", '/', false, true, false, -1},
        {"5.2.1993 23:00", '.', false, false, true, -1},
        {"Feb 5, 1993", ' ', true, false, false, -1},
        {"05-Feb-93", '-', true, true, false, -1},
        {"Fri, Feb 5, 1993 11:00 PM", ' ', true, false, true, 5},
        {"Thursday 1993-02-05", '-', false, false, false, 4},
    };
    for (const FormCase& c : cases) {
        // The form and the weekday are filled in even where the reading fails. Day first does not
        // fit "Thursday 1993-02-05", and that day was a Friday, yet the dash and the 4 for
        // Thursday must be there.
        const DateReading r = readDate(c.text, DMY);
        EXPECT_EQ(r.form.separator, c.separator) << c.text;
        EXPECT_EQ(r.form.monthName, c.monthName) << c.text;
        EXPECT_EQ(r.form.twoDigitYear, c.twoDigitYear) << c.text;
        EXPECT_EQ(r.form.time, c.time) << c.text;
        EXPECT_EQ(r.weekday, c.weekday) << c.text;
    }
}

// used counts the fields the date takes from start on, a time and its zone included. It is 0 only
// where no date is found: a date with a wrong weekday, an impossible day or another order still
// takes its fields.
struct AcrossCase {
    std::vector<std::string_view> fields;
    std::size_t start;
    DateOrder order;
    DateStatus status;
    CalendarDate date;
    std::size_t used;
};

TEST(ReadDateAcross, ADateOverSeveralFields) {
    const CalendarDate feb5{1993, 2, 5};
    // Most rows end in numbers of a draw, which must not be drawn into the date: in 5, Feb, 93,
    // 17, 25 the date takes three fields and 17 stays. The date has to begin right at start, so a
    // 3 before Feb spoils it. A start at the end of the fields, or no fields at all, gives no
    // date.
    const AcrossCase cases[] = {
        {{"Feb", "5,", "1993", "3", "9", "17", "25", "33"}, 0, MDY, DateStatus::Read, feb5, 3},
        {{"7", "Friday,", "February", "5,", "1993", "3"}, 1, DMY, DateStatus::Read, feb5, 4},
        {{"Fri", "Feb", "5", "1993"}, 0, MDY, DateStatus::Read, feb5, 4},
        {{"5", "Feb", "1993", "3", "9"}, 0, DMY, DateStatus::Read, feb5, 3},
        {{"5", "Feb", "93", "17", "25"}, 0, DMY, DateStatus::Read, feb5, 3},
        {{"2/5/1993", "11:00", "PM", "3"}, 0, MDY, DateStatus::Read, feb5, 3},
        {{"2/5/1993,", "11:00:00", "p.m.", "3"}, 0, MDY, DateStatus::Read, feb5, 3},
        {{"1993-02-05", "23:00:00", "+0100", "3"}, 0, YMD, DateStatus::Read, feb5, 3},
        {{"1993-02-05", "23:00", "3"}, 0, YMD, DateStatus::Read, feb5, 2},
        {{"1993-02-05", "3", "9"}, 0, YMD, DateStatus::Read, feb5, 1},
        {{"3", "1993-02-05"}, 1, YMD, DateStatus::Read, feb5, 1},
        {{"Feb", "5,", "1993"}, 0, MDY, DateStatus::Read, feb5, 3},
        {{"Thursday,", "February", "5,", "1993", "3"}, 0, MDY, DateStatus::WrongWeekday, feb5, 4},
        {{"Feb", "30,", "1993", "3"}, 0, MDY, DateStatus::NoSuchDay, {1993, 2, 30}, 3},
        {{"13/5/1993", "3"}, 0, MDY, DateStatus::OtherOrder, {}, 1},
        {{"Feb", "5"}, 0, MDY, DateStatus::NotADate, {}, 0},
        {{"Feb", "5,", "1993x", "3"}, 0, MDY, DateStatus::NotADate, {}, 0},
        {{"Feb", "5,", "1993,", "3"}, 0, MDY, DateStatus::NotADate, {}, 0},
        {{"3", "9", "17", "25", "33"}, 0, DMY, DateStatus::NotADate, {}, 0},
        {{"3", "Feb", "5,", "1993"}, 0, MDY, DateStatus::NotADate, {}, 0},
        {{"Feb", "5,", "1993"}, 3, MDY, DateStatus::NotADate, {}, 0},
        {{}, 0, MDY, DateStatus::NotADate, {}, 0},
    };
    for (const AcrossCase& c : cases) {
        std::string shown;
        // Brackets show in a failure message where each field begins and ends, as in
        // [Feb][5,][1993].
        for (const std::string_view f : c.fields) shown.append("[").append(f).append("]");
        const DateAcross a = readDateAcross(c.fields, c.start, c.order);
        EXPECT_EQ(a.reading.status, c.status) << shown;
        EXPECT_EQ(a.reading.date, c.date) << shown;
        EXPECT_EQ(a.fields, c.used) << shown;
    }
}

TEST(ReadDateAcross, ReadsAsTheFieldsJoinedByABlank) {
    const char* texts[] = {"Friday, February 5, 1993 11:00 PM", "5 Feb 93", "2/5/1993", "Thu Feb 5 1993",
                           "Feb 30, 1993", "3 9 17 25 33"};
    for (const char* text : texts) {
        std::vector<std::string_view> fields;
        // Cuts the text at each blank. The fields are views into the literal, which outlives them.
        for (std::string_view rest = text; !rest.empty();) {
            const std::size_t blank = rest.find(' ');
            fields.push_back(rest.substr(0, blank));
            // The last field has no blank after it. npos + 1 would wrap to 0 and give the same
            // rest again without end, so the rest is emptied by hand to stop the loop.
            rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        }
        const DateReading whole = readDate(text, MDY);
        const DateAcross across = readDateAcross(fields, 0, MDY);
        EXPECT_EQ(across.reading.status, whole.status) << text;
        EXPECT_EQ(across.reading.date, whole.date) << text;
        EXPECT_EQ(across.reading.orders, whole.orders) << text;
        // These texts are a date from end to end or no date, so the fields used are all or none:
        // six for the Friday with its time, three for February 30, which is still a date in form,
        // and none for the five numbers of a draw.
        EXPECT_EQ(across.fields, whole.status == DateStatus::NotADate ? 0 : fields.size()) << text;
    }
}

}  // namespace
}  // namespace quorvane
