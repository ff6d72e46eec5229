// SPDX-License-Identifier: GPL-2.0-or-later
// ImportOptions: the options that tell the import how to read a result file, by the names
// quorvane-archive gives them, read into HistoryReadOptions. One reading for every way in:
// `import` and `update` on the command line, and the options kept with the update source,
// which are stored as these words and read again at each update.
#pragma once

#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/HistoryReader.h"

namespace quorvane {

// The options without a value, and those followed by one.
const std::vector<std::string_view>& importFlagOptions();
const std::vector<std::string_view>& importValuedOptions();

// Reads the import's options among `flags` and `values` (the last of each given); why they
// do not fit, or nothing, the fault told as of `command`. Other options are left alone.
std::optional<std::string> readImportOptions(const std::vector<std::string>& flags,
                                             const std::map<std::string, std::string, std::less<>>& values,
                                             HistoryReadOptions& options, std::string_view command);

// The same from words such as "--columns=DATE,N1,N2,N3,N4,N5" or "--columns" "LIST" and
// "--newest-first"; a word that is no import option is a fault.
std::optional<std::string> readImportOptionWords(const QStringList& words, HistoryReadOptions& options,
                                                 std::string_view command);

}  // namespace quorvane
