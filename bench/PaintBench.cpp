// One paint of a screen, as the message loop runs it, into each kind of canvas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/FrequencyAnalyzer.h"
#include "analyses/OverdueChart.h"
#include "analyses/RegressionAnalyzer.h"
#include "data/ProgramState.h"
#include "platform/RasterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "shell/ArchiveStore.h"

namespace {

using namespace quorvane;

ProgramState& shippedState() {
    static ProgramState state = [] {
        ProgramState s;
        s.Draws = loadArchiveFile(QStringLiteral(":/draws.csv")).draws;
        s.Clock = [] { return std::uint64_t{1}; };
        s.GenerateRandomSet();
        return s;
    }();
    return state;
}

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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
