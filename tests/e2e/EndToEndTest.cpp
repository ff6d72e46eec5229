// SPDX-License-Identifier: GPL-2.0-or-later
// The real program under Xvfb, as a user would use it.
#include <gtest/gtest.h>
#include <csignal>
#include <sys/types.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "e2e/Desktop.h"
#include "e2e/ScreenText.h"

namespace quorvane::e2e {
namespace {

const QString Shipped = QStringLiteral(QUORVANE_SOURCE_DIR "/src/resources/draws.csv");

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }
constexpr QRgb Purple = 0xff7f007f;

// The Frequency Analyzer's bar top for number n, worked out from the counts alone.
int barTop(const std::array<int, 35>& counts, int n) {
    int lowest = 32000, highest = 1;
    for (int m = 1; m <= 34; ++m) {
        lowest = std::min(lowest, counts[m]);
        highest = std::max(highest, counts[m]);
    }
    const int scale = std::max(1, 331 / (highest - lowest));
    const int h = (counts[n] - lowest) * scale;
    return h == 0 ? 356 : 355 - h;
}

// Every bar's top row is purple and the row above it is not, at the bar's centre column.
void expectBars(const QImage& shot, const std::array<int, 35>& counts) {
    for (int n = 1; n <= 34; ++n) {
        const int x = 17 * n + 39;
        const int top = barTop(counts, n);
        const int visibleTop = top == 356 ? 354 : top;  // a stub is drawn as a 3-pixel square
        EXPECT_EQ(shot.pixel(x, visibleTop), Purple) << "number " << n;
        EXPECT_NE(shot.pixel(x, visibleTop - 1), Purple) << "number " << n;
        EXPECT_EQ(shot.pixel(x, 354), Purple) << "number " << n;
    }
}

class EndToEnd : public ::testing::Test {
protected:
    QTemporaryDir home;
};

TEST_F(EndToEnd, FrequencyAnalyzerFromTheMainWindowAndBack) {
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));

    const QImage mainShot = program.screenshot(QStringLiteral("main"));
    EXPECT_EQ(mainShot.pixel(10, 10), rgb(192, 192, 192));

    program.click(10 + 229 / 2, 260 + 35 / 2);  // "Frequency Analyses"
    EXPECT_EQ(program.windowName(), "Frequency Analyzer");
    QImage shot = program.screenshot(QStringLiteral("frequency-200"));
    // The red frame of the whole drawing area, three pixels wide.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 200), QPoint(637, 100), QPoint(300, 2)}) {
        EXPECT_EQ(shot.pixel(p), rgb(255, 0, 0)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(shot.pixel(3, 200), rgb(192, 192, 192));
    expectBars(shot, countNewest(Shipped, 200));

    program.click(423 + 52, 395 + 20);  // "10 Draws"
    shot = program.screenshot(QStringLiteral("frequency-10"));
    expectBars(shot, countNewest(Shipped, 10));

    program.click(527 + 52, 395 + 20);  // "Exit"
    EXPECT_EQ(program.windowName(), "Quorvane");
    program.click(259 + 60, 260 + 35);  // "Exit Program"
    const std::optional<int> code = program.waitForExit();
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
}

// A running program brings its window to the front instead (WindowsEndToEndTest); one that
// does not answer, stopped here, leaves the second start to say why it ends.
TEST_F(EndToEnd, ASecondStartSaysWhyAndEndsWithCode1WhileTheFirstRuns) {
    Program first(home.path());
    ASSERT_TRUE(first.waitForWindow(QStringLiteral("Quorvane")));
    const pid_t firstPid = static_cast<pid_t>(first.process().processId());
    ASSERT_EQ(::kill(firstPid, SIGSTOP), 0);
    struct Resume {
        pid_t pid;
        ~Resume() { ::kill(pid, SIGCONT); }
    } resume{firstPid};
    Program second(home.path());
    ASSERT_TRUE(second.waitForWindow(QStringLiteral("Quorvane")));
    // The lock file's path is left out: the box breaks it where it likes.
    EXPECT_EQ(wordsNotShown(second.wholeScreen(QStringLiteral("second-start")),
                            QStringLiteral("Quorvane is running (process %1); the lock file is its own. Only one "
                                           "Quorvane runs at a time over an archive; this one ends. OK")
                                .arg(first.process().processId()))
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "")
        << "the words above are not on the screen";
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    const std::optional<int> code = second.waitForExit();
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(first.process().state(), QProcess::Running);
}

TEST_F(EndToEnd, AStaleLockAfterACrashDoesNotBlockTheNextStart) {
    {
        Program crashed(home.path());
        ASSERT_TRUE(crashed.waitForWindow(QStringLiteral("Quorvane")));
        crashed.process().kill();  // SIGKILL: the lock file stays behind
        crashed.process().waitForFinished();
    }
    Program next(home.path());
    EXPECT_TRUE(next.waitForWindow(QStringLiteral("Quorvane")));
}

TEST_F(EndToEnd, AFaultyArchiveIsReportedLeftAloneAndEndsWithCode1) {
    QDir().mkpath(home.path() + QStringLiteral("/quorvane"));
    const QString path = home.path() + QStringLiteral("/quorvane/draws.csv");
    QFile source(Shipped);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    bytes.replace("\n4,1993-02-19,", "\n4,1993-02-20,");  // a wrong date on line 6
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));
    // What it says, read off the screen: the file, the line (the header is line 1, so draw
    // 4 stands on line 6), the date draw 4 has (Friday February 19, 1993) and the one found.
    EXPECT_EQ(wordsNotShown(program.wholeScreen(QStringLiteral("faulty-archive")),
                            QStringLiteral("The archive ") + path +
                                QStringLiteral(" is not sound: line 6: draw 4 was drawn on 1993-02-19, found "
                                               "\"1993-02-20\". The file was not changed. Mend or remove it, "
                                               "then start Quorvane again. OK"))
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "")
        << "the words above are not on the screen";
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    const std::optional<int> code = program.waitForExit();
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 1);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

}  // namespace
}  // namespace quorvane::e2e
