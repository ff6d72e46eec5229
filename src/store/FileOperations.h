// SPDX-License-Identifier: GPL-2.0-or-later
// FileOperations: the system calls through which the store reads and writes its files,
// behind one interface, so that a test can make any of them fail (a sync that reports EIO,
// a disk that fills after the backup) on a machine where it never would, root included.
//
// The store calls fileOperations() for each; the default passes straight to the system.
// Only tests replace it, for the life of a ReplacedFileOperations.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace quorvane {

class FileOperations {
public:
    virtual ~FileOperations() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* into, size_t count);
    virtual ssize_t write(int fd, const void* from, size_t count);
    // Files and folders alike; the store syncs a file's data and its folder's entry.
    virtual int fsync(int fd);
    virtual int fstat(int fd, struct stat* st);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int link(const char* from, const char* to);
    virtual int unlink(const char* path);
};

FileOperations& fileOperations();

// Puts `replacement` in place of the system's calls until it is destroyed.
class ReplacedFileOperations {
public:
    explicit ReplacedFileOperations(FileOperations& replacement);
    ~ReplacedFileOperations();
    ReplacedFileOperations(const ReplacedFileOperations&) = delete;
    ReplacedFileOperations& operator=(const ReplacedFileOperations&) = delete;

private:
    FileOperations* before_;
};

// A descriptor closed when it goes out of scope (through fileOperations()).
class OpenFile {
public:
    explicit OpenFile(int fd = -1) : fd_(fd) {}
    ~OpenFile() { reset(); }
    OpenFile(OpenFile&& other) noexcept : fd_(other.release()) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void reset() {
        if (fd_ >= 0) fileOperations().close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

}  // namespace quorvane
