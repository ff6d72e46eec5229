// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive figures (every screen that has them, the four with tests at each span,
// as CSV, JSON and --summary) and hits as a user runs them, a whole process each, over the
// shipped archive and over an archive of every draw the calendar holds (18,906), against
// quorvane-archive check over the same archive, in one run so that the ratios hold however
// busy the machine is. The ratios to check are printed at the end, by archive. No display
// needed.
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

// A data folder with no archive of the user's: the tool reads the shipped one.
QProcessEnvironment& shippedEnvironment() {
    static QTemporaryDir home;
    static QProcessEnvironment env = [] {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        return e;
    }();
    return env;
}

// One data folder for the whole run, holding the longest archive: draws of five different
// numbers from a fixed seed.
QProcessEnvironment& longEnvironment() {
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

void runOnce(benchmark::State& run, const QProcessEnvironment& env, const QStringList& args) {
    for (auto _ : run) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(Tool, args);
        if (!p.waitForFinished(20000) || p.exitCode() != 0) run.SkipWithError("the process failed");
    }
}

struct Archive {
    const char* name;
    QProcessEnvironment& (*environment)();
};

const Archive Archives[] = {{"shipped", shippedEnvironment}, {"long", longEnvironment}};

const bool registered = [] {
    std::vector<QStringList> calls{
        {"check"},
        {"figures", "overdue"},
        {"figures", "patterns"},
        {"figures", "frequency-chart"},
        {"figures", "trend-graph"},
        {"figures", "trend-graph", "--json"},
        {"figures", "regression"},
        {"figures", "regression", "--number", "34", "--json"},
        {"figures", "regression", "--summary"},
        {"hits", "3", "9", "17", "25", "33"},
        {"hits", "3", "9", "17", "25", "33", "--at-least", "0"},
    };
    // The screens with tests at each of their spans: the simulations depend on the span.
    for (int span = 1; span <= 5; ++span) {
        const QString s = QString::number(span);
        calls.push_back({"figures", "frequency", "--span", s, "--json"});
        calls.push_back({"figures", "conjunction", "--span", s, "--json"});
    }
    for (int span = 1; span <= 6; ++span) calls.push_back({"figures", "skipping", "--span", QString::number(span), "--json"});
    calls.push_back({"figures", "frequency", "--summary"});
    calls.push_back({"figures", "skipping", "--span", "6", "--summary"});
    for (const Archive& archive : Archives) {
        for (const QStringList& args : calls) {
            const std::string name =
                std::string("BM_") + archive.name + "/" + args.join('/').replace(QStringLiteral("--"), QString()).toStdString();
            benchmark::RegisterBenchmark(name.c_str(), [archive, args](benchmark::State& run) {
                runOnce(run, archive.environment(), args);
            })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
        }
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
    for (const Archive& archive : Archives) {
        const std::string prefix = std::string("BM_") + archive.name + "/";
        const auto check = reporter.times.find(prefix + "check");
        if (check == reporter.times.end() || check->second <= 0) continue;
        double worst = 0;
        std::printf("\nOn the %s archive, against check (%.2f ms):\n", archive.name, check->second);
        for (const auto& [name, time] : reporter.times) {
            if (name == check->first || !name.starts_with(prefix)) continue;
            std::printf("  %-55s %7.2f ms  %.2f x\n", name.c_str(), time, time / check->second);
            worst = std::max(worst, time / check->second);
        }
        std::printf("  the slowest: %.2f x check\n", worst);
    }
    benchmark::Shutdown();
    return 0;
}
