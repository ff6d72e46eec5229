// SPDX-License-Identifier: GPL-2.0-or-later
// Result files of every kind: each read as its cells say, to the draws they hold, or
// refused naming what the file is; the kind told from the bytes alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "data/ArchiveFormat.h"
#include "import/kinds/CellRows.h"
#include "import/kinds/FileKind.h"
#include "import/kinds/ResultFile.h"
#include "import/HistoryFiles.h"
#include "import/KindFiles.h"
#include "support/Fixtures.h"

namespace quorvane::testing {
namespace {

// Draws 400 to 429: 1995-11-08 into January 1996, so they fill two years.
constexpr int First = 400, Count = 30;

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string numbersList(const FileDraw& d) {
    std::string out;
    for (std::size_t k = 0; k < NumbersPerDraw; ++k) {
        if (k) out += ',';
        out += std::to_string(d.drawn[k]);
    }
    return out;
}

void expectHistory(const HistoryReading& r, const FileHistory& expected, const std::string& kindLine) {
    ASSERT_FALSE(r.refused()) << faultList(r) << describeReading(r.understood);
    EXPECT_EQ(r.history.firstDraw, expected.firstDraw) << describeReading(r.understood);
    EXPECT_EQ(r.history.draws, expected.draws) << describeReading(r.understood);
    EXPECT_EQ(firstLine(describeReading(r.understood)), kindLine);
}

std::map<int, std::vector<FileDraw>> byYear(const std::vector<FileDraw>& draws) {
    std::map<int, std::vector<FileDraw>> out;
    for (const FileDraw& d : draws) out[DrawDate(d.index).year].push_back(d);
    return out;
}

// ---- JSON

TEST(ResultKinds, JsonInEveryShapeImportsExactly) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    // An array of records, newest first, the numbers as a list in the order drawn.
    std::string records = "[\n";
    for (std::size_t k = draws.size(); k-- > 0;) {
        records += "  {\"draw_date\": \"" + isoDate(draws[k].index) + "\", \"winning_numbers\": [" + numbersList(draws[k]) +
                   "], \"bonus\": " + std::to_string(draws[k].bonus) + ", \"note\": null}" + (k ? ",\n" : "\n");
    }
    records += "]";
    // An object of an open-data service: the records under "data", timestamps as dates,
    // a number of its own in each field, and a nested object.
    std::string service = "{\"meta\": {\"view\": {\"name\": \"Results\", \"columns\": [1, 2, 3]}}, \"data\": [";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        service += std::string(k ? "," : "") + "{\"draw\": {\"date\": \"" + isoDate(draws[k].index) + "T00:00:00.000\"}";
        for (std::size_t n = 0; n < NumbersPerDraw; ++n) service += ", \"n" + std::to_string(n + 1) + "\": " + std::to_string(draws[k].sorted[n]);
        service += ", \"multiplier\": 2.5}";
    }
    service += "]}";
    // One record per line, the numbers as one text.
    std::string lines;
    for (const FileDraw& d : draws) lines += "{\"d\": \"" + usDate(d.index) + "\", \"balls\": \"" + joined(d.drawn, " - ") + "\"}\n";
    // Arrays of cells under a header of names; a byte order mark before it.
    std::string arrays = "\xEF\xBB\xBF[[\"Datum\", \"Z1\", \"Z2\", \"Z3\", \"Z4\", \"Z5\"]";
    for (const FileDraw& d : draws) arrays += ",\n [\"" + europeanDate(d.index) + "\", " + numbersList(d) + "]";
    arrays += "]";

    // Rows of cells with their columns described beside them, service fields first.
    std::string described = "{\"meta\": {\"view\": {\"columns\": [{\"name\": \":sid\"}, {\"name\": \":created_at\"}, "
                            "{\"name\": \"Draw Date\"}, {\"name\": \"Winning Numbers\"}, {\"name\": \"Multiplier\"}]}}, \"data\": [";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        described += std::string(k ? "," : "") + "[\"row-" + std::to_string(k) + "\", 1600000" + std::to_string(k) + ", \"" +
                     isoDate(draws[k].index) + "T00:00:00\", \"" + joined(draws[k].sorted, " ", true) + "\", \"3\"]";
    }
    described += "]}";
    // Rows of a date and the numbers as a list.
    std::string listed = "[";
    for (std::size_t k = 0; k < draws.size(); ++k) listed += std::string(k ? ", " : "") + "[\"" + isoDate(draws[k].index) + "\", [" + numbersList(draws[k]) + "]]";
    listed += "]";
    // Records keyed by their date.
    std::string keyed = "{\"game\": {\"name\": \"5 of 34\"}, \"draws\": {";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        keyed += std::string(k ? ", " : "") + "\"" + usDate(draws[k].index) + "\": [" + numbersList(draws[k]) + "]";
    }
    keyed += "}}";
    // Records of their own names, beside a description of columns of as many names that
    // are not theirs: the records' keys are the header.
    std::string namedRecords = "{\"meta\": {\"columns\": [{\"name\": \"A\"}, {\"name\": \"B\"}, {\"name\": \"C\"}, {\"name\": \"D\"}, "
                               "{\"name\": \"E\"}, {\"name\": \"F\"}]}, \"data\": [";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        namedRecords += std::string(k ? "," : "") + "{\"date\": \"" + isoDate(draws[k].index) + "\"";
        for (std::size_t n = 0; n < NumbersPerDraw; ++n) namedRecords += ", \"n" + std::to_string(n + 1) + "\": " + std::to_string(draws[k].sorted[n]);
        namedRecords += "}";
    }
    namedRecords += "]}";
    // Records keyed by their date, each an object of its fields.
    std::string keyedObjects = "{";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        keyedObjects += std::string(k ? ", " : "") + "\"" + isoDate(draws[k].index) + "\": {\"numbers\": [" + numbersList(draws[k]) + "], \"bonus\": " +
                        std::to_string(draws[k].bonus) + "}";
    }
    keyedObjects += "}";
    // Records of their numbers as a writer of floating point writes them (15.0), and the
    // date and numbers two objects deep.
    std::string floats = "[", deep = "{\"results\": [";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        floats += std::string(k ? "," : "") + "{\"date\": \"" + isoDate(draws[k].index) + "\"";
        for (std::size_t n = 0; n < NumbersPerDraw; ++n) floats += ", \"n" + std::to_string(n + 1) + "\": " + std::to_string(draws[k].sorted[n]) + ".0";
        floats += "}";
        deep += std::string(k ? "," : "") + "{\"draw\": {\"result\": {\"date\": \"" + isoDate(draws[k].index) + "\", \"numbers\": [" + numbersList(draws[k]) + "]}}}";
    }
    floats += "]";
    deep += "]}";
    // Records each listing its fields in an order of its own.
    std::string shuffled = "[";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        std::vector<std::string> fields{"\"date\": \"" + isoDate(draws[k].index) + "\""};
        for (std::size_t n = 0; n < NumbersPerDraw; ++n) fields.push_back("\"n" + std::to_string(n + 1) + "\": " + std::to_string(draws[k].sorted[n]));
        std::rotate(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(k % fields.size()), fields.end());
        if (k % 2) std::reverse(fields.begin(), fields.end());
        shuffled += std::string(k ? "," : "") + "{";
        for (std::size_t f = 0; f < fields.size(); ++f) shuffled += (f ? ", " : "") + fields[f];
        shuffled += "}";
    }
    shuffled += "]";

    const struct {
        const char* what;
        std::string bytes;
        std::string kindLine;
    } cases[] = {
        {"records", records, "JSON: 30 records, UTF-8"},
        {"rows with their columns described", described, "JSON: 30 rows, UTF-8"},
        {"records keyed by date", keyed, "JSON: 30 rows, UTF-8"},
        {"objects keyed by date", keyedObjects, "JSON: 30 records, UTF-8"},
        {"records of their fields in orders of their own", shuffled, "JSON: 30 records, UTF-8"},
        {"numbers written as floating point", floats, "JSON: 30 records, UTF-8"},
        {"fields two objects deep", deep, "JSON: 30 records, UTF-8"},
        {"records beside columns described for something else", namedRecords, "JSON: 30 records, UTF-8"},
        {"rows holding the numbers as a list", listed, "JSON: 30 rows, UTF-8"},
        {"an object holding them", service, "JSON: 30 records, UTF-8"},
        {"one a line", lines, "JSON: 30 records, UTF-8, one a line"},
        {"arrays", arrays, "JSON: 31 rows, UTF-8 with byte order mark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryReading r = readResultFile(c.bytes);
        expectHistory(r, historyOf(draws, First), c.kindLine);
        // Every line is a header or a draw: nothing of the file's own is left over.
        EXPECT_EQ(describeReading(r.understood).find("skipped"), std::string::npos) << describeReading(r.understood);
    }
    // The columns described are the header's names.
    const std::string summary = describeReading(readResultFile(described).understood);
    EXPECT_NE(summary.find("date: field 3 \"Draw Date\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("numbers: field 4 \"Winning Numbers\", all five in one field"), std::string::npos) << summary;
    // The record's keys are the header's names: told by name, the columns are those.
    const HistoryReading told = readResultFile(service, [] {
        HistoryReadOptions o;
        o.columns = "draw.date,n1,n2,n3,n4,n5";
        return o;
    }());
    expectHistory(told, historyOf(draws, First), "JSON: 30 records, UTF-8");
}

