// SPDX-License-Identifier: GPL-2.0-or-later
#include "store/FileOperations.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace quorvane {
namespace {

// Passes each virtual call to the system function of the same name and hands back its result, with
// errno as that call left it. Code reaches these through `current`, which a ReplacedFileOperations
// repoints for its lifetime.
FileOperations systemOperations;
FileOperations* current = &systemOperations;

}  // namespace

int FileOperations::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileOperations::read(int fd, void* into, size_t count) { return ::read(fd, into, count); }
ssize_t FileOperations::write(int fd, const void* from, size_t count) { return ::write(fd, from, count); }
int FileOperations::fsync(int fd) { return ::fsync(fd); }
int FileOperations::fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int FileOperations::close(int fd) { return ::close(fd); }
int FileOperations::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileOperations::link(const char* from, const char* to) { return ::link(from, to); }
int FileOperations::unlink(const char* path) { return ::unlink(path); }

FileOperations& fileOperations() { return *current; }

// Keeps whatever was current, not the default, so replacements nest: with B made inside A,
// destroying B brings A back. They must end in reverse order, and `replacement` must outlive this
// object.
ReplacedFileOperations::ReplacedFileOperations(FileOperations& replacement) : before_(current) {
    current = &replacement;
}

ReplacedFileOperations::~ReplacedFileOperations() { current = before_; }

}  // namespace quorvane
