// The import of result histories against any bytes: each input is either taken as a
// sound archive, every draw line accounted for, or refused with lines and reasons and no
// draws at all. The first byte chooses the options.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "data/ImportFormat.h"
#include "fuzz/FuzzCheck.h"

using namespace quorvane;
using namespace quorvane::fuzz;

namespace {

// Imports the input after its first byte, then reads the same text again with a plain splitter of
// its own, so that the importer's result is held against a second reading. A refusal is checked
// for its faults and ends the run; an accepted result first passes the general archive checks and
// is then walked line by line. On that walk blank lines are skipped, the others are cut into
// tokens, and each token is taken as a date or a number. A failed check aborts the process.
bool blankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The pieces of a line between separators of any kind.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < line.size()) {
        // The last piece has no separator after it, so npos is brought down to the line's length.
        // Empty pieces are dropped: "3, 9;17" gives 3, 9 and 17.
        const std::size_t end = std::min(line.find_first_of(",;\t ", pos), line.size());
        if (end > pos) out.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// YYYY-MM-DD or M/D/YYYY.
bool dateIs(std::string_view token, const Ymd& d) {
    const char sep = token.find('-') != std::string_view::npos ? '-' : '/';
    const std::size_t a = token.find(sep), b = token.find(sep, a + 1);
    if (a == std::string_view::npos || b == std::string_view::npos) return false;
    // An empty piece or one with a non-digit becomes -1, so 1993-02-05-1 matches no date.
    const long x = decimal(token.substr(0, a)), y = decimal(token.substr(a + 1, b - a - 1)),
               z = decimal(token.substr(b + 1));
    return sep == '-' ? (x == d.year && y == d.month && z == d.day) : (z == d.year && x == d.month && y == d.day);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    ImportOptions options;
    options.undatedOrder = (data[0] & 1) ? DrawOrder::NewestFirst : DrawOrder::OldestFirst;
    constexpr std::size_t limits[] = {50, 1, 2, 7};
    // Bits 1 and 2 pick the limit: byte 5 means newest first and a limit of 2. No limit is 0, so a
    // refusal can be required to list a fault.
    options.faultLimit = limits[(data[0] >> 1) & 3];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const ImportResult result = importDraws(text, options);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::vector<std::string_view> lines = linesOf(text);

    if (result.refused()) {
        require(!result.faults.empty(), "a refusal lists at least one fault");
        require(result.faults.size() <= options.faultLimit, "no more faults listed than asked for");
        for (const ArchiveFault& f : result.faults) requireSoundFault(f, lines.size());
        require(std::is_sorted(result.faults.begin(), result.faults.end(),
                               [](const ArchiveFault& a, const ArchiveFault& b) { return a.line < b.line; }),
                "faults in line order");
        require(result.moreFaults >= 0, "a count of further faults");
        require(result.draws.empty(), "a refused import yields no draws");
        return 0;
    }
    requireSoundArchive(result.draws);

    // Every draw line, in the file's order, holds its draw: the numbers in any order, the
    // date of its draw, and in the archive's own form its index.
    const std::size_t n = result.draws.size();
    const bool newestFirst = result.order == DrawOrder::NewestFirst;
    require(result.dated() || result.order == options.undatedOrder, "undated draws in the order asked for");
    const std::vector<Ymd>& dates = drawDates();
    std::size_t ordinal = 0;
    bool first = true;
    for (std::string_view line : lines) {
        if (blankLine(line)) continue;
        // Comes after the blank test, so that blank lines above a header don't use up the one
        // skip.
        if (std::exchange(first, false) && result.header) continue;
        require(ordinal < n, "no more draw lines than draws");
        // The check above keeps this subtraction from wrapping. With 200 draws newest first, the
        // first draw line is index 199.
        const std::size_t index = newestFirst ? n - 1 - ordinal : ordinal;
        ++ordinal;
        std::vector<long> numbers;
        int datesFound = 0;
        for (std::string_view t : tokens(line)) {
            // A signed number such as -3 lands here too, and fails as a date.
            if (t.find_first_of("-/") != std::string_view::npos) {
                require(dateIs(t, dates[index]), "the date of its draw");
                ++datesFound;
            } else {
                numbers.push_back(decimal(t));
            }
        }
        require(datesFound == (result.dated() ? 1 : 0), "one date on a dated line, none otherwise");
        if (result.columns == ImportColumns::IndexDate) {
            require(!numbers.empty() && numbers.front() == static_cast<long>(index), "the index of its draw");
            // The index is known only by its place, so it must go before the sort.
            numbers.erase(numbers.begin());
        }
        std::sort(numbers.begin(), numbers.end());
        require(numbers.size() == NumbersPerDraw, "five numbers");
        for (int k = 0; k < NumbersPerDraw; ++k) {
            require(numbers[static_cast<std::size_t>(k)] == result.draws[index].numbers[k], "the numbers of its draw");
        }
    }
    // The check in the loop catches too many draw lines, this one too few.
    require(ordinal == n, "every draw from a line");
    return 0;
}
