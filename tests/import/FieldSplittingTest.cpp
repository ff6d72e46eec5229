// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "import/AllocationCount.h"
#include "import/FieldSplitting.h"
#include "import/TextProperties.h"

namespace quorvane {
namespace {

using Fields = std::vector<std::string>;

// Copies each field into a string of its own. The fields of a LineFields may point into the line
// or into the container's buffer, so a later split could change them, while the copies stay as
// they were.
Fields fieldsOf(const LineFields& fields) { return Fields(fields.begin(), fields.end()); }

// The fault texts are compared word for word with what LineFields reports, so they must change
// together with it.
constexpr std::string_view Unclosed = "a quote is not closed";
constexpr std::string_view AfterQuote = "text after a closing quote";

// An empty fault means that the line must split into the given fields. When a fault is given the
// fields are not compared, and the rows leave them empty.
struct SplitCase {
    Separator separator;
    std::string line;
    Fields fields;
    std::string_view fault = {};
};

// Checks one row in two ways, by splitting the line and by counting its fields without keeping
// them, so that the two cannot drift apart.
void expectSplits(const SplitCase& c) {
    SCOPED_TRACE(std::string(separatorName(c.separator)) + ": [" + c.line + "]");
    LineFields fields;
    // splitFields must return true exactly when no fault is expected; the return value and the
    // fault text always go together.
    EXPECT_EQ(splitFields(c.line, c.separator, fields), c.fault.empty());
    EXPECT_EQ(fields.fault(), c.fault);
    if (c.fault.empty()) {
        EXPECT_EQ(fieldsOf(fields), c.fields);
        EXPECT_EQ(fields.count(), c.fields.size());
    }
    // Counting alone agrees with splitting.
    EXPECT_EQ(fieldCounts(c.line)[static_cast<std::size_t>(c.separator)], c.fault.empty() ? c.fields.size() : 0u);
}

// The rows fix the rules for empty fields. One separator at the end adds no field, so "1,2," gives
// two, while "1,2,," gives three, the last one empty. A line of blanks gives none. A quoted empty
// field at the end does count: x,"" gives two fields.
TEST(FieldSplitting, Comma) {
    // Quotes matter only at the start of a field: ab"c,d" splits at its comma and keeps both
    // quotes. Inside a quoted field a doubled quote stands for one. So in 1,"ab"",c the field goes
    // on past the pair, takes in the comma, and is never closed. Blanks are trimmed outside quotes
    // and kept inside them.
    const SplitCase cases[] = {
        {Separator::Comma, "1,2,3", {"1", "2", "3"}},
        {Separator::Comma, " 1 ,\t2 , 3 ", {"1", "2", "3"}},
        {Separator::Comma, "1,,3", {"1", "", "3"}},
        {Separator::Comma, ",1", {"", "1"}},
        {Separator::Comma, "1, ,3", {"1", "", "3"}},
        {Separator::Comma, "1,2,", {"1", "2"}},
        {Separator::Comma, "1,2, \t", {"1", "2"}},
        {Separator::Comma, "1,2,,", {"1", "2", ""}},
        {Separator::Comma, ",", {""}},
        {Separator::Comma, "", {}},
        {Separator::Comma, " \t ", {}},
        {Separator::Comma, "one field", {"one field"}},
        {Separator::Comma, "\"Feb 5, 1993\",3,9", {"Feb 5, 1993", "3", "9"}},
        {Separator::Comma, "\"a\"\"b\",c", {"a\"b", "c"}},
        {Separator::Comma, "\"\"\"\"", {"\""}},
        {Separator::Comma, "\"\"\"a,b\"\"\"", {"\"a,b\""}},
        {Separator::Comma, "\"\",x", {"", "x"}},
        {Separator::Comma, "x,\"\"", {"x", ""}},
        {Separator::Comma, " \" a , b \" , c", {" a , b ", "c"}},
        {Separator::Comma, "1,\"x\"\t,2", {"1", "x", "2"}},
        {Separator::Comma, "\"1\",\"2\",", {"1", "2"}},
        {Separator::Comma, "ab\"c,d\"", {"ab\"c", "d\""}},
        {Separator::Comma, "\"ab\"c,d", {}, AfterQuote},
        {Separator::Comma, "1,\"ab\" c", {}, AfterQuote},
        {Separator::Comma, "\"ab,c", {}, Unclosed},
        {Separator::Comma, "1,\"ab\"\",c", {}, Unclosed},
        {Separator::Comma, "\"", {}, Unclosed},
    };
    for (const SplitCase& c : cases) expectSplits(c);
}

TEST(FieldSplitting, SemicolonTabAndVerticalBar) {
    // Each separator leaves the others as plain text: "1,5; 2 ;" gives "1,5" and "2". In the row
    // |"x|y"|| the first bar opens with an empty field, the quoted bar splits nothing, and the
    // last bar adds no field, which leaves three.
    const SplitCase cases[] = {
        {Separator::Semicolon, "Date;N1;N2", {"Date", "N1", "N2"}},
        {Separator::Semicolon, "1,5; 2 ;", {"1,5", "2"}},
        {Separator::Semicolon, "\"a;b\";;c", {"a;b", "", "c"}},
        {Separator::Semicolon, "\"a\"\"\";x", {"a\"", "x"}},
        {Separator::Semicolon, "\"a\"b;c", {}, AfterQuote},
        // With the tab separator only spaces are trimmed: two tabs hold an empty field.
        {Separator::Tab, "1\t2\t3", {"1", "2", "3"}},
        {Separator::Tab, "1\t\t3", {"1", "", "3"}},
        {Separator::Tab, "\t1", {"", "1"}},
        {Separator::Tab, " 1 \t 2 ", {"1", "2"}},
        {Separator::Tab, "1\t2\t", {"1", "2"}},
        {Separator::Tab, "1\t2\t \t", {"1", "2", ""}},
        {Separator::Tab, "Feb 5, 1993\t3", {"Feb 5, 1993", "3"}},
        {Separator::Tab, "\"a\tb\" \tc", {"a\tb", "c"}},
        {Separator::Tab, "\"a\" b\tc", {}, AfterQuote},
        {Separator::Tab, "\"a\tb", {}, Unclosed},
        {Separator::VerticalBar, "1|2|3", {"1", "2", "3"}},
        {Separator::VerticalBar, " 1 | 2 | ", {"1", "2"}},
        {Separator::VerticalBar, "|\"x|y\"||", {"", "x|y", ""}},
        {Separator::VerticalBar, "\"x|y", {}, Unclosed},
    };
    for (const SplitCase& c : cases) expectSplits(c);
}

// A run of blanks is one separator, and blanks at either end make no field, so an empty field can
// only be written as a pair of quotes. That is why the line "" x "" gives three fields.
TEST(FieldSplitting, Blanks) {
    // After a closing quote only a blank or the end of the line may follow. In the row x "ab", the
    // comma is therefore a fault, though it would be a proper separator in a comma file.
    const SplitCase cases[] = {
        {Separator::Blanks, "1 2  3", {"1", "2", "3"}},
        {Separator::Blanks, "\t 1\t 2 \t", {"1", "2"}},
        {Separator::Blanks, "\"Feb 5, 1993\" 3 9 17 25 33", {"Feb 5, 1993", "3", "9", "17", "25", "33"}},
        {Separator::Blanks, "\"a\"\"b\"\tc", {"a\"b", "c"}},
        {Separator::Blanks, "\"\" x \"\"", {"", "x", ""}},
        {Separator::Blanks, "a\"b c\"", {"a\"b", "c\""}},
        {Separator::Blanks, "1,2 3;4", {"1,2", "3;4"}},
        {Separator::Blanks, "", {}},
        {Separator::Blanks, "  ", {}},
        {Separator::Blanks, "\"ab\"c", {}, AfterQuote},
        {Separator::Blanks, "x \"ab\",", {}, AfterQuote},
        {Separator::Blanks, "1 \"ab", {}, Unclosed},
    };
    for (const SplitCase& c : cases) expectSplits(c);
}

// After a fault the fields are those before the faulty one.
TEST(FieldSplitting, AFaultKeepsTheFieldsBeforeIt) {
    LineFields fields;
    // The third field closes its quote after x and then meets y. Fields 1 and 2 are complete by
    // then, and the 4 after the fault is not taken up.
    EXPECT_FALSE(splitFields("1,2,\"x\"y,4", Separator::Comma, fields));
    EXPECT_EQ(fieldsOf(fields), (Fields{"1", "2"}));
    // This differs from fieldCounts, which gives 0 for a faulty line. Here the count stays at the
    // fields found, so a caller must look at the return value or the fault before trusting it.
    EXPECT_EQ(fields.count(), 2u);
    EXPECT_EQ(fields.fault(), AfterQuote);
    // A fault does not stay behind for the next line.
    EXPECT_TRUE(splitFields("5,6", Separator::Comma, fields));
    EXPECT_EQ(fields.fault(), "");
    EXPECT_EQ(fieldsOf(fields), (Fields{"5", "6"}));
}

// A line of more than MaxKeptFields fields is still split with success. The container keeps the
// first ones and count() goes on to the true number, so size() and count() differ only for such
// lines.
TEST(FieldSplitting, FieldsBeyondTheBoundAreOnlyCounted) {
    auto repeat = [](std::string_view piece, int times) {
        std::string s;
        for (int i = 0; i < times; ++i) s += piece;
        return s;
    };
    struct Case {
        const char* what;
        Separator separator;
        std::string line;
        std::size_t count;
    };
    // A separator at the end adds no field and leading blanks make none, so each number of pieces
    // is also the number of fields. The row without a separator at its end writes its last field
    // apart: 999 pieces and one more 7 make 1000.
    const Case cases[] = {
        {"64 fields and a trailing comma", Separator::Comma, repeat("7,", 64), 64},
        {"65 fields and a trailing comma", Separator::Comma, repeat("7,", 65), 65},
        {"1000 fields", Separator::Comma, repeat("7,", 999) + "7", 1000},
        {"1000 quoted fields with a doubled quote", Separator::Semicolon, repeat("\"7\"\"\";", 1000), 1000},
        {"1000 blank-separated fields", Separator::Blanks, repeat(" 7", 1000), 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineFields fields;
        // More fields than can be kept is no fault, so the split must return true even for the
        // longest rows.
        ASSERT_TRUE(splitFields(c.line, c.separator, fields));
        EXPECT_EQ(fields.count(), c.count);
        // Taking the smaller of the two numbers lets the same check serve lines on both sides of
        // the bound, whatever its value.
        ASSERT_EQ(fields.size(), std::min<std::size_t>(c.count, LineFields::MaxKeptFields));
        // Only the semicolon row has quoted fields. Its piece is a quoted 7 followed by a doubled
        // quote, which unquotes to 7 and one quote.
        const std::string_view field = c.separator == Separator::Semicolon ? "7\"" : "7";
        for (std::string_view f : fields) EXPECT_EQ(f, field);
        EXPECT_EQ(fieldCounts(c.line)[static_cast<std::size_t>(c.separator)], c.count);
    }
}

// Fields made shorter by "" live in the container's buffer; the buffer must not move while
// a line fills it, nor may a longer line later spoil the fields of the new line.
TEST(FieldSplitting, UnquotedFieldsSurviveALineFullOfThem) {
    LineFields fields;
    // A first line with a single one-character field gives the container little reason to hold a
    // large buffer, so the long line below has to find its room in a container already used.
    ASSERT_TRUE(splitFields("\"\"\"\"", Separator::Comma, fields));
    std::string line, expectedText;
    Fields expected;
    // Every field holds doubled quotes and so needs the buffer. For 0 the line gets "0""x""", and
    // the field must read 0"x".
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        line += "\"" + n + "\"\"x\"\"\",";
        expected.push_back(n + "\"x\"");
    }
    ASSERT_TRUE(splitFields(line, Separator::Comma, fields));
    // The fields are looked at only after the whole line is split. Had the buffer moved on the
    // way, the early fields would point at memory already given up.
    EXPECT_EQ(fieldsOf(fields), expected);
}

// The first split may allocate to make room; after that the same container must do with what it
// has. Reading a long file line by line depends on this.
TEST(FieldSplitting, ASplitIntoAWarmContainerAllocatesNothing) {
    // The two lines have the same shape and the same lengths, so the room made for the first is
    // enough for the second. They are built before the count is taken and do not weigh in it.
    const std::string lines[] = {
        "\"Feb 5, 1993\",\"3\",\"9\",\"17\",\"25\",\"33\",\"a \"\"b\"\"\",,x,",
        "\"Feb 8, 1993\",\"1\",\"2\",\"3\",\"4\",\"5\",\"c \"\"d\"\"\",,y,",
    };
    LineFields fields;
    ASSERT_TRUE(splitFields(lines[0], Separator::Comma, fields));
    // Taken after the first split, so that the room made there is not counted.
    const long before = quorvane::testing::allocationCount();
    for (int round = 0; round < 100; ++round) {
        for (const std::string& line : lines) ASSERT_TRUE(splitFields(line, Separator::Comma, fields));
    }
    // Compared before fieldsOf is called, as that makes strings and a vector and would raise the
    // count itself. The 200 splits in the loop must have added nothing.
    EXPECT_EQ(quorvane::testing::allocationCount(), before);
    // The second line was split last. Its nine fields include the empty one between the two
    // commas, and the comma after y adds none.
    EXPECT_EQ(fieldsOf(fields), (Fields{"Feb 8, 1993", "1", "2", "3", "4", "5", "c \"d\"", "", "y"}));
}

// The failure messages of these tests are built from these names too.
TEST(FieldSplitting, SeparatorNames) {
    EXPECT_EQ(separatorName(Separator::Comma), "comma");
    EXPECT_EQ(separatorName(Separator::Semicolon), "semicolon");
    EXPECT_EQ(separatorName(Separator::Tab), "tab");
    EXPECT_EQ(separatorName(Separator::VerticalBar), "vertical bar");
    EXPECT_EQ(separatorName(Separator::Blanks), "blanks");
}

// All five counts come from one call, each as if its separator were the one in use. A 0 means that
// the line is faulty for that separator or has no fields at all; a line without the separator
// counts 1.
TEST(FieldCounts, EachSeparatorCountedAsItWouldSplit) {
    struct Case {
        std::string line;
        SeparatorCounts counts;  // comma, semicolon, tab, vertical bar, blanks
    };
    // A tab is a blank as well, so a line with tabs has a count under both. With a quoted date at
    // the start and commas after it, only the comma gives a count: for the others the closing
    // quote is followed by text, which is a fault and gives 0.
    const Case cases[] = {
        {"1,2,3", {3, 1, 1, 1, 1}},
        {"1, 2, 3,", {3, 1, 1, 1, 3}},
        {"Date;N1;N2;N3;N4;N5", {1, 6, 1, 1, 1}},
        {"1\t2\t3", {1, 1, 3, 1, 3}},
        {"1|2|3|", {1, 1, 1, 3, 1}},
        {"\"Feb 5, 1993\" 3 9 17 25 33", {0, 0, 0, 0, 6}},
        {"\"Feb 5, 1993\",3,9,17,25,33", {6, 0, 0, 0, 0}},
        {"Feb 5, 1993;3;9", {2, 3, 1, 1, 3}},
        {"\"open,1,2", {0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(fieldCounts(c.line), c.counts);
    }
}

// For each separator, fields is the number of fields that most lines share and agreeing is how
// many lines have it. When equally many lines agree, a separator character goes before blanks even
// with fewer fields, as tab 6/2 does before blanks 8/2. Among characters more fields go first, and
// a full tie is settled by a fixed order.
TEST(CandidateSeparators, RankedByHowConsistentlyTheySplit) {
    using C = SeparatorCandidate;
    // Compares place by place, so a right set of candidates in a wrong order fails too. The sizes
    // are compared first, which keeps both subscripts in range.
    auto same = [](const std::vector<C>& a, const std::vector<C>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].separator != b[i].separator || a[i].fields != b[i].fields || a[i].agreeing != b[i].agreeing) {
                return false;
            }
        }
        return true;
    };
    // Writes a ranking as "tab 6/2; blanks 8/2; ", fields before agreeing lines, so that a failure
    // shows both lists in a readable form.
    auto shown = [](const std::vector<C>& cs) {
        std::string s;
        for (const C& c : cs) {
            s += std::string(separatorName(c.separator)) + " " + std::to_string(c.fields) + "/" +
                 std::to_string(c.agreeing) + "; ";
        }
        return s;
    };
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        std::size_t minimumFields;
        std::vector<C> expected;
    };
    // A separator whose shared number of fields is below minimumFields is left out, not ranked
    // last: commas split "Feb 5, 1993 3 9 17 25 33" in two, so they are missing at a minimum of 5
    // and come first at 2. With no lines the result is empty.
    const Case cases[] = {
        {"quoted dates with commas, header quoted too",
         {"\"Date\",\"N1\",\"N2\",\"N3\",\"N4\",\"N5\"", "\"Feb 5, 1993\",3,9,17,25,33", "\"Feb 8, 1993\",1,2,3,4,5"},
         5,
         {{Separator::Comma, 6, 3}}},
        {"a tab beats the blanks that split as consistently",
         {"Feb 5, 1993\t3\t9\t17\t25\t33", "Feb 8, 1993\t1\t2\t3\t4\t5"},
         5,
         {{Separator::Tab, 6, 2}, {Separator::Blanks, 8, 2}}},
        {"blanks, when the comma of the dates gives too few fields",
         {"Feb 5, 1993 3 9 17 25 33", "Feb 8, 1993 1 2 3 4 5"},
         5,
         {{Separator::Blanks, 8, 2}}},
        {"the same lines when any two fields will do: a character first",
         {"Feb 5, 1993 3 9 17 25 33", "Feb 8, 1993 1 2 3 4 5"},
         2,
         {{Separator::Comma, 2, 2}, {Separator::Blanks, 8, 2}}},
        {"more fields first among characters",
         {"Feb 5, 1993;3;9;17;25;33", "Feb 8, 1993;1;2;3;4;5"},
         2,
         {{Separator::Semicolon, 6, 2}, {Separator::Comma, 2, 2}, {Separator::Blanks, 3, 2}}},
        // Comma counts 6, 6, 5 (a trailing comma drops its empty field); blanks 2, 3, 1,
        // no count shared, so the largest.
        {"agreement first",
         {"1,2,3,4,5,no winner", "6,7,8,9,10,won by three", "11,12,13,14,15,"},
         2,
         {{Separator::Comma, 6, 2}, {Separator::Blanks, 3, 1}}},
        {"equal in all else: semicolon before comma",
         {"1;2,3;4,5"},
         2,
         {{Separator::Semicolon, 3, 1}, {Separator::Comma, 3, 1}}},
        // The tab is a blank too, so blanks split it in two as well, and come last.
        {"tab, semicolon, comma, vertical bar",
         {"1|2,3;4\t5"},
         2,
         {{Separator::Tab, 2, 1}, {Separator::Semicolon, 2, 1}, {Separator::Comma, 2, 1},
          {Separator::VerticalBar, 2, 1}, {Separator::Blanks, 2, 1}}},
        {"nothing splits", {"12345", "67890"}, 2, {}},
        {"no lines", {}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<C> got = candidateSeparators(c.lines, c.minimumFields);
        EXPECT_TRUE(same(got, c.expected)) << "got " << shown(got) << "expected " << shown(c.expected);
    }
}

// Random bytes made mostly of what matters to the two readers: separators, quotes, blanks,
// line ends, byte order marks and bytes that are not UTF-8.
TEST(TextProperties, HoldForRandomInput) {
    static const char letters[] = "0123456789,,;;\t\t||  \"\"\"\r\n\nab\xE9\x80\xFF\xFE\xD8\xDC\xEF\xBB\xBF\0";
    // The length is given because a view made from the pointer alone would end at the first NUL.
    // Letters that stand more than once, such as the quote, are drawn more often.
    const std::string_view alphabet(letters, sizeof letters);  // the last NUL too
    const std::string starts[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    // The seed is fixed, and the standard lays down the numbers that mt19937 gives, so a failing
    // input comes back on every run. Taking remainders keeps this true across libraries, which the
    // standard distributions do not promise.
    std::mt19937 random(13);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes = starts[random() % 4];
        // The first 4000 rounds have up to 39 bytes after the start, which are quick to run and
        // easy to study when they fail. The last 1000 go up to 399, for faults that need a longer
        // text.
        const std::size_t length = random() % (round < 4000 ? 40 : 400);
        for (std::size_t i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
        const char* broken = quorvane::testing::brokenTextProperty(bytes);
        // A null pointer means that all properties held. The message is built only on failure, so
        // a null pointer is never streamed, and PrintToString writes unprintable bytes as escapes.
        ASSERT_EQ(broken, nullptr) << broken << " for " << ::testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace quorvane
