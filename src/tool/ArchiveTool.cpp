#include "tool/ArchiveTool.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string_view>

#include "data/ArchiveFormat.h"
#include "data/DrawCalendar.h"
#include "data/import/HistoryReader.h"
#include "shell/Application.h"
#include "shell/ArchiveBackups.h"
#include "shell/ArchiveImport.h"
#include "shell/ArchiveStore.h"
#include "shell/ImportReport.h"
#include "shell/InstanceLock.h"
#include "shell/PngPicture.h"
#include "shell/ScreenRender.h"
#include "tool/ToolCommands.h"

namespace quorvane {
namespace {

std::string toStd(const QString& s) { return s.toStdString(); }
QString fromArgument(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }

std::string numbersText(const DrawRecord& d) {
    std::string s;
    for (std::uint8_t n : d.numbers) {
        if (!s.empty()) s += ' ';
        s += std::to_string(n);
    }
    return s;
}

std::string drawText(const std::vector<DrawRecord>& draws, int index) {
    return "draw " + std::to_string(index) + ", " + DateText(index) + ": " +
           numbersText(draws[static_cast<std::size_t>(index)]);
}

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// "; the archive before is kept as backups/NAME", when there was one to keep.
std::string keptText(const ArchiveWrite& written) {
    return written.backup.isEmpty() ? std::string() : "; the archive before is kept as backups/" + toStd(written.backup);
}

// Takes the lock for a command that changes the archive; says why when it cannot.
std::optional<std::string> lockForChange(InstanceLock& lock, std::string_view again) {
    lock = takeInstanceLock();
    if (lock.anotherRuns) {
        return "Quorvane is running; close it, then " + std::string(again) + " again. The archive is unchanged.";
    }
    if (!lock.held()) return toStd(lock.why) + " The archive is unchanged.";
    removeStraySaveFiles();
    return std::nullopt;
}

int runImport(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (call.has("--newest-first") && call.has("--oldest-first")) {
        return misuse(err, "import takes --newest-first or --oldest-first, not both");
    }
    HistoryReadOptions options;
    if (call.has("--newest-first")) options.undatedOrder = HistoryOrder::NewestFirst;
    if (call.has("--oldest-first")) options.undatedOrder = HistoryOrder::OldestFirst;
    if (const std::string* order = call.value("--date-order")) {
        options.dateOrder = parseDateOrder(*order);
        if (!options.dateOrder) return misuse(err, "--date-order takes MDY, DMY or YMD, not '" + *order + "'");
    }
    if (const std::string* columns = call.value("--columns")) {
        if (const std::string why = columnsError(*columns); !why.empty()) return misuse(err, "--columns: " + why);
        options.columns = *columns;
    }
    const bool replace = call.has("--replace");
    const bool dryRun = call.has("--dry-run");

    const std::string& name = call.files[0];
    std::string why;
    std::optional<QByteArray> bytes = readImportFile(name, why);
    if (!bytes) return refuse(err, why);

    // Without the lock a running program could save a draw over the import, or start and
    // read the archive in the middle of it; the plan is made under it, so that the archive
    // it joins is the one that is replaced.
    InstanceLock lock;
    if (!dryRun) {
        if (const std::optional<std::string> locked = lockForChange(lock, "import")) return refuse(err, *locked);
    }

    const ImportReport report = reportImport(name, *std::move(bytes), options, replace);
    bytes.reset();
    out << report.understood;
    if (report.readingRefused()) {
        err << report.faultLines(report.faults.size());
        if (!report.readingRefusal.empty()) err << report.readingRefusal << "\n";
        return refuse(err, report.notImported());
    }

    const ImportPlan& plan = *report.plan;
    out << report.against;
    if (plan.join.refused) {
        err << report.refusalLines();
        if (report.suggestsReplace()) err << "To make the archive exactly the file's history, import it with --replace.\n";
        return refuse(err, report.notImported());
    }
    out << report.summary;
    if (dryRun) {
        out << "Dry run: nothing was written.\n";
        return ToolDone;
    }
    if (plan.join.changesNothing()) {
        out << "The archive already holds these draws; nothing was written.\n";
        return ToolDone;
    }
    const ArchiveWrite written = applyImport(plan, lock);
    if (written.failure) return refuse(err, toStd(*written.failure));
    out << "Wrote " << toStd(userArchivePath()) << keptText(written) << ".\n";
    if (written.warning) err << ToolName << ": " << toStd(*written.warning) << ".\n";
    return ToolDone;
}

int runBackups(const Invocation&, std::ostream& out, std::ostream&) {
    const std::vector<BackupEntry> backups = listBackups();
    if (backups.empty()) {
        out << "No backups in " << toStd(backupFolder())
            << " yet: an import or a restore keeps the archive it replaces there.\n";
        return ToolDone;
    }
    out << "Backups in " << toStd(backupFolder()) << ", oldest first:\n";
    for (const BackupEntry& b : backups) {
        out << "  " << toStd(b.name) << "  " << toStd(b.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << "  "
            << (b.fault ? "not a sound archive: " + toStd(*b.fault) : lastDrawText(b.draws));
        if (b.fromEarlierVersion) out << "  (kept beside the archive by an earlier version)";
        out << "\n";
    }
    return ToolDone;
}

int runRestore(const Invocation& call, std::ostream& out, std::ostream& err) {
    const std::string& name = call.files[0];
    InstanceLock lock;
    if (const std::optional<std::string> why = lockForChange(lock, "restore")) return refuse(err, *why);
    const ArchiveWrite written = restoreBackup(fromArgument(name), lock);
    if (written.failure) return refuse(err, toStd(*written.failure));
    out << "Restored " << name << " (" << lastDrawText(written.draws) << ") as " << toStd(userArchivePath())
        << keptText(written) << ".\n";
    if (written.warning) err << ToolName << ": " << toStd(*written.warning) << ".\n";
    return ToolDone;
}

int runExport(const Invocation& call, std::ostream& out, std::ostream& err) {
    const ArchiveLoad archive = loadArchive();
    if (archive.fault) return refuse(err, toStd(*archive.fault));
    const std::string text = writeArchive(archive.draws.DrawArchive);
    if (call.files.empty() || call.files[0] == "-") {
        out << text;
        out.flush();
        return out ? ToolDone : refuse(err, "the archive could not be written to standard output.");
    }
    const std::string& name = call.files[0];
    if (const std::optional<QString> failed = writeFileAtomically(fromArgument(name), text)) {
        return refuse(err, name + " could not be written: " + toStd(*failed));
    }
    out << "Wrote " << archive.draws.DrawArchive.size() << " draws to " << name << ".\n";
    return ToolDone;
}

int runCheck(const Invocation&, std::ostream& out, std::ostream& err) {
    const ArchiveLoad archive = loadArchive();
    if (archive.fault) return refuse(err, toStd(*archive.fault));
    const std::vector<DrawRecord>& draws = archive.draws.DrawArchive;
    out << (archive.fromUser ? toStd(archive.source)
                             : "No archive of yours at " + toStd(userArchivePath()) + "; the shipped archive")
        << " is sound: " << draws.size() << " draws, the last " << drawText(draws, static_cast<int>(draws.size()) - 1)
        << "\n";
    return ToolDone;
}

int runRender(const Invocation& call, std::ostream& out, std::ostream& err) {
    const RenderedScreen* screen = findRenderedScreen(call.files[0]);
    if (screen == nullptr) {
        return misuse(err, "unknown screen '" + call.files[0] + "'; the screens are " + renderedScreenNames());
    }
    const bool texts = call.has("--texts");
    const std::string* file = call.value("-o");
    if (texts && file != nullptr) return misuse(err, "render writes a picture (-o FILE.png) or the texts (--texts), not both");
    if (!texts && file == nullptr) return misuse(err, "render needs -o FILE.png, or --texts");
    if (texts && call.has("--scale")) return misuse(err, "--scale is for the picture; --texts gives the screen's own coordinates");

    std::optional<int> scale = 1;
    ScreenSettings settings;
    if (const std::optional<std::string> why = readNumbers(call, {{"--scale", &scale}})) return misuse(err, *why);
    if (const std::optional<std::string> why = readScreenSettings(call, settings)) return misuse(err, *why);
    if (*scale < 1 || *scale > MaxRenderScale) {
        return misuse(err, "--scale " + std::to_string(*scale) + " is out of range: it must be 1.." +
                               std::to_string(MaxRenderScale));
    }

    ArchiveLoad archive = loadArchive();
    if (archive.fault) return refuse(err, toStd(*archive.fault));
    if (const std::optional<std::string> why = checkSettings(*screen, settings, archive.draws.DrawCount)) {
        return misuse(err, *why);
    }
    const ScreenTable* table = renderedTable(*screen);
    if (table == nullptr) return refuse(err, std::string(screen->name) + " is not part of this build of Quorvane.");
    // Text is laid out with the program's own font, which needs a graphical application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return refuse(err, "render needs a QGuiApplication; this one cannot paint.");
    }

    ProgramState state = startingState(std::move(archive.draws));
    openRenderedScreen(*screen, settings, state);
    if (texts) {
        out << paintedTexts(*table, state);
        out.flush();
        return out ? ToolDone : refuse(err, "the texts could not be written to standard output.");
    }

    const QImage image = paintClientArea(*table, state);
    const QByteArray png = pngPicture(image, *scale);
    if (png.isEmpty()) return refuse(err, "the picture could not be made.");
    if (*file == "-") {
        out.write(png.constData(), png.size());
        out.flush();
        return out ? ToolDone : refuse(err, "the picture could not be written to standard output.");
    }
    if (const std::optional<QString> failed = writeFileAtomically(fromArgument(*file), viewOf(png))) {
        return refuse(err, *file + " could not be written: " + toStd(*failed));
    }
    out << "Wrote " << *file << " (" << screen->name << ", " << image.width() * *scale << " by "
        << image.height() * *scale << " pixels).\n";
    return ToolDone;
}

// Every subcommand, in the order the help lists them.
const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table{
        {"import", "FILE [--dry-run] [--replace] [--newest-first|--oldest-first] [--columns LIST] [--date-order MDY|DMY|YMD]",
         "Bring the draws of a result file (FILE \"-\": standard input) into the archive:\n"
         "the whole history or only the latest results. Draws the archive holds must be\n"
         "the same in the file; draws after its newest are added; the file must reach the\n"
         "archive without a gap. While you have no archive of your own the file replaces\n"
         "the shipped sample and must start with the first draw, of 1993-02-05. Every\n"
         "line is checked first; on any fault nothing changes. What was understood of the\n"
         "file (text, separator, header, columns, date reading and order) is shown first.\n"
         "The archive before a change is kept as a backup (see backups).\n"
         "--dry-run shows what the import would do, and writes nothing.\n"
         "--replace makes the archive exactly the file's history, which must start with\n"
         "  the first draw: the only way to change stored draws or remove any.\n"
         "--newest-first, --oldest-first: the order of a file without dates, which must\n"
         "  start with the first draw; dates tell the order themselves.\n"
         "--columns DATE,N1,N2,N3,N4,N5 (or DATE,NUMBERS for five numbers in one field;\n"
         "  N1,...,N5 or NUMBERS without dates): the fields to read, by header name or by\n"
         "  number from 1 as the separator splits the first draw line, where the file\n"
         "  does not tell them apart. A date split over several fields (Feb 5, 1993\n"
         "  between blanks) is given by its first field.\n"
         "--date-order MDY|DMY|YMD: how to read dates such as 2/5/1997, where the file\n"
         "  does not tell whether the month or the day comes first.",
         {"--dry-run", "--replace", "--newest-first", "--oldest-first"}, {"--columns", "--date-order"}, 1, 1,
         runImport},
        {"export", "[FILE]",
         "Write the archive in Quorvane's own form to FILE, or to standard output.", {}, {}, 0, 1, runExport},
        {"check", "",
         "Check the archive (yours, or the shipped one while you have none) and show its\n"
         "last draw.",
         {}, {}, 0, 0, runCheck},
        {"backups", "",
         "List the backups, oldest first: name, time, draws and the last draw. Every\n"
         "import or restore first keeps the archive it replaces in backups/ beside it,\n"
         "named by the time (UTC) it was made; the newest ten are kept. The draws.csv.bak\n"
         "of earlier versions is listed too.",
         {}, {}, 0, 0, runBackups},
        {"restore", "NAME",
         "Put the backup NAME, as backups lists it, back in the archive's place, once it\n"
         "is found a sound archive. The archive it replaces is kept as a backup too.",
         {}, {}, 1, 1, runRestore},
        {"render", "SCREEN (-o FILE.png [--scale K] | --texts) [--number N] [--span S] [--draw I]",
         "Paint a screen as Quorvane shows it for the archive, with no display needed,\n"
         "into a PNG of 640 by 440 pixels (FILE \"-\": standard output), or K times\n"
         "larger with square pixels (K 1..8). The picture is the screen's drawing area;\n"
         "its push buttons and menus are not part of it. --texts prints instead every text\n"
         "the screen writes, in drawing order: x y R,G,B \"text\" (a \" or \\ in a text\n"
         "is written \\\" or \\\\). The screen opens as from the main window, then:\n"
         "--number N tests number N (1..34) on regression, conjunction, patterns,\n"
         "  skipping, trend-graph;\n"
         "--span S shows span S (1..5: the past 200, 100, 50, 25, 10 draws; on skipping\n"
         "  6: all draws) on frequency, conjunction, skipping;\n"
         "--draw I selects draw I (0 the first) on chart-date, graph-date and their\n"
         "  frequency-chart and trend-graph (0 .. the last draw), and on entry-date and\n"
         "  data-entry (the last 200 draws and the next one).\n"
         "SCREEN: main, frequency, regression, conjunction, overdue, patterns, skipping,\n"
         "random, chart-date, entry-date, graph-date, frequency-chart, trend-graph,\n"
         "data-entry.",
         {"--texts"}, {"-o", "--scale", "--number", "--span", "--draw"}, 1, 1, runRender},
        figuresCommand(),
        hitsCommand(),
    };
    return table;
}

void printHelp(std::ostream& out) {
    out << "Usage: " << ToolName << " COMMAND [ARGUMENTS]\n\n"
        << "Imports, exports, checks and restores the draws Quorvane analyses, kept in\n"
        << "$XDG_DATA_HOME/quorvane/draws.csv (~/.local/share/quorvane/draws.csv by default),\n"
        << "paints Quorvane's screens over them and gives their figures as data.\n\n"
        << "Commands:\n";
    for (const Subcommand& s : subcommands()) {
        out << "  " << s.name << (s.arguments.empty() ? "" : " ") << s.arguments << "\n";
        std::string_view help = s.help;
        while (!help.empty()) {
            const std::size_t end = std::min(help.find('\n'), help.size());
            out << "      " << help.substr(0, end) << "\n";
            help.remove_prefix(std::min(end + 1, help.size()));
        }
    }
    out << "\nOptions:\n"
        << "  --help     Show this help.\n"
        << "  --version  Show the version.\n\n"
        << "Exit status: 0 done; 1 refused (a fault in the input or the archive, or Quorvane\n"
        << "is running); 2 misuse (an unknown command or option, a missing argument, a\n"
        << "setting out of range).\n";
}

}  // namespace

bool archiveToolPaints(const std::vector<std::string>& args) { return !args.empty() && args[0] == "render"; }

int runArchiveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto endOfOptions = std::find(args.begin(), args.end(), "--");
    if (std::find(args.begin(), endOfOptions, "--help") != endOfOptions) {
        printHelp(out);
        return ToolDone;
    }
    if (std::find(args.begin(), endOfOptions, "--version") != endOfOptions) {
        out << ToolName << " " << QUORVANE_VERSION << "\n";
        return ToolDone;
    }
    if (args.empty()) return misuse(err, "no command given");

    const std::vector<Subcommand>& table = subcommands();
    const auto sub = std::find_if(table.begin(), table.end(), [&](const Subcommand& s) { return s.name == args[0]; });
    if (sub == table.end()) return misuse(err, "unknown command '" + args[0] + "'");

    const std::optional<Invocation> call = readInvocation(*sub, {args.begin() + 1, args.end()}, err);
    return call ? sub->run(*call, out, err) : ToolMisuse;
}

}  // namespace quorvane
