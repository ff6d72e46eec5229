// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive figures: the settings render takes, with render's defaults and its
// refusals, over the user's archive or the shipped one; the screens without figures.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <array>

#include "figures/ScreenFigures.h"
#include "support/Fixtures.h"
#include "pictures/ScreenRender.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::linesOf;
using testing::ToolRun;

const std::string WithFigures =
    "frequency, regression, conjunction, overdue, patterns, skipping, frequency-chart, trend-graph";

// The sum of the second field of every line after the header.
int countTotal(const std::string& csv) {
    const std::vector<std::string> lines = linesOf(csv);
    int total = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) total += std::stoi(lines[i].substr(lines[i].find(',') + 1));
    return total;
}

QJsonObject parsed(const std::string& json) {
    QJsonParseError fault;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &fault);
    EXPECT_EQ(fault.error, QJsonParseError::NoError) << json;
    return doc.object();
}

class Figures : public testing::ToolTest {
protected:
    ToolRun figures(std::vector<std::string> args) {
        args.insert(args.begin(), "figures");
        return tool(args);
    }
    // The user's archive: sequentialDraws(300), draw i holding (i mod 30) + 1 and the four
    // numbers after it.
    void writeSequential() { writeUserArchive(writeArchive(testing::sequentialDraws(300))); }
};

TEST_F(Figures, SettingsLeftOutAreThoseTheScreenOpensWith) {
    writeSequential();
    // The chart's end date starts at the last draw: all 300 draws, five numbers each.
    const ToolRun chart = figures({"frequency-chart"});
    ASSERT_EQ(chart.code, 0) << chart.err;
    EXPECT_EQ(chart.err, "");
    EXPECT_EQ(countTotal(chart.out), 1500);
    // The frequency screen opens on the past 200 draws.
    EXPECT_EQ(countTotal(figures({"frequency"}).out), 1000);
    // The graph's start date starts at the first draw, and number 1 is tested: draw 0
    // holds it, a hit; then 299 more draws.
    const std::vector<std::string> walk = linesOf(figures({"trend-graph"}).out);
    ASSERT_EQ(walk.size(), 301u);
    EXPECT_EQ(walk[1], "0,1993-02-05,214.2");
    const QJsonObject conjunction = parsed(figures({"conjunction", "--json"}).out);
    EXPECT_EQ(conjunction["screen"].toString(), "conjunction");
    EXPECT_EQ(conjunction["settings"].toObject(), (QJsonObject{{"number", 1}, {"span", 1}}));
    EXPECT_EQ(parsed(figures({"overdue", "--json"}).out)["settings"].toObject(), QJsonObject{});
}

TEST_F(Figures, SettingsAsRenderTakesThem) {
    writeSequential();
    const ToolRun skipping = figures({"skipping", "--number", "12", "--span=6", "--json"});
    ASSERT_EQ(skipping.code, 0) << skipping.err;
    EXPECT_EQ(parsed(skipping.out)["settings"].toObject(), (QJsonObject{{"number", 12}, {"span", 6}}));
    // Up to draw 100: 101 draws.
    EXPECT_EQ(countTotal(figures({"frequency-chart", "--draw", "100"}).out), 505);
    const QJsonObject graph = parsed(figures({"trend-graph", "--draw", "290", "--number", "34", "--json"}).out);
    EXPECT_EQ(graph["settings"].toObject(), (QJsonObject{{"number", 34}, {"draw", 290}}));
    const QJsonArray rows = graph["rows"].toArray();
    ASSERT_EQ(rows.size(), 10);
    // Draws 290..299 hold 21..25 up to 30..34: 34 only in the newest, so nine misses and a
    // hit. Draw 290 is 27 weeks of four draws after draw 182, Wednesday 1994-11-02.
    EXPECT_EQ(rows[0].toObject(), (QJsonObject{{"draw", 290}, {"date", "1995-05-10"}, {"level", 221}}));
    EXPECT_NEAR(rows[9].toObject()["level"].toDouble(), 229 - 5.8, 1e-9);
    // The same ten draws.
    const std::vector<std::string> ten = linesOf(figures({"frequency", "--span", "5"}).out);
    ASSERT_EQ(ten.size(), 35u);
    EXPECT_EQ(countTotal(figures({"frequency", "--span", "5"}).out), 50);
    EXPECT_TRUE(ten[34].starts_with("34,1,")) << ten[34];  // draw 299 holds 30..34
}

