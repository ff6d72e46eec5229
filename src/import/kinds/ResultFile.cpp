// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/kinds/ResultFile.h"

#include "import/kinds/FileKind.h"
#include "import/kinds/KindReaders.h"

namespace quorvane {
namespace {

HistoryReading refusedAs(std::string kind, std::string why) {
    HistoryReading r;
    r.understood.kind = std::move(kind);
    r.refusal = std::move(why);
    return r;
}

// Json takes the string over by move; the other readers only view it, and it ends with this call,
// so the tables returned must own their text. readResultFile turns delimited text and refused
// kinds away before calling here.
KindTables tablesOf(FileKind kind, std::string bytes) {
    switch (kind) {
    case FileKind::Json: return jsonTables(std::move(bytes));
    case FileKind::Html: return htmlTables(bytes);
    case FileKind::Xlsx: return xlsxTables(bytes);
    case FileKind::Ods: return odsTables(bytes);
    case FileKind::Xls: return xlsTables(bytes);
    default: return {};
    }
}

}  // namespace

HistoryReading readResultFile(std::string bytes, const HistoryReadOptions& options) {
    const KindGuess guess = guessKind(bytes);
    if (guess.kind == FileKind::DelimitedText) return readHistory(std::move(bytes), options);
    if (guess.kind == FileKind::Refused) return refusedAs(guess.name, guess.refusal);
    const KindTables tables = tablesOf(guess.kind, std::move(bytes));
    if (!tables.refusal.empty()) return refusedAs(guess.name, tables.refusal);
    JoinedTables joined = joinDrawTables(tables.tables);
    if (joined.taken.empty()) {
        const std::size_t n = tables.tables.size();
        // One sheet gives "the sheet holds no draws", three give "none of the 3 sheets holds
        // draws".
        const std::string which = n == 1 ? "the " + tables.unit + " holds no draws" : "none of the " + std::to_string(n) + " " + tables.unit + "s holds draws";
        return refusedAs(guess.name + (tables.detail.empty() ? "" : ": " + tables.detail),
                         which + ": rows of five different numbers 1..34, with or without a date");
    }
    // A JSON file has one list of records: its count says what was taken.
    std::string kind = guess.name + ": " + (guess.kind == FileKind::Json ? "" : takenText(tables.tables, joined.taken, tables.unit));
    // For JSON the text still ends in ": ", so a detail such as "900 records" follows at once;
    // after a taken text it is set apart by ", ".
    if (!tables.detail.empty()) kind += (kind.ends_with(": ") ? "" : ", ") + tables.detail;
    // A second line of the summary: where each table's lines are, for the faults' numbers.
    if (const std::string lines = linesText(tables.tables, joined, tables.unit); !lines.empty()) kind += "\n" + lines;
    // joined.text is moved away here, so linesText has to have read joined before this; the kind
    // is set after the read because readHistory returns a whole new reading.
    HistoryReading r = readHistory(std::move(joined.text), cellOptions(options));
    r.understood.kind = std::move(kind);
    return r;
}

}  // namespace quorvane
