// SPDX-License-Identifier: GPL-2.0-or-later
// Import and check of the largest archive the calendar allows (18,906 draws), against the
// strict reader of the archive's own form on the same text, so the figures read as ratios;
// and the same history in every other kind of result file, against its delimited text.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <sstream>

#include "data/ArchiveFormat.h"
#include "data/DrawCalendar.h"
#include "import/HistoryReader.h"
#include "import/KindFiles.h"
#include "import/kinds/ResultFile.h"
#include "store/ArchiveStore.h"
#include "tool/ArchiveTool.h"

namespace {

using namespace quorvane;

std::vector<DrawRecord> fullArchive() {
    std::vector<DrawRecord> draws(MaximumDraws);
    for (int i = 0; i < MaximumDraws; ++i) {
        const int first = i % 30 + 1;
        for (int k = 0; k < NumbersPerDraw; ++k) draws[static_cast<std::size_t>(i)].numbers[k] = static_cast<std::uint8_t>(first + k);
    }
    return draws;
}

// Semicolons, M/D/YYYY dates first, newest first, the numbers descending.
std::string historyText(const std::vector<DrawRecord>& draws) {
    std::string text = "Draw date;Winning numbers\n";
    for (int i = static_cast<int>(draws.size()) - 1; i >= 0; --i) {
        const DrawDateResult d = DrawDate(i);
        text += std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
        for (int k = 4; k >= 0; --k) {
            text += ';';
            text += std::to_string(draws[static_cast<std::size_t>(i)].numbers[k]);
        }
        text += "\n";
    }
    return text;
}

void BM_ReadArchiveOwnForm(benchmark::State& run) {
    const std::string text = writeArchive(fullArchive());
    for (auto _ : run) benchmark::DoNotOptimize(readArchive(text).draws.data());
}
BENCHMARK(BM_ReadArchiveOwnForm)->Unit(benchmark::kMillisecond);

void BM_ReadHistoryNewestFirst(benchmark::State& run) {
    const std::string text = historyText(fullArchive());
    for (auto _ : run) {
        run.PauseTiming();
        std::string bytes = text;
        run.ResumeTiming();
        benchmark::DoNotOptimize(readHistory(std::move(bytes)).history.draws.data());
    }
}
BENCHMARK(BM_ReadHistoryNewestFirst)->Unit(benchmark::kMillisecond);

// The hardest layout the history reader is asked for: every field quoted, a header, a
// bonus ball and a jackpot with a thousands comma beside the numbers, and dates written
// "Feb 5, 1993" (a comma inside the quotes), newest first.
std::string quotedHistoryText(const std::vector<DrawRecord>& draws) {
    std::string text = "\"Draw Date\",\"Ball 1\",\"Ball 2\",\"Ball 3\",\"Ball 4\",\"Ball 5\",\"Bonus\",\"Jackpot\"\n";
    for (int i = static_cast<int>(draws.size()) - 1; i >= 0; --i) {
        const DrawDateResult d = DrawDate(i);
        text += "\"" + std::string(MonthNames[static_cast<std::size_t>(d.month)].substr(0, 3)) + " " +
                std::to_string(d.day) + ", " + std::to_string(d.year) + "\"";
        const DrawRecord& r = draws[static_cast<std::size_t>(i)];
        for (int k = 0; k < NumbersPerDraw; ++k) text += ",\"" + std::to_string(r.numbers[k]) + "\"";
        text += ",\"" + std::to_string((r.numbers[4] + 7) % 34 + 1) + "\",\"$" + std::to_string(1 + i % 9) + "," +
                std::to_string(100 + i % 900) + "\"\n";
    }
    return text;
}

// Against BM_ReadArchiveOwnForm: the history reader is to take at most twice as long.
void BM_ReadHistoryQuotedNamedDates(benchmark::State& run) {
    const std::string text = quotedHistoryText(fullArchive());
    for (auto _ : run) {
        run.PauseTiming();
        std::string bytes = text;
        run.ResumeTiming();
        const HistoryReading r = readHistory(std::move(bytes));
        if (r.refused() || r.history.draws.size() != static_cast<std::size_t>(MaximumDraws)) {
            run.SkipWithError("the history was not read");
        }
        benchmark::DoNotOptimize(r.history.draws.data());
    }
}
BENCHMARK(BM_ReadHistoryQuotedNamedDates)->Unit(benchmark::kMillisecond);

// The same history in the other kinds of result file, each against the quoted text
// above in the same run: each at most three times as long. The cells are those of the
// text: a header, the date as a page writes it (day numbers in the workbooks), five
// numbers, the bonus and the jackpot.
struct KindCells {
    std::vector<std::string> dates;  // newest first, "Feb 5, 1993"
    std::vector<int> index;          // the draw of each
};

KindCells kindCells() {
    KindCells c;
    for (int i = MaximumDraws - 1; i >= 0; --i) {
        const DrawDateResult d = DrawDate(i);
        c.dates.push_back(std::string(MonthNames[static_cast<std::size_t>(d.month)].substr(0, 3)) + " " + std::to_string(d.day) + ", " +
                          std::to_string(d.year));
        c.index.push_back(i);
    }
    return c;
}

std::string jsonHistory(const std::vector<DrawRecord>& draws) {
    const KindCells c = kindCells();
    std::string text = "[\n";
    for (std::size_t k = 0; k < c.index.size(); ++k) {
        const DrawRecord& r = draws[static_cast<std::size_t>(c.index[k])];
        text += std::string(k ? ",\n" : "") + "{\"Draw Date\": \"" + c.dates[k] + "\"";
        for (int n = 0; n < NumbersPerDraw; ++n) text += ", \"Ball " + std::to_string(n + 1) + "\": " + std::to_string(r.numbers[n]);
        text += ", \"Bonus\": " + std::to_string((r.numbers[4] + 7) % 34 + 1) + ", \"Jackpot\": \"$1,100\"}";
    }
    return text + "\n]\n";
}

std::string htmlHistory(const std::vector<DrawRecord>& draws) {
    const KindCells c = kindCells();
    std::string text = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Results</title></head><body>\n<table>\n"
                       "<tr><th>Draw Date</th><th>Winning Numbers</th><th>Bonus</th><th>Jackpot</th></tr>\n";
    for (std::size_t k = 0; k < c.index.size(); ++k) {
        const DrawRecord& r = draws[static_cast<std::size_t>(c.index[k])];
        text += "<tr><td>" + c.dates[k] + "</td><td>";
        for (int n = 0; n < NumbersPerDraw; ++n) text += "<span class=\"ball\">" + std::to_string(r.numbers[n]) + "</span>";
        text += "</td><td>" + std::to_string((r.numbers[4] + 7) % 34 + 1) + "</td><td>$1,100</td></tr>\n";
    }
    return text + "</table></body></html>\n";
}

std::vector<testing::Sheet> sheetHistory(const std::vector<DrawRecord>& draws) {
    const KindCells c = kindCells();
    testing::Sheet sheet{"Results", {}};
    sheet.rows.push_back({testing::text("Draw Date"), testing::text("Ball 1"), testing::text("Ball 2"), testing::text("Ball 3"),
                          testing::text("Ball 4"), testing::text("Ball 5"), testing::text("Bonus"), testing::text("Jackpot")});
    for (std::size_t k = 0; k < c.index.size(); ++k) {
        const DrawRecord& r = draws[static_cast<std::size_t>(c.index[k])];
        const DrawDateResult d = DrawDate(c.index[k]);
        std::vector<testing::SheetCell> row{testing::day(daysFromCivil(d.year, d.month, d.day) - daysFromCivil(1899, 12, 30))};
        for (int n = 0; n < NumbersPerDraw; ++n) row.push_back(testing::number(r.numbers[n]));
        row.push_back(testing::number((r.numbers[4] + 7) % 34 + 1));
        row.push_back(testing::text("$1,100"));
        sheet.rows.push_back(row);
    }
    return {sheet};
}

std::vector<std::string> sheetDays() {
    std::vector<std::string> days;
    for (int i = MaximumDraws - 1; i >= 0; --i) days.push_back(isoDate(i));
    return days;
}

void readKind(benchmark::State& run, const std::string& bytes) {
    for (auto _ : run) {
        run.PauseTiming();
        std::string copy = bytes;
        run.ResumeTiming();
        const HistoryReading r = readResultFile(std::move(copy));
        if (r.refused() || r.history.draws.size() != static_cast<std::size_t>(MaximumDraws)) {
            run.SkipWithError(("the history was not read: " + r.refusal).c_str());
            break;
        }
        benchmark::DoNotOptimize(r.history.draws.data());
    }
    run.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_ReadKindDelimited(benchmark::State& run) { readKind(run, quotedHistoryText(fullArchive())); }
void BM_ReadKindJson(benchmark::State& run) { readKind(run, jsonHistory(fullArchive())); }
void BM_ReadKindHtml(benchmark::State& run) { readKind(run, htmlHistory(fullArchive())); }
void BM_ReadKindXlsx(benchmark::State& run) { readKind(run, testing::xlsxOf(sheetHistory(fullArchive()))); }
void BM_ReadKindOds(benchmark::State& run) { readKind(run, testing::odsOf(sheetHistory(fullArchive()), sheetDays())); }
BENCHMARK(BM_ReadKindDelimited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKindJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKindHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKindXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadKindOds)->Unit(benchmark::kMillisecond);

void BM_ReadHistoryOwnForm(benchmark::State& run) {
    const std::string text = writeArchive(fullArchive());
    for (auto _ : run) {
        run.PauseTiming();
        std::string bytes = text;
        run.ResumeTiming();
        benchmark::DoNotOptimize(readHistory(std::move(bytes)).history.draws.data());
    }
}
BENCHMARK(BM_ReadHistoryOwnForm)->Unit(benchmark::kMillisecond);

void BM_RefuseFiftyMegabytesOfNoise(benchmark::State& run) {
    std::mt19937_64 random(7);
    std::string noise(50u << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    for (auto _ : run) {
        run.PauseTiming();
        std::string bytes = noise;
        run.ResumeTiming();
        benchmark::DoNotOptimize(readHistory(std::move(bytes)).faults.data());
    }
}
BENCHMARK(BM_RefuseFiftyMegabytesOfNoise)->Unit(benchmark::kMillisecond);

// The whole commands as a user runs them, on the real disk, against a user archive of
// 18,906 draws: read the file, check it, compare with the archive, and (without
// --dry-run) keep the backup and replace the archive, both flushed to the disk.
class Commands {
public:
    Commands() : home_(QDir::currentPath() + QStringLiteral("/import-bench-XXXXXX")) {
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());
        std::vector<DrawRecord> draws = fullArchive();
        write(userArchivePath(), writeArchive(draws), true);
        history_ = home_.filePath(QStringLiteral("history.txt")).toStdString();
        write(QString::fromStdString(history_), historyText(draws), false);
        draws[0].numbers = {1, 9, 17, 25, 33};
        changed_ = home_.filePath(QStringLiteral("changed.txt")).toStdString();
        write(QString::fromStdString(changed_), historyText(draws), false);
    }
    ~Commands() { qunsetenv("XDG_DATA_HOME"); }
    int tool(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        return runArchiveTool(args, out, err);
    }
    const std::string& history() const { return history_; }
    const std::string& changed() const { return changed_; }

private:
    static void write(const QString& path, const std::string& text, bool makeFolder) {
        if (makeFolder) QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    QTemporaryDir home_;
    std::string history_, changed_;
};

void BM_ImportCommandDryRun(benchmark::State& run) {
    Commands c;
    for (auto _ : run) {
        if (c.tool({"import", "--dry-run", c.history()}) != 0) run.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportCommandDryRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportCommand(benchmark::State& run) {
    Commands c;
    long i = 0;
    for (auto _ : run) {
        // Alternate, so every run changes a stored draw and writes the backup and the archive.
        if (c.tool({"import", "--replace", ++i % 2 ? c.changed() : c.history()}) != 0) {
            run.SkipWithError("import failed");
        }
    }
}
BENCHMARK(BM_ImportCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CheckCommand(benchmark::State& run) {
    Commands c;
    for (auto _ : run) {
        if (c.tool({"check"}) != 0) run.SkipWithError("check failed");
    }
}
BENCHMARK(BM_CheckCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
