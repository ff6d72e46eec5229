// The history reader against any bytes: each input is either read into a sound history,
// or refused with faults naming its lines in order (no more than asked for) or a reason;
// never both, and never a crash. The first byte chooses the options.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/import/HistoryReader.h"
#include "fuzz/FuzzCheck.h"

using namespace quorvane;
using namespace quorvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    HistoryReadOptions options;
    if (choice & 1) options.undatedOrder = (choice & 2) ? HistoryOrder::NewestFirst : HistoryOrder::OldestFirst;
    constexpr std::size_t limits[] = {50, 0, 1, 7};
    options.faultLimit = limits[(choice >> 2) & 3];
    if (choice & 16) options.dateOrder = (choice & 32) ? DateOrder::DMY : DateOrder::MDY;
    // The archive is taken to hold the draws up to 700: a history joins it when it begins
    // at or before the draw after its last.
    if (choice & 64) options.joinsArchive = [](const FileHistory& h) { return h.firstDraw <= 700; };
    if (choice & 128) options.columns = "1,2,3,4,5,6";
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    const HistoryReading r = readHistory(bytes, options);
    // Every line end of the decoded text, whatever the encoding, is at most one more line.
    const DecodedText decoded = decodeText(bytes);
    const std::string_view text = decoded.text();
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                       std::count(text.begin(), text.end(), '\r')) + 1;

    if (r.refused()) {
        require(r.history.draws.empty(), "a refused file yields no draws");
        require(r.faults.size() <= options.faultLimit, "no more faults listed than asked for");
        require(r.moreFaults >= 0, "a count of further faults");
        require(!r.faults.empty() || r.moreFaults > 0 || !r.refusal.empty(), "a refusal says why");
        for (const ArchiveFault& f : r.faults) {
            require(f.line >= 1 && static_cast<std::size_t>(f.line) <= lines, "a fault names a line of the text");
            require(!f.reason.empty(), "a fault gives a reason");
        }
        require(std::is_sorted(r.faults.begin(), r.faults.end(),
                               [](const ArchiveFault& a, const ArchiveFault& b) { return a.line < b.line; }),
                "faults in line order");
        return 0;
    }
    require(r.faults.empty() && r.moreFaults == 0 && r.refusal.empty(), "a sound history has no faults");
    const FileHistory& h = r.history;
    require(!h.draws.empty(), "a sound history holds draws");
    require(h.draws.size() <= static_cast<std::size_t>(MaximumDraws), "at most 18906 draws");
    require(h.firstDraw >= 0 && h.firstDraw + static_cast<int>(h.draws.size()) - 1 <= LastCalendarDraw,
            "the draws lie in the calendar");
    require(r.understood.date.has_value() || h.firstDraw == 0, "an undated file begins with the first draw");
    require(r.understood.date.has_value() || options.undatedOrder.has_value(), "an undated file's order was told");
    require(r.understood.draws == static_cast<int>(h.draws.size()) && r.understood.firstDraw == h.firstDraw &&
                r.understood.lastDraw == h.firstDraw + r.understood.draws - 1,
            "what was understood counts the draws");
    require(!describeReading(r.understood).empty(), "what was understood can be told");
    for (const DrawRecord& d : h.draws) {
        for (int k = 0; k < NumbersPerDraw; ++k) {
            require(d.numbers[k] >= 1 && d.numbers[k] <= HighestNumber, "numbers 1..34");
            require(k == 0 || d.numbers[k - 1] < d.numbers[k], "numbers different and ascending");
        }
    }
    return 0;
}
