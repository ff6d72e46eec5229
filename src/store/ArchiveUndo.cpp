// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ArchiveUndo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include "data/DrawCalendar.h"
#include "store/ArchiveStore.h"
#include "store/ImportReport.h"
#include "store/SystemReason.h"

namespace quorvane {
namespace {

// Finds the latest change of the archive and takes it back. The newest file among the backups and
// the sample marks, by the UTC moment in its name, stands for that change: a backup is restored,
// while a mark means that the sample was shown before. planUndo only reads; applyUndo checks under
// the instance lock that the plan's file is still the newest, then writes. markSampleBeforeChange
// has to run before the user's first archive is written, since it does nothing once that file
// exists.
const QString SampleMarkPrefix = QStringLiteral("sample-");
// "YYYYMMDD-HHMMSS-mmm", after "draws-" in a backup's name and after "sample-" in a mark's.
constexpr qsizetype StampLength = 19;

// Gives an invalid time when the name is too short or the digits are no date. Text after the 19
// characters is ignored.
QDateTime stampAt(QStringView name, qsizetype from) {
    const QStringView stamp = name.mid(from);
    if (stamp.size() < StampLength) return {};
    QDateTime t = QDateTime::fromString(stamp.left(StampLength).toString(), QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!t.isValid()) return {};
    // The parsed value counts as local time; setting the zone keeps its digits and reads them as
    // UTC, so 120000 in a name stays 12:00 and is not shifted.
    t.setTimeZone(QTimeZone::utc());
    return t;
}

// The size must fit exactly, 7 + 19 = 26 characters, so a mark's name with a temporary suffix is
// not taken for a mark.
QDateTime markStamp(QStringView name) {
    if (!name.startsWith(SampleMarkPrefix) || name.size() != SampleMarkPrefix.size() + StampLength) return {};
    return stampAt(name, SampleMarkPrefix.size());
}

// The newest backup or mark: the change undo takes back.
struct LastChange {
    // The bare file name; `sample` tells whether it lies in markFolder or in backupFolder.
    QString name;
    QDateTime when;  // UTC
    bool sample = false;
};

// The marks stand apart from the backups, so that nothing that lists or prunes backups
// meets them.
QString markFolder() { return backupFolder() + QStringLiteral("/undo"); }

std::optional<LastChange> lastChange() {
    std::optional<LastChange> newest;
    // A folder that does not exist gives an empty list, so no change is found rather than an
    // error.
    QStringList names = QDir(backupFolder()).entryList(QDir::Files, QDir::Name);
    names += QDir(markFolder()).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const bool mark = markStamp(name).isValid();
        if (!mark && !isBackupName(name)) continue;
        // The stamp follows "draws-", which is 6 characters long.
        const QDateTime when = mark ? markStamp(name) : stampAt(name, 6);
        // A mark and a backup never share a moment: both are named after the newest of either.
        if (!newest || when > newest->when || (when == newest->when && mark)) newest = LastChange{name, when, mark};
    }
    return newest;
}

// An archive that cannot be used counts as one without draws, in the plan and in its text.
std::vector<DrawRecord> drawsOf(const ArchiveLoad& load) {
    return load.fault ? std::vector<DrawRecord>{} : load.draws.DrawArchive;
}

// "10 draws: 700..709, 1997-04-26 to 1997-05-12", or "1 draw: 700, 1997-04-26".
QString range(int from, int to) {
    const QString first = QString::fromStdString(isoDate(from));
    if (from == to) return QStringLiteral("1 draw: %1, %2").arg(from).arg(first);
    return QStringLiteral("%1 draws: %2..%3, %4 to %5")
        .arg(to - from + 1)
        .arg(from)
        .arg(to)
        .arg(first, QString::fromStdString(isoDate(to)));
}

}  // namespace

