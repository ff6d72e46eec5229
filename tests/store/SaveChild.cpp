// SPDX-License-Identifier: GPL-2.0-or-later
// Saves two archives in turn, for ever, so that a test can kill it in the middle of a save.
// Archive A is the shipped one; B is A with one more draw. Prints "saving" once the first
// save is done.
//
// With "--file-size-limit N" it instead saves B once with files limited to N bytes, as a
// full disk would cut the write short, and prints "failed: <why>" or "saved";
// "--replace-file-size-limit N" does the same through replaceArchive, under the lock, so
// that the backup comes first. With
// "--once" it saves B once and prints "saved" (the crash tests have it wait inside that
// save with QUORVANE_PAUSE_IN_SAVE and kill it there). With "--lock-loop" it takes and
// gives back the instance lock, for ever, printing "locking" once it first held it.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

#include "data/ArchiveFormat.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    using namespace quorvane;
    std::vector<DrawRecord> a = loadArchiveFile(QStringLiteral(":/draws.csv")).draws.DrawArchive;
    std::vector<DrawRecord> b = a;
    DrawRecord next;
    next.numbers = {3, 9, 17, 25, 33};
    b.push_back(next);
    const bool replacing = argc == 3 && std::strcmp(argv[1], "--replace-file-size-limit") == 0;
    if (argc == 3 && (replacing || std::strcmp(argv[1], "--file-size-limit") == 0)) {
        // Taken before the limit, which would keep the lock file from being written.
        InstanceLock lock;
        if (replacing) lock = takeInstanceLock();
        std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead
        const rlim_t limit = std::strtoul(argv[2], nullptr, 10);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        const auto why = replacing ? replaceArchive(b, lock).failure : saveArchive(b);
        std::printf("%s%s\n", why ? "failed: " : "saved", why ? qPrintable(*why) : "");
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--lock-loop") == 0) {
        for (long i = 0;; ++i) {
            const InstanceLock lock = takeInstanceLock();
            if (!lock.held()) {
                std::fprintf(stderr, "lock refused: %s\n", qPrintable(lock.why));
                return 1;
            }
            if (i == 0) {
                std::puts("locking");
                std::fflush(stdout);
            }
        }
    }
    if (argc == 2 && std::strcmp(argv[1], "--once") == 0) {
        const auto why = saveArchive(b);
        std::printf("%s%s\n", why ? "failed: " : "saved", why ? qPrintable(*why) : "");
        return why ? 1 : 0;
    }
    for (long i = 0;; ++i) {
        if (const auto why = saveArchive(i % 2 == 0 ? a : b)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(*why));
            return 1;
        }
        if (i == 0) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}