TEST_F(Figures, ScreensWithoutFiguresAreRefusedNamingThoseWithFigures) {
    for (const char* screen : {"main", "random", "chart-date", "entry-date", "graph-date", "data-entry"}) {
        const ToolRun r = figures({screen});
        EXPECT_EQ(r.code, 2) << screen;
        EXPECT_EQ(r.out, "") << screen;
        EXPECT_EQ(r.err, "quorvane-archive: " + std::string(screen) + " has no figures; the screens with figures are " +
                             WithFigures + "\nTry 'quorvane-archive --help'.\n");
    }
    const ToolRun unknown = figures({"pictures"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.err, "quorvane-archive: unknown screen 'pictures'; the screens with figures are " + WithFigures +
                               "\nTry 'quorvane-archive --help'.\n");
}

TEST_F(Figures, BadSettingsAreRefusedAsRenderRefusesThem) {
    writeSequential();
    struct Case {
        std::vector<std::string> args;
        std::string err;  // the start of the message
    };
    const Case cases[] = {
        {{"frequency", "--number", "3"}, "quorvane-archive: --number does not change frequency"},
        {{"regression", "--number", "35"}, "quorvane-archive: --number 35 is out of range: it must be 1..34"},
        {{"regression", "--number", "0"}, "quorvane-archive: --number 0 is out of range"},
        {{"regression", "--number", "seven"}, "quorvane-archive: --number takes a whole number, not 'seven'"},
        {{"frequency", "--span", "6"}, "quorvane-archive: --span 6 is out of range: it must be 1..5"},
        {{"skipping", "--span", "7"}, "quorvane-archive: --span 7 is out of range: it must be 1..6"},
        {{"overdue", "--span", "1"}, "quorvane-archive: --span does not change overdue"},
        {{"patterns", "--draw", "1"}, "quorvane-archive: --draw does not change patterns"},
        // The archive holds draws 0..299.
        {{"trend-graph", "--draw", "300"}, "quorvane-archive: --draw 300 is out of range: it must be 0..299"},
        {{"frequency-chart", "--draw", "-1"}, "quorvane-archive: --draw -1 is out of range"},
    };
    for (const Case& c : cases) {
        const ToolRun r = figures(c.args);
        EXPECT_EQ(r.code, 2) << c.args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
        std::vector<std::string> render{"render", "--texts"};
        render.insert(render.begin() + 1, c.args.begin(), c.args.end());
        EXPECT_EQ(r.err, tool(render).err);
    }
    const Case misuses[] = {
        {{}, "quorvane-archive: missing argument; usage: quorvane-archive figures SCREEN"},
        {{"frequency", "overdue"}, "quorvane-archive: too many arguments for figures"},
        {{"frequency", "--scale", "2"}, "quorvane-archive: unknown option '--scale' for figures"},
        {{"frequency", "--texts"}, "quorvane-archive: unknown option '--texts' for figures"},
        {{"frequency", "--span"}, "quorvane-archive: option '--span' needs a value"},
    };
    for (const Case& c : misuses) {
        const ToolRun r = figures(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_TRUE(r.err.starts_with(c.err)) << r.err;
    }
}

TEST_F(Figures, OfTheUsersArchiveOrTheShippedOne) {
    // The shipped archive's last line is the map's last row.
    const std::string shipped = testing::shippedArchiveText();
    const std::vector<std::string> shippedLines = linesOf(shipped);
    std::vector<std::string> map = linesOf(figures({"patterns"}).out);
    ASSERT_EQ(map.size(), 201u);
    EXPECT_EQ(map.back(), shippedLines.back());
    EXPECT_EQ(map[1], shippedLines[shippedLines.size() - 200]);

    writeSequential();
    map = linesOf(figures({"patterns"}).out);
    ASSERT_EQ(map.size(), 201u);
    EXPECT_EQ(map.back(), "299,1995-05-26,30,31,32,33,34");

    // An archive that fails its checks is refused as check refuses it.
    writeUserArchive("draw,date,n1,n2,n3,n4,n5\n0,1993-02-05,1,2,3,4,35\n");
    const ToolRun r = figures({"frequency"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, tool({"check"}).err);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
}

TEST_F(Figures, AnOutputThatTakesNothingIsAnErrorInEveryForm) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"figures", "frequency"},
                                                std::vector<std::string>{"figures", "frequency", "--json"},
                                                std::vector<std::string>{"figures", "skipping", "--summary"}}) {
        const ToolRun r = toolIntoFailedOutput(args);
        EXPECT_EQ(r.code, 1) << args.back();
        EXPECT_EQ(r.err, "quorvane-archive: the figures could not be written to standard output.\n") << args.back();
    }
}

