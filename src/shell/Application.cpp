#include "shell/Application.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <memory>

#include "data/ProgramState.h"
#include "platform/HostWindow.h"
#include "platform/RasterCanvas.h"
#include "shell/ArchiveStore.h"
#include "shell/InstanceLock.h"
#include "shell/MainWindow.h"
#include "shell/ViewCommand.h"

namespace quorvane {
namespace {

class FirstFrameQuit : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

ProgramState startingState(DrawData draws) {
    ProgramState state;
    state.Draws = std::move(draws);
    state.Clock = systemClockReading;
    state.GenerateRandomSet();
    state.TestedNumber = 1;
    return state;
}

int runProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QR"));
    // Lets a Wayland desktop find the menu entry (and its icon) of the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Quorvane"));

    // A folder we cannot write to must not keep the user from reading the draws, so
    // only another running instance ends the start.
    const InstanceLock lock = takeInstanceLock();
    if (lock.anotherRuns) return 0;
    if (lock.held()) removeStraySaveFiles();

    QApplication::setFont(RasterCanvas::screenFont());
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(iconImage())));

    ArchiveLoad archive = loadArchive();
    if (archive.fault) {
        QMessageBox::critical(nullptr, QStringLiteral("Quorvane"),
                              *archive.fault + QStringLiteral("\n\nThe file was not changed. Mend or "
                                                              "remove it, then start Quorvane again."));
        return 1;
    }

    ProgramState state = startingState(std::move(archive.draws));
    state.SaveArchive = [](const std::vector<DrawRecord>& draws) {
        const std::optional<QString> why = saveArchive(draws);
        return why ? why->toStdString() : std::string();
    };

    HostWindow host;
    ViewCommand commands(state, host);
    ScreenWidget* main = commands.openMainWindow();
    host.move(0, 0);
    host.show();

    // For the start-up benchmark: end once the first frame has been copied to the screen.
    FirstFrameQuit quitAfterFirstFrame;
    if (qEnvironmentVariableIsSet("QUORVANE_QUIT_AFTER_FIRST_FRAME")) {
        main->clientArea()->installEventFilter(&quitAfterFirstFrame);
    }
    return QApplication::exec();
}

}  // namespace quorvane
