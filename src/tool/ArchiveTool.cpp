#include "tool/ArchiveTool.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string_view>

#include "data/ArchiveFormat.h"
#include "data/DrawCalendar.h"
#include "data/ImportFormat.h"
#include "shell/ArchiveStore.h"
#include "shell/InstanceLock.h"

namespace quorvane {
namespace {

constexpr std::string_view ToolName = "quorvane-archive";

struct Invocation {
    std::vector<std::string> files;
    std::vector<std::string> flags;
    bool has(std::string_view flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
};

using Run = int (*)(const Invocation&, std::ostream& out, std::ostream& err);

struct Subcommand {
    std::string_view name;
    std::string_view arguments;  // as the help shows them
    std::string_view help;
    std::vector<std::string_view> flags;
    std::size_t minFiles;
    std::size_t maxFiles;
    Run run;
};

std::string toStd(const QString& s) { return s.toStdString(); }
QString fromArgument(const std::string& s) { return QFile::decodeName(QByteArray::fromStdString(s)); }

int misuse(std::ostream& err, std::string_view what) {
    err << ToolName << ": " << what << "\nTry '" << ToolName << " --help'.\n";
    return ToolMisuse;
}

int refuse(std::ostream& err, std::string_view what) {
    err << ToolName << ": " << what << "\n";
    return ToolRefused;
}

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

// The whole of a file or of standard input ("-"), unless it is larger than
// MaxImportBytes: a pipe or a device has no size to ask beforehand, so reading stops there.
std::optional<QByteArray> readBounded(const std::string& name, std::string& why) {
    QFile file;
    const bool opened = name == "-" ? file.open(stdin, QIODevice::ReadOnly)
                                    : (file.setFileName(fromArgument(name)), file.open(QIODevice::ReadOnly));
    if (!opened) {
        why = "cannot read " + name + ": " + toStd(file.errorString());
        return std::nullopt;
    }
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = file.read(std::min<qint64>(1 << 20, MaxImportBytes + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError) {
            why = "cannot read " + name + ": " + toStd(file.errorString());
            return std::nullopt;
        }
        if (chunk.isEmpty()) return bytes;
        bytes += chunk;
        if (bytes.size() > MaxImportBytes) {
            why = name + " is larger than " + std::to_string(MaxImportBytes >> 20) +
                  " MB; a history of every draw is far smaller, so it was not read";
            return std::nullopt;
        }
    }
}

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

int runImport(const Invocation& call, std::ostream& out, std::ostream& err) {
    if (call.has("--newest-first") && call.has("--oldest-first")) {
        return misuse(err, "import takes --newest-first or --oldest-first, not both");
    }
    const std::string& name = call.files[0];
    std::string why;
    const std::optional<QByteArray> bytes = readBounded(name, why);
    if (!bytes) return refuse(err, why);

    ImportOptions options;
    if (call.has("--newest-first")) options.undatedOrder = DrawOrder::NewestFirst;
    const ImportResult read = importDraws(viewOf(*bytes), options);
    if (read.refused()) {
        for (const ArchiveFault& f : read.faults) err << "line " << f.line << ": " << f.reason << "\n";
        if (read.moreFaults > 0) err << "and " << read.moreFaults << " more faults\n";
        return refuse(err, name + " was not imported; the archive is unchanged.");
    }

    // Without the lock a running program could save a draw over the import, or start and
    // read the archive in the middle of it.
    InstanceLock lock;
    const bool dryRun = call.has("--dry-run");
    if (!dryRun) {
        lock = takeInstanceLock();
        if (lock.anotherRuns) {
            return refuse(err, "Quorvane is running; close it, then import again. The archive is unchanged.");
        }
        if (!lock.held()) return refuse(err, toStd(lock.why) + " The archive is unchanged.");
        removeStraySaveFiles();
    }

    const std::vector<DrawRecord>& draws = read.draws;
    const int last = static_cast<int>(draws.size()) - 1;
    out << name << ": " << draws.size() << " draws (" << describeImport(read) << ")\n"
        << "  first " << drawText(draws, 0) << "\n"
        << "  last  " << drawText(draws, last) << "\n";

    const ArchiveLoad now = loadArchive();
    const std::string where = now.fromUser ? toStd(now.source) : "the archive shipped with Quorvane";
    bool same = false;
    if (now.fault) {
        out << "The archive now cannot be used (" << toStd(*now.fault) << "); the import replaces it.\n";
    } else {
        const ArchiveChange change = compareDraws(now.draws.DrawArchive, draws);
        same = change.total() == 0;
        out << "Against " << where << " (" << now.draws.DrawArchive.size() << " draws): " << change.total()
            << (change.total() == 1 ? " draw differs" : " draws differ") << " (" << change.changed << " changed, "
            << change.added << " added, " << change.removed << " removed).\n";
    }
    if (dryRun) {
        out << "Dry run: nothing was written.\n";
        return ToolDone;
    }
    if (same) {
        out << "The archive already holds these draws; nothing was written.\n";
        return ToolDone;
    }
    if (const std::optional<QString> failed = backUpArchive()) {
        return refuse(err, "the archive could not be kept as " + toStd(backupArchivePath()) + ": " + toStd(*failed) +
                               ". The archive is unchanged.");
    }
    if (const std::optional<QString> failed = saveArchive(draws)) {
        return refuse(err, "the archive could not be written: " + toStd(*failed) + ". It is unchanged.");
    }
    out << "Wrote " << toStd(userArchivePath());
    if (now.fromUser) out << "; the archive before is kept as " << toStd(backupArchivePath());
    out << ".\n";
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

// Every subcommand, in the order the help lists them.
const std::vector<Subcommand>& subcommands() {
    static const std::vector<Subcommand> table{
        {"import", "FILE [--dry-run] [--newest-first|--oldest-first]",
         "Replace the archive with the draws of a result history (FILE \"-\": standard\n"
         "input). Every line is checked first; on any fault nothing changes. Fields may be\n"
         "separated by commas, semicolons, tabs or blanks; a first line without plain\n"
         "numbers is a header; a date (YYYY-MM-DD or M/D/YYYY) may come first or last;\n"
         "the five numbers may come in any order. Dates must be the draws' own, from the\n"
         "first draw of 1993-02-05 on, and tell the order; without dates the draws are\n"
         "taken oldest first unless --newest-first is given. The archive before is kept\n"
         "as draws.csv.bak. --dry-run checks and compares, and writes nothing.",
         {"--dry-run", "--newest-first", "--oldest-first"}, 1, 1, runImport},
        {"export", "[FILE]",
         "Write the archive in Quorvane's own form to FILE, or to standard output.", {}, 0, 1, runExport},
        {"check", "",
         "Check the archive (yours, or the shipped one while you have none) and show its\n"
         "last draw.",
         {}, 0, 0, runCheck},
    };
    return table;
}

void printHelp(std::ostream& out) {
    out << "Usage: " << ToolName << " COMMAND [ARGUMENTS]\n\n"
        << "Imports, exports and checks the draws Quorvane analyses, kept in\n"
        << "$XDG_DATA_HOME/quorvane/draws.csv (~/.local/share/quorvane/draws.csv by default).\n\n"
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
        << "is running); 2 misuse (an unknown command or option, a missing argument).\n";
}

}  // namespace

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

    Invocation call;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            if (std::find(sub->flags.begin(), sub->flags.end(), a) == sub->flags.end()) {
                return misuse(err, "unknown option '" + a + "' for " + std::string(sub->name));
            }
            call.flags.push_back(a);
        } else {
            call.files.push_back(a);
        }
    }
    if (call.files.size() < sub->minFiles) {
        return misuse(err, "missing argument; usage: " + std::string(ToolName) + " " + std::string(sub->name) + " " +
                               std::string(sub->arguments));
    }
    if (call.files.size() > sub->maxFiles) {
        return misuse(err, "too many arguments for " + std::string(sub->name));
    }
    return sub->run(call, out, err);
}

}  // namespace quorvane