// ---- HTML

// A page of results as a browser saves it: a menu, a box of five numbers that is no draw,
// then a table a year, newest first,
// each with a title row, a header, the draws (a <span> per ball) and a total.
std::string resultsPage(const std::vector<FileDraw>& draws, const std::string& meta, const std::string& euro) {
    std::string page = "<!DOCTYPE html>\n<html><head>" + meta + "<title>Results</title></head><body>\n"
                       "<table class=\"menu\"><tr><td><a href=\"/\">Home</a></td><td><a href=\"/r\">Results</a></td></tr></table>\n"
                       "<table class=\"hot\"><tr><th colspan=\"5\">Hot numbers</th></tr><tr><td>3</td><td>9</td><td>17</td><td>25</td><td>33</td></tr></table>\n";
    const auto years = byYear(draws);
    for (auto y = years.rbegin(); y != years.rend(); ++y) {
        page += "<h2>" + std::to_string(y->first) + "</h2>\n<table class=\"results\">\n<thead><tr><th colspan=\"3\">Results " +
                std::to_string(y->first) + "</th></tr>\n<tr><th>Draw date</th><th>Winning numbers</th><th>Jackpot</th></tr></thead>\n<tbody>\n";
        for (auto d = y->second.rbegin(); d != y->second.rend(); ++d) {
            page += "<tr><td>" + weekdayDate(d->index) + "</td><td><ul>";
            for (int n : d->drawn) page += "<li><span class=\"ball\">" + std::to_string(n) + "</span></li>";
            page += "</ul></td><td>" + euro + "&nbsp;1.000.000</td></tr>\n";
        }
        page += "</tbody>\n<tfoot><tr><td colspan=\"3\">" + std::to_string(y->second.size()) + " draws</td></tr></tfoot></table>\n";
    }
    return page + "</body></html>\n";
}

std::string htmlTableOnly(const std::vector<FileDraw>& draws) {
    std::string table = "<table><tr><th>Date</th><th>Numbers</th></tr>";
    for (const FileDraw& d : draws) table += "<tr><td>" + isoDate(d.index) + "</td><td>" + joined(d.sorted, " ") + "</td></tr>";
    return table + "</table>";
}

TEST(ResultKinds, HtmlTablesOfDrawsAreJoinedInTheirOrder) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    const struct {
        const char* what;
        std::string bytes;
        std::string kindLine;
        std::string jackpot;  // as the summary shows the ignored column's header... and the euro sign as read
    } cases[] = {
        {"declared UTF-8", resultsPage(draws, "<meta charset=\"utf-8\">", "\xE2\x82\xAC"),
         "HTML page: tables 3 and 4 of 4 joined, UTF-8, as the page declares", "\xE2\x82\xAC"},
        {"declared Windows-1252", resultsPage(draws, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">", "\x80"),
         "HTML page: tables 3 and 4 of 4 joined, windows-1252, as the page declares", "\xE2\x82\xAC"},
        // ISO-8859-15 has the euro at A4, where Windows-1252 has the currency sign.
        {"declared ISO-8859-15", resultsPage(draws, "<meta charset=\"ISO-8859-15\">", "\xA4"),
         "HTML page: tables 3 and 4 of 4 joined, ISO-8859-15, as the page declares", "\xE2\x82\xAC"},
        {"declared ISO-8859-1, read as browsers do", resultsPage(draws, "<meta charset=\"iso-8859-1\">", "\x80"),
         "HTML page: tables 3 and 4 of 4 joined, Windows-1252 (declared iso-8859-1)", "\xE2\x82\xAC"},
        {"declared latin1, read as browsers do", resultsPage(draws, "<meta charset=\"latin1\">", "\x80"),
         "HTML page: tables 3 and 4 of 4 joined, Windows-1252 (declared latin1)", "\xE2\x82\xAC"},
        {"declared US-ASCII, read as browsers do", resultsPage(draws, "<meta charset=\"us-ascii\">", "\x80"),
         "HTML page: tables 3 and 4 of 4 joined, Windows-1252 (declared us-ascii)", "\xE2\x82\xAC"},
        {"nothing declared, no UTF-8", resultsPage(draws, "", "\x80"),
         "HTML page: tables 3 and 4 of 4 joined, Windows-1252 (no charset declared)", "\xE2\x82\xAC"},
        {"UTF-16", utf16(resultsPage(draws, "<meta charset=\"utf-16\">", "\xE2\x82\xAC"), false),
         "HTML page: tables 3 and 4 of 4 joined, UTF-16 LE", "\xE2\x82\xAC"},
        {"UTF-16 big-endian", utf16(resultsPage(draws, "<meta charset=\"utf-16\">", "\xE2\x82\xAC"), true),
         "HTML page: tables 3 and 4 of 4 joined, UTF-16 BE", "\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryReading r = readResultFile(c.bytes, [] {
            HistoryReadOptions o;
            o.columns = "1,2";
            return o;
        }());
        expectHistory(r, historyOf(draws, First), c.kindLine);
        // The jackpot's column as the page has it, in its own letters.
        const HistoryReading plain = readResultFile(c.bytes);
        EXPECT_NE(describeReading(plain.understood).find("Jackpot"), std::string::npos) << describeReading(plain.understood);
    }
    // The cell's text, balls apart: the euro sign is read in the page's charset. A table
    // of one draw shows the value in the header's place.
    const std::string one = "<table><tr><td>" + isoDate(First) + "</td><td><b>2</b><b>5</b><b>14</b><b>26</b><b>31</b></td><td>\x80 5<sup>th</sup></td></tr>"
                            "<tr><td>" + isoDate(First + 1) + "</td><td><img src=\"b1.png\" alt=\"1\"><img src=\"b2.png\" alt=\"2\">"
                            "<img alt=\"3\"><img alt=\"4\"><img alt=\"5\"></td><td>x</td></tr></table>";
    const HistoryReading r = readResultFile(one);
    ASSERT_FALSE(r.refused()) << faultList(r);
    ASSERT_EQ(r.history.draws.size(), 2u);
    EXPECT_EQ(r.history.draws[0], (DrawRecord{{2, 5, 14, 26, 31}}));
    EXPECT_EQ(r.history.draws[1], (DrawRecord{{1, 2, 3, 4, 5}}));
    EXPECT_EQ(firstLine(describeReading(r.understood)), "HTML page: 1 table, Windows-1252 (no charset declared)");
    EXPECT_EQ(describeReading(r.understood).find("lines:"), std::string::npos) << describeReading(r.understood);

    // A table of results inside a table of the page's layout is found there.
    // So is one deep among the page's blocks.
    std::string deep = "<html><body>";
    for (int k = 0; k < 40; ++k) deep += "<div>";
    deep += htmlTableOnly(draws);
    for (int k = 0; k < 40; ++k) deep += "</div>";
    deep += "</body></html>";
    for (const std::string& page : {"<html><body><table class=\"layout\"><tr><td>Menu</td><td>" + htmlTableOnly(draws) + "</td></tr></table></body></html>", deep}) {
        const HistoryReading laid = readResultFile(page);
        ASSERT_FALSE(laid.refused()) << laid.refusal << faultList(laid);
        EXPECT_EQ(laid.history.draws, historyOf(draws, First).draws);
    }
}

// ---- Spreadsheets

std::vector<Sheet> drawSheets(const std::vector<FileDraw>& draws, bool numbersAsText, bool system1904) {
    const int epoch = system1904 ? daysFromCivil(1904, 1, 1) : daysFromCivil(1899, 12, 30);
    std::vector<Sheet> sheets{{"Notes", {{text("Results of the game, by year")}, {text("Source: the site")}}}};
    for (const auto& [year, inYear] : byYear(draws)) {
        Sheet s{std::to_string(year), {}};
        s.rows.push_back({text("Results " + std::to_string(year))});
        s.rows.push_back({});
        s.rows.push_back({text("Draw date"), text("Ball 1"), text("Ball 2"), text("Ball 3"), text("Ball 4"), text("Ball 5"), text("Bonus")});
        for (const FileDraw& d : inYear) {
            const DrawDateResult date = DrawDate(d.index);
            std::vector<SheetCell> row{day(daysFromCivil(date.year, date.month, date.day) - epoch)};
            for (int n : d.drawn) row.push_back(numbersAsText ? text(two(n)) : number(n));
            row.push_back(number(d.bonus));
            s.rows.push_back(row);
        }
        s.rows.push_back({});
        s.rows.push_back({text("Total"), number(static_cast<double>(inYear.size()))});
        sheets.push_back(s);
    }
    return sheets;
}

