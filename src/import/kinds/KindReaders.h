// SPDX-License-Identifier: GPL-2.0-or-later
// The readers of each kind of file other than delimited text: each gives the tables of
// cells its file holds, or why it cannot, and a word on how its text was decoded.
//
// Each reader caps what it unpacks or builds at MaxResultBytes, as the import caps the
// size of a file, so a small hostile file cannot take the memory a large one may not.
// Not done here: which tables hold draws, or reading them (CellRows, the history reader).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/kinds/CellRows.h"

namespace quorvane {

// The largest result file, and the most any kind of file may unpack to.
inline constexpr long long MaxResultBytes = 64LL << 20;

struct KindTables {
    std::vector<CellTable> tables;
    std::string unit = "table";  // what one table is called: "table", "sheet"
    std::string detail;          // on the kind line after what was taken: "UTF-8", "900 records"
    std::string refusal;         // why the file cannot be read; empty when it can
};

// JSON: an array of records (objects, or arrays of cells), an object holding such an
// array anywhere within it, or one record per line. A record's keys are the header.
KindTables jsonTables(std::string bytes);

// HTML: every <table> of the page, nested ones apart, in the page's order; the charset
// the page declares, or else UTF-8 when the bytes are UTF-8 and Windows-1252 when not.
KindTables htmlTables(std::string_view bytes);

// The sheets of an .xlsx or .ods workbook, and of an .xls one of Excel 97-2003.
KindTables xlsxTables(std::string_view bytes);
KindTables odsTables(std::string_view bytes);
KindTables xlsTables(std::string_view bytes);

}  // namespace quorvane
