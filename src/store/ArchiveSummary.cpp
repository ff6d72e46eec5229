// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/ArchiveSummary.h"

#include <QFileInfo>
#include <algorithm>

#include "data/DrawCalendar.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"

namespace quorvane {
namespace {

// Collects the facts about the archive shown and words them for the user. summarizeArchive takes
// the draws from `shown` and the rest from the disk: the file's presence and time, the embedded
// sample to compare with, and the list of backups. text() only formats the filled fields and reads
// no file. Draws are counted from 0, so the last one has the index `draws` - 1.
QString drawText(int index) {
    return QStringLiteral("%1, %2").arg(index).arg(QString::fromStdString(isoDate(index)));
}

}  // namespace

ArchiveSummary summarizeArchive(const std::vector<DrawRecord>& shown) {
    ArchiveSummary s;
    s.path = userArchivePath();
    const QFileInfo file(s.path);
    s.sample = !file.exists();
    s.draws = static_cast<int>(shown.size());
    if (!s.sample) {
        s.lastChange = file.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const ArchiveLoad sample = loadArchiveFile(QStringLiteral(":/draws.csv"));
        const std::vector<DrawRecord>& ours = sample.draws.DrawArchive;
        // Stops at the end of the shorter list, so `shown` may be shorter than the sample. With a
        // sample of 5 draws, 8 shown draws that begin with all 5 give `sampleDraws` 5 and
        // `startsAsSample` true; a difference at index 3 gives 3 and false.
        const auto differ = std::mismatch(ours.begin(), ours.end(), shown.begin(), shown.end());
        s.sampleDraws = static_cast<int>(differ.first - ours.begin());
        // An empty sample would match the start of any archive, hence the first test.
        s.startsAsSample = !ours.empty() && differ.first == ours.end();
    }
    for (const BackupEntry& b : listBackups()) {
        // Backups from an earlier version are left out of the count.
        if (!b.fromEarlierVersion) ++s.backups;
    }
    s.backupFolder = backupFolder();
    return s;
}

QString ArchiveSummary::text() const {
    QStringList lines;
    if (sample) {
        lines << QStringLiteral("Shown: the constructed sample that comes with Quorvane, not the real results of the "
                                "game.")
              << QStringLiteral("File: none of yours yet; it will be %1 once you import results or save a draw.")
                     .arg(path);
    } else {
        lines << QStringLiteral("Shown: your own archive.");
        if (startsAsSample) {
            lines << QStringLiteral("It starts as the constructed sample does: its first %1 draws are the sample's, "
                                    "with %2 of your own after them.")
                         .arg(sampleDraws)
                         .arg(draws - sampleDraws);
        } else {
            lines << QStringLiteral("It does not start as the constructed sample does.");
        }
        lines << QStringLiteral("File: %1").arg(path);
    }
    lines << QStringLiteral("Draws: %1").arg(draws);
    // An empty archive has no first or last draw; without this test the last index would be -1.
    if (draws > 0) {
        lines << QStringLiteral("First draw: %1").arg(drawText(0)) << QStringLiteral("Last draw: %1").arg(drawText(draws - 1));
    }
    lines << (sample ? QStringLiteral("Last change: none, the sample is as it is shipped")
                     : QStringLiteral("Last change: %1").arg(lastChange));
    lines << QStringLiteral("Backups kept: %1, in %2").arg(backups).arg(backupFolder);
    return lines.join(u'\n');
}

}  // namespace quorvane