std::vector<std::string> isoDays(const std::vector<FileDraw>& draws) {
    std::vector<std::string> out;
    for (const auto& [year, inYear] : byYear(draws)) {
        for (const FileDraw& d : inYear) out.push_back(isoDate(d.index));
    }
    return out;
}

TEST(ResultKinds, WorkbookSheetsOfDrawsAreJoinedInTheirOrder) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    const struct {
        const char* what;
        std::string bytes;
        std::string kindLine;
    } cases[] = {
        {".xlsx, 1900 days", xlsxOf(drawSheets(draws, false, false)), "Excel workbook (.xlsx): sheets \"1995\" and \"1996\" joined"},
        {".xlsx, 1904 days", xlsxOf(drawSheets(draws, false, true), true), "Excel workbook (.xlsx): sheets \"1995\" and \"1996\" joined"},
        {".xlsx, numbers as text", xlsxOf(drawSheets(draws, true, false)), "Excel workbook (.xlsx): sheets \"1995\" and \"1996\" joined"},
        {".ods", odsOf(drawSheets(draws, false, false), isoDays(draws)),
         "OpenDocument spreadsheet (.ods): sheets \"1995\" and \"1996\" joined"},
        {".ods, numbers as text", odsOf(drawSheets(draws, true, false), isoDays(draws)),
         "OpenDocument spreadsheet (.ods): sheets \"1995\" and \"1996\" joined"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryReading r = readResultFile(c.bytes);
        expectHistory(r, historyOf(draws, First), c.kindLine);
        // A sheet's row is its line while one is read: the header is row 3.
        EXPECT_NE(describeReading(r.understood).find("header: line 3: \"Draw date\""), std::string::npos) << describeReading(r.understood);
        // The first sheet's lines: title, empty row, header and its draws; the second's
        // from its first draw to its total (an empty row, then "Total").
        const auto years = byYear(draws);
        const std::size_t first = 3 + years.begin()->second.size(), second = years.rbegin()->second.size() + 2;
        EXPECT_NE(describeReading(r.understood).find("\nlines: 1-" + std::to_string(first) + " from sheet \"1995\", " + std::to_string(first + 1) +
                                                     "-" + std::to_string(first + second) + " from sheet \"1996\"\n"),
                  std::string::npos)
            << describeReading(r.understood);
    }
}

TEST(ResultKinds, ExcelNinetySevenWorkbookImportsExactly) {
    // Made by tests/import/fixtures/make-xls.py: the first 210 draws of the shipped archive.
    std::ifstream in(QUORVANE_SOURCE_DIR "/tests/import/fixtures/results.xls", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 512u);
    const HistoryReading r = readResultFile(bytes);
    FileHistory expected;
    const std::vector<DrawRecord> shipped = readArchive(shippedArchiveText()).draws;
    ASSERT_GE(shipped.size(), 210u);
    expected.draws.assign(shipped.begin(), shipped.begin() + 210);
    expectHistory(r, expected, "Excel 97-2003 workbook (.xls): sheets \"1993\" and \"1994\" joined");
    EXPECT_NE(describeReading(r.understood).find("header: line 3: Datum"), std::string::npos) << describeReading(r.understood);
    // Cut anywhere, it is refused as cut short.
    const HistoryReading cut = readResultFile(bytes.substr(0, bytes.size() - 700));
    EXPECT_EQ(cut.refusal, "the workbook ends before its end: the file is cut short");
    // Protected by a password: its code page's record made the record that says so.
    std::string locked = bytes;
    const std::size_t codePage = locked.find(std::string("\x42\x00\x02\x00", 4));
    ASSERT_NE(codePage, std::string::npos);
    locked[codePage] = '\x2F';
    const HistoryReading protectedBook = readResultFile(locked);
    EXPECT_EQ(protectedBook.refusal, "the workbook is protected by a password; open it in a spreadsheet and save it as CSV without one");
    EXPECT_TRUE(protectedBook.history.draws.empty());
}

