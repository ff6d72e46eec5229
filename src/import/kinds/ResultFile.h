// SPDX-License-Identifier: GPL-2.0-or-later
// ResultFile: the one entry for reading a result file of any kind. The kind is decided
// from the bytes (FileKind); a file of another kind than delimited text becomes rows of
// cells (its tables, sheets or records, those that hold draws joined in order), written
// as tab-separated text and read by the history reader, so every rule of a delimited file
// holds for every kind. A kind that is not read is refused, naming it and what to do.
#pragma once

#include <string>

#include "import/HistoryReader.h"

namespace quorvane {

// As readHistory, with the kind of file and what was taken from it in understood.kind
// (describeReading's first line), and lines counted in the rows written from the cells:
// a sheet's row N is line N while one sheet is read.
HistoryReading readResultFile(std::string bytes, const HistoryReadOptions& options = {});

}  // namespace quorvane
