// SPDX-License-Identifier: GPL-2.0-or-later
// Ctrl+C pressed on the real program under Xvfb: what another program then reads from the
// clipboard (xclip), as a PNG picture and as text, is what quorvane-archive render gives
// for that screen.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "e2e/Desktop.h"

namespace quorvane::e2e {
namespace {

// What `quorvane-archive` writes to standard output, run over `dataHome`.
QByteArray toolOutput(const QString& dataHome, const QStringList& args) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    tool.setProcessEnvironment(env);
    tool.start(qEnvironmentVariable("QUORVANE_TOOL"), args);
    EXPECT_TRUE(tool.waitForFinished(20000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    return tool.readAllStandardOutput();
}

// Runs xclip on the clipboard; its output, or nothing when it fails.
std::optional<QByteArray> xclip(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(QStringLiteral("xclip"), QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard")} + args);
    if (!p.waitForStarted()) {
        ADD_FAILURE() << "xclip could not be started; scripts/setup installs it";
        return std::nullopt;
    }
    if (!input.isNull()) {
        p.write(input);
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return p.readAllStandardOutput();
}

// The clipboard as `type`, once its owner lists that type; empty after 10 s. xclip, which
// holds the clipboard before a copy, gives its text whatever type is asked for, but lists
// only text.
QByteArray clipboardAs(const QString& type) {
    for (int waited = 0; waited < 10000; waited += 100) {
        const std::optional<QByteArray> types = xclip({QStringLiteral("-t"), QStringLiteral("TARGETS"), QStringLiteral("-o")});
        if (types && types->split('\n').contains(type.toUtf8())) {
            return xclip({QStringLiteral("-t"), type, QStringLiteral("-o")}).value_or(QByteArray());
        }
        QThread::msleep(100);
    }
    return {};
}

// Presses Ctrl+C on the window under the pointer, the clipboard held by xclip before, so
// that nothing an earlier copy left can be read back for this one.
void copyScreen() {
    ASSERT_TRUE(xclip({QStringLiteral("-i")}, QByteArrayLiteral("held before the copy")));
    ASSERT_EQ(xclip({QStringLiteral("-o")}).value_or(QByteArray()), "held before the copy");
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+c")});
}

void expectClipboardIsRender(const QString& dataHome, const QStringList& screen) {
    const QImage copied = QImage::fromData(clipboardAs(QStringLiteral("image/png")), "PNG");
    const QImage picture = QImage::fromData(
        toolOutput(dataHome, QStringList{QStringLiteral("render")} + screen + QStringList{"-o", "-"}), "PNG");
    ASSERT_EQ(copied.size(), QSize(640, 440));
    ASSERT_EQ(picture.size(), QSize(640, 440));
    int differ = 0, drawn = 0;
    for (int y = 0; y < 440; ++y) {
        for (int x = 0; x < 640; ++x) {
            const QRgb want = picture.pixel(x, y) | 0xff000000u;
            if ((copied.pixel(x, y) | 0xff000000u) != want && differ++ < 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
            }
            drawn += want != 0xffc0c0c0u;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(drawn, 2000) << "a blank pair of pictures";

    const QByteArray texts = toolOutput(dataHome, QStringList{QStringLiteral("render")} + screen + QStringList{"--texts"});
    EXPECT_EQ(clipboardAs(QStringLiteral("UTF8_STRING")).toStdString(), texts.toStdString());
}

TEST(PicturesEndToEnd, CtrlCCopiesWhatRenderPaints) {
    QTemporaryDir home;
    Program program(home.path());
    ASSERT_TRUE(program.waitForWindow(QStringLiteral("Quorvane")));

    program.click(10 + 114, 260 + 17);  // "Frequency Analyzer"
    ASSERT_EQ(program.windowName(), "Frequency Analyzer");
    program.click(215 + 52, 395 + 20);  // "50 Draws"
    copyScreen();
    {
        SCOPED_TRACE("frequency");
        expectClipboardIsRender(home.path(), {"frequency", "--span", "3"});
    }

    program.click(527 + 52, 395 + 20);  // "Exit"
    ASSERT_EQ(program.windowName(), "Quorvane");
    program.click(90 + 114, 400 + 17);  // "Frequency Chart"
    program.click(10 + 75, 310 + 20);   // "1 Draw Back": draw 661 of 0..662
    ASSERT_EQ(program.windowName(), "Frequency Chart - Select Date");
    copyScreen();
    SCOPED_TRACE("chart-date");
    expectClipboardIsRender(home.path(), {"chart-date", "--draw", "661"});
}

}  // namespace
}  // namespace quorvane::e2e
