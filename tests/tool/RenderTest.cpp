// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive render: the picture and the texts of a screen against what the
// program's own window paints for the same state, reached by pressing its buttons and
// menu items; and the settings it refuses.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <cstring>

#include "data/ProgramState.h"
#include "figures/ScreenFigures.h"
#include "platform/windows/HostWindow.h"
#include "platform/canvas/RecordingCanvas.h"
#include "shell/Application.h"
#include "pictures/ScreenRender.h"
#include "shell/ViewCommand.h"
#include "support/PictureDifferences.h"
#include "support/Fixtures.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

// A button press or a menu item on the screen in front.
struct Step {
    // Selects the lookup that run() does with the id: HostWindow's menuAction when true, button
    // when false. The same number could therefore mean two different controls, so both fields are
    // needed to name a step.
    bool menu = false;
    int id = 0;
};
Step button(int id) { return {false, id}; }
Step item(int id) { return {true, id}; }

// The program as Application starts it, over the archive of the test's data folder.
class Program {
public:
    // The state is built from the archive as it stands at this moment, so a test that wants its
    // own draws must call writeUserArchive before it constructs a Program.
    Program() : state(startingState(loadArchive().draws)), commands(state, host) {
        commands.openMainWindow();
        host.show();
        // Delivers the events that show() queued, so that the first step acts on a window already
        // on display.
        QApplication::processEvents();
    }
    // Returns void because the ASSERT macros leave the function with a plain return. A missing
    // control ends the walk there and skips the final flush, but only this function is left: the
    // calling test goes on with its next statement.
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (s.menu) {
                // The front screen is asked for again at each step, since the step before may have
                // opened a screen over it or closed it.
                QAction* a = host.top()->menuAction(s.id);
                ASSERT_NE(a, nullptr) << "menu item " << s.id;
                a->trigger();
            } else {
                QPushButton* b = host.top()->button(s.id);
                ASSERT_NE(b, nullptr) << "button " << s.id;
                b->click();
            }
            // Lets whatever the press queued take effect before the next step looks for its
            // control.
            QApplication::processEvents();
        }
        // Brings outstanding painting up to date before a caller reads front().image(). It runs
        // for an empty list of steps too, which is how the main window itself is compared.
        host.top()->flushPaint();
    }
    // The reference is to whichever screen is in front now; fetch it again after another run().
    ScreenWidget& front() { return *host.top(); }

    // The order of these members matters: commands is constructed from state and host, so both
    // must be declared before it, and it is destroyed before either of them.
    ProgramState state;
    HostWindow host;
    ViewCommand commands;
};

using testing::differences;

// Two independent routes to one state. The arguments go to the tool and the steps to the window,
// and nothing checks that they agree except the comparisons themselves, so a change to one side
// needs the matching change to the other.
struct Shown {
    std::vector<std::string> args;  // after "render SCREEN"
    std::vector<Step> steps;        // from the main window, to the same screen and state
};

// The tables below combine these with bare ids. A tested number n is chosen by menu item 600 + n,
// as item 612 goes with --number 12. The graph date screen opens on draw 0, so EightAhead goes
// with --draw 8; the entry date screen opens on the last draw, 662 of the shipped archive, so two
// OneBack presses go with --draw 660.
const Step OpenFrequency = button(1000), OpenRegression = button(1001), OpenChartDate = button(1004),
           OpenEntryDate = button(1006), OpenGraphDate = button(1007), OpenSkipping = button(1008),
           Exit = button(1013), OpenView = button(1020), OneBack = button(1021), EightAhead = button(1024),
           FirstDraw = button(1025);