// Made by the same script: the first 20 draws dated with the evening's time, shown as date
// and time, read as those dates; the same with one number written 7.5 is refused at its
// line, never read as 7.
TEST(ResultKinds, ExcelNinetySevenDateTimesAreTheirDatesAndAFractionIsNoNumber) {
    const auto fixture = [](const char* name) {
        std::ifstream in(std::string(QUORVANE_SOURCE_DIR "/tests/import/fixtures/") + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string timed = fixture("results-times.xls");
    ASSERT_GT(timed.size(), 512u);
    FileHistory expected;
    const std::vector<DrawRecord> shipped = readArchive(shippedArchiveText()).draws;
    ASSERT_GE(shipped.size(), 20u);
    expected.draws.assign(shipped.begin(), shipped.begin() + 20);
    expectHistory(readResultFile(timed), expected, "Excel 97-2003 workbook (.xls): sheet \"Ziehungen\"");

    const std::string typo = fixture("results-typo.xls");
    ASSERT_GT(typo.size(), 512u);
    const HistoryReading r = readResultFile(typo);
    ASSERT_TRUE(r.refused()) << describeReading(r.understood);
    EXPECT_NE(faultList(r).find("line 5: \"7.5\" is not a number"), std::string::npos) << faultList(r);
    EXPECT_TRUE(r.history.draws.empty());
}

TEST(ResultKinds, SpreadsheetDayNumbersAreTheirDates) {
    const struct {
        double days;
        bool system1904;
        std::string date;
    } cases[] = {
        {1, false, "1900-01-01"},     {59, false, "1900-02-28"},  {60, false, "1900-02-29"},  // the day that never was
        {61, false, "1900-03-01"},    {25569, false, "1970-01-01"}, {34005, false, "1993-02-05"},
        {34005.75, false, "1993-02-05"},  // a time of that day
        {0, true, "1904-01-01"},      {32543, true, "1993-02-05"}, {2958465, false, "9999-12-31"},
        {0, false, ""},               {-1, true, ""},               {2958466, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.days) + (c.system1904 ? " (1904)" : " (1900)"));
        EXPECT_EQ(spreadsheetDate(c.days, c.system1904), c.date);
    }
}

// A number cell reads as its value: whole numbers without a fraction, others as they are,
// so a fraction in a number's field is never taken for a whole number.
TEST(ResultKinds, NumberCellsAreTheirValues) {
    const struct {
        double value;
        std::string text;
    } cases[] = {{15, "15"}, {-3, "-3"}, {0, "0"}, {2.5, "2.5"}, {15.999, "15.999"}, {0.1, "0.1"}, {-0.5, "-0.5"},
                 {1600000000, "1600000000"}, {999999999999999, "999999999999999"}, {1e15, "1e+15"}};
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

// ---- Kinds that are refused, and files cut short

std::string htmlTable(const std::vector<FileDraw>& draws) { return "<html><body>" + htmlTableOnly(draws) + "</body></html>"; }

TEST(ResultKinds, OtherKindsAreRefusedNamingWhatTheyAre) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    const std::string csv = render(formOf("Date,A,B,C,D,E", [](const FileDraw& d) { return isoDate(d.index) + "," + joined(d.sorted, ","); }), draws);
    const std::string saveCsv = "save the results as CSV from the site, or copy the table's text into a file";
    const std::string copyTable = "copy its table into a spreadsheet and save it as CSV, or copy the table's text into a file";
    const struct {
        const char* what;
        std::string bytes;
        std::string kind;
        std::string refusal;
    } cases[] = {
        {"PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n", "PDF file", "this is a PDF file; " + saveCsv},
        {"PNG", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "PNG image", "this is a PNG image; " + saveCsv},
        {"JPEG", "\xFF\xD8\xFF\xE0\x00\x10JFIF", "JPEG image", "this is a JPEG image; " + saveCsv},
        {"GIF", "GIF89a\x01\x00", "GIF image", "this is a GIF image; " + saveCsv},
        {"GIF of 1987", "GIF87a\x01\x00", "GIF image", "this is a GIF image; " + saveCsv},
        {"zip of a CSV", zipOf({{"results.csv", csv}, {"readme.txt", "Results by year"}}), "zip archive of other files (the first is \"results.csv\")",
         "this is a zip archive of other files (the first is \"results.csv\"); unpack it and import the result file it holds"},
        {"gzip", "\x1F\x8B\x08\x00", "gzip-compressed file", "this is a gzip-compressed file; unpack it and import the result file it holds"},
        {"Word", zipOf({{"[Content_Types].xml", "<Types/>"}, {"_rels/.rels", "<Relationships/>"}, {"docProps/app.xml", "<Properties/>"},
                        {"word/document.xml", "<w:document/>"}}),
         "Word document (.docx)",
         "this is a Word document (.docx); " + copyTable},
        {"ELF", std::string("\x7F" "ELF\x02\x01\x01\0", 8), "program (an ELF executable), not a result file",
         "this is a program (an ELF executable), not a result file; " + saveCsv},
        {"Windows program", "MZ\x90\x00\x03\x00", "program (a Windows executable), not a result file",
         "this is a program (a Windows executable), not a result file; " + saveCsv},
        {"binary", std::string("\x01\x02\0\0\x05 2 5 14 26 31", 17), "binary data of no kind read here (not text, a web page or a spreadsheet)",
         "this is binary data of no kind read here (not text, a web page or a spreadsheet); " + saveCsv},
        {"UTF-16 without its mark", utf16("Date,A,B,C,D,E\n1993-02-05,15,18,27,31,32\n", false).substr(2), "text in UTF-16 without a byte order mark",
         "this is text in UTF-16 without a byte order mark; save it again as UTF-8 (or as UTF-16 with its byte order mark)"},
        {"an Office file that is no workbook", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(1016, '\0'),
         "Excel 97-2003 workbook (.xls)",
         "this is an Office file that cannot be read as an Excel 97-2003 workbook (it may be damaged, or a document of another kind); "
         "open it in a spreadsheet and save it as .xlsx or CSV"},
        {"XML Spreadsheet 2003", "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\">", "XML Spreadsheet 2003 file",
         "this is an XML Spreadsheet 2003 file; open it in a spreadsheet and save it as .xlsx or CSV"},
        {"RTF", "{\\rtf1\\ansi 2 5 14 26 31}", "RTF document", "this is an RTF document; " + copyTable},
        {"WebP", std::string("RIFF\x24\0\0\0WEBPVP8 ", 16), "WebP image", "this is a WebP image; " + saveCsv},
        {"TIFF", std::string("II*\0\x08\0\0\0", 8), "TIFF image", "this is a TIFF image; " + saveCsv},
        {"TIFF, big-endian", std::string("MM\0*\0\0\0\x08", 8), "TIFF image", "this is a TIFF image; " + saveCsv},
        {"7-Zip", std::string("7z\xBC\xAF\x27\x1C\0\x04", 8), "7-Zip archive", "this is a 7-Zip archive; unpack it and import the result file it holds"},
        {"RAR", std::string("Rar!\x1A\x07\x01\0", 8), "RAR archive", "this is a RAR archive; unpack it and import the result file it holds"},
        {"Mach-O", std::string("\xCF\xFA\xED\xFE\x07\0\0\x01", 8), "program (a Mach-O executable), not a result file",
         "this is a program (a Mach-O executable), not a result file; " + saveCsv},
        {"Mach-O, 32 bits", std::string("\xCE\xFA\xED\xFE\x07\0\0\0", 8), "program (a Mach-O executable), not a result file",
         "this is a program (a Mach-O executable), not a result file; " + saveCsv},
        {"Mach-O, big-endian", std::string("\xFE\xED\xFA\xCF\0\0\0\x07", 8), "program (a Mach-O executable), not a result file",
         "this is a program (a Mach-O executable), not a result file; " + saveCsv},
        {"Mach-O, 32 bits big-endian", std::string("\xFE\xED\xFA\xCE\0\0\0\x07", 8), "program (a Mach-O executable), not a result file",
         "this is a program (a Mach-O executable), not a result file; " + saveCsv},
        {"JSON lines with a broken line among them", "{\"a\": 1}\n{\"a\": 2\n{\"a\": 3}\n", "JSON", "this is no valid JSON ("},
        {"an empty zip archive", std::string("PK\x05\x06", 4) + std::string(18, '\0'), "empty zip archive",
         "this is an empty zip archive; unpack the download again, or " + saveCsv},
        {"OpenDocument text", zipOf({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<office:document-content/>"}}, true),
         "OpenDocument text document (.odt)", "this is an OpenDocument text document (.odt); " + copyTable},
        {"UTF-16 big-endian without its mark", utf16("Date,A,B,C,D,E\n1993-02-05,15,18,27,31,32\n", true).substr(2),
         "text in UTF-16 without a byte order mark",
         "this is text in UTF-16 without a byte order mark; save it again as UTF-8 (or as UTF-16 with its byte order mark)"},
        {"JSON without records", "{\"status\": \"ok\", \"count\": 0}", "JSON", "the JSON holds no list of records (an array of objects or of arrays)"},
        {"broken JSON", "[{\"a\": 1}, {\"a\": 2}} ]\n", "JSON", "this is no valid JSON"},
        {"a page without a table", "<!DOCTYPE html><html><body><p>No results yet</p></body></html>", "HTML page",
         "the page holds no table; " + saveCsv},
        {"a page whose tables hold no draws",
         "<html><body><table><tr><td>Prize</td><td>Winners</td></tr><tr><td>5</td><td>1</td></tr></table>"
         "<table><tr><td>a</td></tr></table></body></html>",
         "HTML page: UTF-8 (no charset declared)", "none of the 2 tables holds draws: rows of five different numbers 1..34, with or without a date"},
        {"a page whose one table holds no draws", "<html><body><table><tr><td>Prize</td><td>Winners</td></tr></table></body></html>",
         "HTML page: UTF-8 (no charset declared)", "the table holds no draws: rows of five different numbers 1..34, with or without a date"},
        {"a workbook whose one sheet holds no draws", xlsxOf({{"Notes", {{text("No draws yet")}}}}), "Excel workbook (.xlsx)",
         "the sheet holds no draws: rows of five different numbers 1..34, with or without a date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryReading r = readResultFile(c.bytes);
        EXPECT_TRUE(r.refused());
        EXPECT_EQ(r.refusal.substr(0, c.refusal.size()), c.refusal);
        EXPECT_TRUE(r.history.draws.empty());
        EXPECT_EQ(firstLine(describeReading(r.understood)), c.kind);
    }
}

TEST(ResultKinds, AWorkbookPageOrJsonWhoseEndIsMissingIsRefusedAsCutShort) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    const std::string xlsx = xlsxOf(drawSheets(draws, false, false));
    const std::string ods = odsOf(drawSheets(draws, false, false), isoDays(draws));
    const std::string page = htmlTable(draws);
    std::string json = "[";
    for (const FileDraw& d : draws) json += std::string(json.size() > 1 ? "," : "") + "{\"date\":\"" + isoDate(d.index) + "\",\"n\":[" + numbersList(d) + "]}";
    json += "]";
    std::string lines;
    for (const FileDraw& d : draws) lines += "{\"date\":\"" + isoDate(d.index) + "\",\"n\":[" + numbersList(d) + "]}\n";

    // Each whole reads: the cut is what refuses.
    for (const std::string* whole : {&xlsx, &ods, &page, static_cast<const std::string*>(&json), static_cast<const std::string*>(&lines)}) ASSERT_FALSE(readResultFile(*whole).refused());
    const struct {
        const char* what;
        std::string bytes;
        std::string refusal;
    } cases[] = {
        {".xlsx cut in its middle", xlsx.substr(0, xlsx.size() / 2), "the workbook ends before its end: the file is cut short"},
        {".xlsx without its last bytes", xlsx.substr(0, xlsx.size() - 10), "the workbook ends before its end: the file is cut short"},
        {".ods cut", ods.substr(0, ods.size() - 30), "the spreadsheet ends before its end: the file is cut short"},
        {"a page cut inside its table", page.substr(0, page.rfind("</table>") - 12), "the page ends before its end"},
        {"a page cut after its table", page.substr(0, page.rfind("</body>")), "the page ends before its end"},
        {"tables copied alone, cut inside the last after a whole one",
         "<table><tr><td>Menu</td></tr></table>" + page.substr(page.find("<table"), page.rfind("</table>") - 12 - page.find("<table")),
         "the page ends before its end"},
        {"JSON cut", json.substr(0, json.size() - 8), "the JSON ends before it is complete: the file is cut short"},
        {"JSON cut after a record", json.substr(0, json.size() - 1), "the JSON ends before it is complete: the file is cut short"},
        {"JSON lines cut in the last", lines.substr(0, lines.size() - 6), "the JSON ends before it is complete: the file is cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryReading r = readResultFile(c.bytes);
        EXPECT_EQ(r.refusal.substr(0, c.refusal.size()), c.refusal) << describeReading(r.understood) << faultList(r);
        EXPECT_TRUE(r.history.draws.empty());
    }
    // JSON cut anywhere in its last record, a number, a name or a text: cut short.
    for (std::size_t cut = json.rfind('{'); cut < json.size(); ++cut) {
        SCOPED_TRACE("JSON cut after " + json.substr(json.rfind('{'), cut - json.rfind('{')));
        EXPECT_EQ(readResultFile(json.substr(0, cut)).refusal, "the JSON ends before it is complete: the file is cut short");
    }
    // A table copied alone, with no page around it, is whole when its table is.
    const std::string fragment = page.substr(page.find("<table"), page.rfind("</table>") + 8 - page.find("<table"));
    EXPECT_FALSE(readResultFile(fragment).refused()) << faultList(readResultFile(fragment));
}

// A small file may not unpack to more than a large one may hold: a sheet of 70 MB of
// blanks, deflated to a few hundred kilobytes, is refused unread.
TEST(ResultKinds, AWorkbookUnpackingPastTheCapIsRefused) {
    std::string sheet = "<worksheet><sheetData>" + std::string(70u << 20, ' ') + "</sheetData></worksheet>";
    const std::string bomb = zipOf({{"[Content_Types].xml", "<Types/>"},
                                    {"xl/workbook.xml", "<workbook xmlns:r=\"urn:r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
                                    {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/s.xml\"/></Relationships>"},
                                    {"xl/worksheets/s.xml", sheet}});
    sheet = std::string();
    ASSERT_LT(bomb.size(), 1u << 20);
    const HistoryReading r = readResultFile(bomb);
    EXPECT_EQ(r.refusal, "the workbook unpacks to more than 64 MB");
    EXPECT_EQ(firstLine(describeReading(r.understood)), "Excel workbook (.xlsx)");

    // The cap is on all the parts together: two sheets of 40 MB each, each of which reads
    // (blanks between elements, no text longer than an XML reader takes).
    std::string half = "<worksheet><sheetData>";
    for (std::string blanks(1023, ' '); half.size() < (40u << 20);) half += blanks + "<x/>";
    half += "</sheetData></worksheet>";
    const std::string two = zipOf({{"[Content_Types].xml", "<Types/>"},
                                   {"xl/workbook.xml", "<workbook xmlns:r=\"urn:r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/><sheet name=\"T\" r:id=\"rId2\"/></sheets></workbook>"},
                                   {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/s.xml\"/>"
                                                                  "<Relationship Id=\"rId2\" Target=\"worksheets/t.xml\"/></Relationships>"},
                                   {"xl/worksheets/s.xml", half},
                                   {"xl/worksheets/t.xml", half}});
    EXPECT_EQ(readResultFile(two).refusal, "the workbook unpacks to more than 64 MB");
    // Shared strings past the cap refuse the workbook, though its sheet is small.
    const std::string strings = zipOf({{"[Content_Types].xml", "<Types/>"},
                                       {"xl/workbook.xml", "<workbook xmlns:r=\"urn:r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>"},
                                       {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/s.xml\"/></Relationships>"},
                                       {"xl/sharedStrings.xml", half + half},
                                       {"xl/worksheets/s.xml", "<worksheet><sheetData><row r=\"1\"><c><v>1</v></c></row></sheetData></worksheet>"}});
    half = std::string();
    EXPECT_EQ(readResultFile(strings).refusal, "the workbook unpacks to more than 64 MB");
}

// The local header of a stored zip entry with an extra field after its name, as archivers
// that keep times write it; the sizes and checksum are not looked at to tell the kind.
std::string storedEntry(const std::string& name, const std::string& data, const std::string& extra) {
    const auto u16 = [](std::size_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; };
    const auto u32 = [&](std::size_t v) { return u16(v & 0xFFFF) + u16(v >> 16); };
    return "PK\x03\x04" + u16(10) + u16(0) + u16(0) + u32(0) + u32(0) + u32(data.size()) + u32(data.size()) + u16(name.size()) +
           u16(extra.size()) + name + extra + data;
}

// A zip file as a writer that cannot seek writes it: each local header says its sizes
// follow the data (bit 3), so only the first entry's name can be read from the front.
std::string withDataDescriptors(std::string zip) {
    for (std::size_t at = zip.find("PK\x03\x04"); at != std::string::npos; at = zip.find("PK\x03\x04", at + 4)) zip[at + 6] |= 0x08;
    return zip;
}

TEST(ResultKinds, TheKindIsToldByTheBytes) {
    const struct {
        const char* what;
        std::string bytes;
        FileKind kind;
    } cases[] = {
        {"comma-separated", "Date,N1\n1993-02-05,1\n", FileKind::DelimitedText},
        {"text after a byte order mark", "\xEF\xBB\xBF" "Date;N1\n", FileKind::DelimitedText},
        {"a less-than sign that starts no page", "<5 draws>\n1 2 3 4 5\n", FileKind::DelimitedText},
        {"JSON after blanks", "\n  [ {\"a\": 1} ]", FileKind::Json},
        {"JSON lines", "{\"a\": 1}\n{\"a\": 2}\n", FileKind::Json},
        {"HTML in capitals", "<HTML><BODY><TABLE>", FileKind::Html},
        {"HTML after a comment", "<!-- saved from url=(0014)about:internet -->\n<html>", FileKind::Html},
        {"an HTML fragment", "  <table><tr><td>1</td></tr></table>", FileKind::Html},
        {"rows copied without their table", "<tr><td>1993-02-05</td><td>1 2 3 4 5</td></tr>", FileKind::Html},
        {"a page that begins at its title", "<title>Results</title><p>1 2 3 4 5</p>", FileKind::Html},
        {"a page that begins at its charset", "<meta charset=\"utf-8\"><p>1 2 3 4 5</p>", FileKind::Html},
        {"a part of a page", "<div class=\"results\"><p>1 2 3 4 5</p></div>", FileKind::Html},
        {"HTML in UTF-16", utf16("<!DOCTYPE html><html>", true), FileKind::Html},
        {".xlsx", xlsxOf({{"Sheet1", {{number(1)}}}}), FileKind::Xlsx},
        {".ods", odsOf({{"Sheet1", {{number(1)}}}}), FileKind::Ods},
        {".xlsx written as a stream, sizes after each entry", withDataDescriptors(xlsxOf({{"Sheet1", {{number(1)}}}})), FileKind::Xlsx},
        {".xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), FileKind::Xls},
        {".ods whose mimetype has an extra field", storedEntry("mimetype", "application/vnd.oasis.opendocument.spreadsheet", std::string("UT\x05\0\x01\0\0\0\0", 9)) +
             storedEntry("content.xml", "<office:document-content/>", ""), FileKind::Ods},
        {"PDF", "%PDF-1.4", FileKind::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(guessKind(c.bytes).kind, c.kind);
    }
}

// ---- Encodings of delimited text

TEST(ResultKinds, TextInWindows1252IsSummarisedInItsOwnLetters) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    // "Gewinnzahlen März" with the ä in Windows-1252 (E4), and a control character, which
    // the summary shows as '?'.
    const std::string text = render(formOf("Datum;Gewinnzahlen M\xE4rz;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Quote \x80\x01",
                                           [](const FileDraw& d) { return europeanDate(d.index) + ";" + joined(d.drawn, ";") + ";1,50"; }),
                                    draws);
    const HistoryReading r = readResultFile(text);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.draws, historyOf(draws, First).draws);
    const std::string summary = describeReading(r.understood);
    EXPECT_EQ(firstLine(summary), "text: Windows-1252, semicolon-separated");
    EXPECT_NE(summary.find("header: line 1: Datum;Gewinnzahlen M\xC3\xA4rz;Zahl 2;Zahl 3;Zahl 4;Zahl 5;Quote \xE2\x82\xAC?"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\"Gewinnzahlen M\xC3\xA4rz\""), std::string::npos) << summary;
    // The same in UTF-8 says so, and shows the same letters.
    std::string utf8 = text;
    utf8.replace(utf8.find("\xE4"), 1, "\xC3\xA4");
    utf8.replace(utf8.find("\x80"), 1, "\xE2\x82\xAC");
    const std::string same = describeReading(readResultFile(utf8).understood);
    EXPECT_EQ(firstLine(same), "text: UTF-8, semicolon-separated");
    EXPECT_EQ(same.substr(same.find('\n')), summary.substr(summary.find('\n')));
}

// A file cut short inside the head its kind is told by (a picture's "RIFF" and less than the
// eight bytes after it) is refused like any other, never read past its end.
TEST(ResultKinds, AFileShorterThanTheHeadOfItsKindIsRefused) {
    for (const std::string_view bytes : {std::string_view("RIFF\xD0\x00" "0", 7), std::string_view("RIFF"),
                                         std::string_view("RIFF\x10\x00\x00\x00WEB", 11)}) {
        const HistoryReading r = readResultFile(std::string(bytes));
        EXPECT_TRUE(r.refused()) << bytes.size();
        EXPECT_TRUE(r.history.draws.empty());
    }
}

// ---- Cells as fields

// A cell's quotes, tabs and line breaks stay inside its field: a header broken over two
// lines in its cell is one name, a note in quotes is one field, and no row is split.
TEST(ResultKinds, ACellsQuotesTabsAndLineBreaksStayInItsField) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    std::string json = "[";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        json += std::string(k ? "," : "") + "{\"Draw\\ndate\": \"" + isoDate(draws[k].index) + "\", \"Numbers\": \"" +
                joined(draws[k].sorted, " ") + "\", \"Prize \\\"EUR\\\"\": \"\\\"Lucky\\\" dip\\tof\\r\\nthe week\"}";
    }
    json += "]";
    // Cells that hold commas, more of them than there are cells: still one field each.
    std::string page = "<table><tr><th>Draw<br>date</th><th>Numbers</th><th>Prize \"EUR\"</th></tr>";
    for (const FileDraw& d : draws) page += "<tr><td>" + weekdayDate(d.index) + "</td><td>" + joined(d.sorted, ", ") + "</td><td>\"Lucky\" dip</td></tr>";
    page += "</table>";
    std::vector<Sheet> sheets{{"Results", {{text("Draw\ndate"), text("Numbers"), text("Prize \"EUR\"")}}}};
    const int epoch = daysFromCivil(1899, 12, 30);
    for (const FileDraw& d : draws) {
        const DrawDateResult date = DrawDate(d.index);
        sheets[0].rows.push_back({day(daysFromCivil(date.year, date.month, date.day) - epoch), text(joined(d.sorted, " ")), text("\"Lucky\" dip\tof\r\nthe week")});
    }
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"JSON", json}, {".xlsx", xlsxOf(sheets)}, {"HTML, commas in the cells", page}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryReading r = readResultFile(c.bytes);
        ASSERT_FALSE(r.refused()) << faultList(r);
        EXPECT_EQ(r.history.draws, historyOf(draws, First).draws);
        const std::string summary = describeReading(r.understood);
        EXPECT_NE(summary.find("header: line 1: "), std::string::npos) << summary;
        EXPECT_NE(summary.find("date: field 1 \"Draw date\""), std::string::npos) << summary;
        EXPECT_NE(summary.find("field 3 \"Prize \"EUR\"\""), std::string::npos) << summary;
        EXPECT_EQ(summary.find("skipped"), std::string::npos) << summary;
    }
}

CellRow drawRow(const FileDraw& d) {
    CellRow row{isoDate(d.index)};
    for (int n : d.sorted) row.push_back(std::to_string(n));
    return row;
}

// Of several tables, each before the last ends at its last draw, with any few rows of
// totals and notes after it left out; the summary names what was taken and where.
TEST(ResultKinds, TablesOfDrawsAreJoinedWithoutTheNotesBetweenThem) {
    const std::vector<FileDraw> draws = fileDraws(First, 5);
    const CellRow header{"Date", "N1", "N2", "N3", "N4", "N5"};
    for (const std::size_t notes : {std::size_t{1}, std::size_t{2}, std::size_t{8}}) {
        SCOPED_TRACE(std::to_string(notes) + " notes");
        CellTable first{"", {{"Results 1995"}, header, drawRow(draws[0]), drawRow(draws[1]), drawRow(draws[2])}};
        for (std::size_t k = 0; k < notes; ++k) first.rows.push_back({"Note " + std::to_string(k + 1), "of the year"});
        const CellTable second{"", {{"Results 1996"}, header, drawRow(draws[3]), drawRow(draws[4]), {"Total", "2"}}};
        const JoinedTables joined = joinDrawTables({first, second});
        EXPECT_EQ(joined.taken, (std::vector<std::size_t>{0, 1}));
        EXPECT_EQ(joined.lastLine, (std::vector<std::size_t>{5, 8}));
        const std::vector<CellRow> expected{{"Results 1995"}, header, drawRow(draws[0]), drawRow(draws[1]), drawRow(draws[2]),
                                            drawRow(draws[3]), drawRow(draws[4]), {"Total", "2"}};
        EXPECT_EQ(joined.text, rowsText(expected));
        EXPECT_EQ(linesText({first, second}, joined, "table"), "lines: 1-5 from table 1, 6-8 from table 2");
    }

    const auto tables = [](std::vector<std::string> names) {
        std::vector<CellTable> out;
        for (std::string& n : names) out.push_back(CellTable{std::move(n), {}});
        return out;
    };
    const struct {
        std::vector<CellTable> tables;
        std::vector<std::size_t> taken;
        std::string unit, text;
    } cases[] = {
        {tables({""}), {0}, "table", "1 table"},
        {tables({"", "", "", ""}), {1}, "table", "table 2 of 4"},
        {tables({"", "", "", "", ""}), {0, 1, 3}, "table", "tables 1, 2 and 4 of 5 joined"},
        {tables({"", "", ""}), {0, 1, 2}, "table", "all 3 tables joined"},
        {tables({"1998"}), {0}, "sheet", "sheet \"1998\""},
        {tables({"1998", "1999", "Notes"}), {0}, "sheet", "sheet \"1998\" (1 of 3)"},
        {tables({"Notes", "1998", "1999"}), {2}, "sheet", "sheet \"1999\" (3 of 3)"},
        {tables({"Notes", "1998", "1999"}), {1, 2}, "sheet", "sheets \"1998\" and \"1999\" joined"},
        {tables({"1998", "1999", "2000", "Notes"}), {0, 1, 2}, "sheet", "sheets \"1998\", \"1999\" and \"2000\" joined"},
    };
    for (const auto& c : cases) EXPECT_EQ(takenText(c.tables, c.taken, c.unit), c.text);

    // A table's draws are found below as many lines of notes as a text's would be.
    CellTable noted{"", {}};
    for (int k = 0; k < 20; ++k) noted.rows.push_back({"Note " + std::to_string(k + 1), "of the game"});
    noted.rows.push_back(header);
    for (const FileDraw& d : draws) noted.rows.push_back(drawRow(d));
    EXPECT_EQ(joinDrawTables({noted}).taken, (std::vector<std::size_t>{0}));

    // The shape of most rows of draws wins, not that of most tables: one long table of
    // draws beside two short ones with a column more.
    const std::vector<FileDraw> more = fileDraws(First, 8);
    CellTable shortOne{"", {header}}, shortTwo{"", {header}}, longOne{"", {header}};
    for (std::size_t k = 0; k < more.size(); ++k) {
        CellRow row = drawRow(more[k]);
        if (k < 4) {
            row.push_back("note");
            (k < 2 ? shortOne : shortTwo).rows.push_back(row);
        } else {
            longOne.rows.push_back(row);
        }
    }
    for (std::size_t k = 0; k < 3; ++k) longOne.rows.push_back(drawRow(fileDraws(First + 20, 3)[k]));
    const JoinedTables widest = joinDrawTables({shortOne, shortTwo, longOne});
    EXPECT_EQ(widest.taken, (std::vector<std::size_t>{2}));
    // One table taken: its lines need no second line of the summary.
    EXPECT_EQ(linesText({shortOne, shortTwo, longOne}, widest, "table"), "");
}

// ---- JSON details

TEST(ResultKinds, JsonCountsWhatItHoldsAndTakesOnlyNamesThatFitItsRows) {
    const FileDraw d = fileDraws(First, 1)[0];
    const std::string one = "[{\"date\": \"" + isoDate(d.index) + "\", \"numbers\": [" + numbersList(d) + "]}]";
    const std::string oneRow = "[[\"" + isoDate(d.index) + "\", " + numbersList(d) + "]]";
    for (const auto& [bytes, kindLine] : {std::pair{one, std::string("JSON: 1 record, UTF-8")}, std::pair{oneRow, std::string("JSON: 1 row, UTF-8")}}) {
        const HistoryReading r = readResultFile(bytes);
        ASSERT_FALSE(r.refused()) << faultList(r);
        EXPECT_EQ(r.history.draws, historyOf({d}, First).draws);
        EXPECT_EQ(firstLine(describeReading(r.understood)), kindLine);
    }
    // Two records keyed by their dates are the fewest such an object holds.
    const std::vector<FileDraw> two = fileDraws(First, 2);
    const std::string keyedTwo = "{\"" + isoDate(two[0].index) + "\": [" + numbersList(two[0]) + "], \"" + isoDate(two[1].index) + "\": [" + numbersList(two[1]) + "]}";
    const HistoryReading pair = readResultFile(keyedTwo);
    ASSERT_FALSE(pair.refused()) << pair.refusal << faultList(pair);
    EXPECT_EQ(pair.history.draws, historyOf(two, First).draws);
    EXPECT_EQ(firstLine(describeReading(pair.understood)), "JSON: 2 rows, UTF-8");
    // Columns described for other rows (five names for rows of six cells) name none of these.
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    std::string described = "{\"meta\": {\"columns\": [{\"name\": \"Alpha\"}, {\"name\": \"Beta\"}, {\"name\": \"Gamma\"}, "
                            "{\"name\": \"Delta\"}, {\"name\": \"Epsilon\"}]}, \"data\": [";
    for (std::size_t k = 0; k < draws.size(); ++k) described += std::string(k ? "," : "") + "[\"" + isoDate(draws[k].index) + "\", " + numbersList(draws[k]) + "]";
    described += "]}";
    const HistoryReading r = readResultFile(described);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.draws, historyOf(draws, First).draws);
    EXPECT_EQ(describeReading(r.understood).find("Alpha"), std::string::npos) << describeReading(r.understood);
}

