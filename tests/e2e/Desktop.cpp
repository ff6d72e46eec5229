// SPDX-License-Identifier: GPL-2.0-or-later
#include "e2e/Desktop.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <cstdio>
#include <functional>

#include "store/SettingsFile.h"

namespace quorvane::e2e {

namespace {
// The handler is built on the first call, so it exists even when another file's static initialiser
// asks for it. The reference lets onTrouble replace it in place.
std::function<void(const QString&)>& troubleHandler() {
    static std::function<void(const QString&)> handler = [](const QString& what) {
        std::fprintf(stderr, "%s\n", qPrintable(what));
    };
    return handler;
}
}  // namespace

// The last handler set wins. It must hold a callable: invoking an empty std::function throws
// std::bad_function_call.
void onTrouble(std::function<void(const QString&)> handler) { troubleHandler() = std::move(handler); }
void reportTrouble(const QString& what) { troubleHandler()(what); }

QImage renderedByTool(const QString& dataHome, const QStringList& args) {
    // The folder and the picture in it vanish when this function returns, so the image is read
    // into memory before that.
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("screen.png"));
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    tool.setProcessEnvironment(env);
    tool.start(qEnvironmentVariable("QUORVANE_TOOL"), QStringList{QStringLiteral("render")} + args +
                                                          QStringList{QStringLiteral("-o"), file});
    // A tool that never started also fails the wait and lands here. The exit status is checked
    // before the code because the code means something only after a normal exit.
    if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        reportTrouble(QStringLiteral("render ") + args.join(QLatin1Char(' ')) + QStringLiteral(" failed: ") +
                      QString::fromLocal8Bit(tool.readAllStandardError()));
        return {};
    }
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// Only a failed start is reported; a timeout quietly gives an empty string. The exit code is not
// looked at, so a search that printed nothing simply reads as empty to waitForWindow.
QString run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted()) {
        reportTrouble(program + QStringLiteral(" could not be started (") + p.errorString() +
                      QStringLiteral("); scripts/setup installs it"));
        return {};
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

namespace {

// Reads the PNG straight from the tool's output without a file. It does not go through run, which
// decodes and trims the output as text and would damage the binary data. Failure gives a null
// image.
QImage grabScreen() {
    QProcess p;
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!p.waitForStarted()) {
        reportTrouble(QStringLiteral("ImageMagick's import could not be started (") + p.errorString() +
                      QStringLiteral("); scripts/setup installs it"));
        return {};
    }
    if (!p.waitForFinished(20000)) return {};
    return QImage::fromData(p.readAllStandardOutput(), "PNG");
}

// A window name as an extended regular expression (xdotool's) that matches only itself.
// Only the metacharacters are escaped: GNU regex gives escapes such as \' meanings of
// their own.
QString exactName(const QString& name) {
    // The anchors matter because xdotool matches anywhere in a title: without them "Frequency
    // Chart" would also find "Frequency Chart - Select Date".
    QString pattern = QStringLiteral("^");
    for (const QChar c : name) {
        if (QStringLiteral(".[]()*+?{}|^$\\").contains(c)) pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

}  // namespace

QRect windowGeometry(const QString& window) {
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    // Fields that are not found stay 0, so a failed xwininfo yields an empty rectangle at the
    // origin.
    int x = 0, y = 0, width = 0, height = 0;
    for (QString line : info.split('\n')) {
        line = line.trimmed();
        // Takes everything after the first colon: "Width: 640" gives 640.
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.startsWith(QLatin1String("Absolute upper-left X:"))) x = value.toInt();
        if (line.startsWith(QLatin1String("Absolute upper-left Y:"))) y = value.toInt();
        if (line.startsWith(QLatin1String("Width:"))) width = value.toInt();
        if (line.startsWith(QLatin1String("Height:"))) height = value.toInt();
    }
    return QRect(x, y, width, height);
}

bool settle() {
    QImage before = grabScreen();
    // The limit counts the pauses alone, not the time the grabs take, so on a slow machine the
    // real wait is longer.
    for (int waited = 0; waited < 8000; waited += 150) {
        QThread::msleep(150);
        QImage now = grabScreen();
        // This must come before the comparison, since two null images compare equal and would pass
        // for a settled screen.
        if (now.isNull()) break;
        if (now == before) return true;
        before = std::move(now);
    }
    reportTrouble(before.isNull() ? QStringLiteral("the screen could not be grabbed")
                                  : QStringLiteral("the screen was still changing after 8 s"));
    return false;
}

Program::Program(const QString& dataHome) : Program(dataHome, qEnvironmentVariable("QUORVANE_BINARY")) {}

QProcessEnvironment programEnvironment(const QString& dataHome, const QStringList& settings) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // The first-start message would stand in front of every screen a test looks at; here
    // it was closed before. A test of the message gives an XDG_CONFIG_HOME of its own.
    const QString configHome = dataHome + QStringLiteral("/config");
    // So was the question before the first draw saved onto the sample: it was answered.
    if (!rememberSampleNoticeClosed(configHome) || !rememberDrawsOntoSample(configHome)) {
        reportTrouble(QStringLiteral("the settings in ") + configHome + QStringLiteral(" could not be written"));
    }
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // An inherited platform such as "offscreen" would leave no window on the X display. As the
    // removal comes before the loop below, a caller's setting can still put the variable back.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const QString& setting : settings) {
        // Splits at the first equals sign, so a value may contain more of them: "A=b=c" sets A to
        // "b=c".
        const qsizetype eq = setting.indexOf(QLatin1Char('='));
        env.insert(setting.left(eq), setting.mid(eq + 1));
    }
    return env;
}

