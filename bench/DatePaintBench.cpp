// SPDX-License-Identifier: GPL-2.0-or-later
// The date screens' panel after a move and the paints of the two charts, into the image
// canvas the screens draw on.
#include <benchmark/benchmark.h>

#include <QImage>

#include "data/ArchiveFormat.h"
#include "data/ProgramState.h"
#include "dates/CalendarPanel.h"
#include "dates/DateMoves.h"
#include "dates/DateSelectionLayout.h"
#include "dates/FrequencyChart.h"
#include "dates/TrendGraph.h"
#include "platform/raster/RasterCanvas.h"
#include "store/ArchiveStore.h"
#include "LongestArchive.h"

namespace {

using namespace quorvane;

// Builds a fresh state for each benchmark from the archive in the program's Qt resources. The
// callers do this before their timed loop, so reading and parsing the file stays out of the
// figures.
ProgramState shipped(int screenId, int selected) {
    ProgramState s;
    s.Draws = loadArchiveFile(QStringLiteral(":/draws.csv")).draws;
    s.ScreenId = static_cast<std::int16_t>(screenId);
    s.SelectedDraw = static_cast<std::int16_t>(selected);
    return s;
}

// The largest archive the calendar holds: 18,906 draws.
ProgramState longest(int screenId, int selected) {
    ProgramState s;
    s.Draws = DrawData::fromArchive(longestArchive());
    s.ScreenId = static_cast<std::int16_t>(screenId);
    s.SelectedDraw = static_cast<std::int16_t>(selected);
    return s;
}

// Times one full paint per pass. The image and the state are made once and carried from pass to
// pass, so each paint after the first goes over the pixels of the one before.
void paintRaster(benchmark::State& run, ProgramState& state, const PaintHandler& paint) {
    QImage image(640, 440, QImage::Format_RGB32);
    for (auto _ : run) {
        // Made inside the loop, so setting up and ending the canvas counts in the time.
        RasterCanvas dc(image);
        paint(dc, state);
    }
}

void BM_CalendarPanelAfterMove(benchmark::State& run) {
    ProgramState state = shipped(5, 662);
    QImage image(640, 440, QImage::Format_RGB32);
    {
        // The whole screen is painted once, untimed, so that the panel is redrawn over a finished
        // picture. The inner scope ends this canvas before the loop opens others on the same
        // image.
        RasterCanvas dc(image);
        DateSelectionLayout(dc, state);
    }
    int command = 1021;
    for (auto _ : run) {
        // One draw back and ahead in turn; each move crosses a day, the panel redraws all.
        state.SelectedDraw = static_cast<std::int16_t>(movedDraw(command, state.SelectedDraw, state.Draws.DrawCount));
        // Flipping the command after each move keeps the selection at 662 or its neighbour (662,
        // 661, 662) however many passes run, so it never drifts towards an end of the archive.
        command = command == 1021 ? 1022 : 1021;
        RasterCanvas dc(image);
        CalendarPanel(dc, state);
    }
}

void BM_DateScreenPaint(benchmark::State& run) {
    ProgramState state = shipped(5, 662);
    paintRaster(run, state, DateSelectionLayout);
}

void BM_FrequencyChartShipped(benchmark::State& run) {
    ProgramState state = shipped(11, 662);
    paintRaster(run, state, paintFrequencyChart);
}

void BM_FrequencyChartLongest(benchmark::State& run) {
    // Selects the last draw, index 18,905, which still fits the 16-bit field.
    ProgramState state = longest(11, MaximumDraws - 1);
    paintRaster(run, state, paintFrequencyChart);
}

void BM_TrendGraphShipped(benchmark::State& run) {
    ProgramState state = shipped(12, 0);
    // The helper sets only the draws, screen and selection, so the date text is filled in here,
    // for the same draw 0.
    state.SelectedDateText = DateText(0);
    paintRaster(run, state, paintTrendGraph);
}

BENCHMARK(BM_CalendarPanelAfterMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DateScreenPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrequencyChartShipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrequencyChartLongest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrendGraphShipped)->Unit(benchmark::kMicrosecond);

}  // namespace
