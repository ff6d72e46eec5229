// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive hits: a set against a fixture with known matches, the list's lower
// bound, and what is no set.
#include <algorithm>

#include "support/Fixtures.h"
#include "support/NoSets.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::draw;
using testing::ToolRun;

// Runs the hits command through tool() and compares exit code, standard output and standard error
// with text worked out by hand. Tests that expect Counts must call writeFixture() before their
// first run, because it puts the 200 known draws in the user's archive. The shipped-archive test
// leaves that call out on purpose and so reads the 663 shipped draws instead. Counts and Header
// hold the output that several expectations share, so a change to the fixture or to the table
// layout has to be carried into them too.
class Hits : public testing::ToolTest {
protected:
    // 200 draws of 1 2 4 5 6, which hold nothing of 3 9 17 25 33, except: draws 10 and 198
    // hold all five of it, 50 four, 120 three, 150 two, 199 one.
    void writeFixture() {
        // Filling all 200 places first makes indexes 0 to 199 valid for the replacements below.
        // Six are replaced, which leaves the 194 draws that Counts shows with 0 matches.
        std::vector<DrawRecord> draws(200, draw(1, 2, 4, 5, 6));
        draws[10] = draw(3, 9, 17, 25, 33);
        draws[50] = draw(3, 9, 17, 25, 34);
        draws[120] = draw(1, 3, 9, 17, 20);
        draws[150] = draw(2, 3, 20, 33, 34);
        draws[198] = draw(3, 9, 17, 25, 33);
        // The last draw has a single match, the 9, so it stays out of the default list but heads
        // the one for --at-least=1.
        draws[199] = draw(9, 10, 11, 12, 13);
        writeUserArchive(writeArchive(draws));
    }
};

// The dates by hand: draws 0..181 fall on Fridays and Mondays from Friday 1993-02-05, so
// draw 2w is w weeks later (10: 1993-03-12, 50: 1993-07-30, 120: 1994-04-01); from draw 182,
// Wednesday 1994-11-02, four a week (198: 1994-11-30, a Wednesday; 199 the Friday after).
const std::string Counts =
    "3 9 17 25 33 against the 200 draws from 1993-02-05 to 1994-12-02:\n"
    "matches  draws\n"
    "      0    194\n"
    "      1      1\n"
    "      2      1\n"
    "      3      1\n"
    "      4      1\n"
    "      5      2\n";
const std::string Header = " draw  date        numbers         matches\n";

// Without --at-least the bound is 3, so draws 150 (two matches) and 199 (one) are counted but not
// listed. Rows go by draw number, not by matches: 120 with 3 stands above 50 with 4. The second
// set also shows that "09" is read as 9 and that the heading prints the set in ascending order.
TEST_F(Hits, CountsEveryDrawAndListsTheBestNewestFirst) {
    writeFixture();
    // Any order gives the same.
    for (const std::vector<std::string>& set : {std::vector<std::string>{"3", "9", "17", "25", "33"},
                                               std::vector<std::string>{"33", "25", "17", "09", "3"}}) {
        std::vector<std::string> args{"hits"};
        args.insert(args.end(), set.begin(), set.end());
        const ToolRun r = tool(args);
        // A failed run ends the test here and shows the tool's own message, rather than a long
        // mismatch of tables.
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, Counts + "4 draws with at least 3 matches, newest first:\n" + Header +
                             "  198  1994-11-30   3  9 17 25 33        5\n"
                             "  120  1994-04-01   1  3  9 17 20        3\n"
                             "   50  1993-07-30   3  9 17 25 34        4\n"
                             "   10  1993-03-12   3  9 17 25 33        5\n");
    }
}

