// SPDX-License-Identifier: GPL-2.0-or-later
// ArchiveStore: where the user's archive lives and how it is read at start-up.
//
// The user's archive is `draws.csv` in the data folder ($XDG_DATA_HOME/quorvane, by
// default ~/.local/share/quorvane). Until the first save there is none, and the archive
// shipped inside the program is used. A file that fails the checks is never written to:
// the caller reports the fault and the program ends.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DrawData.h"
#include "store/DurableFile.h"

namespace quorvane {

// The user's archive file as it was read: its bytes, and whether they are a sound archive
// exactly in its written form. An import that only adds draws writes their lines onto
// the end of these bytes rather than the whole archive again.
struct ArchiveFileRead {
    QByteArray bytes;
    bool asWritten = false;
};

// Inside the program archives are capped as the import's files are: far above any sound
// archive, and a stray huge file is refused unread.
inline constexpr qint64 MaxArchiveBytes = 64LL << 20;

// What tells one archive file from another: whether it is there, its size, its time of
// change and the hash of its bytes. Two reads of one unchanged file are equal.
struct ArchiveIdentity {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    QByteArray sha256;
    friend bool operator==(const ArchiveIdentity&, const ArchiveIdentity&) = default;
};

struct ArchiveLoad {
    DrawData draws;
    QString source;  // the file read, or ":/draws.csv" for the shipped archive
    bool fromUser = false;
    // Set when the archive could not be used; `draws` is then empty.
    std::optional<QString> fault;
    // The user's file as read, with KeepFile::Yes only: the running program has no use
    // for the bytes once they are read.
    ArchiveFileRead file;
    // The user's file as it was read (for the shipped archive, standing in while there is
    // none: that there is none); unset when it could not be read.
    std::optional<ArchiveIdentity> identity;
};

QString dataFolder();
QString userArchivePath();

enum class KeepFile { No, Yes };

// The user's archive, or the shipped one while there is none.
ArchiveLoad loadArchive(KeepFile keep = KeepFile::No);
// Reads and checks one archive file (used for the shipped and the user's archive alike).
ArchiveLoad loadArchiveFile(const QString& path);

// The archive the running program holds, as it read or last wrote it. The program
// remembers the file it loaded; every write of the archive in this process remembers
// what it wrote. Nothing is remembered until the first of these.
void rememberArchive(const ArchiveIdentity& identity);
std::optional<ArchiveIdentity> rememberedArchive();
void forgetArchive();
// The user's archive file as it is now (exists false when there is none); `fault` says
// why it could not be read.
ArchiveIdentity archiveIdentityNow(std::optional<QString>& fault);
// Why the file on disk is not the remembered one (another program changed, made or removed
// it, or it can no longer be read); nothing when it is, or when nothing is remembered.
std::optional<QString> archiveChangedOnDisk();

// Writes the archive to the user's file atomically: the new text goes to a temporary file
// beside it (beside the target, where draws.csv is a link to a file elsewhere), is synced to
// the disk, and only then replaces the old file, so a crash or a full disk leaves the old
// archive whole; then the folder is synced. Remembers what it wrote. It keeps no backup and
// checks no lock: that is for the changes of ArchiveBackups.
FileWrite writeArchiveFile(std::string_view text);
// The same for `draws`: why it failed, or that it was written but not confirmed on disk,
// or nothing.
std::optional<QString> saveArchive(const std::vector<DrawRecord>& draws);
// saveArchive as a text: empty on success, else why (for screens under test).
std::string saveArchiveOrSayWhy(const std::vector<DrawRecord>& draws);

// Why the user's archive cannot be written at all: its folder cannot be made, its place is
// a symbolic link to nothing, or to anything but a regular file, or is a folder, a FIFO, a
// device or a socket. Nothing when it can be tried.
std::optional<QString> archiveWriteFault();
// The same but for the folder, which it does not make: for what only plans a write.
std::optional<QString> archivePlaceFault();

// Replaces `path` with `bytes` atomically and durably, as saveArchive does: why it failed,
// or "written, but not confirmed on disk: REASON" when the folder's sync failed.
std::optional<QString> writeFileAtomically(const QString& path, std::string_view bytes);

// Replaces `path` atomically and durably with a copy of the open file `from`, which the
// caller knows to hold `bytes`: a clone sharing its blocks where the file system makes
// one (a reflink, on Linux; the two stay apart when either is written later), otherwise
// `bytes` written as writeFileAtomically writes them.
std::optional<QString> copyFileAtomically(const QString& path, int from, std::string_view bytes);

// The moments inside a save at which a crash test can have the save wait to be killed
// (the environment variable QUORVANE_PAUSE_IN_SAVE="NAME:MARK", NAME as saveStageName
// gives it): half the text in the temporary file; all of it there, not yet in place;
// renamed over the old file, the folder not yet flushed.
enum class SaveStage { HalfWritten, Written, InPlace };
const char* saveStageName(SaveStage stage);

// Removes leftovers of a save that was interrupted between writing and replacing
// ("draws.csv.XXXXXX" and "draws.csv.bak.XXXXXX" beside the archive, a backup's name and
// ".XXXXXX" in the backups folder). Only call while holding the instance lock.
void removeStraySaveFiles();

}  // namespace quorvane
