// SPDX-License-Identifier: GPL-2.0-or-later
// The subcommands of quorvane-archive, run in-process against a data folder of the test's own.
#include <random>

#include "store/InstanceLock.h"
#include "support/Fixtures.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::draw;
using testing::historyText;
using testing::ToolTest;


// Runs the import, export and check commands through the fixture's tool() and judges a run by its
// exit code, its text on stdout and stderr, and the files it leaves in the data folder. A test
// builds a vector of draws, turns it into an input file with historyText, and compares the user
// archive byte for byte with what writeArchive gives for the draws expected. Code 0 stands for
// done, 1 for a refusal or a fault in the data, 2 for a misused option. Import, Export and Check
// are names for one fixture, which group the tests. Tests that start from an existing archive
// write it before the first tool() call.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using Import = ToolTest;

// Dates by hand from the calendar: draw 299 is Friday 1995-05-26 (29 weeks and a draw
// after Wednesday 1994-11-02, draw 182), draw 300 Saturday 1995-05-27, draw 309 Monday
// 1995-06-12; draw 662 is Wednesday 1997-02-19 and draw 663 Friday 1997-02-21.

TEST_F(Import, AWholeHistoryReplacesTheShippedSampleAndShowsWhatWasUnderstood) {
    std::vector<DrawRecord> draws = testing::shippedDraws();
    // Draw 5 now differs from the shipped sample, yet the import below needs no --replace: with no
    // user archive on disk, there is no stored draw of the user's to protect.
    draws[5] = draw(1, 2, 3, 4, 5);
    draws.push_back(draw(7, 8, 9, 10, 11));  // draw 663
    const std::string file = scratchFile("history.txt", historyText(draws));

    const testing::ToolRun r = tool({"import", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The input was semicolon-separated and newest first, so equal bytes here show that the
    // archive is written in its own form, not copied from the file.
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(draws));
    // The sample lives inside the program: there is nothing to keep.
    EXPECT_EQ(backupFiles(), QStringList{});
    // historyText: a semicolon-separated header "Draw date;Winning numbers", M/D/YYYY
    // dates first, the newest draw first.
    for (const char* part : {"semicolon", "header: line 1: Draw date;Winning numbers\n", "month first", "newest first",
                             "draws: 664", "1993-02-05", "1997-02-21", "shipped"}) {
        EXPECT_TRUE(contains(r.out, part)) << part << "\n" << r.out;
    }
    // The listing takes in plain files and leaves out folders, so a temporary file left beside the
    // archive under a visible name would fail this.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{"draws.csv"});
}

TEST_F(Import, DatesInAFormOfTheirOwnAreReadAsDateFormatTells) {
    const std::vector<DrawRecord> draws = testing::shippedDraws();
    std::string text = "When;A;B;C;D;E\n";
    // Index i is the draw number, so the lines run oldest first. The --oldest-first option below
    // therefore tells the truth, and the refusal is about the dates alone.
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // MonthNames is indexed by the calendar month from 1: draw 0 falls on 1993-02-05, month 2,
        // and must give "Feb" for the "1993/Feb/5" expected below.
        const DrawDateResult d = DrawDate(static_cast<int>(i));
        // Year, month's name and day between slashes: a form the reader does not know.
        text += std::to_string(d.year) + "/" + std::string(MonthNames[d.month].substr(0, 3)) + "/" + std::to_string(d.day);
        for (const std::uint8_t n : draws[i].numbers) {
            text += ';';
            // The numbers are std::uint8_t; appended without to_string, a 9 would go in as a tab
            // character instead of the digit.
            text += std::to_string(n);
        }
        text += "\n";
    }
    const std::string file = scratchFile("own.txt", text);
    // Never read as if it had no dates, even with the order given.
    const testing::ToolRun refused = tool({"import", file, "--oldest-first"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(contains(refused.err, "field 1 \"When\" holds dates (the first is \"1993/Feb/5\")")) << refused.err;
    EXPECT_TRUE(contains(refused.err, "--date-format")) << refused.err;
    // The same file goes through once the form of its dates is given, and no order option is
    // needed with it.
    const testing::ToolRun r = tool({"import", file, "--date-format", "%Y/%b/%d"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(draws));
    EXPECT_TRUE(contains(r.out, "as --date-format tells")) << r.out;
    // A day and a month alone cannot place a draw in a year. This is a mistake in the command, not
    // in the file, hence code 2 where the refusal above gives 1.
    const testing::ToolRun misuse = tool({"import", file, "--date-format", "%d.%m"});
    EXPECT_EQ(misuse.code, 2);
    EXPECT_TRUE(contains(misuse.err, "must give a year")) << misuse.err;
}

TEST_F(Import, TheLatestResultsAreAddedToTheArchive) {
    const std::vector<DrawRecord> all = testing::sequentialDraws(310);
    const std::string before = writeArchive(std::vector<DrawRecord>(all.begin(), all.begin() + 300));
    writeUserArchive(before);
    // Draws 290..309: ten the archive holds, ten after its newest.
    const std::string file =
        scratchFile("latest.txt", historyText(std::vector<DrawRecord>(all.begin() + 290, all.end()), 290));
    const testing::ToolRun r = tool({"import", file});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "adds 10 draws: 300..309, 1995-05-27 to 1995-06-12")) << r.out;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
    // The backup holds the 300 draws as they were before the run, so it must be taken before the
    // new archive takes their place.
    EXPECT_EQ(backupTexts(), std::vector<std::string>{before});
    EXPECT_TRUE(contains(r.out, "; the archive before is kept as backups/" + backupFiles()[0].toStdString() + ".\n"))
        << r.out;
}

TEST_F(Import, AStoredDrawIsChangedOnlyWithReplace) {
    const std::string before = writeArchive(testing::shippedDraws());
    writeUserArchive(before);
    std::vector<DrawRecord> draws = testing::shippedDraws();
    draws[5] = draw(1, 2, 3, 4, 5);
    draws[600] = draw(30, 31, 32, 33, 34);
    // Draw 663 is new and would be accepted by itself; the two changed draws make the whole import
    // fail, so not even this one is added.
    draws.push_back(draw(7, 8, 9, 10, 11));
    const std::string file = scratchFile("history.txt", historyText(draws));

    const testing::ToolRun refused = tool({"import", file});
    EXPECT_EQ(refused.code, 1);
    // Draw 5 is Monday 1993-02-22 (Fridays and Mondays from Friday 1993-02-05).
    for (const char* part : {"1993-02-22", "1 2 3 4 5", "30 31 32 33 34", "--replace", "the archive is unchanged"}) {
        EXPECT_TRUE(contains(refused.err, part)) << part << "\n" << refused.err;
    }
    EXPECT_EQ(bytesOf(userArchivePath()), before);
    EXPECT_EQ(backupFiles(), QStringList{});

    const testing::ToolRun replaced = tool({"import", file, "--replace"});
    ASSERT_EQ(replaced.code, 0) << replaced.err;
    // Draws 5 and 600 count as changed; draw 663 is an addition and is not in this figure.
    EXPECT_TRUE(contains(replaced.out, "2 draws changed")) << replaced.out;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(draws));
    // One backup after two runs: the refused import made none.
    EXPECT_EQ(backupTexts(), std::vector<std::string>{before});

    // Only --replace makes the archive shorter: the first 400 draws alone change nothing.
    const std::vector<DrawRecord> shorter(draws.begin(), draws.begin() + 400);
    const std::string part = scratchFile("part.txt", historyText(shorter));
    // The 400 draws carry the new draw 5 as well, which the archive holds since the replace above,
    // so nothing conflicts and no --replace is asked for.
    const testing::ToolRun kept = tool({"import", part});
    ASSERT_EQ(kept.code, 0) << kept.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(draws));
    const testing::ToolRun cut = tool({"import", part, "--replace"});
    ASSERT_EQ(cut.code, 0) << cut.err;
    // The archive has 663 + 1 = 664 draws by now, and 664 - 400 = 264 of them go.
    EXPECT_TRUE(contains(cut.out, "264 draws removed")) << cut.out;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(shorter));
}

