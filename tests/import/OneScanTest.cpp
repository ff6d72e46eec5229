// SPDX-License-Identifier: GPL-2.0-or-later
// The one scan over lines written alike, at the file's level: that it is used, and that its
// guards hold where only fixtures made for them reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DrawCalendar.h"
#include "import/HistoryFiles.h"
#include "import/HistoryReader.h"
#include "import/LineShape.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

std::string usLines(const std::vector<FileDraw>& draws) {
    std::string text = "Date,N1,N2,N3,N4,N5\n";
    for (const FileDraw& d : draws) text += usDate(d.index) + "," + joined(d.sorted, ",") + "\n";
    return text;
}

TEST(OneScan, ReadsTheLinesWrittenAlike) {
    const std::vector<FileDraw> draws = fileDraws(400, 300);
    for (const bool oneScan : {true, false}) {
        HistoryReadOptions options;
        options.oneScan = oneScan;
        const std::size_t before = LineShape::linesScanned();
        const HistoryReading r = readHistory(usLines(draws), options);
        ASSERT_FALSE(r.refused()) << faultList(r);
        const std::size_t scanned = LineShape::linesScanned() - before;
        // The first sound line teaches the shape; the others are read in it.
        if (oneScan) EXPECT_GE(scanned, draws.size() - 2);
        else EXPECT_EQ(scanned, 0u);
    }
}

// A day past its month's end names a real draw day when counted on into the next month:
// 2/30/1996 is March 1. Each such line stands where that draw belongs, so only the check of
// the day against its month faults it, in both readings.
TEST(OneScan, ADayPastItsMonthsEndIsNoDate) {
    struct Month {
        int year, month;
    };
    // The short months of 1995..1997 whose overflow reaches a draw: Februaries of a leap
    // year and not, and months of 30 days.
    int cases = 0, februaries = 0;
    for (int at = 0; at < 36; ++at) {
        const Month m{1995 + at / 12, 1 + at % 12};
        if (m.month == 12) continue;
        const int length = m.month == 2 ? (m.year % 4 == 0 ? 29 : 28) : MonthLengths[static_cast<std::size_t>(m.month)];
        if (length == 31) continue;
        // The first draw of the next month within the days a written day can reach.
        std::optional<int> next;
        int day = 0;
        for (int k = 1; k <= 31 - length && !next; ++k) {
            next = drawOnDate(m.year, m.month + 1, k);
            day = length + k;
        }
        if (!next) continue;
        ++cases;
        februaries += m.month == 2;
        const std::vector<FileDraw> draws = fileDraws(*next - 100, 200);
        std::string text = "Date,N1,N2,N3,N4,N5\n";
        int line = 0;
        for (std::size_t k = 0; k < draws.size(); ++k) {
            const FileDraw& d = draws[k];
            const bool moved = d.index == *next;
            if (moved) line = static_cast<int>(k) + 2;
            text += (moved ? std::to_string(m.month) + "/" + std::to_string(day) + "/" + std::to_string(m.year) : usDate(d.index)) +
                    "," + joined(d.sorted, ",") + "\n";
        }
        for (const bool oneScan : {true, false}) {
            HistoryReadOptions options;
            options.oneScan = oneScan;
            const HistoryReading r = readHistory(text, options);
            ASSERT_EQ(r.faults.size(), 1u) << m.year << "-" << m.month << " one scan " << oneScan << "\n" << faultList(r);
            EXPECT_EQ(r.faults[0].line, line);
            EXPECT_NE(r.faults[0].reason.find("has no day " + std::to_string(day)), std::string::npos) << r.faults[0].reason;
        }
    }
    EXPECT_GE(cases, 8);
    EXPECT_GE(februaries, 2);
}