// ---- HTML cells

std::string ordinalDate(int index) {
    static const char* const months[] = {"January", "February", "March", "April", "May", "June", "July",
                                         "August", "September", "October", "November", "December"};
    const DrawDateResult date = DrawDate(index);
    const int d = date.day;
    const char* suffix = d % 10 == 1 && d != 11 ? "st" : d % 10 == 2 && d != 12 ? "nd" : d % 10 == 3 && d != 13 ? "rd" : "th";
    return std::string(months[date.month - 1]) + " " + std::to_string(d) + "<sup>" + suffix + "</sup>, " + std::to_string(date.year);
}

// What a cell's markup means: an ordinal's ending is part of its word, a script or style
// says nothing, a no-break space is a blank (a row of them an empty row), a spanned cell
// takes the columns it spans, a table within a cell or among the rows is no row of the
// table around it.
TEST(ResultKinds, AnHtmlCellIsReadAsABrowserShowsIt) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    std::string page = "<html><body><table><tbody><tr><th colspan=\"3\">Draw</th><th>Winning&nbsp;numbers</th><th>Jackpot</th></tr>";
    for (const FileDraw& d : draws) {
        // A spacer row of no-break spaces, and a table of prizes set among the rows.
        if (d.index % 10 == 5) page += "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>";
        if (d.index % 10 == 7) page += "<table><tr><td>Prizes</td><td>Winners</td></tr><tr><td>5 of 5</td><td>none</td></tr></table>";
        page += "<tr><td>No. " + std::to_string(d.index) + "</td><td>" + ordinalDate(d.index) + "</td><td>evening</td><td><script>document.write('<b>99</b>');</script>"
                "<style>b { color: red }</style>" + joined(d.sorted, "&nbsp;") + "</td><td>1.000.000<table><tr><td>Winners</td><td>none</td></tr></table></td></tr>";
    }
    page += "</tbody></table></body></html>";
    const HistoryReading r = readResultFile(page);
    ASSERT_FALSE(r.refused()) << faultList(r) << describeReading(r.understood);
    EXPECT_EQ(r.history.draws, historyOf(draws, First).draws);
    const std::string summary = describeReading(r.understood);
    EXPECT_NE(summary.find("numbers: field 4 \"Winning numbers\""), std::string::npos) << summary;
    EXPECT_EQ(summary.find("skipped"), std::string::npos) << summary;
}

