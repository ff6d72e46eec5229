// SPDX-License-Identifier: GPL-2.0-or-later
#include "screens/ScreenDirectory.h"

#include "analyses/ConjunctionAnalyzer.h"
#include "analyses/FrequencyAnalyzer.h"
#include "analyses/OverdueChart.h"
#include "analyses/Patterns.h"
#include "analyses/RandomNumbersGenerator.h"
#include "analyses/RegressionAnalyzer.h"
#include "analyses/SkippingHabitTable.h"
#include "dates/DataEntry.h"
#include "dates/DateScreens.h"
#include "dates/FrequencyChart.h"
#include "dates/TrendGraph.h"

namespace quorvane {

// Maps button ids and date screen ids to screen tables, handing out the address of the table each
// screen's own function returns. Most buttons lead straight to their analysis, but 1004, 1006 and
// 1007 lead to a date screen first, whose id dependentView() then turns into the final screen.
const ScreenTable* firstLevelView(int button) {
    switch (button) {
    case 1000: return &frequencyAnalyzerScreen();
    case 1001: return &regressionAnalyzerScreen();
    case 1002: return &conjunctionAnalyzerScreen();
    case 1003: return &overdueChartScreen();
    case 1005: return &patternsScreen();
    case 1008: return &skippingHabitTableScreen();
    case 1009: return &randomNumbersGeneratorScreen();
    case 1004: return &chartDateScreen();
    case 1006: return &entryDateScreen();
    case 1007: return &graphDateScreen();
    default: return nullptr;
    }
}

// Takes a screen id, not a button id: ChartDateScreenId gives the frequency chart, whereas 1004
// would give nullptr unless a date screen had that id.
const ScreenTable* dependentView(int dateScreenId) {
    switch (dateScreenId) {
    case ChartDateScreenId: return &frequencyChartScreen();
    case GraphDateScreenId: return &trendGraphScreen();
    case EntryDateScreenId: return &dataEntryScreen();
    default: return nullptr;
    }
}

}  // namespace quorvane
