// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/UpdateCommand.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QShortcut>

#include "fetch/Download.h"
#include "fetch/SourceAddress.h"
#include "platform/windows/HostWindow.h"
#include "shell/ImportCommand.h"
#include "store/ArchiveStore.h"
#include "store/ImportOptions.h"
#include "store/ImportReport.h"
#include "store/SettingsFile.h"
#include "store/UpdateSource.h"

namespace quorvane {
namespace {

// Fetches results from the kept source and hands the bytes to the import command. update() settles
// the address and the options; a local file is then read and imported before it returns, while a
// remote one starts a download that ends in downloaded(), from where the bytes take the same way
// through importDownload(). An update that ends is reported to finished through end(); Started and
// NotInFront are only returned. address_, options_ and remember_ are set by update() and read
// again when the download ends, which is why no second update may begin while one is out.
const QString Title = QStringLiteral("Update Results");
const QString FailedTitle = QStringLiteral("Update Failed");

}  // namespace

QString sourceAdvice() {
    return QStringLiteral("On the results page, right-click the link that downloads the results and copy\n"
                          "its address; any file Import reads will do.");
}

UpdateHooks updateDialogs() {
    UpdateHooks hooks;
    hooks.askAddress = [](QWidget* parent, const QString& advice) {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(Title);
        dialog.setLabelText(QStringLiteral("The address of the result file to fetch (http, https or a local file):\n") +
                            advice);
        dialog.setTextValue(QString());
        dialog.resize(520, dialog.sizeHint().height());
        // Cancel and a blank entry both come back as an empty text, which update() takes as no
        // address given.
        return dialog.exec() == QDialog::Accepted ? dialog.textValue().trimmed() : QString();
    };
    hooks.tell = [](QWidget* parent, const QString& title, const QString& text, bool fault) {
        QMessageBox box(fault ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::Ok, parent);
        box.exec();
    };
    return hooks;
}

UpdateCommand::UpdateCommand(HostWindow& host, ImportCommand& import, UpdateHooks hooks)
    : QObject(&host), host_(host), import_(import), hooks_(std::move(hooks)) {
    // The window owns the shortcut, and the connection has this command as its context, so the key
    // stops calling update() once the command is gone.
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_U), &host_);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, [this] { update(); });
}

// The download is created without a parent, so it is deleted here if still out. After downloaded()
// has run the pointer is null and the delete does nothing.
UpdateCommand::~UpdateCommand() { delete download_; }

// The callback runs before the caller returns, and the outcome is passed through so that a caller
// can report and return in one statement.
UpdateOutcome UpdateCommand::end(UpdateOutcome outcome) {
    if (finished) finished(outcome);
    return outcome;
}

UpdateOutcome UpdateCommand::update() {
    if (downloading() || !import_.canStart()) return UpdateOutcome::NotInFront;
    std::optional<UpdateSource> source = storedSource();
    if (!source) {
        const QString given = hooks_.askAddress(&host_, sourceAdvice());
        if (given.isEmpty()) return end(UpdateOutcome::NoAddress);
        QString why;
        const std::optional<SourceAddress> address = readSourceAddress(given, why);
        if (!address) {
            // The reason is written to follow a colon, as in the message for a kept source below.
            // Standing alone it gets a capital and a full stop, so "no host" would read "No
            // host.".
            hooks_.tell(&host_, FailedTitle, why.left(1).toUpper() + why.mid(1) + QLatin1Char('.'), true);
            return end(UpdateOutcome::BadAddress);
        }
        source = UpdateSource{address->text(), {}};
        // A failure to store is told but does not stop the update, which goes on with the address
        // just given.
        if (!storeSource(*source)) {
            hooks_.tell(&host_, FailedTitle, QStringLiteral("Could not keep the address in %1.").arg(settingsFile()), true);
        }
    }
    QString why;
    // Kept and newly given addresses meet here and go through the same reading, so the text in the
    // settings is checked on each update and not only when it was first entered.
    const std::optional<SourceAddress> address = readSourceAddress(source->address, why);
    // Cleared first, so that no option of an earlier update carries over into this one.
    options_ = {};
    const std::optional<std::string> optionFault = readImportOptionWords(source->options, options_, "update");
    if (!address || optionFault) {
        // An address fault wins when both are wrong. With a good address this branch is entered
        // only for an option fault, so the dereference has a value.
        const QString text = address ? QString::fromStdString(*optionFault) : why;
        hooks_.tell(&host_, FailedTitle, QStringLiteral("The source kept in the settings: %1.").arg(text), true);
        return end(UpdateOutcome::BadAddress);
    }
    address_ = address->text();
    // A local file has no server validators to keep; the remote path below sets this to true.
    remember_ = false;

    if (address->isLocal()) {
        std::string unreadable;
        const std::optional<QByteArray> bytes = readImportFile(address->localPath.toStdString(), unreadable);
        if (!bytes) {
            hooks_.tell(&host_, FailedTitle, QString::fromStdString(unreadable) + QStringLiteral(". The archive is unchanged."),
                        true);
            return end(UpdateOutcome::Failed);
        }
        // The import runs within this call, so a local file yields its final outcome and never
        // Started.
        return end(importDownload(*bytes));
    }

    remember_ = true;
    const std::optional<SourceValidators> kept = validatorsFor(address_);
    download_ = new Download(address->url, kept ? Validators{kept->etag, kept->lastModified} : Validators{});
    // A range of 0 to 0 shows a busy bar until a usable total size is known.
    progress_ = new QProgressDialog(QStringLiteral("Downloading from %1...").arg(address->url.host()),
                                    QStringLiteral("Cancel"), 0, 0, &host_);
    progress_->setWindowTitle(Title);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(0);
    // Without these two the dialog would reset and hide itself on reaching 100, before the bytes
    // are imported. downloaded() takes it away instead.
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    // Cancel only asks the download to stop; the update ends when downloaded() gets the Cancelled
    // outcome.
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        if (download_) download_->cancel();
    });
    progress_->show();
    // Copied for the progress callback, because address is a local that is gone when the callback
    // runs.
    const QString host = address->url.host();
    download_->start(
        [this, host](qint64 received, qint64 total) {
            if (!progress_) return;
            // With no total, or more received than announced, the bar is left as it is and only
            // the text changes. Otherwise 512 of 2048 bytes gives 51200 / 2048 = 25; multiplying
            // first keeps the integer division from giving 0.
            if (total > 0 && received <= total) {
                progress_->setMaximum(100);
                progress_->setValue(static_cast<int>(received * 100 / total));
            }
            progress_->setLabelText(QStringLiteral("Downloading from %1...\n%2").arg(host, progressText(received, total)));
        },
        [this](const DownloadResult& result) { downloaded(result); });
    return UpdateOutcome::Started;
}