TEST_F(Import, AGapBetweenTheArchiveAndTheFileIsRefused) {
    const std::vector<DrawRecord> all = testing::sequentialDraws(320);
    const std::string before = writeArchive(std::vector<DrawRecord>(all.begin(), all.begin() + 300));
    writeUserArchive(before);
    // Draws 310..319: 300..309 are missing.
    const std::string file =
        scratchFile("late.txt", historyText(std::vector<DrawRecord>(all.begin() + 310, all.end()), 310));
    const testing::ToolRun r = tool({"import", file});
    EXPECT_EQ(r.code, 1);
    // The message must name the missing draws and the date of the first, so that the user knows
    // which results to fetch.
    EXPECT_TRUE(contains(r.err, "300..309")) << r.err;
    EXPECT_TRUE(contains(r.err, "1995-05-27")) << r.err;
    EXPECT_EQ(bytesOf(userArchivePath()), before);
}

TEST_F(Import, KeepsTheArchiveBeforeAsABackup) {
    const std::string before = writeArchive(testing::sequentialDraws(300));
    writeUserArchive(before);
    const std::vector<DrawRecord> draws = testing::shippedDraws();
    // The stored 300 draws are made up and the file holds the shipped ones, so --replace lets the
    // file win where they differ.
    const testing::ToolRun r = tool({"import", scratchFile("h.txt", historyText(draws)), "--replace"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(draws));
    ASSERT_EQ(backupFiles().size(), 1);
    EXPECT_EQ(backupTexts(), std::vector<std::string>{before});

    // The next import keeps the archive it changes beside the older one.
    std::vector<DrawRecord> next = draws;
    next.push_back(draw(1, 3, 5, 7, 9));
    // This file agrees with the archive and adds draw 663, so it passes without --replace.
    ASSERT_EQ(tool({"import", scratchFile("h2.txt", historyText(next))}).code, 0);
    // backupTexts gives the oldest first: the 300 draws from the first import, then the archive
    // which that import wrote.
    EXPECT_EQ(backupTexts(), (std::vector<std::string>{before, writeArchive(draws)}));
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(next));
    // Nothing writes the single backup of earlier versions.
    EXPECT_FALSE(QFile::exists(earlierBackupPath()));
}