// Compares draw by draw at the same index. Going from 10 draws to 12 with one of the first 10
// different gives 1 changed and 2 added, 10..11. A draw taken out of the middle therefore shows as
// changed draws from there on and one removed at the end.
QString changeText(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after, Tense tense) {
    const bool done = tense == Tense::Done;
    const std::size_t common = std::min(before.size(), after.size());
    int changed = 0;
    for (std::size_t i = 0; i < common; ++i) changed += before[i] == after[i] ? 0 : 1;
    QStringList parts;
    if (changed > 0) {
        parts << QStringLiteral("%1 %2 %3")
                     .arg(done ? QStringLiteral("changed") : QStringLiteral("changes"))
                     .arg(changed)
                     .arg(changed == 1 ? QStringLiteral("draw") : QStringLiteral("draws"));
    }
    if (after.size() > before.size()) {
        parts << (done ? QStringLiteral("added ") : QStringLiteral("adds ")) +
                     range(static_cast<int>(before.size()), static_cast<int>(after.size()) - 1);
    } else if (after.size() < before.size()) {
        parts << (done ? QStringLiteral("removed ") : QStringLiteral("removes ")) +
                     range(static_cast<int>(after.size()), static_cast<int>(before.size()) - 1);
    }
    if (parts.isEmpty()) return done ? QStringLiteral("changed no draw") : QStringLiteral("changes no draw");
    return parts.join(QStringLiteral(" and "));
}

QString UndoPlan::text() const {
    // A plan can have both a kind and a fault; the fault is what is told.
    if (fault) return *fault;
    const QString when = changedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Runs from the archive now to the one after the undo, so taking back an import of 10 new
    // draws tells of 10 removed.
    const QString what = changeText(now, after);
    switch (kind) {
    case Kind::Nothing: return QStringLiteral("There is no change to undo.");
    case Kind::Restore:
        // All texts go into one arg call, so a percent sign inside one of them is not taken for a
        // place to fill.
        return QStringLiteral("Undo the change of %1: the archive as it was before it is put back (kept as backup %2: "
                              "%3); this %4. The archive now (%5) is kept as a backup, so this can be undone too.")
            .arg(when, backup, QString::fromStdString(lastDrawText(static_cast<int>(after.size()))), what,
                 QString::fromStdString(lastDrawText(static_cast<int>(now.size()))));
    case Kind::BackToSample:
        return QStringLiteral("Undo the change of %1, the first onto the shipped sample: your archive (%2) is removed "
                              "and the sample is shown again (%3); this %4. Your archive is kept as a backup, so this "
                              "can be undone too.")
            .arg(when, QString::fromStdString(lastDrawText(static_cast<int>(now.size()))),
                 QString::fromStdString(lastDrawText(static_cast<int>(after.size()))), what);
    }
    return {};
}

UndoPlan planUndo() {
    UndoPlan plan;
    const std::optional<LastChange> last = lastChange();
    if (!last) return plan;
    // Local time for display only; applyUndo knows the change by its name.
    plan.changedAt = last->when.toLocalTime();
    plan.backup = last->name;
    const ArchiveLoad current = loadArchive();
    plan.now = drawsOf(current);
    if (last->sample) {
        // A mark can still be there while the user has no file; there is then nothing to remove.
        if (!current.fromUser) {
            plan.fault = QStringLiteral("the shipped sample is shown already: there is no change to undo; the archive is unchanged.");
            return plan;
        }
        plan.kind = UndoPlan::Kind::BackToSample;
        const ArchiveLoad sample = loadArchiveFile(QStringLiteral(":/draws.csv"));
        plan.after = drawsOf(sample);
        return plan;
    }
    plan.kind = UndoPlan::Kind::Restore;
    // The backup is read and checked in full while planning, so an unsound one is refused before
    // anything is written.
    const ArchiveLoad kept = loadArchiveFile(backupFolder() + u'/' + last->name);
    if (kept.fault) {
        plan.fault = QStringLiteral("the last change cannot be undone: the backup %1 kept before it is not a sound "
                                    "archive (%2); the archive is unchanged.")
                         .arg(last->name, *kept.fault);
        return plan;
    }
    plan.after = drawsOf(kept);
    return plan;
}

