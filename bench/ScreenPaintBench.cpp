// SPDX-License-Identifier: GPL-2.0-or-later
// One paint of every screen as the window runs it (opened as the user opens it, then its
// paint into the window's image), on the shipped archive and on the longest one the
// calendar holds, against the floor: one fill of the whole 640 by 440 image. Read each
// paint as a multiple of BM_ReferenceFill from the same run.
//
// BM_ScreenShown: the first frame of a screen just opened, as the window makes it: the
// paint, then the whole image shown on the window's device, at 1 (drawn as it is) and at
// 1.5 (every pixel scaled afresh, then drawn). Read the 1.5 frame as a multiple of the 1
// frame of the same screen. /1.5-uncovered: the same screen uncovered at 1.5, its kept
// scaled copy brought up to date with the paint.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "data/ProgramState.h"
#include "pictures/ScreenRender.h"
#include "platform/raster/EvenScaling.h"
#include "platform/raster/RasterCanvas.h"
#include "store/ArchiveStore.h"
#include "LongestArchive.h"

namespace {

using namespace quorvane;

void BM_ReferenceFill(benchmark::State& run) {
    QImage image(640, 440, QImage::Format_RGB32);
    for (auto _ : run) {
        image.fill(QColor(192, 192, 192));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReferenceFill)->Unit(benchmark::kMicrosecond);

// The same with the image made afresh each time, as QImage(640, 440, RGB32).fill() reads.
void BM_ReferenceNewFill(benchmark::State& run) {
    for (auto _ : run) {
        QImage image(640, 440, QImage::Format_RGB32);
        image.fill(QColor(192, 192, 192));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReferenceNewFill)->Unit(benchmark::kMicrosecond);

// The canvas's own fill of the whole image: a box as large as the client area.
void BM_CanvasFill(benchmark::State& run) {
    QImage image(640, 440, QImage::Format_RGB32);
    for (auto _ : run) {
        RasterCanvas dc(image);
        dc.rectangle(0, 0, 640, 440);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CanvasFill)->Unit(benchmark::kMicrosecond);

const DrawData& shippedDraws() {
    static const DrawData draws = loadArchiveFile(QStringLiteral(":/draws.csv")).draws;
    return draws;
}

const DrawData& longestDraws() {
    static const DrawData longest = DrawData::fromArchive(longestArchive());
    return longest;
}

// 0: the paint alone; otherwise the paint and the whole image shown at `factor`.
void paintScreen(benchmark::State& run, const RenderedScreen& screen, const DrawData& draws, double factor = 0,
                 bool kept = false) {
    ProgramState state;
    state.Draws = draws;
    state.Clock = [] { return std::uint64_t{1}; };
    state.GenerateRandomSet();
    ScreenSettings settings;
    if (screen.number) settings.TestedNumber = 17;
    // The span that walks the most draws.
    if (screen.lastSpan == 6) settings.DrawsToTest = 6;
    const ScreenTable* table = openRenderedScreen(screen, settings, state);
    if (table == nullptr) {
        run.SkipWithError("no such screen");
        return;
    }
    QImage image = paintClientArea(*table, state);
    const QRect client(0, 0, ClientWidth, ClientHeight);
    QImage device;
    EvenlyScaledImage scaled;
    if (factor != 0) {
        device = QImage(static_cast<int>(ClientWidth * factor), static_cast<int>(ClientHeight * factor),
                        QImage::Format_RGB32);
        device.setDevicePixelRatio(factor);
    }
    for (auto _ : run) {
        {
            RasterCanvas dc(image);
            dc.setClip(0, 0, ClientWidth, ClientHeight);
            table->paint(dc, state);
        }
        if (factor == 1) {
            QPainter p(&device);
            p.drawImage(client, image, client);
        } else if (factor != 0) {
            // A new screen has no scaled copy yet.
            if (!kept) scaled = EvenlyScaledImage();
            QPainter p(&device);
            scaled.draw(p, image, factor, client);
        }
        benchmark::DoNotOptimize(image.constBits());
        benchmark::DoNotOptimize(device.constBits());
    }
}

const bool registered = [] {
    for (const RenderedScreen& screen : renderedScreens()) {
        const std::string name(screen.name);
        benchmark::RegisterBenchmark(("BM_ScreenPaint/shipped/" + name).c_str(),
                                     [&screen](benchmark::State& run) { paintScreen(run, screen, shippedDraws()); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_ScreenPaint/longest/" + name).c_str(),
                                     [&screen](benchmark::State& run) { paintScreen(run, screen, longestDraws()); })
            ->Unit(benchmark::kMicrosecond);
    }
    for (const RenderedScreen& screen : renderedScreens()) {
        const std::string name(screen.name);
        for (const double factor : {1.0, 1.5}) {
            benchmark::RegisterBenchmark(("BM_ScreenShown/" + name + (factor == 1 ? "/1" : "/1.5")).c_str(),
                                         [&screen, factor](benchmark::State& run) {
                                             paintScreen(run, screen, shippedDraws(), factor);
                                         })
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark(("BM_ScreenShown/" + name + "/1.5-uncovered").c_str(),
                                     [&screen](benchmark::State& run) {
                                         paintScreen(run, screen, shippedDraws(), 1.5, true);
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
