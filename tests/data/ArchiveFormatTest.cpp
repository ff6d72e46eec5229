// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "data/ArchiveFormat.h"
#include "support/Fixtures.h"

namespace quorvane {
namespace {

using testing::sequentialDraws;

// The text of a sound archive of `count` draws with line `line` (1-based) replaced.
std::string withLine(int count, int line, const std::string& replacement) {
    std::string text = writeArchive(sequentialDraws(count));
    std::size_t start = 0;
    // Each turn moves to the character after the next newline. The line must exist: when no
    // newline is left, find returns npos, and adding 1 wraps to 0, the start of the text.
    for (int l = 1; l < line; ++l) start = text.find('\n', start) + 1;
    // The newline itself is not replaced, so the lines after it keep their numbers. A replacement
    // that ends in a CR therefore makes a single CRLF line.
    const std::size_t end = text.find('\n', start);
    return text.replace(start, end - start, replacement);
}

TEST(ArchiveFormat, ShippedArchiveReadsAndWritesBackUnchanged) {
    const std::string text = testing::shippedArchiveText();
    const ArchiveReadResult read = readArchive(text);
    // The message is only evaluated when the assertion fails, that is, when there is a fault to
    // look into.
    ASSERT_FALSE(read.fault) << read.fault->line << ": " << read.fault->reason;
    EXPECT_EQ(read.draws.size(), 663u);
    // Reading and writing must return the same text byte for byte, not only the same draws.
    EXPECT_EQ(writeArchive(read.draws), text);
}

// What an editor on another system leaves after a hand edit: the same 200 draws.
TEST(ArchiveFormat, ReadsWhatATextEditorLeaves) {
    const std::vector<DrawRecord> draws = sequentialDraws(200);
    const std::string text = writeArchive(draws);
    std::string crlf;
    for (char c : text) {
        // Puts a CR in front of every newline and copies all other characters unchanged.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CRLF line ends", crlf},
        {"no newline after the last draw", text.substr(0, text.size() - 1)},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + text},
        {"blank lines at the end", text + "\n\n"},
        {"blanks and CRLF at the end", "\xEF\xBB\xBF" + crlf + "  \r\n\t\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const ArchiveReadResult read = readArchive(c.text);
        ASSERT_FALSE(read.fault) << c.what << ": line " << read.fault->line << ": " << read.fault->reason;
        // Compares every draw, since a reader that took the trailing blank lines for draws, or
        // lost the last draw without its newline, would report no fault.
        EXPECT_EQ(read.draws, draws) << c.what;
    }
}

// Whether the text is exactly what writeArchive writes decides whether new draws may be
// written onto its end; what an editor leaves, and numbers written with a leading zero,
// read as the same draws but are not.
TEST(ArchiveFormat, TellsWhetherTheTextIsAsWritten) {
    const std::vector<DrawRecord> draws = sequentialDraws(250);
    const std::string text = writeArchive(draws);
    const struct {
        const char* what;
        std::string text;
        bool asWritten;
    } cases[] = {
        {"as written", text, true},
        {"a CR at the end of the header only", withLine(250, 1, std::string(ArchiveHeader) + "\r"), false},
        {"no newline after the last draw", text.substr(0, text.size() - 1), false},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + text, false},
        {"a blank line at the end", text + "\n", false},
        {"an index with a leading zero", withLine(250, 12, "010,1993-03-12,11,12,13,14,15"), false},
        {"a number with a leading zero", withLine(250, 4, "2,1993-02-12,03,4,5,6,7"), false},
    };
    for (const auto& c : cases) {
        const ArchiveReadResult read = readArchive(c.text);
        ASSERT_FALSE(read.fault) << c.what << ": line " << read.fault->line << ": " << read.fault->reason;
        EXPECT_EQ(read.draws, draws) << c.what;
        EXPECT_EQ(read.asWritten, c.asWritten) << c.what;
    }
}

// Takes the text of the first draws and adds the rest from the full list, which must equal writing
// the full list at once. The text passed in has to be as written, ending in a newline, or the
// first new draw would run on from the last old one.
TEST(ArchiveFormat, DrawsWrittenOntoAnArchiveAsWrittenMakeTheWholeArchive) {
    const std::vector<DrawRecord> all = sequentialDraws(MaximumDraws);
    // The last start leaves nothing to add, so the text must come back unchanged.
    for (const std::size_t from : {std::size_t{250}, std::size_t{MaximumDraws - 10}, std::size_t{MaximumDraws}}) {
        const std::string before = writeArchive(std::vector<DrawRecord>(all.begin(), all.begin() + from));
        EXPECT_EQ(writeArchiveAfter(before, all, from), writeArchive(all)) << from;
    }
}

struct BadFile {
    const char* what;
    std::string text;
    int line;
    const char* reason;  // a part of the reason
};

TEST(ArchiveFormat, RefusesEveryFaultWithItsLineAndReason) {
    // Where a line has two faults, the expected reason fixes which check comes first: the line
    // with too few fields also has the wrong date for draw 3, yet the field count is reported.
    // Equal neighbours are reported as a number appearing twice, not as out of order. The NUL case
    // passes its length, 23, because a string built from a plain literal would end before the NUL.
    // The byte order mark is a separate literal because the 0 after it would be read as part of
    // the hex escape.
    const BadFile cases[] = {
        {"empty file", "", 1, "empty"},
        {"wrong header", withLine(250, 1, "index,date,a,b,c,d,e"), 1, "header"},
        {"too few fields", withLine(250, 5, "3,1993-02-12,4,5,6,7"), 5, "7 comma-separated fields, found 6"},
        // Each of these starts as a sound line would: the quick reading of lines as written
        // must leave them to the checks rather than take their first five numbers.
        {"too many fields", withLine(250, 5, "3,1993-02-15,4,5,6,7,8,9"), 5, "7 comma-separated fields, found 8"},
        {"text after the last number", withLine(250, 5, "3,1993-02-15,4,5,6,7,8x"), 5,
         "number 5 \"8x\" is not a number"},
        {"a blank after the last number", withLine(250, 5, "3,1993-02-15,4,5,6,7,8 "), 5,
         "number 5 \"8 \" is not a number"},
        {"a number of three digits", withLine(250, 5, "3,1993-02-15,4,5,6,7,100"), 5, "number 100 is outside 1..34"},
        {"a date without its zeros", withLine(250, 5, "3,1993-2-15,4,5,6,7,8"), 5, "found \"1993-2-15\""},
        {"a date with more", withLine(250, 5, "3,1993-02-15x,4,5,6,7,8"), 5, "found \"1993-02-15x\""},
        {"index not a number", withLine(250, 3, "x,1993-02-08,2,3,4,5,6"), 3, "not a number"},
        {"index empty", withLine(250, 3, ",1993-02-08,2,3,4,5,6"), 3, "the draw index \"\" is not a number"},
        {"a number empty", withLine(250, 4, "2,1993-02-12,3,,5,6,7"), 4, "number 2 \"\" is not a number"},
        // A terminal escape in the file must not reach the terminal the fault is shown on.
        {"control characters", withLine(250, 3, "\x1b[2J,1993-02-08,2,3,4,5,6"), 3, "\"?[2J\" is not a number"},
        {"index skipped", withLine(250, 3, "2,1993-02-08,2,3,4,5,6"), 3, "expected draw index 1"},
        {"wrong date", withLine(250, 3, "1,1993-02-09,2,3,4,5,6"), 3, "1993-02-08"},
        {"number out of range", withLine(250, 4, "2,1993-02-12,3,4,5,6,35"), 4, "outside 1..34"},
        {"number zero", withLine(250, 4, "2,1993-02-12,0,4,5,6,7"), 4, "outside 1..34"},
        {"number repeated", withLine(250, 4, "2,1993-02-12,3,4,4,6,7"), 4, "number 4 appears twice"},
        {"first two numbers the same", withLine(250, 4, "2,1993-02-12,3,3,5,6,7"), 4, "number 3 appears twice"},
        {"last two numbers the same", withLine(250, 4, "2,1993-02-12,3,4,5,7,7"), 4, "number 7 appears twice"},
        {"not ascending", withLine(250, 4, "2,1993-02-12,3,5,4,6,7"), 4, "ascending"},
        {"first two not ascending", withLine(250, 4, "2,1993-02-12,4,3,5,6,7"), 4, "ascending"},
        {"last two not ascending", withLine(250, 4, "2,1993-02-12,3,4,5,7,6"), 4, "ascending"},
        {"number with sign", withLine(250, 4, "2,1993-02-12,+3,4,5,6,7"), 4, "number 1 \"+3\" is not a number"},
        {"blank inside a number", withLine(250, 4, "2,1993-02-12,3, 4,5,6,7"), 4, "number 2 \" 4\" is not a number"},
        {"empty line", withLine(250, 6, ""), 6, "empty"},
        {"a NUL character", withLine(250, 6, std::string("4,1993-02-19,1,2,3,4,5\0", 23)), 6, "NUL character"},
        {"blank line before the last draw", withLine(250, 250, "  "), 250, "empty"},
        {"byte order mark not at the start", withLine(250, 2, "\xEF\xBB\xBF" "0,1993-02-05,1,2,3,4,5"), 2,
         "not a number"},
        {"too few draws", writeArchive(sequentialDraws(199)), 200, "at least 200"},
    };
    for (const BadFile& c : cases) {
        const ArchiveReadResult read = readArchive(c.text);
        // Without a fault there is nothing to read the line and reason from, so the test stops
        // here.
        ASSERT_TRUE(read.fault) << c.what;
        EXPECT_EQ(read.fault->line, c.line) << c.what;
        EXPECT_NE(read.fault->reason.find(c.reason), std::string::npos) << c.what << ": " << read.fault->reason;
        // A fault late in the file must not hand back the draws read before it.
        EXPECT_TRUE(read.draws.empty()) << c.what;
    }
}

// The limit is inclusive: exactly MaximumDraws draws are accepted, with indexes from 0 to 18905,
// and one more is refused.
TEST(ArchiveFormat, RefusesDrawsBeyondTheCalendar) {
    const std::string full = writeArchive(sequentialDraws(MaximumDraws));
    EXPECT_FALSE(readArchive(full).fault);
    // The added line carries the next index and sound numbers. Its date repeats the last calendar
    // draw, since there is no later one, and the reason must name the limit and not the date.
    const ArchiveReadResult over =
        readArchive(full + std::to_string(MaximumDraws) + "," + isoDate(LastCalendarDraw) + ",1,2,3,4,5\n");
    ASSERT_TRUE(over.fault);
    EXPECT_EQ(over.fault->line, MaximumDraws + 2);
    EXPECT_EQ(over.fault->reason, "more than 18906 draws; the calendar ends with draw 18905");
}

}  // namespace
}  // namespace quorvane