// ---- Workbook details

// An .xlsx of one sheet written as given: its rows, its styles, its workbook's properties,
// the path its relationship gives the sheet and the prefix of the relationship's id.
std::string xlsxWith(const std::string& rows, const std::string& formats, const std::string& properties, const std::string& target,
                     const std::string& prefix = "r", const std::string& dateId = "14", const std::string& strings = "") {
    std::vector<std::pair<std::string, std::string>> parts{{"[Content_Types].xml", "<Types/>"},
                  {"xl/workbook.xml", "<workbook xmlns:" + prefix + "=\"urn:r\">" + properties + "<sheets><sheet name=\"Draws\" " + prefix +
                                          ":id=\"rId1\"/></sheets></workbook>"},
                  {"xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" Target=\"" + target + "\"/></Relationships>"},
                  // The styles cells are built on come first, and are not the cells' own.
                  {"xl/styles.xml", "<styleSheet><numFmts>" + formats + "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/><xf numFmtId=\"0\"/></cellStyleXfs>"
                                    "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                                    "<xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"22\"/><xf numFmtId=\"" + dateId + "\"/></cellXfs></styleSheet>"},
                  {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}};
    if (!strings.empty()) parts.emplace_back("xl/sharedStrings.xml", strings);
    return zipOf(parts);
}

