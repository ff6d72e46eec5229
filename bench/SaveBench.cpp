// SPDX-License-Identifier: GPL-2.0-or-later
// A save of the shipped archive: write, sync to the disk, replace, sync the folder; and the
// data-entry screen's save, which adds a backup and its pruning.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"

namespace {

void BM_SaveShippedArchive(benchmark::State& run) {
    QTemporaryDir home(QDir::currentPath() + QStringLiteral("/save-bench-XXXXXX"));  // on the real disk
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const std::vector<quorvane::DrawRecord> draws =
        quorvane::loadArchiveFile(QStringLiteral(":/draws.csv")).draws.DrawArchive;
    for (auto _ : run) {
        if (quorvane::saveArchive(draws)) run.SkipWithError("the save failed");
    }
    qunsetenv("XDG_DATA_HOME");
}
BENCHMARK(BM_SaveShippedArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

// The data-entry screen's save as the program makes it: the check that the file is the one
// read, a backup of its own kind, the save, and the pruning, over full groups of backups
// (twenty of entry saves, ten of imports), every one of them compared once a save adds one.
void BM_EntrySaveWithBackups(benchmark::State& run) {
    QTemporaryDir home(QDir::currentPath() + QStringLiteral("/save-bench-XXXXXX"));
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    std::vector<quorvane::DrawRecord> draws =
        quorvane::loadArchiveFile(QStringLiteral(":/draws.csv")).draws.DrawArchive;
    const quorvane::InstanceLock lock = quorvane::takeInstanceLock();
    if (quorvane::saveArchive(draws)) run.SkipWithError("the first save failed");
    for (int k = 0; k < quorvane::KeptBackups; ++k) {
        draws.back().numbers[0] = static_cast<std::uint8_t>(1 + k % 2);
        if (quorvane::replaceArchive(draws, lock).failure) run.SkipWithError("an import's backup failed");
    }
    quorvane::rememberArchive(*quorvane::loadArchive().identity);
    int k = 0;
    for (auto _ : run) {
        // Another draw each time, so that every backup is a distinct archive.
        draws.back().numbers = {1, 2, 3, 4, static_cast<std::uint8_t>(5 + k++ % 29)};
        if (quorvane::saveEntry(draws, lock).failure) run.SkipWithError("the entry save failed");
    }
    quorvane::forgetArchive();
    qunsetenv("XDG_DATA_HOME");
}
BENCHMARK(BM_EntrySaveWithBackups)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
