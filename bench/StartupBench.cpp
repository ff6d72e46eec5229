// SPDX-License-Identifier: GPL-2.0-or-later
// Start-up to the first painted frame: the real program against a bare Qt window, in one
// run, so the ratio of the two holds however busy the machine is. Needs an X display.
#include <benchmark/benchmark.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "store/SettingsFile.h"

namespace {

void startOnce(benchmark::State& run, const char* binary, QStringList args = {}) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.insert(QStringLiteral("QUORVANE_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    // As on every start after the first: the first-start message was closed.
    const QString configHome = home.path() + QStringLiteral("/config");
    quorvane::rememberSampleNoticeClosed(configHome);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    for (auto _ : run) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(binary), args);
        if (!p.waitForFinished(20000) || p.exitCode() != 0) run.SkipWithError("the program did not end by itself");
    }
}

void BM_StartupQuorvane(benchmark::State& run) { startOnce(run, QUORVANE_BINARY); }
void BM_StartupBareWindow(benchmark::State& run) { startOnce(run, BARE_BINARY); }
void BM_StartupBareWindowWithText(benchmark::State& run) { startOnce(run, BARE_BINARY, {"--text"}); }
BENCHMARK(BM_StartupBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_StartupBareWindowWithText)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_StartupQuorvane)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
