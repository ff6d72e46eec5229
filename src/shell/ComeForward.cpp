// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ComeForward.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include "store/ArchiveStore.h"

namespace quorvane {

QString comeForwardPath() {
    // Beside the user's other runtime files, not among the archive's: named after the data
    // folder, whose lock it stands beside.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    const QByteArray key = QCryptographicHash::hash(dataFolder().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return folder + QStringLiteral("/quorvane-") + QString::fromLatin1(key) + QStringLiteral(".front");
}

bool askRunningToComeForward(int waitMs) {
    QFile file(comeForwardPath());
    // Appended to, never replaced: the running program watches this very file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    if (file.write("front\n") != 6) return false;
    file.close();
    // The running program empties the file once its window is in front: until then the
    // request is only a hope (the lock may be held by quorvane-archive, which has no window,
    // or by a program that does not answer).
    for (int waited = 0; waited < waitMs; waited += 50) {
        if (QFileInfo(comeForwardPath()).size() == 0) return true;
        QThread::msleep(50);
    }
    return QFileInfo(comeForwardPath()).size() == 0;
}

ComeForward::ComeForward(QWidget& window) : QObject(&window), window_(window) {
    QFile file(comeForwardPath());
    // Emptied at start: a request left from before is not one for this window.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.close();
    watcher_.addPath(comeForwardPath());
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { look(); });
}

void ComeForward::look() {
    QFile file(comeForwardPath());
    if (!file.exists()) {
        // Removed by hand: made again, so that the next start still finds it watched.
        if (file.open(QIODevice::WriteOnly)) file.close();
        watcher_.addPath(comeForwardPath());
        return;
    }
    if (file.size() == 0) return;  // our own emptying
    ++requests_;
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.close();
    if (window_.isMinimized()) window_.showNormal();
    window_.show();
    window_.raise();
    window_.activateWindow();
}

}  // namespace quorvane