// A program that writes month-first dates may write some year first; each is read as it is.
TEST(OneScan, IsoDatesAmongYearLastOnesAreRead) {
    const std::vector<FileDraw> draws = fileDraws(400, 300);
    const auto file = [&](const std::function<std::string(int)>& yearLast) {
        std::string text;
        for (const FileDraw& d : draws) {
            text += (d.index % 9 == 0 ? isoDate(d.index) : yearLast(d.index)) + "," + joined(d.sorted, ",") + "\n";
        }
        return text;
    };
    for (const auto& [what, text] : {std::pair("month first", file(usDate)), std::pair("day first", file(dayFirstSlashed)),
                                     std::pair("dotted", file(europeanDate))}) {
        for (const bool oneScan : {true, false}) {
            HistoryReadOptions options;
            options.oneScan = oneScan;
            const HistoryReading r = readHistory(text, options);
            ASSERT_FALSE(r.refused()) << what << "\n" << faultList(r);
            EXPECT_EQ(r.history.draws, historyOf(draws, 400).draws) << what;
        }
    }
}

// A quote inside an unquoted field may open a cell that goes on over the next line: the
// scan leaves such a line to the general reading, so both read the file alike (a file the
// fuzzer made: the second line's quote runs on to the third).
TEST(OneScan, AQuoteInsideAFieldIsLeftToTheGeneralReading) {
    const std::string text = "3;4-1-9-7-3\n,\";8-1-9-2-3\n\"\n";
    HistoryReadOptions general;
    general.undatedOrder = HistoryOrder::OldestFirst;
    general.oneScan = false;
    HistoryReadOptions scan = general;
    scan.oneScan = true;
    const HistoryReading one = readHistory(text, scan), all = readHistory(text, general);
    EXPECT_EQ(one.refused(), all.refused());
    EXPECT_EQ(one.history.draws, all.history.draws);
    EXPECT_EQ(one.refusal, all.refusal);
    EXPECT_EQ(one.faults.size(), all.faults.size());
}

// The scan goes on from line to line by itself: a fault after it, and every draw's line,
// is named by its own number whatever ends the lines.
TEST(OneScan, KeepsTheLineNumbersUnderEveryLineEnd) {
    const std::vector<FileDraw> draws = fileDraws(400, 300);
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string text = std::string("Date,N1,N2,N3,N4,N5") + end;
        for (std::size_t k = 0; k < draws.size(); ++k) {
            const FileDraw& d = draws[k];
            // Lines 120 and 251 hold a number out of range; the scan stops there and goes on.
            const bool faulty = k + 2 == 120 || k + 2 == 251;
            std::array<int, NumbersPerDraw> numbers = d.sorted;
            if (faulty) numbers[0] = 35;
            text += usDate(d.index) + "," + joined(numbers, ",") + end;
        }
        for (const bool oneScan : {true, false}) {
            HistoryReadOptions options;
            options.oneScan = oneScan;
            const HistoryReading r = readHistory(text, options);
            ASSERT_EQ(r.faults.size(), 2u) << faultList(r);
            EXPECT_EQ(r.faults[0].line, 120) << faultList(r);
            EXPECT_EQ(r.faults[1].line, 251) << faultList(r);
            for (const ArchiveFault& f : r.faults) EXPECT_EQ(f.reason, "number 35 is outside 1..34");
        }
    }
}

// A first draw line written unlike the rest (quoted, as some programs write the first row)
// teaches a shape that misses the others: the shape is learned again from them, so the
// rest of the file is still read in one scan.
TEST(OneScan, LearnsTheShapeAgainWhenTheFirstLineIsWrittenOtherwise) {
    const std::vector<FileDraw> draws = fileDraws(400, 300);
    std::string text = "Date,N1,N2,N3,N4,N5\n";
    for (std::size_t k = 0; k < draws.size(); ++k) {
        const FileDraw& d = draws[k];
        text += (k == 0 ? quoted(usDate(d.index)) : usDate(d.index)) + "," + joined(d.sorted, ",") + "\n";
    }
    const std::size_t before = LineShape::linesScanned();
    const HistoryReading r = readHistory(text);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.draws, historyOf(draws, 400).draws);
    EXPECT_GE(LineShape::linesScanned() - before, draws.size() - 10);
}

}  // namespace
}  // namespace quorvane
