// SPDX-License-Identifier: GPL-2.0-or-later
// Peak resident memory of the real program with every screen opened, against a bare Qt
// window showing one image, in one run. Needs an X display without a window manager:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/peak_memory
// The program is driven as a user drives it (xdotool clicks on the buttons, taken from the
// screens' own tables): every analysis opened and closed, every date screen with the view
// over it, and a draw entered and saved; its peak (VmHWM) is read just before "Exit
// Program". The bare window's is read once its first frame is up.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

#include "e2e/Desktop.h"
#include "platform/canvas/ScreenTable.h"
#include "screens/MainWindow.h"
#include "shell/ViewCommand.h"
#include "support/EntryGrid.h"

namespace {

using namespace quorvane;

long peakKilobytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QRegularExpression hwm(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const QRegularExpressionMatch m = hwm.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

bool waitFor(e2e::Program& program, const QString& title) {
    if (program.waitForWindow(title)) return true;
    std::fprintf(stderr, "peak_memory: no window \"%s\"\n", qPrintable(title));
    return false;
}

// Clicks button `id` of `screen`.
bool clickButton(e2e::Program& program, const ScreenTable& screen, int id) {
    for (const ButtonDef& b : screen.buttons) {
        if (b.id == id) {
            program.click(b.x + b.width / 2, b.y + b.height / 2);
            return true;
        }
    }
    std::fprintf(stderr, "peak_memory: %s has no button %d\n", screen.title.c_str(), id);
    return false;
}

// Presses button `id` of `screen` and waits for the window that follows.
bool press(e2e::Program& program, const ScreenTable& screen, int id, const QString& then) {
    return clickButton(program, screen, id) && waitFor(program, then);
}

QString titleOf(const ScreenTable& t) { return QString::fromStdString(t.title); }

// Every screen, then the peak before "Exit Program"; -1 when the tour went wrong.
long programPeak(const QString& dataHome) {
    e2e::Program program(dataHome, QStringLiteral(QUORVANE_BINARY));
    const ScreenTable& main = mainWindowScreen();
    const QString mainTitle = titleOf(main);
    if (!waitFor(program, mainTitle)) return -1;
    for (int button : {1000, 1001, 1002, 1003, 1005, 1008, 1009}) {
        const ScreenTable& view = *firstLevelView(button);
        if (!press(program, main, button, titleOf(view)) || !press(program, view, 1013, mainTitle)) return -1;
    }
    for (int button : {1004, 1007, 1006}) {
        const ScreenTable& dates = *firstLevelView(button);
        const ScreenTable& view = *dependentView(dates.screenId);
        if (!press(program, main, button, titleOf(dates)) || !press(program, dates, 1020, titleOf(view)) ||
            !press(program, view, 1017, titleOf(dates)) || !press(program, dates, 1013, mainTitle)) {
            return -1;
        }
    }
    // A new draw: 3 9 17 25 33 at the centres of their boxes.
    const ScreenTable& entryDates = *firstLevelView(1006);
    const ScreenTable& entry = *dependentView(entryDates.screenId);
    if (!press(program, main, 1006, titleOf(entryDates)) || !press(program, entryDates, 1022, titleOf(entryDates)) ||
        !press(program, entryDates, 1020, titleOf(entry))) {
        return -1;
    }
    for (int n : {3, 9, 17, 25, 33}) program.click(testing::entryBoxCentre(n).x(), testing::entryBoxCentre(n).y());
    if (!press(program, entry, 1000, titleOf(entryDates)) || !press(program, entryDates, 1013, mainTitle)) return -1;
    const long peak = peakKilobytes(program.process().processId());
    clickButton(program, main, 1010);  // "Exit Program"
    program.waitForExit();
    return peak;
}

long barePeak(const QString& dataHome) {
    e2e::Program bare(dataHome, QStringLiteral(BARE_BINARY), {QStringLiteral("--stay")});
    if (!waitFor(bare, QStringLiteral("bare_window"))) return -1;
    return peakKilobytes(bare.process().processId());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    const long bare = barePeak(home.path());
    const long program = programPeak(home.path());
    if (bare <= 0 || program <= 0) return 1;
    std::printf("peak resident memory: program with every screen opened %ld kB, bare window %ld kB, ratio %.3f\n",
                program, bare, static_cast<double>(program) / static_cast<double>(bare));
    return 0;
}
