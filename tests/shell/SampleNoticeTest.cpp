// SPDX-License-Identifier: GPL-2.0-or-later
// The first-start message about the shipped sample: when it comes up, that it comes up
// once, and that a settings file which cannot be written stops nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "store/ArchiveStore.h"
#include "shell/SampleNotice.h"
#include "store/SettingsFile.h"
#include "shell/ViewCommand.h"

namespace quorvane {
namespace {

// Runs the event loop until `done` holds or `ms` have passed; whether it holds.
bool waitFor(const std::function<bool()>& done, int ms = 2000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}

// One start of the program's windows over the shipped sample.
struct Start {
    Start() {
        ArchiveLoad load = loadArchiveFile(QStringLiteral(":/draws.csv"));
        state.Draws = std::move(load.draws);
        main = commands.openMainWindow();
    }
    ProgramState state;
    HostWindow host;
    ViewCommand commands{state, host};
    ScreenWidget* main = nullptr;
};

class SampleNotice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // Offers the message over a new start as the program does, and shows its window;
    // whether the message came up, the window painted and shown under it.
    bool offeredAndShown(Start& start, bool archiveIsSample) {
        bool shown = false;
        offerSampleNotice(start.host, *start.main->clientArea(), archiveIsSample,
                          [&, main = start.main](QWidget* window, std::function<void()> onClose) {
                              shown = true;
                              EXPECT_EQ(window, &start.host);
                              EXPECT_TRUE(window->isVisible());
                              EXPECT_GE(main->paintCount(), 1);
                              closed = std::move(onClose);
                          });
        // Nothing before the window is shown.
        QApplication::processEvents();
        EXPECT_FALSE(shown);
        start.host.show();
        // Long enough for the first paint and what follows it; the message needs no more.
        waitFor([&] { return shown; }, 1000);
        return shown;
    }

    static QMessageBox* messageUp() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return box;
        }
        return nullptr;
    }

    QTemporaryDir config;
    std::function<void()> closed;
};

TEST_F(SampleNotice, ComesUpAfterTheMainWindowIsShownAndNotAgainOnceClosed) {
    {
        Start first;
        ASSERT_TRUE(offeredAndShown(first, true));
    }
    // Never closed (the program ended with it up): it comes again.
    {
        Start second;
        ASSERT_TRUE(offeredAndShown(second, true));
        ASSERT_TRUE(closed);
        closed();
    }
    EXPECT_TRUE(QFile::exists(config.path() + "/quorvane/quorvane.ini"));
    Start third;
    EXPECT_FALSE(offeredAndShown(third, true));
}

TEST_F(SampleNotice, NeverComesOverAnArchiveOfTheUsersOwn) {
    Start start;
    EXPECT_FALSE(offeredAndShown(start, false));
    EXPECT_FALSE(sampleNoticeDue(false));
    EXPECT_TRUE(sampleNoticeDue(true));
}

TEST_F(SampleNotice, TheMessageSaysTheDrawsAreASampleAndHowToBringInRealOnes) {
    Start start;
    offerSampleNotice(start.host, *start.main->clientArea(), true);
    start.host.show();
    ASSERT_TRUE(waitFor([] { return messageUp() != nullptr; }));
    QMessageBox* box = messageUp();
    EXPECT_EQ(box->windowTitle(), SampleNoticeTitle);
    EXPECT_EQ(box->parentWidget(), &start.host);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    for (const char* part :
         {"constructed sample", "Ctrl+O", "drop the file on this window", "quorvane-archive import FILE"}) {
        EXPECT_TRUE(box->text().contains(part)) << part << "\n" << box->text().toStdString();
    }
    QPushButton* ok = qobject_cast<QPushButton*>(box->button(QMessageBox::Ok));
    ASSERT_NE(ok, nullptr);
    ok->click();
    ASSERT_TRUE(waitFor([] { return messageUp() == nullptr; }));
    EXPECT_FALSE(sampleNoticeDue(true));
}

TEST_F(SampleNotice, ASettingsFileThatCannotBeWrittenStopsNothing) {
    const struct {
        const char* what;
        QString configHome;
    } cases[] = {
        {"a file where the folder must be", config.path() + "/blocked"},
        // /proc refuses new folders even to root, which a permission bit would not.
        {"a folder that cannot be made", "/proc/self"},
    };
    {
        QFile blocker(config.path() + "/blocked/quorvane");
        ASSERT_TRUE(QDir().mkpath(config.path() + "/blocked"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_CONFIG_HOME", c.configHome.toUtf8());
        Start start;
        offerSampleNotice(start.host, *start.main->clientArea(), true);
        start.host.show();
        ASSERT_TRUE(waitFor([] { return messageUp() != nullptr; }));
        messageUp()->button(QMessageBox::Ok)->click();
        ASSERT_TRUE(waitFor([] { return messageUp() == nullptr; }));
        // Nothing remembered, so it comes again next time; the program goes on.
        EXPECT_TRUE(start.host.isVisible());
        EXPECT_TRUE(sampleNoticeDue(true));
        EXPECT_FALSE(rememberSampleNoticeClosed(c.configHome));
    }
}

}  // namespace
}  // namespace quorvane