ArchiveWrite applyUndo(const UndoPlan& plan, const InstanceLock& lock) {
    ArchiveWrite refused;
    if (!plan.possible()) {
        refused.failure = plan.fault ? *plan.fault : QStringLiteral("there is no change to undo; the archive is unchanged.");
        return refused;
    }
    const std::optional<LastChange> last = lastChange();
    // A backup or mark newer than the plan's means that `now` and `after` no longer describe what
    // an undo would do.
    if (!last || last->name != plan.backup) {
        refused.failure = QStringLiteral("the archive was changed meanwhile; the archive is unchanged.");
        return refused;
    }
    if (plan.kind == UndoPlan::Kind::Restore) return restoreBackup(plan.backup, lock);

    // Back to the sample: the user's file kept as a backup (written back as it is, which is
    // how a backup of it is made), then removed, and the mark with it.
    const QString archive = userArchivePath();
    QFile current(archive);
    // Cleared so that an old error is not reported as the reason, and saved below before other
    // calls can overwrite it.
    errno = 0;
    QByteArray bytes;
    if (current.open(QIODevice::ReadOnly)) bytes = current.readAll();
    // Catches a failed open and also a read that broke off midway, whose partial bytes would
    // otherwise be written over the archive.
    if (!current.isOpen() || current.error() != QFileDevice::NoError) {
        const int saved = errno;
        refused.failure = QStringLiteral("the archive could not be read to keep it as a backup: %1; it is unchanged.")
                              .arg(systemReason(current.errorString(), saved));
        return refused;
    }
    current.close();
    ArchiveWrite write = replaceArchiveText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                            static_cast<int>(plan.now.size()), lock);
    // The file is removed only after its backup has been made; on failure the undo ends here.
    if (write.failure) return write;
    QFile gone(archive);
    errno = 0;
    if (!gone.remove()) {
        const int saved = errno;
        write.failure = QStringLiteral("the archive was kept as the backup %1, but could not be removed: %2; it is "
                                       "unchanged.")
                            .arg(write.backup, systemReason(gone.errorString(), saved));
        return write;
    }
    // The backup made above stays, so the next undo finds that as the last change.
    QFile::remove(markFolder() + u'/' + plan.backup);
    // The sample is what this process now holds: a later save must not take the removed file
    // for a change made by another program.
    std::optional<QString> fault;
    rememberArchive(archiveIdentityNow(fault));
    // Until here the count is that of the user's archive just written back; the sample is what is
    // shown now.
    write.draws = static_cast<int>(plan.after.size());
    return write;
}

std::optional<QString> markSampleBeforeChange() {
    if (QFileInfo::exists(userArchivePath())) return std::nullopt;
    if (const std::optional<QString> why = folderFault(markFolder())) return why;
    QDateTime when = QDateTime::currentDateTimeUtc();
    // Keeps the names in strict order when the clock was set back or two changes fall in one
    // millisecond: with the last at 12:00:00.500 and the clock at or before it, the mark gets
    // 12:00:00.501.
    if (const std::optional<LastChange> last = lastChange(); last && when <= last->when) when = last->when.addMSecs(1);
    const QString path = markFolder() + u'/' + SampleMarkPrefix + when.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // Only the file's name is read by lastChange; its content plays no part.
    return writeFileAtomically(path, "the shipped sample was shown before this moment\n");
}

// Removes a mark only while it is the newest entry. One with a later backup after it stays, since
// it still stands for an earlier change.
void forgetSampleMark() {
    if (const std::optional<LastChange> last = lastChange(); last && last->sample) {
        QFile::remove(markFolder() + u'/' + last->name);
    }
}

}  // namespace quorvane
