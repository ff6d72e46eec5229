// One paint of a screen, as the message loop runs it, into each kind of canvas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include "analyses/FrequencyAnalyzer.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
