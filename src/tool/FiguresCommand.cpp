// SPDX-License-Identifier: GPL-2.0-or-later
// figures SCREEN: the figures behind an analysis screen, for the settings render takes,
// as CSV or JSON on standard output, or with --summary a sentence per whole-screen test.
#include <ostream>

#include "data/ProgramState.h"
#include "figures/ScreenFigures.h"
#include "store/ArchiveStore.h"
#include "pictures/ScreenRender.h"
#include "tool/ToolCommands.h"

namespace quorvane {
namespace {

// The screen render knows by that name, if it has figures.
const FigureScreen* figuresOf(const RenderedScreen& screen) {
    // Some screens have no table. The null has to be caught before screenId is read, and is passed
    // on as "no figures".
    const ScreenTable* table = renderedTable(screen);
    return table == nullptr ? nullptr : figureScreen(table->screenId);
}

// The screens with figures, or with `tests` only those with whole-screen tests.
std::string figureScreenNames(bool tests = false) {
    std::string names;
    for (const FigureScreen& s : figureScreens()) {
        // The separator goes before each name but the first, so the list has no trailing comma
        // whichever screens the filter leaves out.
        if (!tests || s.tests) names += (names.empty() ? "" : ", ") + std::string(s.name);
    }
    return names;
}

// Checks what can be checked from the arguments alone before it loads the archive, so a misuse is
// reported as such even when the archive is faulty. Then it opens the screen on a fresh
// ProgramState without painting and writes the figures from that state, which is how they come to
// follow the screen's own computation.
int runFigures(const Invocation& call, std::ostream& out, std::ostream& err) {
    // The table row asks for exactly one argument, so files[0] exists.
    const std::string& name = call.files[0];
    // Two lookups, to tell two mistakes apart: a name render does not know, and a screen it knows
    // that has no figures behind it.
    const RenderedScreen* screen = findRenderedScreen(name);
    if (screen == nullptr) {
        return misuse(err, "unknown screen '" + name + "'; the screens with figures are " + figureScreenNames());
    }
    const FigureScreen* figures = figuresOf(*screen);
    if (figures == nullptr) {
        return misuse(err, name + " has no figures; the screens with figures are " + figureScreenNames());
    }
    const bool summary = call.has("--summary");
    if (summary && call.has("--json")) {
        return misuse(err, "--summary and --json do not go together: the JSON holds each test and its sentence");
    }
    // Comes after the figures lookup because it reads figures->tests. The message lists only the
    // screens that have tests, so the user is not sent to another one without any.
    if (summary && !figures->tests) {
        return misuse(err, name + " has no tests to sum up; the screens with tests are " + figureScreenNames(true));
    }
    // Filled by readScreenSettings from the options of the call. Whether the values suit this
    // screen is decided further down, when the number of draws is known.
    ScreenSettings settings;
    if (const std::optional<std::string> why = readScreenSettings(call, settings)) return misuse(err, *why);

    // Not const, unlike in the commands that only read the archive, because its draws are moved
    // out below.
    ArchiveLoad archive = loadArchive();
    if (archive.fault) return refuse(err, archive.fault->toStdString());
    // Has to run before the move, as it needs DrawCount, and before the screen is opened with
    // these settings.
    if (const std::optional<std::string> why = checkSettings(*screen, settings, archive.draws.DrawCount)) {
        return misuse(err, *why);
    }
    // The state takes over the draws; archive.draws must not be read after this line.
    ProgramState state = startingState(std::move(archive.draws));
    openScreenUnpainted(*screen, settings, state);
    // CSV is the default. The order of the two tests does not matter, since --summary together
    // with --json was turned away above.
    out << (summary ? figuresSummary(state) : call.has("--json") ? figuresJson(state) : figuresCsv(state));
    out.flush();
    // The flush above brings out a failed write, so a cut-off table does not end with status 0.
    return out ? ToolDone : refuse(err, "the figures could not be written to standard output.");
}

}  // namespace

// The two lists name the options without and with a value, and the two ones ask for exactly one
// argument, the screen. An option added here also has to be read in runFigures or
// readScreenSettings to have an effect.
const Subcommand& figuresCommand() {
    static const Subcommand command{
        "figures", "SCREEN [--number N] [--span S] [--draw I] [--json | --summary]",
        "The figures behind an analysis screen, as the screen computes them for the\n"
        "archive, with --number, --span and --draw as render takes them. CSV: a header\n"
        "naming the columns, then one row per item; --json: one object with the screen,\n"
        "its settings, the rows and, for the four screens with tests, the tests. Dates\n"
        "are YYYY-MM-DD; a figure the screen shows as dashes is an empty field (null in\n"
        "JSON). The screens and their columns:\n"
        "frequency        number,count over the span; expected, z: what fair draws give\n"
        "                 (5 x N/34 over N draws) and the count's distance from it in\n"
        "                 standard deviations; p_value, p_method: the count's exact\n"
        "                 two-sided p-value\n"
        "regression       span,draws,times,percent,factor,correlation for spans 1..5;\n"
        "                 p_value: the correlation's, two-sided, simulated given the\n"
        "                 hits; p_method, simulations, standard_error; empty where\n"
        "                 there is no test\n"
        "conjunction      number,count,tested_times: the tested number's partners;\n"
        "                 expected (T x 4/33 over its T draws), z, p_value, p_method\n"
        "overdue          number,rating,block1..block5: the bar's rating (0 the\n"
        "                 hottest) and the count in each block of the last 200 draws,\n"
        "                 oldest first (100, 50, 25, 15 and 10 draws)\n"
        "patterns         draw,date,n1..n5 for the 200 draws of the map, oldest first\n"
        "skipping         skip,count for skips 0..99 (99: 99 draws or more); expected:\n"
        "                 of the whole skips in a fair game (the running skip, in its\n"
        "                 count, is not a whole skip and is left out)\n"
        "frequency-chart  number,count from the first draw up to --draw\n"
        "trend-graph      draw,date,level for each draw of the walk from --draw: 220 at\n"
        "                 the start, 1.0 more for a miss, 5.8 less for a hit\n"
        "--summary: instead of the rows, one sentence per test of frequency, regression\n"
        "(one per span), conjunction or skipping: the statistic, degrees of freedom\n"
        "and p-value (exact, simulated or approximate), and what it means; the test's\n"
        "notes on the lines after it. A p-value says how often fair draws go this far;\n"
        "no past draw predicts a draw.\n"
        "For example: figures conjunction --number 7 --span 2 > partners-of-7.csv\n"
        "             figures frequency --span 3 --summary",
        {"--json", "--summary"}, {"--number", "--span", "--draw"}, 1, 1, runFigures,
    };
    return command;
}

}  // namespace quorvane
