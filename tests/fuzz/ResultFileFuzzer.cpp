// SPDX-License-Identifier: GPL-2.0-or-later
// The front entry of the import against any bytes, of any kind: JSON, HTML, zipped
// workbooks, Excel 97-2003 files and the refused kinds. Each input is read into a sound
// history or refused, never both, never a crash; the summary's first line names the kind;
// delimited text reads exactly as the history reader reads it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "import/kinds/FileKind.h"
#include "import/kinds/ResultFile.h"

using namespace quorvane;
using namespace quorvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // An Excel 97-2003 file is read by the system's FreeXL in a child process, whose crash
    // on a damaged file only refuses the file; under the sanitizer that crash would end the
    // run, though it is the library's and is contained. Fuzzed here: the kinds read in-process.
    if (guessKind(bytes).kind == FileKind::Xls) return 0;
    const HistoryReading r = readResultFile(bytes);
    if (r.refused()) require(r.history.draws.empty(), "a refused reading holds no draws");
    else require(!r.history.draws.empty(), "a reading that is not refused holds draws");
    for (const DrawRecord& d : r.history.draws) {
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) {
            require(d.numbers[k] >= 1 && d.numbers[k] <= HighestNumber, "numbers are 1..34");
            if (k > 0) require(d.numbers[k - 1] < d.numbers[k], "numbers ascend, none twice");
        }
    }
    const std::string told = describeReading(r.understood);
    const KindGuess kind = guessKind(bytes);
    if (kind.kind == FileKind::DelimitedText) {
        require(r.understood.kind.empty(), "delimited text names no other kind");
        const HistoryReading text = readHistory(bytes);
        require(text.history.draws == r.history.draws && text.refusal == r.refusal, "delimited text reads as the history reader reads it");
    } else {
        require(told.rfind(kind.name, 0) == 0, "the summary begins with the kind");
        require(!r.refused() || !r.refusal.empty() || !r.faults.empty() || r.moreFaults > 0, "a refusal says why");
    }
    return 0;
}
