// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/Application.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPixmapCache>
#include <QTimer>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "platform/raster/RasterCanvas.h"
#include "resources/Menus.h"
#include "shell/ArchiveMenu.h"
#include "shell/ComeForward.h"
#include "store/ArchiveStore.h"
#include "shell/ArchiveHold.h"
#include "store/ArchiveUndo.h"
#include "shell/ImportCommand.h"
#include "shell/UpdateCommand.h"
#include "store/InstanceLock.h"
#include "shell/ProgramIcon.h"
#include "shell/SampleNotice.h"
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

int runProgram(int argc, char** argv, void (*addToWindow)(HostWindow&, ViewCommand&)) {
#if defined(__GLIBC__)
    // Screen images (1.1 MB each) come and go as views open and close. A fixed threshold
    // keeps them mapped on their own and handed back when freed; glibc's sliding one
    // would move them into the heap after the first close, where they stay as holes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    // This also puts the user's locale in force for the C library (setlocale). No figure
    // is written through it (data/DecimalText.h); resetting it would only hide one that was.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QR"));
    // Lets a Wayland desktop find the menu entry (and its icon) of the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvane.Quorvane"));

    QApplication::setFont(RasterCanvas::screenFont());
    // The style keeps the bevel of every button it draws, per size and state, in the
    // pixmap cache (10 MB by default); our buttons are large and a screen holds a dozen.
    // Redrawing a bevel costs far less than keeping them all.
    QPixmapCache::setCacheLimit(1024);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(iconImage())));

    // Without the lock nothing is ever written; a folder we cannot write to must still not
    // keep the user from reading the draws, so the user may go on read-only.
    InstanceLock lock = takeInstanceLock();
    if (lock.anotherRuns) {
        // The running window comes to the front instead; only when it does not answer (the
        // lock is the tool's, or the program hangs) is the second start refused in words.
        if (askRunningToComeForward()) return 0;
        return refuseSecondStart(lock);
    }
    if (!lock.held() && !goOnWithoutTheLock(lock)) return 1;
    if (lock.held()) removeStraySaveFiles();

    ArchiveLoad archive = loadArchive();
    if (archive.fault) {
        QMessageBox::critical(nullptr, QStringLiteral("Quorvane"),
                              *archive.fault + QStringLiteral("\n\nThe file was not changed. Mend or "
                                                              "remove it, then start Quorvane again."));
        return 1;
    }

    const bool showsSample = !archive.fromUser;
    ProgramState state = startingState(std::move(archive.draws));
    holdArchive(state, archive, lock);

    HostWindow host;
    ViewCommand commands(state, host);
    ScreenWidget* main = commands.openMainWindow();
    if (addToWindow != nullptr) addToWindow(host, commands);
    host.move(0, 0);
    // Ctrl+O and drops on the main window, Ctrl+U through the same import, and the Archive
    // menu; owned by the host.
    auto* import = new ImportCommand(state, host, lock);
    commands.onMenuItem(ImportResultsItem, [import] { import->chooseAndImport(); });
    auto* update = new UpdateCommand(host, *import);
    commands.onMenuItem(UpdateResultsItem, [update] { update->update(); });
    new ArchiveMenu(state, host, commands, lock);
    if (lock.held()) new ComeForward(host);
    host.show();
    offerSampleNotice(host, *main->clientArea(), showsSample);

    // For the start-up benchmark: end once the first frame has been copied to the screen.
    FirstFrameQuit quitAfterFirstFrame;
    if (qEnvironmentVariableIsSet("QUORVANE_QUIT_AFTER_FIRST_FRAME")) {
        main->clientArea()->installEventFilter(&quitAfterFirstFrame);
    }
    return QApplication::exec();
}

}  // namespace quorvane
