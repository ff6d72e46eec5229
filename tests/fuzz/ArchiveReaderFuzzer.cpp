// SPDX-License-Identifier: GPL-2.0-or-later
// The archive reader against any bytes: each input is either read as a sound archive or
// refused with a line and a reason, never half read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ArchiveFormat.h"
#include "fuzz/FuzzCheck.h"

using namespace quorvane;
using namespace quorvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ArchiveReadResult result = readArchive(text);
    // A byte order mark and blank lines at the end are what an editor leaves, not lines.
    std::string_view body = text;
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
    std::vector<std::string_view> lines = linesOf(body);
    const std::vector<std::string_view> allLines = lines;
    if (!result.fault) {
        while (!lines.empty() && lines.back().find_first_not_of(" \t\r") == std::string_view::npos) lines.pop_back();
    }

    if (result.fault) {
        requireSoundFault(*result.fault, allLines.size());
        require(result.draws.empty(), "a refused archive yields no draws");
        return 0;
    }
    requireSoundArchive(result.draws);
    // Read line by line again: the header, then draw i on line i + 2 with its index, the
    // date of draw i, and its numbers.
    require(lines.size() == result.draws.size() + 1, "one line per draw after the header");
    require(lines[0] == ArchiveHeader, "the header");
    const std::vector<Ymd>& dates = drawDates();
    for (std::size_t i = 0; i < result.draws.size(); ++i) {
        std::string_view line = lines[i + 1];
        std::vector<std::string_view> fields;
        for (std::size_t comma; (comma = line.find(',')) != std::string_view::npos; line.remove_prefix(comma + 1)) {
            fields.push_back(line.substr(0, comma));
        }
        fields.push_back(line);
        require(fields.size() == 7, "seven fields");
        require(decimal(fields[0]) == static_cast<long>(i), "the draw index");
        const std::string_view date = fields[1];
        require(date.size() == 10 && date[4] == '-' && date[7] == '-', "an ISO date");
        const Ymd d = dates[i];
        require(decimal(date.substr(0, 4)) == d.year && decimal(date.substr(5, 2)) == d.month &&
                    decimal(date.substr(8, 2)) == d.day,
                "the date of its draw");
        for (int k = 0; k < NumbersPerDraw; ++k) {
            require(decimal(fields[2 + k]) == result.draws[i].numbers[k], "the numbers as written");
        }
    }
    return 0;
}