TEST_F(Figures, EveryScreenWithFiguresIsOneRenderKnowsAndTakesTheSameSettings) {
    std::vector<std::string> names;
    for (const FigureScreen& f : figureScreens()) {
        names.push_back(std::string(f.name));
        const RenderedScreen* screen = findRenderedScreen(f.name);
        ASSERT_NE(screen, nullptr) << f.name;
        ASSERT_NE(renderedTable(*screen), nullptr);
        EXPECT_EQ(renderedTable(*screen)->screenId, f.screenId) << f.name;
        EXPECT_EQ(screen->number, f.number) << f.name;
        EXPECT_EQ(screen->lastSpan > 0, f.span) << f.name;
        EXPECT_EQ(screen->draw, f.draw) << f.name;
    }
    std::string joined;
    for (const std::string& n : names) joined += (joined.empty() ? "" : ", ") + n;
    EXPECT_EQ(joined, WithFigures);
}

// 100 filler draws, then 200 in which number n is drawn counts[n] times.
std::string archiveEndingWithCounts(const std::array<int, 35>& counts) {
    std::vector<DrawRecord> draws = testing::sequentialDraws(100);
    const std::vector<DrawRecord> newest = testing::drawsWithCounts(counts, 200);
    draws.insert(draws.end(), newest.begin(), newest.end());
    return writeArchive(draws);
}

TEST_F(Figures, TheSummaryOfAFairLookingAndOfASkewedArchive) {
    struct Case {
        const char* what;
        std::array<int, 35> counts;
        std::string summary;
    };
    std::array<int, 35> even{}, skewed{};
    // As even as 1000 numbers in 200 draws can be: 30 for 1..14, 29 for the rest.
    for (int n = 1; n <= 34; ++n) even[n] = n <= 14 ? 30 : 29;
    // Number 1 three times as often as fair (88 for 29.4), the others less to make up for it.
    for (int n = 2; n <= 34; ++n) skewed[n] = n <= 22 ? 28 : 27;
    skewed[1] = 88;
    // Worked by hand, with e = 1000/34: even, Σ(c - e)²/e = 0.28, times 33/29 = 0.319, whose
    // lower tail on 33 degrees is far below one in a million; number 1 at 30, z = (30 - e)/5.0086
    // = 0.117, and 29 the only count more likely, so p = 1 - P(29) = 0.92 exactly, 1 adjusted.
    // Skewed: 120.50 × 33/29 = 137.13; number 1 at z = 58.59/5.0086 = 11.70. Over 200 draws
    // counts up to 19 and from 40 lie beyond ±1.96 sd: 0.045 of the time, 1.53 of 34.
    const Case cases[] = {
        {"even", even,
         "chi-square 0.3 on 33 degrees of freedom, p = 1 (approximate): no more uneven than fair draws are, but as "
         "even as this in fewer than 1 of 1000000 fair histories\n"
         "  fair draws put on average 1.53 of the 34 z values beyond ±1.96, here 0; the most extreme, number 1 at "
         "z = 0.12, has p = 0.92 (exact), p = 1 adjusted for the 34 comparisons (Holm)\n"},
        {"skewed", skewed,
         "chi-square 137.1 on 33 degrees of freedom, p < 0.0001 (approximate): as uneven as this in fewer than 1 of "
         "1000000 fair histories; one of 5 tests on this screen (one a span): fair draws give almost none as small\n"
         "  fair draws put on average 1.53 of the 34 z values beyond ±1.96, here 1; the most extreme, number 1 at "
         "z = 11.70, has p < 0.0001 (exact), p < 0.0001 adjusted for the 34 comparisons (Holm); one of 5 tests on "
         "this screen (one a span): fair draws give almost none as small\n"},
    };
    for (const Case& c : cases) {
        writeUserArchive(archiveEndingWithCounts(c.counts));
        const ToolRun r = figures({"frequency", "--summary"});
        EXPECT_EQ(r.code, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, c.summary) << c.what;
        // The JSON's test says the same.
        const QJsonArray tests = parsed(figures({"frequency", "--json"}).out)["tests"].toArray();
        ASSERT_EQ(tests.size(), 1) << c.what;
        EXPECT_EQ(tests[0].toObject()["summary"].toString().toStdString() + "\n",
                  c.summary.substr(0, c.summary.find('\n') + 1))
            << c.what;
        EXPECT_EQ(tests[0].toObject()["degrees_of_freedom"].toInt(), 33);
    }
}

