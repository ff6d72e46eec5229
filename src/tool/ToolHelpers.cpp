// SPDX-License-Identifier: GPL-2.0-or-later
#include "tool/ToolHelpers.h"

#include <QFile>
#include <ostream>

#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"
#include "tool/ArchiveTool.h"
#include "tool/ToolArguments.h"

namespace quorvane {

// Converts texts between Qt and the tool, and frames a change to the archive: lockForChange comes
// before it, reportWritten after it. toStd gives UTF-8, while fromArgument decodes its bytes as a
// file name.
std::string toStd(const QString& s) { return s.toStdString(); }
QString fromArgument(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }

std::string keptText(const ArchiveWrite& written) {
    return written.backup.isEmpty() ? std::string() : "; the archive before is kept as backups/" + toStd(written.backup);
}

int reportWritten(const ArchiveWrite& written, const std::string& done, std::ostream& out, std::ostream& err) {
    // The new archive is already in place here, so the message says so despite the failing status,
    // and `done` is not printed.
    if (written.unconfirmed) {
        err << ToolName << ": " << toStd(userArchivePath()) << " " << toStd(*written.unconfirmed)
            << "; it is the archive now" << keptText(written) << ".\n";
        if (written.warning) err << ToolName << ": " << toStd(*written.warning) << ".\n";
        return ToolRefused;
    }
    out << done;
    if (written.warning) err << ToolName << ": " << toStd(*written.warning) << ".\n";
    return ToolDone;
}

std::optional<std::string> lockForChange(InstanceLock& lock, std::string_view again) {
    lock = takeInstanceLock();
    if (lock.anotherRuns) {
        return "Quorvane is running; close it, then " + std::string(again) + " again. The archive is unchanged.";
    }
    if (!lock.held()) return toStd(lock.why) + " The archive is unchanged.";

    // Reached only with the lock held, so no files are removed while another instance runs. The
    // caller's lock object must live until its change is written.
    removeStraySaveFiles();
    return std::nullopt;
}

}  // namespace quorvane