// The screens the tests compare: every kind, a date screen moved on, its views opened over
// it, and the settings kept from one view to the next.
const std::vector<std::pair<std::string, Shown>>& comparedScreens() {
    // Built on the first call, from within a test, when the step constants above are already
    // initialised. A list of pairs rather than a map, because data-entry stands in it twice, once
    // for a draw in the archive and once for the next one.
    static const std::vector<std::pair<std::string, Shown>> screens{
        {"main", {{}, {}}},
        {"frequency", {{"--span", "3"}, {OpenFrequency, button(719)}}},
        // Opened with the number chosen before: a number chosen on the open screen repaints
        // only (3, 3)-(637, 394), and the window keeps the rest of the earlier picture.
        {"regression", {{"--number", "12"}, {OpenRegression, item(612), Exit, OpenRegression}}},
        // The span and number items redraw only the table's body on this screen.
        {"skipping", {{"--number", "5", "--span", "6"}, {OpenSkipping, item(605), item(106)}}},
        {"overdue", {{}, {button(1003)}}},
        {"patterns", {{"--number=9"}, {OpenRegression, item(609), Exit, button(1005)}}},
        {"chart-date", {{"--draw", "100"}, {OpenChartDate, FirstDraw, item(401)}}},
        {"frequency-chart", {{"--draw", "100"}, {OpenChartDate, FirstDraw, item(401), OpenView}}},
        {"graph-date", {{}, {OpenGraphDate}}},
        {"trend-graph",
         {{"--number", "7", "--draw", "8"}, {OpenRegression, item(607), Exit, OpenGraphDate, EightAhead, OpenView}}},
        {"entry-date", {{"--draw", "660"}, {OpenEntryDate, OneBack, OneBack}}},
        {"data-entry", {{"--draw", "661"}, {OpenEntryDate, OneBack, OpenView}}},
        // The next draw, not entered yet: position 201.
        {"data-entry", {{"--draw", "663"}, {OpenEntryDate, button(1022), OpenView}}},
    };
    return screens;
}

