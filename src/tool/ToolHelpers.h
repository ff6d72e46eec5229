// SPDX-License-Identifier: GPL-2.0-or-later
// ToolHelpers: what several commands of quorvane-archive share: Qt's texts on the tool's
// streams, its arguments as file names, and the lock taken before the archive changes.
#pragma once

#include <QString>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

struct ArchiveWrite;
struct InstanceLock;

std::string toStd(const QString& s);
// An argument as the file name it gives, in the system's encoding of file names.
QString fromArgument(const std::string& s);

// "; the archive before is kept as backups/NAME", when there was one to keep.
std::string keptText(const ArchiveWrite& written);

// What a command that wrote the archive tells: `done` on standard output and any warning
// on standard error, exit 0; or, when the archive's folder could not be synced, that it was
// written but not confirmed on disk, exit 1.
int reportWritten(const ArchiveWrite& written, const std::string& done, std::ostream& out, std::ostream& err);

// Takes the lock for a command that changes the archive; says why when it cannot.
std::optional<std::string> lockForChange(InstanceLock& lock, std::string_view again);

}  // namespace quorvane
