// quorvane-archive figures: the settings render takes, with render's defaults and its
// refusals, over the user's archive or the shipped one; the screens without figures.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "figures/ScreenFigures.h"
#include "support/Fixtures.h"
#include "shell/ScreenRender.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::ToolRun;

const std::string WithFigures =
    "frequency, regression, conjunction, overdue, patterns, skipping, frequency-chart, trend-graph";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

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
    EXPECT_EQ(ten[34], "34,1");  // draw 299 holds 30..34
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
