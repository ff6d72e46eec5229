// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "import/AllocationCount.h"
#include "import/TextDecoding.h"

namespace quorvane {
namespace {

static_assert(std::ranges::forward_range<TextLines>);

using Lines = std::vector<std::pair<std::size_t, std::string>>;

Lines linesOf(const DecodedText& decoded) {
    Lines out;
    for (TextLine line : decoded.lines()) out.emplace_back(line.number, std::string(line.text));
    return out;
}

// UTF-16 with its byte order mark, as a file holds it.
std::string utf16(std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
        const char high = static_cast<char>(u >> 8), low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The same text in every encoding gives the same lines. The text has a header, a CRLF, a
// blank line, a name with an accent, a euro sign and a character outside the basic plane
// (a surrogate pair in UTF-16).
TEST(TextDecoding, EveryEncodingGivesTheSameLines) {
    const std::string utf8 = "Date;N1;Note\r\n\r\n2024-01-05;3;Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n2024-01-08;7;x";
    const std::u16string_view utf16Text = u"Date;N1;Note\r\n\r\n2024-01-05;3;Caf\u00e9 \u20ac \U0001F600\n2024-01-08;7;x";
    const Lines expected = {{1, "Date;N1;Note"},
                            {3, "2024-01-05;3;Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
                            {4, "2024-01-08;7;x"}};
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"UTF-8", utf8, TextEncoding::Utf8},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8, TextEncoding::Utf8WithBom},
        {"UTF-16 LE", utf16(utf16Text, false), TextEncoding::Utf16Le},
        {"UTF-16 BE", utf16(utf16Text, true), TextEncoding::Utf16Be},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.encoding(), c.encoding);
        EXPECT_EQ(decoded.replacements(), 0u);
        EXPECT_EQ(decoded.text(), utf8);
        EXPECT_EQ(linesOf(decoded), expected);
    }
}

TEST(TextDecoding, Utf16WrittenOutByHand) {
    // "é1\n" little endian, "€" big endian, U+1F600 as the pair D83D DE00 little endian.
    EXPECT_EQ(decodeText(std::string("\xFF\xFE\xE9\x00\x31\x00\x0A\x00", 8)).text(), "\xC3\xA9" "1\n");
    EXPECT_EQ(decodeText(std::string("\xFE\xFF\x20\xAC", 4)).text(), "\xE2\x82\xAC");
    EXPECT_EQ(decodeText(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)).text(), "\xF0\x9F\x98\x80");
    // A NUL unit is kept as a NUL byte, not taken for the end of the text.
    EXPECT_EQ(decodeText(std::string("\xFF\xFE\x00\x00\x41\x00", 6)).text(), std::string("\0A", 2));
}

TEST(TextDecoding, BrokenUtf16BecomesReplacementCharacters) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        std::size_t replacements;
    };
    const Case cases[] = {
        {"high surrogate at the end", std::string("\xFF\xFE\x41\x00\x3D\xD8", 6), "A" + fffd, 1},
        {"high surrogate before a letter", std::string("\xFF\xFE\x3D\xD8\x41\x00", 6), fffd + "A", 1},
        {"two high surrogates, then a low one", std::string("\xFF\xFE\x3D\xD8\x3D\xD8\x00\xDE", 8),
         fffd + "\xF0\x9F\x98\x80", 1},
        {"low surrogate alone", std::string("\xFE\xFF\xDE\x00\x00\x41", 6), fffd + "A", 1},
        {"odd last byte", std::string("\xFF\xFE\x41\x00\x42", 5), "A" + fffd, 1},
        {"odd last byte after a lone surrogate", std::string("\xFE\xFF\xD8\x3D\x42", 5), fffd + fffd, 2},
        {"only the byte order mark", std::string("\xFF\xFE", 2), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.text(), c.text);
        EXPECT_EQ(decoded.replacements(), c.replacements);
    }
}

