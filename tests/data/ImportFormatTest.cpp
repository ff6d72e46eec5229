/*
 * Checks that text files of draws in many layouts are read into one and the same archive, and that
 * faulty ones are refused with exact line numbers and reasons. Known draws are turned into text by
 * render, writeArchive or datedLines, damaged where a fault is wanted, and passed to importDraws.
 * A good text has to give back the draws it was made from; a bad one gives faults and an empty
 * list of draws. Further tests cover the limit on kept faults, a large random input and the
 * comparison of two archives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "data/ArchiveFormat.h"
#include "data/DrawCalendar.h"
#include "data/ImportFormat.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::sequentialDraws;

// Month and day get no leading zero, so draw 0 becomes 2/5/1993; isoDate supplies the padded form.
std::string usDate(int index) {
    const DrawDateResult d = DrawDate(index);
    return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

// One way a user's file may be laid out.
struct Form {
    const char* what;
    std::string separator;
    std::string header;  // empty: none
    // The dates also decide how many fields a line has: five with NoDates, six otherwise.
    enum Dates { NoDates, IsoFirst, UsFirst, UsLast } dates;
    bool newestFirst = false;
    bool shuffled = false;  // the numbers of each line in a different order
    // Handed to importDraws along with the text; render ignores it.
    ImportOptions options = {};
    DrawOrder expectedOrder = DrawOrder::OldestFirst;
    std::string lineEnd = "\n";
    std::string before = "";  // put before the first line
    std::string after = "";   // put after the last line
};

// Writes the draws as a user's file in the given form. Each date is made from the draw's own index
// and not from its place in the text, so a file written newest first still has the right date
// beside each draw.
std::string render(const Form& form, const std::vector<DrawRecord>& draws) {
    std::string text = form.before;
    if (!form.header.empty()) text += form.header + form.lineEnd;
    for (std::size_t k = 0; k < draws.size(); ++k) {
        // The index counts down for newest first: of 663 draws, k = 0 gives 662 and k = 662 gives
        // 0.
        const int i = static_cast<int>(form.newestFirst ? draws.size() - 1 - k : k);
        std::array<int, 5> n{};
        for (int j = 0; j < 5; ++j) n[j] = draws[i].numbers[j];
        // The turn by i % 5 varies the order from line to line. The swap is needed too, since for
        // i = 0, 5, 10 and so on the turn does nothing: draw 0, 15 18 27 31 32, is written 32 18
        // 27 31 15. The importer has to sort the numbers again to match the archive.
        if (form.shuffled) std::rotate(n.begin(), n.begin() + i % 5, n.end()), std::swap(n[0], n[4]);
        std::string line;
        if (form.dates == Form::IsoFirst) line += isoDate(i) + form.separator;
        if (form.dates == Form::UsFirst) line += usDate(i) + form.separator;
        for (int j = 0; j < 5; ++j) line += (j ? form.separator : "") + std::to_string(n[j]);
        if (form.dates == Form::UsLast) line += form.separator + usDate(i);
        text += line + form.lineEnd;
    }
    return text + form.after;
}

// The expected result of the layout tests, read by the archive's own reader and not by the
// importer under test.
std::vector<DrawRecord> shippedDraws() { return readArchive(testing::shippedArchiveText()).draws; }

// Puts the faults into one text for failure messages, so that a wrongly refused import shows why.
std::string faultList(const ImportResult& r) {
    std::string s;
    for (const ArchiveFault& f : r.faults) s += "line " + std::to_string(f.line) + ": " + f.reason + "\n";
    return s;
}

TEST(ImportFormat, EveryAcceptedFormGivesTheSameArchive) {
    const std::vector<DrawRecord> shipped = shippedDraws();
    ASSERT_EQ(shipped.size(), 663u);
    ImportOptions newest;
    // This order is for files without dates; where there are dates they decide, even against the
    // option.
    newest.undatedOrder = DrawOrder::NewestFirst;
    const Form forms[] = {
        {"commas, no header, no dates", ",", "", Form::NoDates},
        {"commas with blanks, a header, ISO dates first", ", ", "Date, N1, N2, N3, N4, N5", Form::IsoFirst},
        {"semicolons, M/D/YYYY dates last, numbers in any order", ";", "N1;N2;N3;N4;N5;Date", Form::UsLast,
         false, true},
        {"tabs, a short header, M/D/YYYY dates first", "\t", "Draw Date\tWinning Numbers", Form::UsFirst},
        {"runs of blanks, numbers in any order", "   ", "", Form::NoDates, false, true},
        {"newest first, told by the dates", ",", "date,numbers", Form::IsoFirst, true, false, {},
         DrawOrder::NewestFirst},
        {"newest first, told by the option", " ", "", Form::NoDates, true, false, newest, DrawOrder::NewestFirst},
        {"the dates overrule the option", ";", "", Form::UsFirst, false, false, newest, DrawOrder::OldestFirst},
        {"Windows line ends, a byte order mark, blank lines at the end", ",", "d,a,b,c,d,e", Form::IsoFirst,
         false, false, {}, DrawOrder::OldestFirst, "\r\n", "\xEF\xBB\xBF", "\r\n  \r\n\r\n"},
    };
    for (const Form& form : forms) {
        const ImportResult r = importDraws(render(form, shipped), form.options);
        // A refused import has no draws, so the test stops here with the list of faults instead of
        // comparing an empty archive.
        ASSERT_FALSE(r.refused()) << form.what << "\n" << faultList(r);
        EXPECT_EQ(r.draws, shipped) << form.what;
        EXPECT_EQ(r.order, form.expectedOrder) << form.what;
        EXPECT_EQ(r.header, !form.header.empty()) << form.what;
    }
    // The archive's own file: header, draw index, date, numbers.
    const ImportResult own = importDraws(testing::shippedArchiveText());
    ASSERT_FALSE(own.refused()) << faultList(own);
    EXPECT_EQ(own.draws, shipped);
    EXPECT_EQ(own.columns, ImportColumns::IndexDate);
    EXPECT_EQ(describeImport(own), "comma-separated, header skipped, a draw index, a date and five numbers, "
                                   "oldest first, as the dates tell");
}

TEST(ImportFormat, EveryDateOfTheCalendarIsKnown) {
    // MaximumDraws is 18906, so this archive uses each date from 1993-02-05 to 2084-07-17 once.
    const std::vector<DrawRecord> all = sequentialDraws(MaximumDraws);
    const ImportResult iso = importDraws(writeArchive(all));
    ASSERT_FALSE(iso.refused()) << faultList(iso);
    EXPECT_EQ(iso.draws, all);
    // The same dates again as M/D/YYYY and from last to first, so the importer has to turn the
    // whole list round to match.
    const ImportResult us = importDraws(render({"US dates, newest first", ",", "", Form::UsFirst, true}, all));
    ASSERT_FALSE(us.refused()) << faultList(us);
    EXPECT_EQ(us.draws, all);
}

// A sound file of `count` dated draws: line 1 the header, draw i on line i + 2.
std::vector<std::string> datedLines(int count) {
    std::vector<std::string> lines{"date,n1,n2,n3,n4,n5"};
    for (int i = 0; i < count; ++i) {
        // The first number runs through 1..30, so the five in a row stay distinct, ascending and
        // at most 34: draw 29 is 30 31 32 33 34 and draw 30 starts again with 1 2 3 4 5.
        const int first = i % 30 + 1;
        std::string line = isoDate(i);
        for (int k = 0; k < 5; ++k) line += "," + std::to_string(first + k);
        lines.push_back(line);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

std::string withLine(int line, const std::string& replacement, int count = 250) {
    std::vector<std::string> lines = datedLines(count);
    lines[static_cast<std::size_t>(line - 1)] = replacement;
    return joined(lines);
}

std::string withoutLine(int line, int count = 250) {
    std::vector<std::string> lines = datedLines(count);
    lines.erase(lines.begin() + (line - 1));
    return joined(lines);
}

std::string newestFirst(std::vector<std::string> lines) {
    std::reverse(lines.begin() + 1, lines.end());
    return joined(lines);
}

// One damaged text with the single fault it has to give, its reason compared word for word.
struct BadInput {
    const char* what;
    std::string text;
    int line;
    std::string reason;
};

TEST(ImportFormat, RefusesEachFaultWithItsLineAndReason) {
    // Draw 3 is Monday 1993-02-15: (3 div 2) * 7 + 5 + 3 = 15 days into February.
    std::vector<std::string> repeated = datedLines(250);
    repeated.insert(repeated.begin() + 5, repeated[4]);
    std::vector<std::string> textInside = datedLines(250);
    textInside.insert(textInside.begin() + 6, "see the next page");
    std::vector<std::string> noFirstDraw = datedLines(251);
    noFirstDraw.erase(noFirstDraw.begin() + 1);
    std::string ownForm = writeArchive(sequentialDraws(250));
    ownForm.replace(ownForm.find("\n3,1993-02-15,"), 14, "\n7,1993-02-15,");
    std::string flood;
    // The <= makes 18907 lines, one more than the calendar has dates for; the fault belongs to
    // that last line.
    for (int i = 0; i <= MaximumDraws; ++i) flood += "1 2 3 4 5\n";

    const BadInput cases[] = {
        {"a repeated number", withLine(5, "1993-02-15,4,5,5,7,8"), 5, "number 5 appears twice"},
        {"35", withLine(5, "1993-02-15,4,5,6,7,35"), 5, "number 35 is outside 1..34"},
        {"0", withLine(5, "1993-02-15,0,5,6,7,8"), 5, "number 0 is outside 1..34"},
        {"four numbers", withLine(5, "1993-02-15,4,5,6,7"), 5,
         "expected 6 comma-separated fields (a date, then five numbers), found 5"},
        {"a word for a number", withLine(5, "1993-02-15,4,five,6,7,8"), 5, "\"five\" is not a number"},
        {"a date off the schedule", withLine(5, "1993-02-16,4,5,6,7,8"), 5,
         "\"1993-02-16\" is not the date of a draw"},
        {"no such date", withLine(5, "1993-02-30,4,5,6,7,8"), 5,
         "\"1993-02-30\" is not a date (YYYY-MM-DD or M/D/YYYY)"},
        {"a date before the first draw", withLine(2, "1993-02-01,4,5,6,7,8"), 2,
         "\"1993-02-01\" is before the first draw, 1993-02-05"},
        {"a date after the calendar", withLine(5, "2084-07-18,4,5,6,7,8"), 5,
         "\"2084-07-18\" is after the last draw the calendar holds, 2084-07-17"},
        {"a gap", withoutLine(5, 251), 5, "the draw of 1993-02-15 is missing before this line"},
        {"the first draw missing", withoutLine(2, 251), 2, "the draw of 1993-02-05 is missing before this line"},
        {"a repeat", joined(repeated), 6, "1993-02-15 again, as on line 5"},
        {"newest first without the first draw", newestFirst(noFirstDraw), 251,
         "the draw of 1993-02-05 is missing after this line"},
        {"out of order", withLine(6, "1993-02-12,4,5,6,7,8"), 6, "1993-02-12 is out of order: line 5 holds 1993-02-15"},
        {"199 draws", joined(datedLines(199)), 200, "only 199 draws; at least 200 are needed"},
        {"a text line in the middle", joined(textInside), 7,
         "expected 6 comma-separated fields (a date, then five numbers), found 1"},
        {"an empty file", "", 1, "the file holds no draws"},
        {"a header alone", "Date,Numbers\n", 1, "the file holds no draws"},
        {"a damaged first line is no header", "1,2,3,4,x\n" + render({"", ",", "", Form::NoDates}, sequentialDraws(250)),
         1, "\"x\" is not a number"},
        {"the archive's own form, an index not the date's", ownForm, 5,
         "the draw index \"7\" does not go with 1993-02-15, the date of draw 3"},
        {"more draws than the calendar holds", flood, MaximumDraws + 1,
         "more than 18906 draws; the calendar ends with draw 18905 on 2084-07-17"},
    };
    for (const BadInput& c : cases) {
        const ImportResult r = importDraws(c.text);
        ASSERT_TRUE(r.refused()) << c.what;
        EXPECT_TRUE(r.draws.empty()) << c.what;
        // Exactly one fault: a bad line must not set off others on the lines after it, such as a
        // missing draw.
        ASSERT_EQ(r.faults.size(), 1u) << c.what << "\n" << faultList(r);
        EXPECT_EQ(r.faults[0].line, c.line) << c.what;
        EXPECT_EQ(r.faults[0].reason, c.reason) << c.what;
    }
}

TEST(ImportFormat, ReportsEveryFaultyLineInLineOrder) {
    std::vector<std::string> lines = datedLines(300);
    lines[9] = "1993-03-05,1,2,3,4";       // line 10: four numbers
    lines.erase(lines.begin() + 99);       // line 100: draw 98 missing, draw 99 there
    lines[199] = "1993-09-10,1,1,2,3,4";  // line 200: a repeated number
    const ImportResult r = importDraws(joined(lines));
    // The line after each faulty one adds nothing, so three damaged places give three faults.
    ASSERT_EQ(r.faults.size(), 3u) << faultList(r);
    EXPECT_EQ(r.faults[0].line, 10);
    EXPECT_EQ(r.faults[1].line, 100);
    EXPECT_NE(r.faults[1].reason.find("missing"), std::string::npos);
    EXPECT_EQ(r.faults[2].line, 200);
    EXPECT_EQ(r.moreFaults, 0);
}

TEST(ImportFormat, KeepsTheFirstFaultsUpToTheLimitAndCountsTheRest) {
    std::vector<std::string> lines = datedLines(300);
    for (int line = 11; line <= 70; ++line) lines[static_cast<std::size_t>(line - 1)] += ",x";  // 60 faults
    const ImportResult r = importDraws(joined(lines));
    ASSERT_EQ(r.faults.size(), 50u);
    EXPECT_EQ(r.faults.front().line, 11);
    EXPECT_EQ(r.faults.back().line, 60);
    EXPECT_EQ(r.moreFaults, 10);

    ImportOptions none;
    // With no fault kept the list is empty, yet the import still has to count as refused.
    none.faultLimit = 0;
    const ImportResult counted = importDraws(joined(lines), none);
    EXPECT_TRUE(counted.refused());
    EXPECT_TRUE(counted.draws.empty());
    EXPECT_EQ(counted.moreFaults, 60);

    ImportOptions three;
    three.faultLimit = 3;
    const ImportResult few = importDraws(joined(lines), three);
    ASSERT_EQ(few.faults.size(), 3u);
    // Kept and counted faults add up to the same 60: 3 + 57.
    EXPECT_EQ(few.moreFaults, 57);
}

TEST(ImportFormat, FiftyMegabytesOfNoiseAreRefusedWithBoundedFaults) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::string noise(50u << 20, '\0');
    // 50 << 20 is 52428800 bytes, a multiple of 8, so the steps of eight fill the whole text.
    for (std::size_t i = 0; i + 8 <= noise.size(); i += 8) {
        const std::uint64_t r = random();
        std::memcpy(&noise[i], &r, 8);
    }
    const auto lines = std::count(noise.begin(), noise.end(), '\n');
    const ImportResult r = importDraws(noise);
    ASSERT_TRUE(r.refused());
    EXPECT_TRUE(r.draws.empty());
    EXPECT_EQ(r.faults.size(), 50u);
    // Nearly every line is faulty (a few may hold only blanks, one may be the header).
    EXPECT_GT(r.moreFaults, lines * 9 / 10);
    // At most one fault a line, and n line breaks make at most n + 1 lines.
    EXPECT_LE(r.moreFaults + 50, lines + 1);
    for (const ArchiveFault& f : r.faults) {
        // Reasons quote pieces of the input, so even for noise they must hold nothing but
        // printable ASCII.
        for (char c : f.reason) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "line " << f.line;
    }
}

TEST(ImportFormat, ComparesArchivesDrawByDraw) {
    const std::vector<DrawRecord> a = sequentialDraws(300);
    std::vector<DrawRecord> b = a;
    b[10] = testing::draw(1, 12, 20, 30, 34);
    b[299] = testing::draw(2, 3, 4, 5, 34);
    b.push_back(testing::draw(5, 6, 7, 8, 9));
    // The earlier archive comes first. Draws are compared by index: 10 and 299 differ, and index
    // 300 exists only in the second.
    const ArchiveChange grown = compareDraws(a, b);
    EXPECT_EQ(grown.changed, 2);
    EXPECT_EQ(grown.added, 1);
    EXPECT_EQ(grown.removed, 0);
    const ArchiveChange shrunk = compareDraws(b, std::vector<DrawRecord>(a.begin(), a.begin() + 250));
    EXPECT_EQ(shrunk.changed, 1);  // of the draws 0..249 only draw 10
    EXPECT_EQ(shrunk.removed, 51);  // 301 - 250
    EXPECT_EQ(shrunk.total(), 52);
}

}  // namespace
}  // namespace quorvane