void UpdateCommand::downloaded(const DownloadResult& result) {
    // The download object is not deleted inside its own callback.
    download_->deleteLater();
    // Cleared before any message or callback, so downloading() is already false when finished
    // runs.
    download_ = nullptr;
    if (progress_) {
        // The deferred delete waits for the event loop, and the messages and the import below may
        // block before that, so the dialog is hidden at once.
        progress_->hide();
        progress_->deleteLater();
    }
    switch (result.outcome) {
    case DownloadResult::Outcome::Cancelled:
        end(UpdateOutcome::Cancelled);
        return;
    case DownloadResult::Outcome::Failed:
        hooks_.tell(&host_, FailedTitle,
                    QStringLiteral("Could not download %1: %2. The archive is unchanged.").arg(address_, result.failure),
                    true);
        end(UpdateOutcome::Failed);
        return;
    // The kept validators still describe the file, so they are left untouched.
    case DownloadResult::Outcome::NotModified:
        upToDate();
        end(UpdateOutcome::UpToDate);
        return;
    case DownloadResult::Outcome::Downloaded:
        break;
    }
    const UpdateOutcome outcome = importDownload(result.bytes);
    if (remember_) {
        // Validators kept after a refused or abandoned import would let the next request be
        // answered as not modified, and the results would never be offered again. Forgetting them
        // makes the next update fetch the whole file.
        if (outcome == UpdateOutcome::Imported || outcome == UpdateOutcome::UpToDate) {
            rememberValidators(address_, {result.validators.etag, result.validators.lastModified});
        } else {
            forgetValidators();
        }
    }
    end(outcome);
}

UpdateOutcome UpdateCommand::importDownload(const QByteArray& bytes) {
    // A file that brings nothing new is said in a line, not shown as an import to close.
    const ImportOffer offer = offerImport(address_.toStdString(), bytes, options_);
    // The plan is read only when the report did not refuse the file. A refused file goes on to
    // importBytes() like one with new draws.
    if (!offer.report.refused() && offer.report.plan->join.changesNothing()) {
        upToDate();
        return UpdateOutcome::UpToDate;
    }
    // The import gets the raw bytes and not the offer, which served only to find out whether
    // anything would change.
    const ImportOutcome imported = import_.importBytes(address_, bytes, options_);
    return imported == ImportOutcome::Imported ? UpdateOutcome::Imported : UpdateOutcome::NotImported;
}

void UpdateCommand::upToDate() {
    const ArchiveLoad archive = loadArchive();
    // An archive that cannot be loaded is counted as 0 draws for the text.
    const int draws = archive.fault ? 0 : archive.draws.DrawCount;
    hooks_.tell(&host_, Title,
                QStringLiteral("The archive is up to date: %1.").arg(QString::fromStdString(lastDrawText(draws))), false);
}

}  // namespace quorvane
