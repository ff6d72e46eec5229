// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/HistoryFiles.h"
#include "import/HistoryReader.h"

namespace quorvane {
namespace {

using namespace quorvane::testing;

// Checks what happens when the caller tells the history reader which columns to take, or how the
// parts of a date are ordered, instead of leaving that to the content. Text is rendered from one
// shared list of 300 draws, numbers 400 to 699, read by readHistory with a filled
// HistoryReadOptions, and compared with a history built from the same draws. Where a reading
// should succeed, refusal is asserted first, so a failure prints the faults. The list is built
// once and handed out by const reference, so a test that needs other numbers must change a copy.
const std::vector<FileDraw>& draws() {
    static const std::vector<FileDraw> d = fileDraws(400, 300, 29);
    return d;
}

// The history of other fields than the draw's: the four highest numbers and the bonus.
FileHistory highFourAndBonus() {
    std::vector<FileDraw> other = draws();
    for (FileDraw& d : other) {
        // The lowest number gives way to the bonus: 3 8 15 20 31 with bonus 12 becomes 8 15 20 31
        // 12, then 8 12 15 20 31. The sort is needed because the bonus may fall anywhere among the
        // four.
        std::array<int, 5> n{d.sorted[1], d.sorted[2], d.sorted[3], d.sorted[4], d.bonus};
        std::sort(n.begin(), n.end());
        d.sorted = n;
    }
    return historyOf(other, 400);
}

// Sets the columns alone; whatever else a test needs, such as undatedOrder, must be set on the
// returned options.
HistoryReadOptions told(std::string columns) {
    HistoryReadOptions o;
    o.columns = std::move(columns);
    return o;
}

TEST(HistoryOptions, ColumnsOverrideTheChoiceByContent) {
    // The content alone picks fields 2-6 (ascending on every line, the bonus not).
    const std::string text = render(formOf("Date,N1,N2,N3,N4,N5,Bonus", [](const FileDraw& d) {
        return isoDate(d.index) + "," + joined(d.sorted, ",") + "," + std::to_string(d.bonus);
    }), draws());
    const HistoryReading guessed = readHistory(text);
    ASSERT_FALSE(guessed.refused()) << faultList(guessed);
    EXPECT_EQ(guessed.history.draws, historyOf(draws(), 400).draws);

    // Field 2, the lowest number, is passed over and field 7 taken, so the result differs from the
    // guessed one. The spellings cover field numbers, header names, and names in another letter
    // case with blanks around them.
    for (const char* columns : {"1,3,4,5,6,7", "Date,N2,N3,N4,N5,Bonus", " date , n2,N3,n4 ,N5, BONUS"}) {
        const HistoryReading r = readHistory(text, told(columns));
        ASSERT_FALSE(r.refused()) << columns << "\n" << faultList(r);
        EXPECT_EQ(r.history.draws, highFourAndBonus().draws) << columns;
        EXPECT_EQ(r.history.firstDraw, 400) << columns;
        EXPECT_EQ(r.understood.columnsBy, ColumnsBy::Told) << columns;
        ASSERT_EQ(r.understood.numbers.size(), 5u);
        // The name is the header's own spelling, also where the column was told as 7 or BONUS.
        EXPECT_EQ(r.understood.numbers[4].name, "Bonus");
    }
}

TEST(HistoryOptions, ColumnsSettleWhatTheContentCannot) {
    // Two fields each holding five numbers: refused, then read as told.
    const std::string two = render(formOf("", [](const FileDraw& d) {
        // Both fields hold the same five numbers, one in drawn order and one ascending, so either
        // choice must give the same history.
        return isoDate(d.index) + ",\"" + joined(d.drawn, "-") + "\",\"" + joined(d.sorted, " ") + "\"";
    }), draws());
    const HistoryReading refused = readHistory(two);
    EXPECT_EQ(refused.refusal,
              "cannot tell which of field 2 and field 3 holds the draw's five numbers, each holds five on every line; "
              "say which with --columns DATE,NUMBERS (field numbers from 1, or header names), for example --columns 1,2");
    for (const char* columns : {"1,2", "1,3"}) {
        const HistoryReading r = readHistory(two, told(columns));
        ASSERT_FALSE(r.refused()) << columns << "\n" << faultList(r);
        EXPECT_EQ(r.history.draws, historyOf(draws(), 400).draws) << columns;
    }

    // Undated, the same two fields: the one told by its number alone.
    const std::string undatedTwo = render(formOf("", [](const FileDraw& d) {
        std::string line = "\"";
        line += joined(d.drawn, "-");
        line += "\",\"";
        line += joined(d.sorted, " ");
        line += '"';
        return line;
    }), draws());
    for (const char* columns : {"1", "2"}) {
        // With no date column told, the order of the lines has to be told as well, and the draws
        // count from 0.
        HistoryReadOptions o = told(columns);
        o.undatedOrder = HistoryOrder::OldestFirst;
        const HistoryReading r = readHistory(undatedTwo, o);
        ASSERT_FALSE(r.refused()) << columns << "\n" << faultList(r);
        EXPECT_EQ(r.history.draws, historyOf(draws(), 0).draws) << columns;
        ASSERT_EQ(r.understood.numbers.size(), 1u) << columns;
        // Understood fields count from 0 and told ones from 1: for "2" the character gives 2, so
        // the field must be 1. This reckoning holds for one-digit columns.
        EXPECT_EQ(r.understood.numbers[0].field + 1, static_cast<std::size_t>(columns[0] - '0')) << columns;
    }

    // Undated, a counter and six candidates: the five numbers told, the order too.
    const std::string undated = render(formOf("", [](const FileDraw& d) {
        // Six blank-separated fields with the bonus last, so fields 1 to 5 are the draw.
        return joined(d.drawn, " ") + " " + std::to_string(d.bonus);
    }), draws());
    HistoryReadOptions o = told("1,2,3,4,5");
    o.undatedOrder = HistoryOrder::OldestFirst;
    const HistoryReading r = readHistory(undated, o);
    ASSERT_FALSE(r.refused()) << faultList(r);
    EXPECT_EQ(r.history.draws, historyOf(draws(), 0).draws);
    EXPECT_EQ(r.history.firstDraw, 0);
}

TEST(HistoryOptions, DateOrderOverridesTheDates) {
    // US dates read day first: the first line past day 12 cannot be read so.
    const std::string us = render(formOf("", [](const FileDraw& d) {
        return usDate(d.index) + "," + joined(d.sorted, ",");
    }), draws());
    HistoryReadOptions dmy;
    dmy.dateOrder = DateOrder::DMY;
    const HistoryReading r = readHistory(us, dmy);
    EXPECT_TRUE(r.refused());
    EXPECT_EQ(r.understood.dateOrder, DateOrder::DMY);
    EXPECT_EQ(r.understood.dateOrderBy, DateOrderBy::Told);
    // The first line whose day is above 12 is the first "cannot be read day first".
    int firstLine = 0;
    // Without a header, line k + 1 holds draw k. A date such as 3/12 can be read either way, while
    // 3/13 cannot, as there is no month 13. A firstLine of 0 means none is found yet.
    for (std::size_t k = 0; k < draws().size() && firstLine == 0; ++k) {
        if (DrawDate(draws()[k].index).day > 12) firstLine = static_cast<int>(k) + 1;
    }
    bool found = false;
    // Faults with other reasons are passed over and the first of this kind is checked; found
    // catches the case that there was none.
    for (const ArchiveFault& f : r.faults) {
        if (f.reason.find("cannot be read day first") == std::string::npos) continue;
        EXPECT_EQ(f.line, firstLine) << f.reason;
        found = true;
        break;
    }
    EXPECT_TRUE(found) << faultList(r);

    // A dotted date is day first only.
    HistoryReadOptions mdy;
    mdy.dateOrder = DateOrder::MDY;
    const HistoryReading dotted = readHistory("5.2.1997,1,2,3,4,5\n", mdy);
    ASSERT_EQ(dotted.faults.size(), 1u) << faultList(dotted);
    EXPECT_EQ(dotted.faults[0].reason, "\"5.2.1997\" cannot be read month first, as the file's dates are read");
}

TEST(HistoryOptions, ParsesTheDateOrder) {
    // Letter case does not matter, but a shorter or empty word gives nullopt and not some default
    // order.
    EXPECT_EQ(parseDateOrder("MDY"), DateOrder::MDY);
    EXPECT_EQ(parseDateOrder("dmy"), DateOrder::DMY);
    EXPECT_EQ(parseDateOrder("Ymd"), DateOrder::YMD);
    EXPECT_EQ(parseDateOrder("DM"), std::nullopt);
    EXPECT_EQ(parseDateOrder(""), std::nullopt);
}

}  // namespace
}  // namespace quorvane
