// SPDX-License-Identifier: GPL-2.0-or-later
// A save of the shipped archive as the data-entry screen makes it: write, flush to the
// disk, replace.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "store/ArchiveStore.h"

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

}  // namespace
