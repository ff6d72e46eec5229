// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive render as a user runs it, a whole process per picture, for every
// screen; against the tool's --version (a process of the same binary that paints nothing)
// and a bare Qt program that saves one picture with text, in one run so that the ratios
// hold however busy the machine is. No display needed.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

void runOnce(benchmark::State& run, const QString& binary, const QStringList& args) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QStringList withFile = args;
    withFile.replaceInStrings(QStringLiteral("%OUT%"), home.filePath(QStringLiteral("screen.png")));
    for (auto _ : run) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(binary, withFile);
        if (!p.waitForFinished(20000) || p.exitCode() != 0) run.SkipWithError("the process failed");
    }
}

const QString Tool = QStringLiteral(TOOL_BINARY);

void BM_ToolVersion(benchmark::State& run) { runOnce(run, Tool, {"--version"}); }
void BM_BarePicture(benchmark::State& run) { runOnce(run, QStringLiteral(BARE_BINARY), {"%OUT%"}); }
BENCHMARK(BM_ToolVersion)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_BarePicture)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

const bool registered = [] {
    for (const char* screen : {"main", "frequency", "regression", "conjunction", "overdue", "patterns", "skipping",
                               "random", "chart-date", "entry-date", "graph-date", "frequency-chart", "trend-graph",
                               "data-entry"}) {
        benchmark::RegisterBenchmark((std::string("BM_Render/") + screen).c_str(),
                                     [screen](benchmark::State& run) {
                                         runOnce(run, Tool, {"render", screen, "-o", "%OUT%"});
                                     })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
    }
    // Each scale against the bare save of a picture of the same size.
    for (const char* scale : {"2", "3", "4", "8"}) {
        benchmark::RegisterBenchmark((std::string("BM_Render/trend-graph-scale-") + scale).c_str(),
                                     [scale](benchmark::State& run) {
                                         runOnce(run, Tool, {"render", "trend-graph", "-o", "%OUT%", "--scale", scale});
                                     })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
        benchmark::RegisterBenchmark((std::string("BM_BarePicture/scale-") + scale).c_str(),
                                     [scale](benchmark::State& run) {
                                         runOnce(run, QStringLiteral(BARE_BINARY), {"%OUT%", scale});
                                     })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
    }
    benchmark::RegisterBenchmark("BM_Render/regression-texts", [](benchmark::State& run) {
        runOnce(run, Tool, {"render", "regression", "--texts"});
    })->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
