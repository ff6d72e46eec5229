// SPDX-License-Identifier: GPL-2.0-or-later
// Files broken off before their end: a last line cut inside itself is refused, never read
// as another draw; a last line that only lacks its line end is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/CutLines.h"
#include "import/HistoryFiles.h"
#include "import/HistoryReader.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

// The draws that the files here are written from: 300 of them, from draw 400 on. The last is draw
// 699, so a line added by hand below carries the date of draw 700.
const std::vector<FileDraw>& draws() { return fileDraws400(); }

// Counts bytes, and the line end is one of them: cut(text, 1) removes only the last \n, cut(text,
// 2) the last digit too. Keep bytes within the size of the text, since the unsigned difference
// would wrap and substr would hand back the whole text.
std::string cut(std::string text, std::size_t bytes) { return text.substr(0, text.size() - bytes); }

std::string lines(const std::string& header, const std::function<std::string(const FileDraw&)>& line) {
    return render(formOf(header, line), draws());
}

TEST(CutFiles, ALastLineCutInsideIsRefusedNamingIt) {
    // Line 302 holds draw 700 written 2,5,14,26,31: cut by two bytes it reads 2,5,14,26,3.
    const std::string sorted = lines("Date,N1,N2,N3,N4,N5", [](auto& d) { return isoDate(d.index) + "," + joined(d.sorted, ","); }) +
                               isoDate(700) + ",2,5,14,26,31\n";
    const std::string tabs = lines("", [](auto& d) { return isoDate(d.index) + "\t" + joined(d.drawn, "\t"); });
    // All five numbers share one field, two digits each, as in 02-05-14-26-31. With that fixed
    // width the cuts can be counted: 4 bytes are the line end, two digits and a dash; 10 bytes
    // leave two numbers, 13 leave one.
    const std::string oneField = lines("Date,Numbers", [](auto& d) { return isoDate(d.index) + "," + joined(d.drawn, "-", true); });
    const std::string padded = lines("", [](auto& d) { return isoDate(d.index) + ";" + joined(d.drawn, ";", true); });
    const std::string undated = lines("", [](auto& d) { return joined(d.sorted, ","); }) + "2,5,14,26,31\n";
    struct Case {
        const char* what;
        std::string text;
        std::size_t line;
        std::string why;
    };
    const Case cases[] = {
        {"head -c -2 of a sorted file", cut(sorted, 2), 302, "its numbers are out of the order every line before it keeps"},
        {"a tab file whose last line lost two fields", tabs + isoDate(700) + "\t2\t5\t14", 301,
         "4 fields where the lines before it have 6"},
        {"four numbers in the field of five", cut(oneField, 4), 301, "its field of numbers holds 4 numbers, not five"},
        {"two numbers in the field of five", cut(oneField, 10), 301, "its field of numbers holds 2 numbers, not five"},
        {"one number in the field of five", cut(oneField, 13), 301, "its field of numbers holds 1 number, not five"},
        {"a padded number cut to one digit", cut(padded, 2), 300, "is shorter than any in that column"},
        {"an undated file, order given", cut(undated, 2), 301, "its numbers are out of the order every line before it keeps"},
    };
    for (const Case& c : cases) {
        HistoryReadOptions options;
        options.undatedOrder = HistoryOrder::OldestFirst;
        // The order is passed in every case, though only the undated file has no dates to show it.
        const HistoryReading r = readHistory(c.text, options);
        // A refused file gives no draws at all, not even those of the whole lines before the cut.
        EXPECT_TRUE(r.history.draws.empty()) << c.what;
        EXPECT_NE(r.refusal.find("the file is cut short: its last line, line " + std::to_string(c.line) + ", has no line end"),
                  std::string::npos)
            << c.what << "\n" << faultList(r);
        EXPECT_NE(r.refusal.find(c.why), std::string::npos) << c.what << "\n" << r.refusal;
    }
    // Four numbers in the field of five are a fault with a line end too, never dropped.
    const std::string fourWithEnd = cut(oneField, 4) + "\n";
    const HistoryReading four = readHistory(fourWithEnd);
    ASSERT_TRUE(four.refused());
    ASSERT_EQ(four.faults.size(), 1u) << faultList(four);
    EXPECT_EQ(four.faults[0].line, 301);
}

TEST(CutFiles, ALastLineThatOnlyLacksItsEndIsRead) {
    const std::string file = lines("Date,N1,N2,N3,N4,N5", [](auto& d) { return isoDate(d.index) + "," + joined(d.sorted, ","); });
    const std::string unended = cut(file, 1);
    const HistoryReading r = readHistory(unended);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.draws, historyOf(draws(), 400).draws);
    EXPECT_NE(describeReading(r.understood).find("last line: line 301 has no line end; it reads like the lines before it\n"),
              std::string::npos)
        << describeReading(r.understood);
    // The note hangs on the missing end alone: the same file with its last \n says nothing of a
    // last line.
    EXPECT_EQ(describeReading(readHistory(file).understood).find("last line"), std::string::npos);

    // A page line last is no draw, whatever its numbers.
    const HistoryReading paged = readHistory(file + "Page 19 of 19");
    // The page line lacks its line end too, yet it is skipped and counted, not refused as a cut
    // draw.
    ASSERT_FALSE(paged.refused()) << faultList(paged);
    EXPECT_EQ(paged.history.draws.size(), 300u);
    EXPECT_EQ(paged.understood.skippedAfter, 1u);
}

TEST(CutFiles, TheUnendedLastLineAndItsNumber) {
    const std::pair<const char*, std::optional<std::pair<std::size_t, const char*>>> cases[] = {
        {"a\nb", std::pair<std::size_t, const char*>{2, "b"}},
        {"a\r\nb\rc", std::pair<std::size_t, const char*>{3, "c"}},
        {"only", std::pair<std::size_t, const char*>{1, "only"}},
        {"a\nb\n", std::nullopt},
        {"a\r", std::nullopt},
        {"a\n  \t", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<UnendedLine> got = unendedLastLine(text);
        // Must stop the test on a mismatch: past this point a filled got means a filled expected,
        // which the lines below read.
        ASSERT_EQ(got.has_value(), expected.has_value()) << ::testing::PrintToString(std::string(text));
        if (!got) continue;
        EXPECT_EQ(got->number, expected->first) << text;
        EXPECT_EQ(got->text, expected->second) << text;
    }
}

}  // namespace
}  // namespace quorvane
