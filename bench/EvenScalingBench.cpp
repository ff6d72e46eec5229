// SPDX-License-Identifier: GPL-2.0-or-later
// Showing a screen's image at a fractional scale factor: the whole client area (a screen
// that was just opened or uncovered) and one panel's worth (a repaint area); and a whole
// frame as the window shows it, at 1 (the image drawn as it is) and at 1.5 (scaled, then
// drawn), in one run so that their ratio holds however busy the machine is.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "platform/raster/EvenScaling.h"
#include "platform/raster/RasterCanvas.h"

namespace {

using namespace quorvane;

QImage screenImage() {
    QImage image(640, 440, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) % 256));
    }
    return image;
}

void showEvenly(benchmark::State& run, double factor, const QRect& area) {
    const QImage image = screenImage();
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

// The window's frame as a screen's key or button makes one: a paint changes the tested
// number's cell (here two texts in turn, as Up would) and the whole client area is shown.
// At 1 the image is drawn as it is; at 1.5 it is scaled where it changed, then drawn.
// BM_FrameWhole: the frame of a screen just opened, every pixel scaled afresh.
void showFrame(benchmark::State& run, double factor, bool whole) {
    QImage image = screenImage();
    QImage store(static_cast<int>(640 * factor), static_cast<int>(440 * factor), QImage::Format_RGB32);
    store.setDevicePixelRatio(factor);
    const QRect client(0, 0, 640, 440);
    EvenlyScaledImage scaled;
    int frame = 0;
    for (auto _ : run) {
        {
            RasterCanvas dc(image);
            dc.textOut(610, 7, ++frame % 2 ? "07" : "08");
        }
        QPainter p(&store);
        if (factor == 1) {
            p.drawImage(client, image, client);
        } else {
            if (whole) scaled = EvenlyScaledImage();
            scaled.draw(p, image, factor, client);
        }
        p.end();
        benchmark::DoNotOptimize(store.constBits());
    }
}

void BM_Frame(benchmark::State& run) { showFrame(run, static_cast<double>(run.range(0)) / 100, false); }
BENCHMARK(BM_Frame)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);
void BM_FrameWhole(benchmark::State& run) { showFrame(run, static_cast<double>(run.range(0)) / 100, true); }
BENCHMARK(BM_FrameWhole)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