// Each way a writer says a date or a number: dates as cells of their own type or as days
// of the 1904 system said as "true"; numbers in formats whose letters are quoted, escaped
// or in brackets, so no date; the sheet's part named from the package's root.
TEST(ResultKinds, WorkbookCellsAreReadAsEachWriterSaysThem) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    const std::string formats = "<numFmt numFmtId=\"164\" formatCode=\"[Red]0&quot; yd&quot;\"/><numFmt numFmtId=\"165\" formatCode=\"0\\d\\y\"/>"
                                "<numFmt numFmtId=\"166\" formatCode=\"[$-409]d\\ mmmm\\ yyyy;@\"/>";
    // Rows and cells with their places (r="B7"), or without, as some writers leave them.
    const auto rows = [&](const std::function<std::string(const FileDraw&)>& dateCell, bool placed = true) {
        std::string out = placed ? "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Date</t></is></c></row>" : "<row><c t=\"inlineStr\"><is><t>Date</t></is></c></row>";
        for (std::size_t k = 0; k < draws.size(); ++k) {
            const std::string r = std::to_string(k + 2);
            out += (placed ? "<row r=\"" + r + "\">" : std::string("<row>")) + dateCell(draws[k]);
            for (std::size_t n = 0; n < NumbersPerDraw; ++n) {
                out += "<c" + (placed ? " r=\"" + std::string(1, static_cast<char>('B' + n)) + r + "\"" : std::string()) + " s=\"" + (n % 2 ? "2" : "3") + "\"><v>" +
                       std::to_string(draws[k].sorted[n]) + "</v></c>";
            }
            // A damaged note: it names a shared string the workbook does not have.
            out += "<c t=\"s\"><v>4000000000</v></c></row>";
        }
        return out;
    };
    const auto days = [](const FileDraw& d, int epoch) {
        const DrawDateResult date = DrawDate(d.index);
        return std::to_string(daysFromCivil(date.year, date.month, date.day) - epoch);
    };
    const auto typed = [](const FileDraw& d) { return "<c t=\"d\"><v>" + isoDate(d.index) + "T00:00:00</v></c>"; };
    const auto formula = [](const FileDraw& d) { return "<c t=\"str\"><f>TEXT(H1,\"yyyy-mm-dd\")</f><v>" + isoDate(d.index) + "</v></c>"; };
    const auto days1900 = [&](const FileDraw& d) { return "<c s=\"1\"><v>" + days(d, daysFromCivil(1899, 12, 30)) + "</v></c>"; };
    const auto dateTimes = [&](const FileDraw& d) { return "<c s=\"4\"><v>" + days(d, daysFromCivil(1899, 12, 30)) + ".5</v></c>"; };
    const auto days1904 = [&](const FileDraw& d) { return "<c s=\"1\"><v>" + days(d, daysFromCivil(1904, 1, 1)) + "</v></c>"; };
    // Days in the style of the format given (the last of the styles).
    const auto styled = [&](const FileDraw& d) { return "<c s=\"5\"><v>" + days(d, daysFromCivil(1899, 12, 30)) + "</v></c>"; };
    // Dates as shared strings, the first of which is empty.
    const auto sharedDate = [&](const FileDraw& d) { return "<c t=\"s\"><v>" + std::to_string(d.index - First + 1) + "</v></c>"; };
    std::string strings = "<sst><si/>";
    for (const FileDraw& d : draws) strings += "<si><t>" + isoDate(d.index) + "</t></si>";
    strings += "</sst>";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"dates as date cells", xlsxWith(rows(typed), formats, "", "worksheets/sheet1.xml")},
        {"1904 days said as true", xlsxWith(rows(days1904), formats, "<workbookPr date1904=\"true\"/>", "worksheets/sheet1.xml")},
        {"a sheet named from the root", xlsxWith(rows(days1900), formats, "", "/xl/worksheets/sheet1.xml")},
        {"days in the built-in format of a date and time", xlsxWith(rows(dateTimes), formats, "", "worksheets/sheet1.xml")},
        {"dates as the text of formulas", xlsxWith(rows(formula), formats, "", "worksheets/sheet1.xml")},
        {"rows and cells without their places", xlsxWith(rows(days1900, false), formats, "", "worksheets/sheet1.xml")},
        {"a sheet named by a path out of xl/ and back", xlsxWith(rows(days1900), formats, "", "../xl/worksheets/sheet1.xml")},
        {"relationships under a prefix of the writer's own", xlsxWith(rows(days1900), formats, "", "worksheets/sheet1.xml", "ns2")},
        {"a date code after a locale in brackets", xlsxWith(rows(styled), formats, "", "worksheets/sheet1.xml", "r", "166")},
        {"dates as shared strings after an empty one", xlsxWith(rows(sharedDate), formats, "", "worksheets/sheet1.xml", "r", "14", strings)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryReading r = readResultFile(c.bytes);
        ASSERT_FALSE(r.refused()) << faultList(r) << describeReading(r.understood);
        EXPECT_EQ(r.history.draws, historyOf(draws, First).draws);
    }
    // Every built-in format of a date, East Asian ones included, at the ends of their ranges.
    for (const char* id : {"14", "15", "16", "17", "22", "27", "30", "36", "50", "54", "58"}) {
        SCOPED_TRACE(std::string("built-in format ") + id);
        const HistoryReading r = readResultFile(xlsxWith(rows(styled), formats, "", "worksheets/sheet1.xml", "r", id));
        ASSERT_FALSE(r.refused()) << faultList(r) << describeReading(r.understood);
        EXPECT_EQ(r.history.draws, historyOf(draws, First).draws);
    }
}

