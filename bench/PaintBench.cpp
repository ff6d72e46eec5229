// SPDX-License-Identifier: GPL-2.0-or-later
// One paint of a screen, as the message loop runs it, into each kind of canvas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <array>

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/FrequencyAnalyzer.h"
#include "analyses/OverdueChart.h"
#include "analyses/RegressionAnalyzer.h"
#include "analyses/Patterns.h"
#include "analyses/RandomNumbersGenerator.h"
#include "analyses/SkippingHabitTable.h"
#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "platform/raster/RasterCanvas.h"
#include "platform/canvas/RecordingCanvas.h"
#include "store/ArchiveStore.h"

namespace {

using namespace quorvane;

// The static is built on the first call and every later call returns the same object, so whatever
// a paint changes in the state carries over into the benchmarks that follow. paintInto calls this
// before its timing loop, so reading the archive is not measured.
ProgramState& shippedState() {
    static ProgramState state = [] {
        ProgramState s;
        s.Draws = loadArchiveFile(QStringLiteral(":/draws.csv")).draws;
        // A constant clock, in place before GenerateRandomSet runs, so that nothing read through
        // it differs from run to run.
        s.Clock = [] { return std::uint64_t{1}; };
        s.GenerateRandomSet();
        return s;
    }();
    return state;
}

// The image is made once and painted over in each iteration, while the canvas is constructed
// inside the loop, so its set-up and destruction count towards the time.
void paintInto(benchmark::State& run, const PaintHandler& paint, bool raster) {
    ProgramState& state = shippedState();
    QImage image(640, 440, QImage::Format_RGB32);
    for (auto _ : run) {
        if (raster) {
            RasterCanvas dc(image);
            paint(dc, state);
        } else {
            RecordingCanvas dc;
            paint(dc, state);
            // Marks the recorded operations as used, so that the compiler cannot drop the work
            // that produced them.
            benchmark::DoNotOptimize(dc.ops().data());
        }
    }
}

void BM_FrequencyRaster(benchmark::State& run) { paintInto(run, paintFrequencyAnalyzer, true); }
void BM_FrequencyRecording(benchmark::State& run) { paintInto(run, paintFrequencyAnalyzer, false); }
BENCHMARK(BM_FrequencyRaster)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrequencyRecording)->Unit(benchmark::kMicrosecond);

void BM_RegressionRaster(benchmark::State& run) { paintInto(run, paintRegressionAnalyzer, true); }
void BM_RegressionRecording(benchmark::State& run) { paintInto(run, paintRegressionAnalyzer, false); }
BENCHMARK(BM_RegressionRaster)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegressionRecording)->Unit(benchmark::kMicrosecond);

void BM_ConjunctionRaster(benchmark::State& run) { paintInto(run, paintConjunctionAnalyzer, true); }
void BM_ConjunctionRecording(benchmark::State& run) { paintInto(run, paintConjunctionAnalyzer, false); }
BENCHMARK(BM_ConjunctionRaster)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConjunctionRecording)->Unit(benchmark::kMicrosecond);

void BM_OverdueRaster(benchmark::State& run) { paintInto(run, paintOverdueChart, true); }
void BM_OverdueRecording(benchmark::State& run) { paintInto(run, paintOverdueChart, false); }
BENCHMARK(BM_OverdueRaster)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OverdueRecording)->Unit(benchmark::kMicrosecond);
// A thousand marks, each a box with its own pen and brush, and 200 ticks.
void BM_PatternsRaster(benchmark::State& run) { paintInto(run, paintPatterns, true); }
void BM_PatternsRecording(benchmark::State& run) { paintInto(run, paintPatterns, false); }
BENCHMARK(BM_PatternsRaster)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PatternsRecording)->Unit(benchmark::kMicrosecond);

void BM_RandomNumbersRaster(benchmark::State& run) { paintInto(run, paintRandomNumbersGenerator, true); }
BENCHMARK(BM_RandomNumbersRaster)->Unit(benchmark::kMicrosecond);

// The skip table counts over the whole archive: the longest one the calendar supports,
// with numbers spread as a real archive's are.
ProgramState& longestArchiveState() {
    static ProgramState state = [] {
        std::vector<DrawRecord> draws;
        // A fixed seed gives the same archive in every run, which keeps timings comparable.
        std::uint32_t seed = 12345;
        // The bound is inclusive: the archive gets LastCalendarDraw + 1 records.
        for (int i = 0; i <= LastCalendarDraw; ++i) {
            // 35 slots let the numbers 1 to 34 index the array directly; slot 0 stays unused.
            std::array<bool, 35> used{};
            DrawRecord r;
            for (std::uint8_t& n : r.numbers) {
                // Draws again while the number is already in this record, so a record never holds
                // a duplicate.
                do {
                    seed = seed * 1103515245u + 12345u;
                    // The upper half of the seed is used because the low bits of such a generator
                    // repeat after short periods. The first step wraps modulo 2^32 to 3554416254;
                    // shifted right by 16 that is 54236, whose remainder by 34 is 6, so the first
                    // number is 7.
                    n = static_cast<std::uint8_t>((seed >> 16) % 34 + 1);
                } while (used[n]);
                used[n] = true;
            }
            std::sort(r.numbers.begin(), r.numbers.end());
            draws.push_back(r);
        }
        ProgramState s;
        s.Draws = DrawData::fromArchive(std::move(draws));
        // The same number that BM_SkipCounts passes to countSkips, so the table and the bare count
        // work on the same case.
        s.TestedNumber = 17;
        return s;
    }();
    return state;
}

void skipTableInto(benchmark::State& run, const PaintHandler& paint, int span) {
    ProgramState& state = longestArchiveState();
    // The state is shared between the skip table benchmarks, so each run must set its own span
    // before painting; otherwise it would use the one left by the run before.
    state.DrawsToTest = static_cast<std::int16_t>(span);
    QImage image(640, 440, QImage::Format_RGB32);
    for (auto _ : run) {
        RasterCanvas dc(image);
        paint(dc, state);
    }
}

void BM_SkipTableBodyRaster(benchmark::State& run) {
    skipTableInto(run, [](Canvas& dc, ProgramState& s) { DrawSkipTableBody(dc, s); }, static_cast<int>(run.range(0)));
}
void BM_SkipTablePaintRaster(benchmark::State& run) {
    skipTableInto(run, paintSkippingHabitTable, static_cast<int>(run.range(0)));
}
void BM_SkipCounts(benchmark::State& run) {
    const ProgramState& state = longestArchiveState();
    // The span goes in as an argument here, so this benchmark neither reads nor changes
    // DrawsToTest.
    for (auto _ : run) benchmark::DoNotOptimize(countSkips(state.Draws, 17, static_cast<int>(run.range(0))));
}
// Each Arg is a span in draws that reaches the function as run.range(0).
BENCHMARK(BM_SkipTableBodyRaster)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkipTablePaintRaster)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkipCounts)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, whose constructor picks the platform plugin. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
