// SPDX-License-Identifier: GPL-2.0-or-later
// The store's file operations with faults put in on purpose, for as long as the object
// lives: a sync of a file or of a folder that fails, writes to some files that fail. It
// also writes down the files made and the folders synced, to show where a save worked.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/stat.h>

#include "store/FileOperations.h"

namespace quorvane::testing {

class FaultyFiles : public FileOperations {
public:
    FaultyFiles() : replaced_(*this) {}

    int fileSyncErrno = 0;        // syncs of regular files whose path contains fileSyncFailsIn fail so
    QString fileSyncFailsIn;      // empty: every file
    int folderSyncErrno = 0;      // every sync of a folder fails so...
    QString onlyFolder;           // ...or only of this one, when set
    int writeErrno = 0;           // writes to files whose path contains writeFailsIn fail so
    QString writeFailsIn;
    int unlinkErrno = 0;          // removals of files whose path contains unlinkFailsIn fail so
    QString unlinkFailsIn;
    int renameErrno = 0;          // every rename fails so
    int closeErrno = 0;           // closes of files whose path contains closeFailsIn fail so
    QString closeFailsIn;         // (the file is closed all the same, as Linux does)

    // Called with each path before it is opened: another program's change in between.
    std::function<void(const QString&)> beforeOpen;

    QStringList made;             // files made (opened with O_CREAT), absolute
    QStringList syncedFolders;    // folders synced, canonical

    int open(const char* path, int flags, mode_t mode) override {
        if (beforeOpen) beforeOpen(QFile::decodeName(path));
        const int fd = FileOperations::open(path, flags, mode);
        if (fd >= 0) {
            paths_[fd] = QFile::decodeName(path);
            if ((flags & O_CREAT) != 0) made.push_back(QFileInfo(QFile::decodeName(path)).absoluteFilePath());
        }
        return fd;
    }
    ssize_t write(int fd, const void* from, size_t count) override {
        if (writeErrno != 0 && paths_[fd].contains(writeFailsIn)) {
            errno = writeErrno;
            return -1;
        }
        return FileOperations::write(fd, from, count);
    }
    int fsync(int fd) override {
        struct stat st {};
        ::fstat(fd, &st);
        if (S_ISDIR(st.st_mode)) {
            const QString folder = QFileInfo(paths_[fd]).canonicalFilePath();
            syncedFolders.push_back(folder);
            if (folderSyncErrno != 0 && (onlyFolder.isEmpty() || folder == QFileInfo(onlyFolder).canonicalFilePath())) {
                errno = folderSyncErrno;
                return -1;
            }
        } else if (fileSyncErrno != 0 && paths_[fd].contains(fileSyncFailsIn)) {
            errno = fileSyncErrno;
            return -1;
        }
        return FileOperations::fsync(fd);
    }
    int unlink(const char* path) override {
        if (unlinkErrno != 0 && QFile::decodeName(path).contains(unlinkFailsIn)) {
            errno = unlinkErrno;
            return -1;
        }
        return FileOperations::unlink(path);
    }
    int rename(const char* from, const char* to) override {
        if (renameErrno != 0) {
            errno = renameErrno;
            return -1;
        }
        return FileOperations::rename(from, to);
    }
    int close(int fd) override {
        const bool fails = closeErrno != 0 && paths_[fd].contains(closeFailsIn);
        paths_.erase(fd);
        const int closed = FileOperations::close(fd);
        if (!fails) return closed;
        errno = closeErrno;
        return -1;
    }

private:
    std::map<int, QString> paths_;
    ReplacedFileOperations replaced_;
};

}  // namespace quorvane::testing