TEST_F(Figures, SummariesWithoutATestSayWhyAndTheRunningSkipIsTested) {
    writeSequential();
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Number 1 is drawn in draws 0, 30, ..., 270: never in the last 10 (nor in the last 25:
    // nothing to place). In the past 200 draws it is drawn 6 times, each 29 draws after the
    // one before, and 29 draws have run since draw 270: seven skips of 29, the most even 6
    // drawings can be, so every fair placement is as bunched or more (p = 1), and none of
    // 20000 as even (three in 20001 bounds it: fewer than 1 of 6600).
    const Case cases[] = {
        {{"conjunction", "--number", "1", "--span", "5", "--summary"},
         "no test: the tested number was not drawn in these draws\n"},
        {{"skipping", "--span", "4", "--summary"},
         "no test: the number was not drawn in the span, so there is nothing to place\n"},
        {{"skipping", "--summary"},
         "squared skips 5887 for 6 drawings in 200 draws, p = 1 (simulated over 20000 fair histories): skips no more "
         "bunched than fair draws give, but skips as evenly spaced as these in fewer than 1 of 6600 fair histories\n"
         "  the running skip of 29 draws is one of the skips tested\n"},
    };
    for (const Case& c : cases) {
        const ToolRun r = figures(c.args);
        EXPECT_EQ(r.code, 0) << c.args[0] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[0];
    }
    // The regression: a sentence for each of the five spans.
    const ToolRun regression = figures({"regression", "--number", "12", "--summary"});
    ASSERT_EQ(regression.code, 0) << regression.err;
    const std::vector<std::string> lines = linesOf(regression.out);
    int spans = 0;
    for (const std::string& line : lines) spans += line.starts_with("span ") ? 1 : 0;
    EXPECT_EQ(spans, 5) << regression.out;
    EXPECT_TRUE(lines.at(0).starts_with("span 1: correlation ")) << regression.out;
}

TEST_F(Figures, TheHighestNumberIsATestedNumberLikeAnyOther) {
    writeSequential();
    // 34 is drawn only with 30..33, in draws 29, 59, ..., 299: of the past 200 draws, in 119,
    // 149, ..., 299, seven times. Its partners are 1..33; 30..33 come all seven times.
    const ToolRun r = figures({"conjunction", "--number", "34", "--span", "1", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    const QJsonObject json = parsed(r.out);
    const QJsonArray rows = json["rows"].toArray();
    ASSERT_EQ(rows.size(), 33);
    EXPECT_EQ(rows.first().toObject()["number"].toInt(), 1);
    EXPECT_EQ(rows.last().toObject()["number"].toInt(), 33);
    for (const QJsonValue& row : rows) {
        const int n = row.toObject()["number"].toInt();
        EXPECT_EQ(row.toObject()["count"].toInt(), n >= 30 ? 7 : 0) << n;
        EXPECT_EQ(row.toObject()["tested_times"].toInt(), 7) << n;
    }
    const QJsonObject test = json["tests"].toArray().at(0).toObject();
    EXPECT_TRUE(test["tested"].toBool()) << r.out;
    EXPECT_EQ(test["tested_times"].toInt(), 7);
    // Seven draws of the same four partners: as uneven as seven draws can be.
    EXPECT_LT(test["p_value"].toDouble(), 0.001);
    const QJsonObject extreme = test["most_extreme"].toObject();
    EXPECT_TRUE(extreme["tested"].toBool());
    EXPECT_EQ(extreme["number"].toInt(), 30);  // the lowest of the four tied
    EXPECT_EQ(extreme["comparisons"].toInt(), 33);
    EXPECT_EQ(test["summary"].toString().indexOf("no test"), -1) << r.out;
}

TEST_F(Figures, SummaryIsRefusedWhereThereIsNoTestAndBesideJson) {
    writeSequential();
    const std::string withTests = "frequency, regression, conjunction, skipping";
    for (const char* screen : {"overdue", "patterns", "frequency-chart", "trend-graph"}) {
        const ToolRun r = figures({screen, "--summary"});
        EXPECT_EQ(r.code, 2) << screen;
        EXPECT_EQ(r.out, "") << screen;
        EXPECT_EQ(r.err, "quorvane-archive: " + std::string(screen) +
                             " has no tests to sum up; the screens with tests are " + withTests +
                             "\nTry 'quorvane-archive --help'.\n");
    }
    const ToolRun both = figures({"frequency", "--summary", "--json"});
    EXPECT_EQ(both.code, 2);
    EXPECT_EQ(both.out, "");
    EXPECT_EQ(both.err, "quorvane-archive: --summary and --json do not go together: the JSON holds each test and "
                        "its sentence\nTry 'quorvane-archive --help'.\n");
    // A screen without figures is refused for that, as before.
    EXPECT_TRUE(figures({"main", "--summary"}).err.starts_with("quorvane-archive: main has no figures;"));
    // The help names the option.
    EXPECT_NE(tool({"--help"}).out.find("--summary: instead of the rows, one sentence per test"), std::string::npos);
}

// As a user runs it: no display, no graphical platform; the CSV on standard output.
TEST_F(Figures, TheProcessNeedsNoDisplay) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TOOL_BINARY), {"figures", "overdue"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError().toStdString(), "");
    const std::vector<std::string> lines = linesOf(p.readAllStandardOutput().toStdString());
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines[0], "number,rating,block1,block2,block3,block4,block5");
}

}  // namespace
}  // namespace quorvane
