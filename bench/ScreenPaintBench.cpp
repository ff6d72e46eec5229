// SPDX-License-Identifier: GPL-2.0-or-later
// One paint of every screen as the window runs it (opened as the user opens it, then its
// paint into the window's image), on the shipped archive and on the longest one the
// calendar holds, against the floor: one fill of the whole 640 by 440 image. Read each
// paint as a multiple of BM_ReferenceFill from the same run.
#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <string>

#include "data/ArchiveFormat.h"
#include "data/DrawCalendar.h"
#include "data/ProgramState.h"
#include "pictures/ScreenRender.h"
#include "platform/raster/RasterCanvas.h"
#include "store/ArchiveStore.h"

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

const DrawData& shippedDraws() {
    static const DrawData draws = loadArchiveFile(QStringLiteral(":/draws.csv")).draws;
    return draws;
}

// Every draw the calendar has a date for, five distinct numbers each from a small generator.
const DrawData& longestDraws() {
    static const DrawData longest = [] {
    std::vector<DrawRecord> draws(MaximumDraws);
    std::uint32_t seed = 12345;
    for (DrawRecord& d : draws) {
        int k = 0;
        while (k < NumbersPerDraw) {
            seed = seed * 1103515245u + 12345u;
            const auto n = static_cast<std::uint8_t>((seed >> 16) % 34 + 1);
            if (!d.holds(n)) d.numbers[static_cast<std::size_t>(k++)] = n;
        }
        std::sort(d.numbers.begin(), d.numbers.end());
    }
    return DrawData::fromArchive(std::move(draws));
    }();
    return longest;
}

void paintScreen(benchmark::State& run, const RenderedScreen& screen, const DrawData& draws) {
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
    for (auto _ : run) {
        RasterCanvas dc(image);
        dc.setClip(0, 0, ClientWidth, ClientHeight);
        table->paint(dc, state);
        benchmark::DoNotOptimize(image.constBits());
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
    return true;
}();

}  // namespace
