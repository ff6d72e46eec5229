// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive figures (every screen that has them, and the tests as JSON and as
// --summary) and hits as a user runs them, a whole process each, over an archive of every
// draw the calendar holds (18,906), against quorvane-archive check over the same archive, in
// one run so that the ratios hold however busy the machine is. The ratios to check are
// printed at the end. No display needed.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>

#include "data/ArchiveFormat.h"

namespace {

const QString Tool = QStringLiteral(TOOL_BINARY);

// One data folder for the whole run, holding the longest archive: draws of five different
// numbers from a fixed seed.
QProcessEnvironment& environment() {
    static QTemporaryDir home;
    static QProcessEnvironment env = [] {
        std::mt19937 random(16);
        std::vector<quorvane::DrawRecord> draws(quorvane::MaximumDraws);
        for (quorvane::DrawRecord& d : draws) {
            std::array<std::uint8_t, 34> numbers{};
            for (int n = 0; n < 34; ++n) numbers[n] = static_cast<std::uint8_t>(n + 1);
            std::shuffle(numbers.begin(), numbers.end(), random);
            std::copy(numbers.begin(), numbers.begin() + 5, d.numbers.begin());
            std::sort(d.numbers.begin(), d.numbers.end());
        }
        const QString folder = home.filePath(QStringLiteral("quorvane"));
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/draws.csv"));
        const std::string text = quorvane::writeArchive(draws);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0) {
            std::fprintf(stderr, "the archive could not be written to %s\n", qPrintable(file.fileName()));
        }
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        return e;
    }();
    return env;
}

void runOnce(benchmark::State& run, const QStringList& args) {
    const QProcessEnvironment& env = environment();
    for (auto _ : run) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(Tool, args);
        if (!p.waitForFinished(20000) || p.exitCode() != 0) run.SkipWithError("the process failed");
    }
}

void BM_Check(benchmark::State& run) { runOnce(run, {"check"}); }
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

const bool registered = [] {
    const std::vector<QStringList> calls{
        {"figures", "frequency"},
        {"figures", "regression"},
        {"figures", "conjunction"},
        {"figures", "overdue"},
        {"figures", "patterns"},
        {"figures", "skipping", "--span", "6"},
        {"figures", "frequency-chart"},
        {"figures", "trend-graph"},
        {"figures", "trend-graph", "--json"},
        {"figures", "frequency", "--json"},
        {"figures", "frequency", "--summary"},
        {"figures", "regression", "--summary"},
        {"figures", "conjunction", "--json"},
        {"figures", "skipping", "--span", "6", "--json"},
        {"figures", "skipping", "--span", "6", "--summary"},
        {"hits", "3", "9", "17", "25", "33"},
        {"hits", "3", "9", "17", "25", "33", "--at-least", "0"},
    };
    for (const QStringList& args : calls) {
        const std::string name = "BM_" + args.join('/').replace(QStringLiteral("--"), QString()).toStdString();
        benchmark::RegisterBenchmark(name.c_str(), [args](benchmark::State& run) { runOnce(run, args); })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
    }
    return true;
}();

// The console's report, and each benchmark's time kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (!r.error_occurred) times[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto check = reporter.times.find("BM_Check");
    if (check != reporter.times.end() && check->second > 0) {
        std::printf("\nAgainst check (%.2f ms):\n", check->second);
        for (const auto& [name, time] : reporter.times) {
            if (name != check->first) std::printf("  %-45s %7.2f ms  %.2f x\n", name.c_str(), time, time / check->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
