// SPDX-License-Identifier: GPL-2.0-or-later
// Keeping the archive up to date, on the real disk: the ten latest results, downloaded as a
// small file, merged into an archive of 18,896 draws (read, plan, backup, write), against a
// save of the 18,906 draws it becomes. The merge is to take at most twice the save:
//   build/bench/quorvane_bench --benchmark_filter='Merge|SaveFull' --benchmark_repetitions=15
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// and compare the medians.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "data/ArchiveFormat.h"
#include "data/DrawCalendar.h"
#include "import/HistoryReader.h"
#include "store/ArchiveImport.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"

namespace {

using namespace quorvane;

constexpr int NewDraws = 10;
constexpr int DrawsBefore = MaximumDraws - NewDraws;

std::vector<DrawRecord> draws(int count) {
    std::vector<DrawRecord> all(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int first = i % 30 + 1;
        for (int k = 0; k < NumbersPerDraw; ++k) all[static_cast<std::size_t>(i)].numbers[k] = static_cast<std::uint8_t>(first + k);
    }
    return all;
}

// As a results page offers them: a header, M/D/YYYY dates, newest first.
std::string latestResultsText() {
    const std::vector<DrawRecord> all = draws(MaximumDraws);
    std::string text = "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5\n";
    for (int i = MaximumDraws - 1; i >= DrawsBefore; --i) {
        const DrawDateResult d = DrawDate(i);
        text += std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
        for (const std::uint8_t n : all[static_cast<std::size_t>(i)].numbers) {
            text += ',';
            text += std::to_string(n);
        }
        text += "\n";
    }
    return text;
}

// One data folder on the real disk for both benchmarks, with the lock held, as the tool
// holds it while it imports.
class DataFolder {
public:
    static DataFolder& instance() {
        static DataFolder folder;
        qputenv("XDG_DATA_HOME", folder.home_.path().toUtf8());
        return folder;
    }
    const QString& results() const { return results_; }
    const InstanceLock& lock() const { return lock_; }

    // The archive of 18,896 draws, as a save long ago left it (flushed).
    bool restoreArchive() const { return !writeFileAtomically(userArchivePath(), before_); }

private:
    DataFolder() : home_(QDir::currentPath() + QStringLiteral("/merge-bench-XXXXXX")) {
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());
        QDir().mkpath(dataFolder());
        before_ = writeArchive(draws(DrawsBefore));
        results_ = home_.filePath(QStringLiteral("latest.csv"));
        QFile f(results_);
        const std::string text = latestResultsText();
        if (f.open(QIODevice::WriteOnly)) f.write(text.data(), static_cast<qint64>(text.size()));
        lock_ = takeInstanceLock();
    }
    QTemporaryDir home_;
    std::string before_;
    QString results_;
    InstanceLock lock_;
};

// What the tool does for an import: read the file, make sense of it, join it to the
// archive, keep the archive as a backup and write the joined one.
std::optional<std::string> mergeLatest(const DataFolder& folder) {
    QFile file(folder.results());
    if (!file.open(QIODevice::ReadOnly)) return "the results file cannot be read";
    const QByteArray bytes = file.readAll();
    const HistoryReading reading = readHistory(bytes.toStdString());
    if (reading.refused()) return "the results file was refused: " + reading.refusal;
    const ImportPlan plan = planImport(reading.history, false);
    if (plan.join.refused || plan.join.added != NewDraws) return "the plan does not add the ten draws";
    const ArchiveWrite written = applyImport(plan, folder.lock());
    if (written.failure) return written.failure->toStdString();
    if (written.backup.isEmpty() || written.draws != MaximumDraws) return "no backup was kept";
    return std::nullopt;
}

// The steady state: the backups folder is full (ten), so every merge also removes the
// oldest backup, as every import of a user who keeps up to date does.
void BM_MergeTenNewDraws(benchmark::State& run) {
    DataFolder& folder = DataFolder::instance();
    if (!folder.lock().held()) return run.SkipWithError("the lock is not held");
    for (int k = 0; k <= KeptBackups; ++k) {
        if (!folder.restoreArchive()) return run.SkipWithError("the archive could not be restored");
        if (const auto why = mergeLatest(folder)) return run.SkipWithError(why->c_str());
    }
    for (auto _ : run) {
        run.PauseTiming();
        const bool restored = folder.restoreArchive();
        run.ResumeTiming();
        if (!restored) return run.SkipWithError("the archive could not be restored");
        if (const auto why = mergeLatest(folder)) return run.SkipWithError(why->c_str());
    }
    if (QDir(backupFolder()).entryList(QDir::Files).size() != KeptBackups) run.SkipWithError("backups not pruned");
}
BENCHMARK(BM_MergeTenNewDraws)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveFullArchive(benchmark::State& run) {
    DataFolder::instance();
    const std::vector<DrawRecord> after = draws(MaximumDraws);
    for (auto _ : run) {
        if (const auto why = saveArchive(after)) return run.SkipWithError(why->toStdString().c_str());
    }
}
BENCHMARK(BM_SaveFullArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
