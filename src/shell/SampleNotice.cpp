// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/SampleNotice.h"

#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "store/SettingsFile.h"

namespace quorvane {
namespace {

// Puts the message up after the first paint of the widget it watches, then goes.
class AfterFirstPaint : public QObject {
public:
    // The window is the parent, so a window destroyed before any paint takes this object with it.
    AfterFirstPaint(QWidget& window, QWidget& painted, NoticeShow show)
        : QObject(&window), window_(window), show_(std::move(show)) {
        painted.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        // Only the first paint counts: show_ is moved out below, and another paint could arrive
        // before the deferred deletion.
        watched->removeEventFilter(this);
        // Once this paint is on the screen: the message comes up over the window, never
        // in its place.
        QTimer::singleShot(0, &window_, [window = &window_, show = std::move(show_)] {
            // The lambda holds its own window pointer and callback because this object may be gone
            // when the timer fires; with the window as context, its destruction cancels the call.
            show(window, [] {
                rememberSampleNoticeClosed(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
            });
        });
        // Deletion waits for the event loop, since this object's own eventFilter is still running.
        deleteLater();
        return false;
    }

private:
    QWidget& window_;
    NoticeShow show_;
};

void showMessageBox(QWidget* window, std::function<void()> closed) {
    auto* box = new QMessageBox(QMessageBox::Information, QString::fromUtf8(SampleNoticeTitle), sampleNoticeText(),
                                QMessageBox::Ok, window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // finished comes however the box is closed, by OK or by Escape, so either one counts as
    // closed.
    QObject::connect(box, &QMessageBox::finished, box, [closed = std::move(closed)] { closed(); });
    // open() returns at once, which is why the box lives on the heap and deletes itself on close.
    box->open();
}

}  // namespace

QString sampleNoticeText() {
    return QStringLiteral(
        "The draws shown are a constructed sample that comes with Quorvane, not the real results of the game.\n\n"
        "To bring in the real results, save them as a text file (from a results page or a spreadsheet), then:\n"
        "- press Ctrl+O here and choose the file, or\n"
        "- drop the file on this window, or\n"
        "- run quorvane-archive import FILE while Quorvane is closed.");
}

bool sampleNoticeDue(bool archiveIsSample) {
    if (!archiveIsSample) return false;
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    // A missing key reads as false, so the notice is due until a close has been recorded.
    return !settings.value(QString::fromUtf8(SampleNoticeClosedKey), false).toBool();
}

void offerSampleNotice(QWidget& window, QWidget& painted, bool archiveIsSample, NoticeShow show) {
    if (!sampleNoticeDue(archiveIsSample)) return;
    // An empty show falls back to the message box.
    new AfterFirstPaint(window, painted, show ? std::move(show) : NoticeShow(showMessageBox));
}

}  // namespace quorvane