TEST_F(Hits, AtLeastKMatchesFromNoneToAllFive) {
    writeFixture();
    const ToolRun five = tool({"hits", "3", "9", "17", "25", "33", "--at-least", "5"});
    ASSERT_EQ(five.code, 0) << five.err;
    // The bound shortens only the list; the counts above it still cover all 200 draws.
    EXPECT_EQ(five.out, Counts + "2 draws with at least 5 matches, newest first:\n" + Header +
                            "  198  1994-11-30   3  9 17 25 33        5\n"
                            "   10  1993-03-12   3  9 17 25 33        5\n");
    // The bound is joined with "=" here and given as a separate argument elsewhere, so both
    // spellings are covered. The six are 1 + 1 + 1 + 1 + 2 from the rows for 1 to 5 matches, and
    // the heading has "match" in the singular.
    const ToolRun one = tool({"hits", "3", "9", "17", "25", "33", "--at-least=1"});
    EXPECT_NE(one.out.find("6 draws with at least 1 match, newest first:\n" + Header +
                           "  199  1994-12-02   9 10 11 12 13        1\n"
                           "  198  1994-11-30"),
              std::string::npos)
        << one.out;
    // 0: every draw, the newest first and the first last.
    const ToolRun all = tool({"hits", "3", "9", "17", "25", "33", "--at-least", "0"});
    EXPECT_NE(all.out.find("200 draws with at least 0 matches, newest first:\n"), std::string::npos) << all.out;
    EXPECT_TRUE(all.out.ends_with("\n    0  1993-02-05   1  2  4  5  6        0\n")) << all.out;
    // No draw holds 1 2 4 5 7 whole: the 194 filler draws hold four of it, draws 120 and 150
    // one, the other four none.
    const ToolRun none = tool({"hits", "1", "2", "4", "5", "7", "--at-least", "5"});
    // Finding no draw is still a success: the exit code is 0, and one sentence takes the place of
    // heading and rows.
    ASSERT_EQ(none.code, 0);
    EXPECT_TRUE(none.out.ends_with("matches  draws\n      0      4\n      1      2\n      2      0\n      3      0\n"
                                   "      4    194\n      5      0\nNo draw has at least 5 matches.\n"))
        << none.out;
}

TEST_F(Hits, OverTheShippedArchiveWhileTheUserHasNone) {
    // Its last draw, 662 on 1997-02-19, is 2 5 6 20 21.
    const ToolRun r = tool({"hits", "21", "20", "6", "5", "2", "--at-least", "5"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("2 5 6 20 21 against the 663 draws from 1993-02-05 to 1997-02-19:\n")) << r.out;
    // Header directly before the row proves that draw 662 comes first in the list; numbering
    // starts at 0, so it is the last of 663.
    EXPECT_NE(r.out.find(Header + "  662  1997-02-19   2  5  6 20 21        5\n"), std::string::npos) << r.out;
}

TEST_F(Hits, WhatIsNoSetIsRefused) {
    writeFixture();
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Every set the set check refuses, as typed (a negative number reads as an option on a
    // command line, below); then what only a command line can hold.
    std::vector<Case> cases;
    for (const testing::NoSet& c : testing::noSets()) {
        if (c.fault.empty() || std::ranges::any_of(c.numbers, [](int n) { return n < 0; })) continue;
        Case typed{{}, c.fault};
        for (int n : c.numbers) typed.args.push_back(std::to_string(n));
        cases.push_back(typed);
    }
    for (const Case& c : std::initializer_list<Case>{
             {{"1", "2", "-3", "4", "5"}, "unknown option '-3' for hits"},
             {{"1", "2", "3", "4", "five"}, "'five' is not a number: a set is five different numbers from 1 to 34"},
             {{"1", "2", "3", "4", "5.0"}, "'5.0' is not a number: a set is five different numbers from 1 to 34"},
             {{"1", "2", "3", "4", "5", "--at-least", "6"}, "--at-least 6 is out of range: it must be 0..5"},
             {{"1", "2", "3", "4", "5", "--at-least", "-1"}, "--at-least -1 is out of range: it must be 0..5"},
             {{"1", "2", "3", "4", "5", "--at-least", "all"}, "--at-least takes a whole number, not 'all'"},
             {{"1", "2", "3", "4", "5", "--json"}, "unknown option '--json' for hits"},
         }) {
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        std::vector<std::string> args{"hits"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun r = tool(args);
        EXPECT_EQ(r.code, 2) << c.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quorvane-archive: " + c.err + "\nTry 'quorvane-archive --help'.\n");
    }
}

// What it cannot do is an error with exit code 1, never a usage error or a success.
TEST_F(Hits, AnArchiveThatFailsItsChecksOrAnOutputThatTakesNothingIsRefused) {
    writeFixture();
    const ToolRun failed = toolIntoFailedOutput({"hits", "3", "9", "17", "25", "33"});
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.err, "quorvane-archive: the matches could not be written to standard output.\n");

    writeUserArchive("draw,date,n1,n2,n3,n4,n5\n0,1993-02-05,1,2,3,4,35\n");
    const ToolRun r = tool({"hits", "3", "9", "17", "25", "33"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, tool({"check"}).err);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST_F(Hits, TheHelpShowsBothNewCommands) {
    const ToolRun help = tool({"--help"});
    // The line breaks at both ends pin the complete usage line, so an option added to it must be
    // added here.
    EXPECT_NE(help.out.find("\n  figures SCREEN [--number N] [--span S] [--draw I] [--json | --summary]\n"), std::string::npos);
    EXPECT_NE(help.out.find("\n  hits N1 N2 N3 N4 N5 [--at-least K]\n"), std::string::npos);
}

}  // namespace
}  // namespace quorvane
