// SPDX-License-Identifier: GPL-2.0-or-later
// Showing a screen's image at a fractional scale factor: the whole client area (a screen
// that was just opened or uncovered) and one panel's worth (a repaint area).
#include <benchmark/benchmark.h>

#include <QImage>

#include "platform/raster/EvenScaling.h"

namespace {

using namespace quorvane;

void showEvenly(benchmark::State& run, double factor, const QRect& area) {
    QImage image(640, 440, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    }
    const QRect device = deviceArea(area, factor, image.size());
    for (auto _ : run) {
        QImage shown = scaledEvenly(image, factor, device);
        benchmark::DoNotOptimize(shown.constBits());
    }
    run.SetItemsProcessed(run.iterations() * device.width() * device.height());
}

void BM_EvenWholeClientArea(benchmark::State& run) {
    showEvenly(run, static_cast<double>(run.range(0)) / 100, QRect(0, 0, 640, 440));
}
BENCHMARK(BM_EvenWholeClientArea)->Arg(125)->Arg(150)->Arg(175);

void BM_EvenPanel(benchmark::State& run) {
    showEvenly(run, static_cast<double>(run.range(0)) / 100, QRect(10, 40, 300, 200));
}
BENCHMARK(BM_EvenPanel)->Arg(150);

}  // namespace
