// SPDX-License-Identifier: GPL-2.0-or-later
#include "tool/ArchiveTool.h"

#include <algorithm>
#include <ostream>
#include <string_view>

#include "tool/ToolCommands.h"

namespace quorvane {
namespace {

// Every subcommand, in the order the help lists them.
const std::vector<Subcommand>& subcommands() {
    // Built once, on the first call, from the row each command file supplies. Callers get a
    // reference to this one table, so an iterator or row found in it stays valid while the command
    // runs.
    static const std::vector<Subcommand> table{
        importToolCommand(),
        sourceCommand(),
        updateCommand(),
        exportCommand(),
        checkCommand(),
        backupsCommand(),
        restoreCommand(),
        undoCommand(),
        renderCommand(),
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
        // Splits the help at its line breaks to indent each line. For "ab\ncd", end is 2 and three
        // characters go, leaving "cd"; there find() gives npos, which min() cuts to 2, and the
        // second min() keeps remove_prefix within the text.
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

// Looks at the first argument alone: "render --help" counts as painting, "--help render" does not.
bool archiveToolPaints(const std::vector<std::string>& args) { return !args.empty() && args[0] == "render"; }

int runArchiveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Arguments from "--" on are not searched, so a file named --help can still be passed after
    // it.
    const auto endOfOptions = std::find(args.begin(), args.end(), "--");
    // Tested before the command is looked up, so help is given even beside an unknown command, and
    // wins over --version.
    if (std::find(args.begin(), endOfOptions, "--help") != endOfOptions) {
        printHelp(out);
        return ToolDone;
    }
    if (std::find(args.begin(), endOfOptions, "--version") != endOfOptions) {
        out << ToolName << " " << QUORVANE_VERSION << "\n";
        return ToolDone;
    }
    // Has to come before args[0] is read below.
    if (args.empty()) return misuse(err, "no command given");

    const std::vector<Subcommand>& table = subcommands();
    const auto sub = std::find_if(table.begin(), table.end(), [&](const Subcommand& s) { return s.name == args[0]; });
    if (sub == table.end()) return misuse(err, "unknown command '" + args[0] + "'");

    // The command name is dropped, so the row's limits apply to what follows it. readInvocation
    // gets err for its complaint; nothing more is printed here when it gives no call.
    const std::optional<Invocation> call = readInvocation(*sub, {args.begin() + 1, args.end()}, err);
    return call ? sub->run(*call, out, err) : ToolMisuse;
}

}  // namespace quorvane