TEST_F(Import, ADryRunOrTheSameDrawsWriteNothing) {
    const std::string file = scratchFile("h.txt", historyText(testing::sequentialDraws(400)));
    const testing::ToolRun dry = tool({"import", "--dry-run", file});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_TRUE(contains(dry.out, "Dry run: nothing was written.")) << dry.out;
    // A dry run must not create the archive either, not just leave an existing one alone.
    EXPECT_FALSE(QFile::exists(userArchivePath()));

    writeUserArchive(writeArchive(testing::sequentialDraws(400)));
    const testing::ToolRun same = tool({"import", file});
    ASSERT_EQ(same.code, 0) << same.err;
    EXPECT_TRUE(contains(same.out, "changes nothing")) << same.out;
    EXPECT_TRUE(contains(same.out, "nothing was written")) << same.out;
    EXPECT_EQ(backupFiles(), QStringList{});
    // A week of results the archive holds already, however few: nothing to add, done.
    const std::vector<DrawRecord> all = testing::sequentialDraws(400);
    // Four draws, 396 to 399, the last of the 400 stored. The start number 396 gives them the
    // dates under which the archive holds them.
    const testing::ToolRun week = tool(
        {"import", scratchFile("w.txt", historyText(std::vector<DrawRecord>(all.end() - 4, all.end()), 396))});
    ASSERT_EQ(week.code, 0) << week.err;
    EXPECT_TRUE(contains(week.out, "changes nothing")) << week.out;
    EXPECT_EQ(backupFiles(), QStringList{});
}

