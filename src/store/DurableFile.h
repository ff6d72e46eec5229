// SPDX-License-Identifier: GPL-2.0-or-later
// DurableFile: the store's reading and replacing of one file, through FileOperations.
//
// Reading takes regular files only (or a symbolic link to one): a FIFO, a device, a socket
// or a folder is refused before it is opened, and once more by fstat of what was opened, in
// case it changed in between; it is opened without blocking, and no more than a cap is
// read, so /dev/zero or a FIFO with no writer can neither fill the memory nor hang.
//
// Replacing writes a temporary file beside the file, syncs it, renames it over the file and
// syncs the folder, every result checked. Where the file is a symbolic link to a regular
// file, all of that happens beside the link's target, and the link stays.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace quorvane {

struct FileRead {
    QByteArray bytes;
    struct stat status {};          // of the file read, by fstat
    bool missing = false;           // nothing at the path (fault says so too)
    std::optional<QString> fault;   // why it was not read: "it is a FIFO, not a regular file", errno's text
};

// At most `cap` bytes; a longer file is refused unread beyond them.
FileRead readRegularFile(const QString& path, qint64 cap);

// "a folder", "a FIFO", "a character device", "a block device", "a socket", "a symbolic
// link", "a special file"; for a regular file "a regular file".
QString kindOfFile(mode_t mode);

// Where a replacement of `path` is written: the path itself, or the regular file a
// symbolic link at it leads to. `fault` says why nothing may be written there: a dangling
// link, a folder, a link to a folder, a special file.
struct WritePlace {
    QString file;                   // the file to replace (absolute)
    bool exists = false;
    std::optional<QString> fault;
};
WritePlace writePlaceOf(const QString& path);

struct FileWrite {
    // Not written: the file before is in place, and no temporary file is left.
    std::optional<QString> failure;
    // Written and in place, but the folder's sync failed: the new file may not yet survive
    // a power loss. It is the current one all the same.
    std::optional<QString> unconfirmed;
};

// Replaces `path` atomically and durably with `bytes`; with `cloneFrom` an open file that
// holds `bytes`, a clone of it where the file system makes one.
FileWrite replaceFileDurably(const QString& path, std::string_view bytes, int cloneFrom = -1);

// The file `path` newly made with `bytes`, never over one that is there (exclusive create),
// synced; EEXIST in `existed` when the name was taken. The folder is synced too.
FileWrite createFileDurably(const QString& path, std::string_view bytes, int cloneFrom, bool& existed);

}  // namespace quorvane
