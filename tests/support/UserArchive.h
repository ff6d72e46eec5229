// The user's archive file written as it stands, for tests that start from a file of their
// own (sound or not) in the data folder of XDG_DATA_HOME.
#pragma once

#include <QDir>
#include <QFile>
#include <string>

#include "shell/ArchiveStore.h"

namespace quorvane::testing {

// Whether the whole text was written.
inline bool writeUserArchive(const std::string& text) {
    if (!QDir().mkpath(dataFolder())) return false;
    QFile f(userArchivePath());
    return f.open(QIODevice::WriteOnly) && f.write(text.data(), static_cast<qint64>(text.size())) ==
                                               static_cast<qint64>(text.size());
}

}  // namespace quorvane::testing