// Bytes that are not well-formed UTF-8 are Windows-1252, turned into UTF-8 letter by
// letter and never refusing the file; byte sequences that only look like the start of a
// byte order mark are text. Well-formed UTF-8 passes unchanged.
TEST(TextDecoding, BytesThatAreNotUtf8AreWindows1252) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;  // U+20AC is E2 82 AC, U+00E9 C3 A9, and so on
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"euro sign and accents", "1;\x80;Ren\xE9\n2;\x80;Zo\xEB", "1;\xE2\x82\xAC;Ren\xC3\xA9\n2;\xE2\x82\xAC;Zo\xC3\xAB",
         TextEncoding::Windows1252},
        {"FF not followed by FE", "\xFF" "1,2,3", "\xC3\xBF" "1,2,3", TextEncoding::Windows1252},
        {"FE not followed by FF", "\xFE" "1,2,3", "\xC3\xBE" "1,2,3", TextEncoding::Windows1252},
        {"two bytes of the UTF-8 mark only", "\xEF\xBB" "1,2", "\xC3\xAF\xC2\xBB" "1,2", TextEncoding::Windows1252},
        {"cut-off sequences", "\xC3(\xE2\x82 1,2", "\xC3\x83(\xC3\xA2\xE2\x80\x9A 1,2", TextEncoding::Windows1252},
        {"quotes and the unassigned 81", "\x93M\xE4rz\x94\x81", "\xE2\x80\x9CM\xC3\xA4rz\xE2\x80\x9D\xC2\x81", TextEncoding::Windows1252},
        {"an overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF", TextEncoding::Windows1252},
        {"a surrogate written as UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", TextEncoding::Windows1252},
        {"well-formed UTF-8 letters", "M\xC3\xA4rz;\xE2\x82\xAC;\xF0\x9F\x8E\xB2", "M\xC3\xA4rz;\xE2\x82\xAC;\xF0\x9F\x8E\xB2",
         TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.encoding(), c.encoding);
        EXPECT_EQ(decoded.text(), c.text);
    }
    EXPECT_EQ(linesOf(decodeText("1;\x80;Ren\xE9\n2;\x80;Zo\xEB")),
              (Lines{{1, "1;\xE2\x82\xAC;Ren\xC3\xA9"}, {2, "2;\xE2\x82\xAC;Zo\xC3\xAB"}}));
    EXPECT_EQ(encodingName(TextEncoding::Windows1252), "Windows-1252");
}

TEST(TextDecoding, LineEndsAndLineNumbers) {
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"LF", "a\nb\n", {{1, "a"}, {2, "b"}}},
        {"CRLF", "a\r\nb\r\n", {{1, "a"}, {2, "b"}}},
        {"CR alone", "a\rb\r", {{1, "a"}, {2, "b"}}},
        {"no end on the last line", "a\nb", {{1, "a"}, {2, "b"}}},
        {"mixed", "1\r2\n3\r\n4", {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}}},
        {"CR then CRLF is two ends", "a\r\r\nb", {{1, "a"}, {3, "b"}}},
        {"LF then CR is two ends", "a\n\rb", {{1, "a"}, {3, "b"}}},
        {"LF LF", "a\n\nb", {{1, "a"}, {3, "b"}}},
        {"blank lines first", "\n \n\t\r\n  \t \rx", {{5, "x"}}},
        {"blank lines last", "x\n\n \t\n\r\n", {{1, "x"}}},
        {"blanks around text are kept", "  x \t\n", {{1, "  x \t"}}},
        {"other control characters are not blanks", "\f\n\v\n", {{1, "\f"}, {2, "\v"}}},
        {"empty", "", {}},
        {"only line ends", "\r\n\n\r", {}},
        {"a spreadsheet's empty rows are blank", "a\n;;;;;\n, ,\t,\n|\t|\nb", {{1, "a"}, {5, "b"}}},
        {"a quoted field holds line breaks", "a,\"note\nmore\r\nend\",b\nc", {{1, "a,\"note\nmore\r\nend\",b"}, {4, "c"}}},
        {"a quoted quote does not close", "\"x\"\"\ny\"\nz", {{1, "\"x\"\"\ny\""}, {3, "z"}}},
        {"a quote inside a field opens nothing", "5\" rain,1\nb", {{1, "5\" rain,1"}, {2, "b"}}},
        {"a field's quote after blanks opens", "a, \"x\ny\"\nb", {{1, "a, \"x\ny\""}, {3, "b"}}},
        {"after a semicolon", "a;\"x\ny\";b\nc", {{1, "a;\"x\ny\";b"}, {3, "c"}}},
        {"after a tab", "a\t\"x\ny\"\tb\nc", {{1, "a\t\"x\ny\"\tb"}, {3, "c"}}},
        {"after a vertical bar", "a|\"x\ny\"|b\nc", {{1, "a|\"x\ny\"|b"}, {3, "c"}}},
        {"closed on the line, nothing joins", "\"a\",\"b\"\nc", {{1, "\"a\",\"b\""}, {2, "c"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesOf(decodeText(c.text)), c.lines);
    }
}

// A quote that does not close within MaxQuotedLines more lines is a fault of its own line:
// it never takes the lines after it.
TEST(TextDecoding, AnUnclosedQuoteTakesNoOtherLine) {
    std::string lines;
    for (int i = 0; i < MaxQuotedLines; ++i) lines += "x\n";
    const std::string closedInTime = "\"a\n" + lines.substr(2) + "b\"\nlast";
    const std::string neverClosed = "\"a\n" + lines + "b\"\nlast";
    const Lines joined = linesOf(decodeText(closedInTime));
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[1].first, static_cast<std::size_t>(MaxQuotedLines) + 2);
    const Lines apart = linesOf(decodeText(neverClosed));
    ASSERT_EQ(apart.size(), static_cast<std::size_t>(MaxQuotedLines) + 3);
    EXPECT_EQ(apart[0].second, "\"a");
}

