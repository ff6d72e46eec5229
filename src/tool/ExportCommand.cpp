// SPDX-License-Identifier: GPL-2.0-or-later
// export [FILE]: the archive in Quorvane's own form, to a file or to standard output.
#include <ostream>

#include "data/ArchiveFormat.h"
#include "store/ArchiveStore.h"
#include "tool/ToolCommands.h"
#include "tool/ToolHelpers.h"

namespace quorvane {
namespace {

// Turns the loaded archive into text in full before any output, so a faulty archive is refused
// with nothing written. The text then goes to standard output or, through writeFileAtomically, to
// the named file.
int runExport(const Invocation& call, std::ostream& out, std::ostream& err) {
    const ArchiveLoad archive = loadArchive();
    if (archive.fault) return refuse(err, toStd(*archive.fault));
    const std::string text = writeArchive(archive.draws.DrawArchive);
    if (call.files.empty() || call.files[0] == "-") {
        out << text;
        // The flush comes before the test because a full disk or closed pipe may show only when
        // buffered text is really written.
        out.flush();
        return out ? ToolDone : refuse(err, "the archive could not be written to standard output.");
    }
    const std::string& name = call.files[0];
    if (const std::optional<QString> failed = writeFileAtomically(fromArgument(name), text)) {
        return refuse(err, name + " could not be written: " + toStd(*failed));
    }
    // Said only for a file: on standard output this line would end up inside the exported archive.
    out << "Wrote " << archive.draws.DrawArchive.size() << " draws to " << name << ".\n";
    return ToolDone;
}

}  // namespace

const Subcommand& exportCommand() {
    static const Subcommand command{
        "export", "[FILE]",
        "Write the archive in Quorvane's own form to FILE, or to standard output.",
        {}, {}, 0, 1, runExport,
    };
    return command;
}

}  // namespace quorvane
