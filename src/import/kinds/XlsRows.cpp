// SPDX-License-Identifier: GPL-2.0-or-later
// The sheets of an Excel 97-2003 workbook as rows of cells, with FreeXL. FreeXL opens a
// path, so the bytes are given to it as a file in memory (memfd): nothing is written to
// disk. FreeXL reads past its buffers on some damaged files (the fuzzer found one), so it
// reads in a child process of its own, which sends the cells back through a pipe: a
// workbook that crashes it, or keeps it busy past a time limit, is refused as damaged and
// takes nothing else with it.
#include <freexl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>

#include "import/kinds/KindReaders.h"

// Present only in a build with the sanitizers.
extern "C" void __sanitizer_set_death_callback(void (*)()) __attribute__((weak));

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

// Cells as the child sends them: lengths before texts.
void putCount(std::string& out, std::size_t n) {
    const auto v = static_cast<std::uint32_t>(n);
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void putText(std::string& out, const std::string& text) {
    putCount(out, text.size());
    out += text;
}

std::string encoded(const KindTables& t) {
    std::string out;
    putText(out, t.refusal);
    putCount(out, t.tables.size());
    for (const CellTable& table : t.tables) {
        putText(out, table.name);
        putCount(out, table.rows.size());
        for (const CellRow& row : table.rows) {
            putCount(out, row.size());
            for (const std::string& cell : row) putText(out, cell);
        }
    }
    return out;
}

class Decoder {
public:
    explicit Decoder(std::string_view data) : data(data) {}
    bool count(std::size_t& n) {
        std::uint32_t v = 0;
        if (data.size() - at < sizeof v) return false;
        std::memcpy(&v, data.data() + at, sizeof v);
        at += sizeof v;
        n = v;
        return true;
    }
    bool text(std::string& s) {
        std::size_t n = 0;
        if (!count(n) || data.size() - at < n) return false;
        s.assign(data.substr(at, n));
        at += n;
        return true;
    }
    bool done() const { return at == data.size(); }

private:
    std::string_view data;
    std::size_t at = 0;
};

std::optional<KindTables> decoded(std::string_view data) {
    Decoder in(data);
    KindTables t;
    std::size_t tables = 0;
    if (!in.text(t.refusal) || !in.count(tables)) return std::nullopt;
    for (std::size_t k = 0; k < tables; ++k) {
        CellTable table;
        std::size_t rows = 0;
        if (!in.text(table.name) || !in.count(rows)) return std::nullopt;
        for (std::size_t r = 0; r < rows; ++r) {
            std::size_t cells = 0;
            if (!in.count(cells)) return std::nullopt;
            CellRow row(std::min<std::size_t>(cells, 1 << 16));
            if (row.size() != cells) return std::nullopt;
            for (std::string& cell : row) {
                if (!in.text(cell)) return std::nullopt;
            }
            table.rows.push_back(std::move(row));
        }
        t.tables.push_back(std::move(table));
    }
    if (!in.done()) return std::nullopt;
    return t;
}

KindTables readWorkbook(std::string_view bytes);

}  // namespace

KindTables xlsTables(std::string_view bytes) {
    KindTables damaged;
    damaged.unit = "sheet";
    damaged.refusal = "the workbook cannot be read: it is damaged; open it in a spreadsheet and save it as .xlsx or CSV";
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) return damaged;
    const pid_t child = fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return damaged;
    }
    if (child == 0) {
        ::close(channel[0]);
        // A fault in the child ends the child, whatever handlers the parent set: under the
        // sanitizers, theirs included.
        if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
        signal(SIGALRM, SIG_DFL);
        // Long enough for the largest workbook the import takes.
        alarm(20);
        const std::string cells = encoded(readWorkbook(bytes));
        for (std::size_t done = 0; done < cells.size();) {
            const ssize_t n = ::write(channel[1], cells.data() + done, cells.size() - done);
            if (n <= 0) _exit(1);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    ::close(channel[1]);
    std::string data;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        // What no sound workbook sends: the child is stopped.
        if (data.size() > static_cast<std::size_t>(MaxResultBytes) * 2) {
            kill(child, SIGKILL);
            break;
        }
    }
    ::close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return damaged;
    std::optional<KindTables> t = decoded(data);
    if (!t) return damaged;
    t->unit = "sheet";
    return *t;
}

namespace {

KindTables readWorkbook(std::string_view bytes) {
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

}  // namespace
}  // namespace quorvane
