// SPDX-License-Identifier: GPL-2.0-or-later
// A screen's picture made into a PNG as render makes it, at every scale render offers,
// against Qt's own QImage::save at its default compression of the same picture, enlarged
// to the same size, in one run so that the ratios hold however busy the machine is.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>

#include "data/ProgramState.h"
#include "pictures/PngPicture.h"
#include "pictures/ScreenRender.h"
#include "store/ArchiveStore.h"

namespace {

using namespace quorvane;

QImage screenPicture(const char* name) {
    ProgramState state;
    state.Draws = loadArchiveFile(QStringLiteral(":/draws.csv")).draws;
    const ScreenTable* table = openRenderedScreen(*findRenderedScreen(name), {}, state);
    return paintClientArea(*table, state);
}

void BM_RenderPng(benchmark::State& run, const char* name) {
    const QImage image = screenPicture(name);
    const int scale = static_cast<int>(run.range(0));
    for (auto _ : run) benchmark::DoNotOptimize(pngPicture(image, scale).size());
}

void BM_BareSave(benchmark::State& run, const char* name) {
    const int scale = static_cast<int>(run.range(0));
    const QImage image = screenPicture(name).scaled(QSize(640, 440) * scale, Qt::IgnoreAspectRatio,
                                                    Qt::FastTransformation);
    for (auto _ : run) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        benchmark::DoNotOptimize(png.size());
    }
}

// The trend graph has the most colours and lines, the frequency analyzer the most text.
BENCHMARK_CAPTURE(BM_RenderPng, trend_graph, "trend-graph")->DenseRange(1, 4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSave, trend_graph, "trend-graph")->DenseRange(1, 4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPng, frequency, "frequency")->DenseRange(1, 4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSave, frequency, "frequency")->DenseRange(1, 4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