// An .ods cell of several paragraphs reads as their texts apart by a blank (and so do its
// line breaks, tabs and runs of blanks), without the text of a comment on it; a cell
// spanning columns keeps the cells it covers, and cells or rows written once as repeated
// are there as often, so the names after them stay over their columns and rows.
TEST(ResultKinds, OdsCellsOfParagraphsAndSpannedCellsKeepTheirColumns) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    std::string content = "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                          "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
                          "<table:table table:name=\"Draws\"><table:table-row table:number-rows-repeated=\"30\"><table:table-cell/></table:table-row>"
                          "<table:table-row><table:table-cell table:number-columns-spanned=\"2\" "
                          "office:value-type=\"string\"><text:p>Draw</text:p></table:table-cell><table:covered-table-cell/>"
                          "<table:table-cell office:value-type=\"string\"><text:p>Numbers</text:p></table:table-cell>"
                          // Cells alike side by side, empty or not, are written once, repeated.
                          "<table:table-cell table:number-columns-repeated=\"2\"/>"
                          "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"string\"><text:p>Note</text:p></table:table-cell>"
                          "<table:table-cell office:value-type=\"string\"><text:p>Jackpot</text:p></table:table-cell></table:table-row>";
    for (const FileDraw& d : draws) {
        // Within a paragraph, numbers apart by a line break, a tab or a run of blanks.
        const char* apart = d.index % 3 == 0 ? "<text:line-break/>" : d.index % 3 == 1 ? "<text:tab/>" : "<text:s text:c=\"2\"/>";
        content += "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>No. " + std::to_string(d.index) +
                   "</text:p></table:table-cell><table:table-cell office:value-type=\"date\" office:date-value=\"" + isoDate(d.index) +
                   "\"><text:p>x</text:p></table:table-cell><table:table-cell office:value-type=\"string\"><text:p>" +
                   std::to_string(d.sorted[0]) + " " + std::to_string(d.sorted[1]) + "</text:p><text:p>" + std::to_string(d.sorted[2]) + " " +
                   std::to_string(d.sorted[3]) + apart + std::to_string(d.sorted[4]) +
                   "</text:p><office:annotation><text:p>checked 12</text:p></office:annotation></table:table-cell>"
                   "<table:table-cell table:number-columns-repeated=\"2\"/><table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"string\"><text:p>-</text:p></table:table-cell>"
                   "<table:table-cell office:value-type=\"float\" office:value=\"1000\"><text:p>1000</text:p></table:table-cell></table:table-row>";
    }
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";
    const HistoryReading r = readResultFile(zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}}, true));
    ASSERT_FALSE(r.refused()) << faultList(r) << describeReading(r.understood);
    EXPECT_EQ(r.history.draws, historyOf(draws, First).draws);
    EXPECT_NE(describeReading(r.understood).find("numbers: field 3 \"Numbers\""), std::string::npos) << describeReading(r.understood);
    // The empty rows repeated before the header keep its row, and the repeated cells the
    // jackpot's column.
    EXPECT_NE(describeReading(r.understood).find("header: line 31: "), std::string::npos) << describeReading(r.understood);
    EXPECT_NE(describeReading(r.understood).find("field 8 \"Jackpot\""), std::string::npos) << describeReading(r.understood);

    // Numbers shown in a format of their own (two decimals, a currency, a percentage) are
    // read by their value.
    std::string shown = "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet><table:table table:name=\"Draws\">";
    for (const FileDraw& d : draws) {
        shown += "<table:table-row><table:table-cell office:value-type=\"date\" office:date-value=\"" + isoDate(d.index) + "\"><text:p>x</text:p></table:table-cell>";
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) {
            const std::string n = std::to_string(d.sorted[k]);
            const char* type = k % 3 == 0 ? "float" : k % 3 == 1 ? "currency" : "percentage";
            const std::string text = k % 3 == 0 ? n + ".00" : k % 3 == 1 ? n + ",00 \xE2\x82\xAC" : n + "00%";
            shown += "<table:table-cell office:value-type=\"" + std::string(type) + "\" office:value=\"" + n + "\"><text:p>" + text + "</text:p></table:table-cell>";
        }
        shown += "</table:table-row>";
    }
    shown += "</table:table></office:spreadsheet></office:body></office:document-content>";
    const HistoryReading decimals = readResultFile(zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", shown}}, true));
    ASSERT_FALSE(decimals.refused()) << faultList(decimals) << describeReading(decimals.understood);
    EXPECT_EQ(decimals.history.draws, historyOf(draws, First).draws);
}

// A workbook that is whole (its end record in place) but whose directory is damaged is
// called damaged, not cut short: sending it again would not help. So is one that unpacks
// but whose sheet is broken XML, and none of its cells are taken.
// A zip file with a comment after the record of its directory's end, as some writers add.
std::string withComment(std::string zip, const std::string& comment) {
    zip[zip.size() - 2] = static_cast<char>(comment.size());
    zip[zip.size() - 1] = '\0';
    return zip + comment;
}

TEST(ResultKinds, AWholeWorkbookThatCannotBeUnpackedIsCalledDamaged) {
    const std::vector<FileDraw> draws = fileDraws(First, Count);
    const auto damaged = [](std::string zip) {
        for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4)) zip[at + 2] = 'X';
        return zip;
    };
    const struct {
        const char* what;
        std::string bytes;
        std::string refusal;
    } cases[] = {
        {".xlsx", damaged(xlsxOf(drawSheets(draws, false, false))), "the workbook is damaged: its parts cannot be unpacked"},
        {".ods", damaged(odsOf(drawSheets(draws, false, false), isoDays(draws))), "the spreadsheet is damaged: its parts cannot be unpacked"},
        {".xlsx with a comment at its end", withComment(damaged(xlsxOf(drawSheets(draws, false, false))), "Made by a test"),
         "the workbook is damaged: its parts cannot be unpacked"},
        // Unpacked whole, but a part's XML is broken: nothing of it is taken.
        {".xlsx of a broken sheet", xlsxWith("<row r=\"1\"><c><v>1</v></row></c>", "", "", "worksheets/sheet1.xml"),
         "the workbook's sheet \"Draws\" cannot be read: the file is damaged"},
        {".ods of broken content",
         zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml", "<office:document-content xmlns:table=\"urn:t\"><table:table table:name=\"S\"><table:table-row></table:table>"}}, true),
         "the spreadsheet's content cannot be read: the file is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HistoryReading r = readResultFile(c.bytes);
        EXPECT_EQ(r.refusal, c.refusal);
        EXPECT_TRUE(r.history.draws.empty());
    }
}


}  // namespace
}  // namespace quorvane::testing
