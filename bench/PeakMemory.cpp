// Peak resident memory of the real program with every screen opened, against a bare Qt
// window showing one image, in one run. Needs an X display without a window manager:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/peak_memory
// The program is driven as a user drives it (xdotool clicks on the buttons, taken from the
// screens' own tables): every analysis opened and closed, every date screen with the view
// over it, and a draw entered and saved; its peak (VmHWM) is read just before "Exit
// Program". The bare window's is read once its first frame is up.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "platform/ScreenTable.h"
#include "shell/MainWindow.h"
#include "shell/ViewCommand.h"

namespace {

using namespace quorvane;

QString xdotool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(20000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

long peakKilobytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QRegularExpression hwm(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const QRegularExpressionMatch m = hwm.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toLong() : -1;
}

class Driven {
public:
    Driven(const QString& binary, const QStringList& args, const QString& dataHome) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        process_.setProcessEnvironment(env);
        process_.start(binary, args);
        process_.waitForStarted();
    }
    ~Driven() {
        process_.kill();
        process_.waitForFinished();
    }
    qint64 pid() const { return process_.processId(); }

    // Waits for the window of that title; its client area's origin is taken from it.
    bool waitFor(const QString& title) {
        for (int waited = 0; waited < 20000; waited += 50) {
            const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--pid"), QString::number(pid()), QStringLiteral("--name"),
                                             QStringLiteral("^%1$").arg(QRegularExpression::escape(title))})
                                        .split('\n', Qt::SkipEmptyParts);
            if (!ids.isEmpty()) {
                const QString geometry = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), ids.last()});
                int x = 0, y = 0, height = 0;
                for (const QString& line : geometry.split('\n')) {
                    if (line.startsWith(QLatin1String("X="))) x = line.mid(2).toInt();
                    if (line.startsWith(QLatin1String("Y="))) y = line.mid(2).toInt();
                    if (line.startsWith(QLatin1String("HEIGHT="))) height = line.mid(7).toInt();
                }
                originX_ = x;
                originY_ = y + height - 440;
                QThread::msleep(300);  // its first paint
                return true;
            }
            QThread::msleep(50);
        }
        std::fprintf(stderr, "peak_memory: no window \"%s\"\n", qPrintable(title));
        return false;
    }
    void click(int x, int y) {
        xdotool({QStringLiteral("mousemove"), QString::number(originX_ + x), QString::number(originY_ + y),
                 QStringLiteral("click"), QStringLiteral("1")});
        QThread::msleep(150);
    }
    // Presses button `id` of `screen` and waits for the window that follows.
    bool press(const ScreenTable& screen, int id, const QString& then) {
        for (const ButtonDef& b : screen.buttons) {
            if (b.id == id) {
                click(b.x + b.width / 2, b.y + b.height / 2);
                return waitFor(then);
            }
        }
        std::fprintf(stderr, "peak_memory: %s has no button %d\n", screen.title.c_str(), id);
        return false;
    }

private:
    QProcess process_;
    int originX_ = 0, originY_ = 0;
};

QString titleOf(const ScreenTable& t) { return QString::fromStdString(t.title); }

// Every screen, then the peak before "Exit Program"; -1 when the tour went wrong.
long programPeak(const QString& dataHome) {
    Driven program(QStringLiteral(QUORVANE_BINARY), {}, dataHome);
    const ScreenTable& main = mainWindowScreen();
    const QString mainTitle = titleOf(main);
    if (!program.waitFor(mainTitle)) return -1;
    for (int button : {1000, 1001, 1002, 1003, 1005, 1008, 1009}) {
        const ScreenTable& view = *firstLevelView(button);
        if (!program.press(main, button, titleOf(view)) || !program.press(view, 1013, mainTitle)) return -1;
    }
    for (int button : {1004, 1007, 1006}) {
        const ScreenTable& dates = *firstLevelView(button);
        const ScreenTable& view = *dependentView(dates.screenId);
        if (!program.press(main, button, titleOf(dates)) || !program.press(dates, 1020, titleOf(view)) ||
            !program.press(view, 1017, titleOf(dates)) || !program.press(dates, 1013, mainTitle)) {
            return -1;
        }
    }
    // A new draw: 3 9 17 25 33 at the centres of their boxes.
    const ScreenTable& entryDates = *firstLevelView(1006);
    const ScreenTable& entry = *dependentView(entryDates.screenId);
    if (!program.press(main, 1006, titleOf(entryDates)) || !program.press(entryDates, 1022, titleOf(entryDates)) ||
        !program.press(entryDates, 1020, titleOf(entry))) {
        return -1;
    }
    for (int n : {3, 9, 17, 25, 33}) program.click(41 * ((n - 1) / 7) + 92, 39 * ((n - 1) % 7) + 158);
    if (!program.press(entry, 1000, titleOf(entryDates)) || !program.press(entryDates, 1013, mainTitle)) return -1;
    const long peak = peakKilobytes(program.pid());
    program.press(main, 1010, QString());
    return peak;
}

long barePeak(const QString& dataHome) {
    Driven bare(QStringLiteral(BARE_BINARY), {QStringLiteral("--stay")}, dataHome);
    // The bare window has the application's name as its title.
    if (!bare.waitFor(QStringLiteral("bare_window"))) return -1;
    return peakKilobytes(bare.pid());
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
