// SPDX-License-Identifier: GPL-2.0-or-later
// SystemReason: why a file operation failed, in the system's words.
//
// Qt's own text is used where it names the fault; where it says only "Unknown error" (as
// QSaveFile does after a write the disk cut short) the errno the failing call left is
// given instead, so a full disk reads "No space left on device".
#pragma once

#include <QString>
#include <optional>

namespace quorvane {

// `savedErrno` is errno read right after the failing call, with errno cleared before it.
QString systemReason(const QString& qtSays, int savedErrno);
QString systemReason(int savedErrno);

// Makes the folder and those above it that are missing; why it could not, or nothing.
std::optional<QString> folderFault(const QString& path);

// When `path` is a symbolic link to nothing: "PATH is a symbolic link to TARGET, which
// does not exist". Writing through it would make a file wherever it points, which is not
// what the one who made the link expects, so the archive's writers refuse it.
std::optional<QString> danglingLinkFault(const QString& path);

}  // namespace quorvane
