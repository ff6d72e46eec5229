// SPDX-License-Identifier: GPL-2.0-or-later
// The sheets of an Excel 97-2003 workbook as rows of cells, with FreeXL. FreeXL opens a
// path, so the bytes are given to it as a file in memory (memfd): nothing is written to
// disk.
#include <freexl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "import/kinds/KindReaders.h"

namespace quorvane {
namespace {

// Rows past this are no results.
constexpr unsigned LastRow = 1 << 20;

class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : fd(memfd_create("quorvane-workbook", MFD_CLOEXEC)) {
        for (std::size_t done = 0; fd >= 0 && done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) {
                ::close(fd);
                fd = -1;
            } else {
                done += static_cast<std::size_t>(n);
            }
        }
    }
    ~MemoryFile() {
        if (fd >= 0) ::close(fd);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    std::string path() const { return fd >= 0 ? "/proc/self/fd/" + std::to_string(fd) : std::string(); }

private:
    int fd;
};

std::string cellText(const FreeXL_CellValue& v) {
    switch (v.type) {
    case FREEXL_CELL_INT: return std::to_string(v.value.int_value);
    case FREEXL_CELL_DOUBLE: return numberText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_TIME: return v.value.text_value ? v.value.text_value : "";
    // "YYYY-MM-DD", and with a time after it: the date.
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: return v.value.text_value ? std::string(v.value.text_value).substr(0, 10) : "";
    default: return {};
    }
}

}  // namespace

KindTables xlsTables(std::string_view bytes) {
    KindTables out;
    out.unit = "sheet";
    const MemoryFile file(bytes);
    const void* book = nullptr;
    if (file.path().empty() || freexl_open(file.path().c_str(), &book) != FREEXL_OK) {
        if (book) freexl_close(book);
        // A compound file is made of whole sectors of 512 bytes: one that is not was cut.
        out.refusal = bytes.size() % 512 != 0 ? "the workbook ends before its end: the file is cut short"
                                              : "this is an Office file that cannot be read as an Excel 97-2003 workbook (it may be "
                                                "damaged, or a document of another kind); open it in a spreadsheet and save it as .xlsx or CSV";
        return out;
    }
    unsigned int info = 0;
    if (freexl_get_info(book, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(book);
        out.refusal = "the workbook is protected by a password; open it in a spreadsheet and save it as CSV without one";
        return out;
    }
    unsigned int sheets = 0;
    freexl_get_info(book, FREEXL_BIFF_SHEET_COUNT, &sheets);
    long long size = 0;
    for (unsigned short s = 0; s < sheets; ++s) {
        CellTable table;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(book, s, &name) == FREEXL_OK && name) table.name = name;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(book, s) != FREEXL_OK || freexl_worksheet_dimensions(book, &rows, &columns) != FREEXL_OK) {
            continue;
        }
        rows = std::min(rows, LastRow);
        for (unsigned int r = 0; r < rows && size <= MaxResultBytes; ++r) {
            CellRow row;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(book, r, c, &v) != FREEXL_OK) continue;
                std::string text = cellText(v);
                if (text.empty()) continue;
                size += static_cast<long long>(text.size()) + 1;
                row.resize(c + 1u);
                row[c] = std::move(text);
            }
            table.rows.push_back(std::move(row));
        }
        out.tables.push_back(std::move(table));
    }
    freexl_close(book);
    if (size > MaxResultBytes) out.refusal = "the workbook holds more than " + std::to_string(MaxResultBytes >> 20) + " MB of cells";
    else if (out.tables.empty()) out.refusal = "the workbook holds no sheet";
    return out;
}

}  // namespace quorvane