Program::Program(const QString& dataHome, const QString& binary, const QStringList& args,
                 const QStringList& environment) {
    // The environment and the channel mode take effect only if set before start. A failed start
    // does not throw; the first waitForWindow then returns false.
    process_.setProcessEnvironment(programEnvironment(dataHome, environment));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(binary, args);
    if (!process_.waitForStarted()) {
        std::fprintf(stderr, "the program \"%s\"%s did not start: %s\n", qPrintable(binary),
                     binary.isEmpty() ? " (QUORVANE_BINARY is not set)" : "", qPrintable(process_.errorString()));
    }
}

Program::~Program() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // Waits for the killed process to be gone, so that it no longer uses the data folder when
        // a test removes it or starts another program there.
        process_.waitForFinished();
    }
}

bool Program::waitForWindow(const QString& name, int timeoutMs) {
    // The search is tied to this process, because two programs started by one test can show
    // windows with the same title.
    const QString pid = QString::number(process_.processId());
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        if (process_.state() == QProcess::NotRunning) return false;
        const QStringList ids = run(QStringLiteral("xdotool"),
                                    {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                     QStringLiteral("--pid"), pid, QStringLiteral("--name"),
                                     exactName(name)})
                                    .split('\n', Qt::SkipEmptyParts);
        if (!ids.isEmpty()) {
            window_ = ids.last();
            // The client area is the window's bottom 440 rows. Where it stands is asked of
            // xwininfo: under a window manager's frame xdotool counts the frame's offset twice.
            const QRect at = windowGeometry(window_);
            // Whatever stands above those rows, such as a menu bar, gets negative client y values.
            // For a window at y 100 and 465 high, bottom() is 564 and the origin's y is 125.
            origin_ = QPoint(at.x(), at.bottom() + 1 - 440);
            settle();  // let the first paint reach the screen
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

// Coordinates count from the origin found by the last successful waitForWindow, so call that
// first. The pause gives the program time to begin reacting before settle takes its first grab.
void Program::click(int clientX, int clientY) {
    clickNow(clientX, clientY);
    QThread::msleep(150);
    settle();
}

void Program::clickNow(int clientX, int clientY) {
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(origin_.x() + clientX),
                                    QString::number(origin_.y() + clientY), QStringLiteral("click"),
                                    QStringLiteral("1")});
}

// The whole string is passed as one argument, so it names one key or combination; a sequence needs
// several calls or a direct run.
void Program::key(const QString& keys) {
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
    QThread::msleep(150);
    settle();
}

// Does not wait for the screen to settle; it relies on the click, key or waitForWindow before it
// having done so.
QImage Program::screenshot(const QString& saveAs) {
    // Client coordinates from here on.
    return wholeScreen(saveAs).copy(origin_.x(), origin_.y(), 640, 440);
}

QImage Program::wholeScreen(const QString& saveAs) {
    const QString dir = qEnvironmentVariable("QUORVANE_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    // A name used twice overwrites the earlier picture, and calls without a name share "shot".
    const QString path = dir + QLatin1Char('/') + (saveAs.isEmpty() ? QStringLiteral("shot") : saveAs) +
                         QStringLiteral(".png");
    run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
    return QImage(path);
}

QString Program::windowName() {
    // Asks the X server each time, so a new title on the same window shows without another
    // waitForWindow.
    return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window_});
}

std::optional<int> Program::waitForExit(int timeoutMs) {
    // waitForFinished also returns false for a process that has already ended, so the state tells
    // that case from a timeout. A crash or kill gives nullopt too.
    if (!process_.waitForFinished(timeoutMs) && process_.state() != QProcess::NotRunning) return std::nullopt;
    if (process_.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return process_.exitCode();
}

std::array<int, 35> countNewest(const QString& archivePath, int span) {
    QFile file(archivePath);
    file.open(QIODevice::ReadOnly);
    // Skipping empty parts keeps the final newline from adding an empty last line, which would be
    // taken for the newest draw.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    std::array<int, 35> counts{};
    // With a header and 663 draws there are 664 lines, so a span of 200 reads indexes 464 to 663.
    // The span must not exceed the number of draws, or the header is read as well.
    for (qsizetype i = lines.size() - span; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(',');
        // Fields 2 to 6 hold the five numbers, and each number is its own index, so entry 0 stays
        // unused for numbers 1 to 34.
        for (int k = 2; k < 7; ++k) ++counts[static_cast<std::size_t>(fields[k].toInt())];
    }
    return counts;
}

std::vector<std::array<int, 5>> newestDraws(const QString& archivePath, int count) {
    QFile file(archivePath);
    file.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    std::vector<std::array<int, 5>> draws;
    // Walks forward through the file's last lines, so back() is the newest draw; count has the
    // same upper limit as the span in countNewest.
    for (qsizetype i = lines.size() - count; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(',');
        std::array<int, 5> numbers{};
        for (int k = 0; k < 5; ++k) numbers[static_cast<std::size_t>(k)] = fields[k + 2].toInt();
        draws.push_back(numbers);
    }
    return draws;
}

}  // namespace quorvane::e2e