TEST_F(Import, AnyFaultIsReportedAndLeavesEveryFileAsItWas) {
    // The archive is neither the shipped sample nor what the input holds, so a partial or mistaken
    // write would show in the byte comparison after each case.
    const std::string archive = writeArchive(testing::sequentialDraws(250));
    writeUserArchive(archive);
    const std::string bak = "an older archive\n";
    {
        // The inner block ends the life of the QFile, which closes it and flushes its bytes before
        // the imports run and the file is read back.
        QFile f(earlierBackupPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bak.data(), static_cast<qint64>(bak.size()));
    }
    std::string good = historyText(testing::shippedDraws());  // line 1 the header, line 2 draw 662, line k draw 664 - k
    auto withLine = [&good](int line, const std::string& text) {
        std::string s = good;
        std::size_t start = 0;
        for (int l = 1; l < line; ++l) start = s.find('\n', start) + 1;
        return s.replace(start, s.find('\n', start) - start, text);
    };
    // The fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string noise(50u << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());

    struct Case {
        const char* what;
        std::string text;
        // The text that stderr must begin with, not the whole of it: more may follow, such as the
        // note that the archive is unchanged.
        std::string firstFault;
    };
    const Case cases[] = {
        // Line 12 holds draw 652 (Saturday 2/1/1997), line 14 draw 650 (Wednesday
        // 1/29/1997); no draw falls on the Thursday after it.
        {"a repeated number", withLine(12, "2/1/1997;9;9;3;2;1"), "line 12: number 9 appears twice"},
        {"35", withLine(12, "2/1/1997;35;9;3;2;1"), "line 12: number 35 is outside 1..34"},
        {"four numbers", withLine(12, "2/1/1997;9;3;2;1"), "line 12: expected five numbers"},
        {"a date off the schedule", withLine(14, "1/30/1997;9;4;3;2;1"),
         "line 14: 1997-01-30 is not a draw date; the draws around it are 650 on Wednesday 1997-01-29 and 651 "
         "on Friday 1997-01-31"},
        {"an empty file", "", "the file holds no draws"},
        {"50 MB of noise", noise, "this is binary data"},
    };
    for (const Case& c : cases) {
        const testing::ToolRun r = tool({"import", scratchFile("bad.txt", c.text)});
        EXPECT_EQ(r.code, 1) << c.what;
        // The comparison is by prefix, so the fault has to come first, with nothing ahead of it.
        // The failure message is cut to 200 characters to keep a long output readable.
        EXPECT_EQ(r.err.substr(0, c.firstFault.size()), c.firstFault) << c.what << ": " << r.err.substr(0, 200);
        EXPECT_TRUE(contains(r.err, "the archive is unchanged")) << c.what;
        EXPECT_EQ(bytesOf(userArchivePath()), archive) << c.what;
        EXPECT_EQ(bytesOf(earlierBackupPath()), bak) << c.what;
        EXPECT_EQ(backupFiles(), QStringList{}) << c.what;
    }
    // A 35 in every third draw gives the first 50 faulty lines and a count of the rest, not
    // a line per fault: draws 0, 3, .., 660 are 221 faults, 171 more than those shown.
    std::string third35 = "Draw date;Winning numbers\n";
    // Counts down so that the file is newest first with sound dates, which leaves the 35s as the
    // faults to be reported.
    for (int i = 662; i >= 0; --i) {
        const DrawDateResult d = DrawDate(i);
        third35 += std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year) +
                   (i % 3 == 0 ? ";1;2;3;4;35\n" : ";1;2;3;4;5\n");
    }
    const testing::ToolRun r = tool({"import", scratchFile("bad.txt", third35)});
    EXPECT_EQ(r.code, 1);
    // Of the 52 lines, 50 are faults and one counts the other 171; that leaves a single line for
    // the rest of the message.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 52) << r.err.substr(0, 300);
    EXPECT_TRUE(contains(r.err, "and 171 more faults\n")) << r.err;
}

TEST_F(Import, IsRefusedWhileQuorvaneHoldsTheLock) {
    const std::vector<DrawRecord> all = testing::shippedDraws();
    // The stored draws are the first 250 of those in the file, so the import only adds, and the
    // lock is the one reason left for a refusal.
    const std::string archive = writeArchive(std::vector<DrawRecord>(all.begin(), all.begin() + 250));
    writeUserArchive(archive);
    const std::string file = scratchFile("h.txt", historyText(testing::shippedDraws()));
    {
        // The tool runs in this same process, so the lock must also turn away a second taker
        // within one process. It is let go at the end of the block, which is why the import after
        // it succeeds.
        const InstanceLock running = takeInstanceLock();
        ASSERT_TRUE(running.held());
        const testing::ToolRun r = tool({"import", file});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(contains(r.err, "Quorvane is running; close it, then import again.")) << r.err;
        EXPECT_EQ(bytesOf(userArchivePath()), archive);
        EXPECT_EQ(backupFiles(), QStringList{});
        // Looking is harmless while the program runs.
        EXPECT_EQ(tool({"import", "--dry-run", file}).code, 0);
    }
    EXPECT_EQ(tool({"import", file}).code, 0);
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(testing::shippedDraws()));
}

