// SPDX-License-Identifier: GPL-2.0-or-later
// UpdateCommand: "Update Results" (Ctrl+U on the main window): the source downloaded and
// brought in through the import of Ctrl+O (ImportCommand::importBytes: the same dialog, the
// same second question, the same writing).
//
// The first time, it asks for the source's address and keeps it in the settings file, as
// `quorvane-archive source` does. The download runs in the event loop under a progress
// dialog with Cancel, so the window keeps painting; its bytes stay in memory, so a
// cancelled or failed download leaves nothing. An unchanged source, or a file that brings
// no new draw, is told as "up to date" with the last draw and its date. What the server
// said of the file is kept for a conditional request as the tool keeps it: only when the
// archive is left holding the whole download.
//
// The question for the address and the messages are hooks, so a test answers them; the
// progress dialog is real and not modal-looped, so a test can press its Cancel.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <functional>
#include <memory>

#include "import/HistoryReader.h"
#include "store/InstanceLock.h"


class QWidget;

namespace quorvane {

class Download;
class HostWindow;
class ImportCommand;
struct DownloadResult;

struct UpdateHooks {
    // The source's address, asked the first time; an empty text when none was given.
    std::function<QString(QWidget* parent, const QString& advice)> askAddress;
    // A message the user closes.
    std::function<void(QWidget* parent, const QString& title, const QString& text, bool fault)> tell;
};

// An input dialog and message boxes.
UpdateHooks updateDialogs();

// The line of advice shown with the question for the address.
QString sourceAdvice();

enum class UpdateOutcome {
    NotInFront, NoAddress, BadAddress, Started, Failed, Cancelled, UpToDate, Imported, NotImported
};

class UpdateCommand : public QObject {
public:
    UpdateCommand(HostWindow& host, ImportCommand& import, UpdateHooks hooks = updateDialogs());
    ~UpdateCommand() override;

    // Ctrl+U: the address if none is kept, then the download (Started), or at once the
    // outcome of a local file.
    UpdateOutcome update();
    bool downloading() const { return download_ != nullptr; }
    // The progress dialog while downloading.
    QProgressDialog* progress() const { return progress_; }
    // Called with each outcome that ends an update (not Started); for tests and the menu.
    std::function<void(UpdateOutcome)> finished;

private:
    void downloaded(const DownloadResult& result);
    UpdateOutcome importDownload(const QByteArray& bytes);
    UpdateOutcome end(UpdateOutcome outcome);
    void upToDate();

    HostWindow& host_;
    ImportCommand& import_;
    UpdateHooks hooks_;
    QString address_;              // of the update under way
    bool remember_ = false;        // the update under way may keep what the server said
    HistoryReadOptions options_;
    Download* download_ = nullptr;
    QPointer<QProgressDialog> progress_;
};

}  // namespace quorvane
