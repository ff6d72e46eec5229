#include "shell/ArchiveStore.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>
#endif
#include <QStandardPaths>
#include <QThread>

#include "data/ArchiveFormat.h"
#include "resources/EmbeddedFiles.h"

namespace quorvane {

QString dataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quorvane");
}

QString userArchivePath() { return dataFolder() + QStringLiteral("/draws.csv"); }
QString backupArchivePath() { return userArchivePath() + QStringLiteral(".bak"); }

ArchiveLoad loadArchiveFile(const QString& path) {
    initEmbeddedFiles();
    ArchiveLoad load;
    load.source = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        load.fault = QStringLiteral("The archive %1 could not be read: %2.").arg(path, file.errorString());
        return load;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        load.fault = QStringLiteral("The archive %1 could not be read: %2.").arg(path, file.errorString());
        return load;
    }
    ArchiveReadResult read = readArchive(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (read.fault) {
        load.fault = QStringLiteral("The archive %1 is not sound: line %2: %3.")
                         .arg(path)
                         .arg(read.fault->line)
                         .arg(QString::fromStdString(read.fault->reason));
        return load;
    }
    load.draws = DrawData::fromArchive(std::move(read.draws));
    return load;
}

ArchiveLoad loadArchive() {
    const QString user = userArchivePath();
    if (QFileInfo::exists(user)) {
        ArchiveLoad load = loadArchiveFile(user);
        load.fromUser = true;
        return load;
    }
    return loadArchiveFile(QStringLiteral(":/draws.csv"));
}

namespace {

// For the crash tests only: QUORVANE_PAUSE_IN_SAVE="STAGE:MARK" stops every save at STAGE,
// makes the file MARK and waits there to be killed, so that a test kills inside a save
// for certain rather than by chance. Without the variable a save never waits.
void pauseInSaveIfAsked(SaveStage stage) {
    static const QByteArray asked = qgetenv("QUORVANE_PAUSE_IN_SAVE");
    const qsizetype colon = asked.indexOf(':');
    if (colon <= 0 || colon + 1 == asked.size()) return;
    if (asked.left(colon) != saveStageName(stage)) return;
    QFile mark(QFile::decodeName(asked.mid(colon + 1)));
    if (mark.open(QIODevice::WriteOnly)) mark.close();
    for (;;) QThread::sleep(60);
}

bool writeAll(QSaveFile& file, std::string_view bytes) {
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace

const char* saveStageName(SaveStage stage) {
    switch (stage) {
    case SaveStage::HalfWritten: return "half-written";
    case SaveStage::Written: return "written";
    case SaveStage::InPlace: return "in-place";
    }
    return "";
}

std::optional<QString> writeFileAtomically(const QString& path, std::string_view bytes) {
    QSaveFile file(path);
    // Unbuffered: each write reaches the temporary file at once and reports its own
    // failure. A failure in a flush of our own would not stop commit() from putting a cut
    // file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
    bool written = writeAll(file, firstHalf);
    if (written) {
        pauseInSaveIfAsked(SaveStage::HalfWritten);
        written = writeAll(file, bytes.substr(firstHalf.size()));
    }
    if (!written) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    pauseInSaveIfAsked(SaveStage::Written);
    // commit() flushes the temporary file to the disk before it renames it over the old one.
    if (!file.commit()) return file.errorString();
    pauseInSaveIfAsked(SaveStage::InPlace);
#if defined(Q_OS_UNIX)
    // Make the rename itself durable.
    const QString folder = QFileInfo(path).absolutePath();
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
#endif
    return std::nullopt;
}

std::optional<QString> saveArchive(const std::vector<DrawRecord>& draws) {
    const QString folder = dataFolder();
    if (!QDir().mkpath(folder)) return QStringLiteral("The folder %1 could not be made.").arg(folder);
    return writeFileAtomically(userArchivePath(), writeArchive(draws));
}

std::string saveArchiveOrSayWhy(const std::vector<DrawRecord>& draws) {
    const std::optional<QString> why = saveArchive(draws);
    return why ? why->toStdString() : std::string();
}

std::optional<QString> backUpArchive() {
    QFile archive(userArchivePath());
    if (!archive.exists()) return std::nullopt;
    if (!archive.open(QIODevice::ReadOnly)) return archive.errorString();
    const QByteArray bytes = archive.readAll();
    if (archive.error() != QFileDevice::NoError) return archive.errorString();
    return writeFileAtomically(backupArchivePath(),
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

namespace {

// "draws.csv.XXXXXX" or "draws.csv.bak.XXXXXX", six letters or digits: what QSaveFile
// leaves. Matched by hand: a regular expression engine would be paged in at every start
// for this one test.
bool isStraySaveFile(const QString& name) {
    for (const QLatin1String stem : {QLatin1String("draws.csv."), QLatin1String("draws.csv.bak.")}) {
        if (name.size() != stem.size() + 6 || !name.startsWith(stem)) continue;
        bool plain = true;
        for (const QChar c : QStringView(name).mid(stem.size())) {
            plain = plain && c.unicode() < 128 && c.isLetterOrNumber();
        }
        if (plain) return true;
    }
    return false;
}

}  // namespace

void removeStraySaveFiles() {
    QDir dir(dataFolder());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (isStraySaveFile(name)) dir.remove(name);
    }
}

}  // namespace quorvane