TEST_F(Import, AnUnwritableDataFolderIsRefused) {
    // /proc refuses new folders even to root, which a permission bit would not.
    qputenv("XDG_DATA_HOME", "/proc/self");
    const testing::ToolRun r = tool({"import", scratchFile("h.txt", historyText(testing::shippedDraws()))});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(contains(r.err, "could not be made")) << r.err;
    EXPECT_TRUE(contains(r.err, "The archive is unchanged.")) << r.err;
}

using Export = ToolTest;

TEST_F(Export, GivesBackWhatWasImported) {
    std::vector<DrawRecord> draws = testing::sequentialDraws(700);
    // Makes the last draw differ from the run of made-up ones, so an export that dropped or
    // rebuilt the newest draw would show.
    draws[699] = draw(4, 8, 15, 16, 23);
    ASSERT_EQ(tool({"import", scratchFile("h.txt", historyText(draws))}).code, 0);

    const testing::ToolRun out = tool({"export"});
    ASSERT_EQ(out.code, 0) << out.err;
    // Stdout must hold the archive and nothing else, or a redirected export would not be a sound
    // archive. The message about the count appears below, where the archive goes to a file.
    EXPECT_EQ(out.out, bytesOf(userArchivePath()));
    EXPECT_EQ(out.out, writeArchive(draws));

    const std::string file = scratch.filePath("export.csv").toStdString();
    const testing::ToolRun toFile = tool({"export", file});
    ASSERT_EQ(toFile.code, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "Wrote 700 draws to " + file + ".\n");
    EXPECT_EQ(bytesOf(QString::fromStdString(file)), writeArchive(draws));

    // The archive's own form imports back to the same archive.
    const testing::ToolRun again = tool({"import", file});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(contains(again.out, "changes nothing")) << again.out;
}

TEST_F(Export, WithoutAUserArchiveGivesTheShippedOne) {
    const testing::ToolRun r = tool({"export"});
    ASSERT_EQ(r.code, 0);
    // Compared with the shipped text itself, so the sample must come out unchanged to the byte.
    EXPECT_EQ(r.out, testing::shippedArchiveText());
}

using Check = ToolTest;

TEST_F(Check, ShowsTheLastDrawOrTheFaultyLine) {
    const testing::ToolRun shippedCheck = tool({"check"});
    EXPECT_EQ(shippedCheck.code, 0);
    EXPECT_TRUE(contains(shippedCheck.out, "663 draws, the last draw 662, Wednesday February 19, 1997: 2 5 6 20 21"))
        << shippedCheck.out;

    std::string text = writeArchive(testing::sequentialDraws(250));
    // The newline in front ties the match to the start of a line, so a 4 inside another draw's
    // line is not hit. Both strings are 14 characters long, and the rest of the text stays in
    // place. Draw k stands on line k + 2, after the header.
    text.replace(text.find("\n4,1993-02-19,"), 14, "\n4,1993-02-20,");  // line 6
    writeUserArchive(text);
    const testing::ToolRun bad = tool({"check"});
    EXPECT_EQ(bad.code, 1);
    // A faulty archive must give no summary on stdout, where a script could take it for a good
    // result.
    EXPECT_EQ(bad.out, "");
    EXPECT_TRUE(contains(bad.err, "line 6: draw 4 was drawn on 1993-02-19")) << bad.err;
    // A broken archive can still be replaced by an import, and is kept as a backup.
    ASSERT_EQ(tool({"import", scratchFile("h.txt", historyText(testing::shippedDraws()))}).code, 0);
    // The backup is the broken text byte for byte, so it can still be mended by hand.
    EXPECT_EQ(backupTexts(), std::vector<std::string>{text});
    EXPECT_EQ(tool({"check"}).code, 0);
}

}  // namespace
}  // namespace quorvane
