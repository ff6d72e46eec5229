// SPDX-License-Identifier: GPL-2.0-or-later
// FileKind: what a result file is, decided from its first bytes and never from its name,
// since downloads are often misnamed (an ".xls" that is an HTML page or tab-separated text).
//
// Read: delimited text, JSON, an HTML page, an Excel workbook (.xlsx, and .xls of Excel
// 97-2003), an OpenDocument spreadsheet (.ods). Recognised and refused with what to do
// instead: PDF, images, zip archives of other files, compressed archives, word-processor
// documents, programs, and binary data of no known kind. Not done here: reading any of
// them (ResultFile and the readers of each kind do that).
#pragma once

#include <string>
#include <string_view>

namespace quorvane {

enum class FileKind {
    DelimitedText,
    Json,
    Html,
    Xlsx,
    Ods,
    Xls,
    Refused,  // known, or binary, and not read: see KindGuess::refusal
};

struct KindGuess {
    FileKind kind = FileKind::DelimitedText;
    std::string name;     // what the file is, for the summary: "PDF file", "zip archive"
    std::string refusal;  // for Refused: "this is a PDF file; save the results as CSV ..."
};

KindGuess guessKind(std::string_view bytes);

// The advice every refusal of a file that holds no table ends with.
inline constexpr std::string_view SaveAsCsv =
    "save the results as CSV from the site, or copy the table's text into a file";

}  // namespace quorvane