class Render : public testing::ToolTest {
protected:
    // Runs the tool with -o and loads the file it wrote. The same file name serves each call,
    // which does no harm to a picture returned earlier, because QImage has read it into memory by
    // then. The conversion gives the pictures one pixel format whatever the PNG held.
    QImage rendered(const std::string& screen, std::vector<std::string> settings, int scale = 1) {
        const std::string file = scratch.filePath("screen.png").toStdString();
        std::vector<std::string> args{"render", screen, "-o", file};
        args.insert(args.end(), settings.begin(), settings.end());
        // The option is left out at scale 1, so those calls also check the tool's default size.
        if (scale != 1) args.insert(args.end(), {"--scale", std::to_string(scale)});
        const testing::ToolRun r = tool(args);
        EXPECT_EQ(r.code, 0) << screen << ": " << r.err;
        // The message must give the size in scaled pixels: 640 by 440 at scale 1, 1920 by 1320 at
        // scale 3.
        EXPECT_EQ(r.out, "Wrote " + file + " (" + screen + ", " + std::to_string(640 * scale) + " by " +
                             std::to_string(440 * scale) + " pixels).\n");
        return QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(Render, PictureIsWhatTheWindowShows) {
    for (const auto& [screen, shown] : comparedScreens()) {
        const QImage picture = rendered(screen, shown.args);
        // A new program for each entry, so that no number, span or draw chosen for one screen
        // carries over to the next.
        Program program;
        program.run(shown.steps);
        EXPECT_EQ(differences(picture, program.front().image()), "") << screen;
    }
}

TEST_F(Render, PictureFollowsTheUsersArchive) {
    // 300 draws of the fixture: the date screen's last draw is 299, and its panel shows it.
    writeUserArchive(writeArchive(testing::sequentialDraws(300)));
    const QImage picture = rendered("chart-date", {});
    Program program;
    // Shows that the window loaded the 300 draws just written; otherwise both sides could agree on
    // some other archive.
    ASSERT_EQ(program.state.Draws.DrawCount, 300);
    program.run({OpenChartDate});
    EXPECT_EQ(differences(picture, program.front().image()), "");
    EXPECT_EQ(program.state.SelectedDraw, 299);
}

TEST_F(Render, ScaleMakesSquarePixels) {
    const QImage one = rendered("trend-graph", {"--number", "3"});
    const QImage three = rendered("trend-graph", {"--number", "3"}, 3);
    // Fatal, because the loop below reads the small picture at x / 3 and y / 3, which stay inside
    // it only for this size: 1919 / 3 is 639 and 1319 / 3 is 439.
    ASSERT_EQ(three.size(), QSize(1920, 1320));
    int wrong = 0;
    for (int y = 0; y < three.height(); ++y) {
        // Integer division maps each 3 by 3 block to one source pixel, so x of 0, 1 and 2 all
        // compare with column 0. Mismatches are summed over the whole picture and reported as a
        // single failure.
        for (int x = 0; x < three.width(); ++x) wrong += three.pixel(x, y) != one.pixel(x / 3, y / 3);
    }
    EXPECT_EQ(wrong, 0);
}

// The texts a paint writes, in the tool's form, built here from the recorded operations.
std::vector<std::string> textLines(const RecordingCanvas& dc) {
    // Each line is the position, the colour and the quoted text, as in: 610 5 0,0,255 " 7". The
    // text goes in as it is, so the result equals the tool's form only for texts without quotes or
    // backslashes; the escaping has its own test, QuotesInATextAreEscaped.
    std::vector<std::string> lines;
    for (const CanvasOp& op : dc.texts()) {
        const Colour c = op.textColour;
        lines.push_back(std::to_string(op.from.x) + " " + std::to_string(op.from.y) + " " + std::to_string(c.r) +
                        "," + std::to_string(c.g) + "," + std::to_string(c.b) + " \"" + op.text + "\"");
    }
    return lines;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The search resumes one past each newline, so start ends just after the last one. For
    // "a\nb\n" that is 4, the size of the text; for "a\nb" it is 2 against 3, which fails the
    // check below, and the unfinished "b" is not returned. An empty text gives no lines and
    // passes.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the last line ends with a newline";
    return lines;
}

TEST_F(Render, TextsAreThoseTheScreenWrites) {
    struct Case {
        std::string screen;
        Shown shown;
        // Comparing the tool with the recorded paint cannot reveal an error that both share; a
        // line fixed in advance can.
        std::string known;  // one line worked out by hand
    };
    const Case cases[] = {
        // The span title in (127, 0, 0) at (500, 5).
        {"frequency", {{"--span", "2"}, {OpenFrequency, button(718)}}, "500 5 127,0,0 \"Past 100 Draws\""},
        // Draw 0's date, 24 characters, centred with 13 blanks on each side, yellow at (320, 96).
        {"graph-date",
         {{"--draw", "0"}, {OpenGraphDate}},
         "320 96 255,255,0 \"             Friday February  5, 1993             \""},
        // The tested number in width 2, blue at (610, 5).
        {"trend-graph",
         {{"--number", "7", "--draw", "8"}, {OpenRegression, item(607), Exit, OpenGraphDate, EightAhead, OpenView}},
         "610 5 0,0,255 \" 7\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", c.screen, "--texts"};
        args.insert(args.end(), c.shown.args.begin(), c.shown.args.end());
        const testing::ToolRun r = tool(args);
        // Fatal, so a refused call ends the test instead of having its empty output compared.
        ASSERT_EQ(r.code, 0) << c.screen << ": " << r.err;
        const std::vector<std::string> printed = splitLines(r.out);

        Program program;
        program.run(c.shown.steps);
        RecordingCanvas dc;
        // Paints the front screen's table straight into a recorder with the state the steps left,
        // which yields the text operations themselves rather than pixels.
        program.front().table().paint(dc, program.state);
        const std::vector<std::string> painted = textLines(dc);
        // Two empty lists would compare equal, so the paint must have written a fair number of
        // texts first.
        EXPECT_GT(painted.size(), 10u) << c.screen;
        // Order counts here: the tool must print the texts in the sequence in which the paint
        // writes them.
        EXPECT_EQ(printed, painted) << c.screen;
        EXPECT_NE(std::find(printed.begin(), printed.end(), c.known), printed.end()) << c.screen << ": " << c.known;
    }
}

TEST_F(Render, QuotesInATextAreEscaped) {
    CanvasOp op;
    op.kind = OpKind::TextOut;
    op.from = {3, 4};
    op.textColour = {1, 2, 3};
    // A raw string, so the text holds two quotes and one backslash. The expected line has one more
    // backslash before each of these three and keeps the blanks at both ends.
    op.text = R"( say "5" \ )";
    EXPECT_EQ(textLine(op), R"(3 4 1,2,3 " say \"5\" \\ ")");
}

TEST_F(Render, RefusesWhatDoesNotFit) {
    const std::string png = scratch.filePath("refused.png").toStdString();
    struct Case {
        std::vector<std::string> args;  // after "render"
        int code;
        // Only this much of standard error is compared. An entry that ends in a newline fixes the
        // whole first line, while one that ends in a blank, such as "1..5 ", still rules out a
        // longer number such as 1..50.
        const char* message;  // the start of standard error, after "quorvane-archive: "
    };
    // The shipped archive holds 663 draws: 0..662; the entry date screen reaches the last
    // 200 (463..662) and the next draw, 663.
    const Case cases[] = {
        {{"frequency", "--texts", "--span", "5"}, 0, ""},
        {{"skipping", "--texts", "--span", "6", "--number", "34"}, 0, ""},
        {{"chart-date", "--texts", "--draw", "0"}, 0, ""},
        {{"trend-graph", "--texts", "--draw", "662", "--number", "1"}, 0, ""},
        {{"entry-date", "--texts", "--draw", "463"}, 0, ""},
        {{"data-entry", "--texts", "--draw", "663"}, 0, ""},
        {{"main", "-o", png, "--scale", "8"}, 0, ""},

        {{}, 2, "missing argument; usage: quorvane-archive render SCREEN"},
        {{"calendar", "--texts"}, 2,
         "unknown screen 'calendar'; the screens are main, frequency, regression, conjunction, overdue, patterns, "
         "skipping, random, chart-date, entry-date, graph-date, frequency-chart, trend-graph, data-entry\n"},
        {{"main", "random"}, 2, "too many arguments for render"},
        {{"main"}, 2, "render needs -o FILE.png, or --texts"},
        {{"main", "--texts", "-o", png}, 2, "render writes a picture (-o FILE.png) or the texts (--texts), not both"},
        {{"main", "--texts", "--scale", "2"}, 2, "--scale is for the picture"},
        {{"main", "-o"}, 2, "option '-o' needs a value"},
        {{"main", "-o", png, "--scale", "9"}, 2, "--scale 9 is out of range: it must be 1..8\n"},
        {{"main", "-o", png, "--scale", "0"}, 2, "--scale 0 is out of range: it must be 1..8\n"},
        {{"main", "-o", png, "--dpi", "2"}, 2, "unknown option '--dpi' for render"},
        {{"regression", "--texts", "--number", "35"}, 2, "--number 35 is out of range: it must be 1..34\n"},
        {{"regression", "--texts", "--number", "0"}, 2, "--number 0 is out of range: it must be 1..34\n"},
        {{"regression", "--texts", "--number", "seven"}, 2, "--number takes a whole number, not 'seven'\n"},
        {{"regression", "--texts", "--number=7x"}, 2, "--number takes a whole number, not '7x'\n"},
        {{"regression", "--texts", "--number="}, 2, "--number takes a whole number, not ''\n"},
        {{"regression", "--texts", "--number", "99999999999"}, 2, "--number takes a whole number"},
        {{"frequency", "--texts", "--number", "3"}, 2,
         "--number does not change frequency; it sets the tested number of regression, conjunction, patterns, "
         "skipping, trend-graph\n"},
        {{"frequency", "--texts", "--span", "6"}, 2, "--span 6 is out of range: it must be 1..5 "},
        {{"skipping", "--texts", "--span", "7"}, 2, "--span 7 is out of range: it must be 1..6 "},
        {{"regression", "--texts", "--span", "2"}, 2,
         "--span does not change regression; it sets the span of frequency, conjunction, skipping\n"},
        {{"chart-date", "--texts", "--draw", "663"}, 2,
         "--draw 663 is out of range: it must be 0..662 (the archive holds 663 draws, 0 the first)\n"},
        {{"frequency-chart", "--texts", "--draw", "-1"}, 2, "--draw -1 is out of range: it must be 0..662 "},
        {{"entry-date", "--texts", "--draw", "462"}, 2, "--draw 462 is out of range: it must be 463..663 "},
        {{"data-entry", "--texts", "--draw", "664"}, 2, "--draw 664 is out of range: it must be 463..663 "},
        {{"main", "-o", png, "--draw", "1"}, 2,
         "--draw does not change main; it sets the draw of chart-date, entry-date, graph-date, frequency-chart, "
         "trend-graph, data-entry\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"render"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string what;
        // Names the command line in the failure messages, since many cases share the checks below.
        for (const std::string& a : args) what += a + " ";
        // An accepted case may have left a picture under this name, as the one with --scale 8
        // does. Without the removal, the check that a refused call writes no file would find that
        // old picture and fail.
        QFile::remove(QString::fromStdString(png));

        const testing::ToolRun r = tool(args);
        EXPECT_EQ(r.code, c.code) << what << r.err;
        // For an accepted call the exit code and a silent standard error are all that is checked.
        if (c.code == 0) {
            EXPECT_EQ(r.err, "") << what;
            continue;
        }
        const std::string expected = std::string("quorvane-archive: ") + c.message;
        // If standard error is shorter than expected, substr returns what there is and the
        // comparison fails with both texts shown.
        EXPECT_EQ(r.err.substr(0, expected.size()), expected) << what;
        // A refused call must leave nothing behind, neither output nor a file.
        EXPECT_EQ(r.out, "") << what;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(png))) << what;
    }
}

TEST_F(Render, DrawRangeFollowsTheUsersArchive) {
    // With 300 draws the graph date screen accepts 0..299. The entry date screen accepts one more
    // at the top, for the draw not yet entered, and starts 200 below that, at 100.
    writeUserArchive(writeArchive(testing::sequentialDraws(300)));
    EXPECT_EQ(tool({"render", "graph-date", "--texts", "--draw", "299"}).code, 0);
    const testing::ToolRun r = tool({"render", "graph-date", "--texts", "--draw", "300"});
    EXPECT_EQ(r.code, 2);
    // The whole of standard error is compared here, including the hint that follows the message.
    EXPECT_EQ(r.err, "quorvane-archive: --draw 300 is out of range: it must be 0..299 (the archive holds 300 draws, "
                     "0 the first)\nTry 'quorvane-archive --help'.\n");
    // Positions 1..201 of the entry date screen: draws 100..300.
    EXPECT_EQ(tool({"render", "entry-date", "--texts", "--draw", "100"}).code, 0);
    EXPECT_EQ(tool({"render", "entry-date", "--texts", "--draw", "99"}).code, 2);
}

TEST_F(Render, UnsoundArchiveIsReported) {
    // The only row has the number 4 twice, which makes the archive unsound.
    writeUserArchive("draw,date,n1,n2,n3,n4,n5\n0,1993-02-05,1,2,3,4,4\n");
    const testing::ToolRun r = tool({"render", "main", "--texts"});
    // A bad archive ends with code 1, apart from the 2 that stands for refused arguments, and the
    // message has to name the file.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("draws.csv"), std::string::npos) << r.err;
}

// What the window's state gives as figures, reached by its buttons and menu items, is what
// figures writes for the same settings: the program copies what the tool writes.
TEST_F(Render, FiguresAreThoseOfTheStateTheWindowShows) {
    // A copy, because conjunction is added for this test only; the shared list stays as the
    // picture test uses it.
    std::vector<std::pair<std::string, Shown>> screens = comparedScreens();
    screens.push_back({"conjunction", {{"--number", "7", "--span", "2"},
                                       {OpenRegression, item(607), Exit, button(1002), button(718)}}});
    int withFigures = 0;
    for (const auto& [screen, shown] : screens) {
        std::vector<std::string> args{"figures", screen};
        args.insert(args.end(), shown.args.begin(), shown.args.end());
        const testing::ToolRun csv = tool(args);
        args.push_back("--json");
        const testing::ToolRun json = tool(args);
        Program program;
        program.run(shown.steps);
        // Whether figures exist is decided by the screen the steps reached, not by the name given
        // to the tool. Where the program has none, the tool must refuse with code 2.
        if (figureScreen(program.state.ScreenId) == nullptr) {
            EXPECT_EQ(csv.code, 2) << screen;
            continue;
        }
        ++withFigures;
        EXPECT_EQ(csv.code, 0) << screen << ": " << csv.err;
        EXPECT_EQ(csv.out, figuresCsv(program.state)) << screen;
        EXPECT_EQ(json.out, figuresJson(program.state)) << screen;
    }
    // Of the 14 entries, 8 must have figures. The count keeps the test from passing when the
    // branch above skips a screen that should have been compared; adding an entry to
    // comparedScreens may change it.
    EXPECT_EQ(withFigures, 8);
}

}  // namespace
}  // namespace quorvane