TEST(TextDecoding, LineNumbersCountFromTheFirstLineAfterAByteOrderMark) {
    EXPECT_EQ(linesOf(decodeText("\xEF\xBB\xBF\nx")), (Lines{{2, "x"}}));
    EXPECT_EQ(linesOf(decodeText(utf16(u"\r\n\r\nx\ry", true))), (Lines{{3, "x"}, {4, "y"}}));
}

// The lines are views into a text on the heap: they survive the DecodedText being moved,
// even when the text is short enough to sit inside a string object.
TEST(TextDecoding, LinesStayValidWhenTheTextIsMoved) {
    for (const std::string& bytes : {std::string("1\n2"), std::string("\xEF\xBB\xBF") + "1\n2", utf16(u"1\n2", false)}) {
        std::optional<DecodedText> first = decodeText(bytes);
        std::vector<std::string_view> views;
        for (TextLine line : first->lines()) views.push_back(line.text);
        const DecodedText moved = std::move(*first);
        first.reset();
        const std::string_view text = moved.text();
        ASSERT_EQ(views.size(), 2u);
        for (std::string_view v : views) {
            EXPECT_GE(v.data(), text.data());
            EXPECT_LE(v.data() + v.size(), text.data() + text.size());
        }
        EXPECT_EQ(views[0], "1");
        EXPECT_EQ(views[1], "2");
    }
}

TEST(TextDecoding, LinesCanBeWalkedAgainFromAKeptPlace) {
    const DecodedText decoded = decodeText("h\n\n1\n2\n3");
    const TextLines lines = decoded.lines();
    auto second = std::next(lines.begin());
    EXPECT_EQ(second->number, 3u);
    EXPECT_EQ(std::ranges::distance(second, lines.end()), 3);
    EXPECT_EQ(std::ranges::distance(lines), 4);
    EXPECT_EQ((*second).text, "1");
}

// A walk may start again at any line's place, with that line's number: the lines from
// there are the lines of the whole walk from there, whatever ends them.
TEST(TextDecoding, AWalkStartsAgainAtALinesPlace) {
    const DecodedText decoded = decodeText("h\r\n\n1\r2\n \n3\r\n\r4");
    const TextLines lines = decoded.lines();
    const Lines whole = linesOf(decoded);
    std::size_t k = 0;
    for (auto it = lines.begin(); it != lines.end(); ++it, ++k) {
        Lines rest;
        for (auto from = lines.from(it.offset(), it->number); from != lines.end(); ++from) {
            rest.push_back({from->number, std::string(from->text)});
        }
        EXPECT_EQ(rest, Lines(whole.begin() + static_cast<std::ptrdiff_t>(k), whole.end())) << k;
    }
    EXPECT_EQ(k, 5u);
}

// Each kind of line end is looked for once per line end, not once per line: a long text
// with only CR (or only LF) ends is walked at once, where looking for the other kind on
// every line would take hours.
TEST(TextDecoding, ALongTextWithOneKindOfLineEndIsWalkedInOnePass) {
    // The small text first, so that a walk gone quadratic fails at once instead of taking hours.
    for (const auto& [end, lineCount] : {std::pair("\r", 50'000), std::pair("\n", 50'000), std::pair("\r", 2'000'000),
                                         std::pair("\n", 2'000'000)}) {
        std::string bytes;
        for (int i = 0; i < lineCount; ++i) bytes += std::string("x") + end;
        const DecodedText decoded = decodeText(std::move(bytes));
        std::size_t count = 0, last = 0;
        const std::size_t before = lineSearchWork();
        for (TextLine line : decoded.lines()) {
            ++count;
            last = line.number;
        }
        EXPECT_EQ(count, static_cast<std::size_t>(lineCount));
        EXPECT_EQ(last, static_cast<std::size_t>(lineCount));
        // Each kind of line end, and the quote, searched for over the text about once: a
        // search for the other kind from every line would be a million times that.
        ASSERT_LE(lineSearchWork() - before, 3 * decoded.text().size()) << (*end == '\r' ? "CR" : "LF") << lineCount;
    }
}

TEST(TextDecoding, WalkingTheLinesAllocatesNothing) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += "2024-01-05,1,2,3,4,5\r\n";
    const DecodedText decoded = decodeText(std::move(bytes));
    std::size_t seen = 0;
    const long before = testing::allocationCount();
    for (TextLine line : decoded.lines()) seen += line.text.size();
    EXPECT_EQ(testing::allocationCount(), before);
    EXPECT_EQ(seen, 1000u * 20);
}

TEST(TextDecoding, EncodingNames) {
    EXPECT_EQ(encodingName(TextEncoding::Utf8), "UTF-8");
    EXPECT_EQ(encodingName(TextEncoding::Utf8WithBom), "UTF-8 with byte order mark");
    EXPECT_EQ(encodingName(TextEncoding::Utf16Le), "UTF-16 LE");
    EXPECT_EQ(encodingName(TextEncoding::Utf16Be), "UTF-16 BE");
}

}  // namespace
}  // namespace quorvane
