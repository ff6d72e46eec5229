// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/ArchiveFormat.h"

#include <algorithm>

#include "data/TextFields.h"

namespace quorvane {
namespace {

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

bool onlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";

// The longest line of a draw: a five-digit index, the date, five two-digit numbers.
constexpr std::size_t LongestDrawLine = 32;

void appendDrawLines(std::string& out, const std::vector<DrawRecord>& draws, std::size_t from) {
    out.reserve(out.size() + (draws.size() - std::min(from, draws.size())) * LongestDrawLine);
    for (std::size_t i = from; i < draws.size(); ++i) {
        out += std::to_string(i);
        out += ',';
        out += isoDate(static_cast<int>(i));
        for (std::uint8_t n : draws[i].numbers) {
            out += ',';
            out += std::to_string(n);
        }
        out += '\n';
    }
}

// The line of draw `index` exactly as writeArchive writes it, read in one pass without
// allocating: whether it is one, with its draw in `record`. Any other line (a leading
// zero, say) is left to the checks of readArchive, which read it and, where it is wrong,
// name the fault; this accepts only lines those checks accept, with the same draw. Every
// start and every import reads the archive whole, and this is most of that time.
bool isWrittenDraw(std::string_view line, int index, DrawRecord& record) {
    std::size_t pos = 0;
    const auto digits = [&line, &pos](std::size_t most, int& value) {
        const std::size_t start = pos;
        value = 0;
        while (pos < line.size() && pos - start < most && line[pos] >= '0' && line[pos] <= '9') {
            value = value * 10 + (line[pos++] - '0');
        }
        return pos > start;
    };
    // A number as std::to_string writes it: no leading zero.
    const auto number = [&digits, &line, &pos](std::size_t most, int& value) {
        const std::size_t start = pos;
        return digits(most, value) && (line[start] != '0' || pos - start == 1);
    };
    const auto exactly = [&digits, &pos](std::size_t count, int& value) {
        const std::size_t start = pos;
        return digits(count, value) && pos - start == count;
    };
    const auto is = [&line, &pos](char c) { return pos < line.size() && line[pos++] == c; };

    int drawIndex = 0, year = 0, month = 0, day = 0;
    if (!number(5, drawIndex) || drawIndex != index || !is(',')) return false;
    // isoDate pads the year to four digits, month and day to two: equal as numbers in
    // that shape is equal as text. The date's draw is found from the date in a few steps,
    // where the date of the draw takes a walk through the months.
    if (!exactly(4, year) || !is('-') || !exactly(2, month) || !is('-') || !exactly(2, day)) return false;
    if (drawOnDate(year, month, day) != index) return false;
    int previous = 0;
    for (int k = 0; k < NumbersPerDraw; ++k) {
        int n = 0;
        if (!is(',') || !number(2, n) || n <= previous || n > HighestNumber) return false;
        record.numbers[k] = static_cast<std::uint8_t>(n);
        previous = n;
    }
    return pos == line.size();
}

}  // namespace

std::string recordFault(const DrawRecord& record) {
    for (int k = 0; k < NumbersPerDraw; ++k) {
        const int n = record.numbers[k];
        if (n < 1 || n > HighestNumber) {
            return "number " + std::to_string(n) + " is outside 1..34";
        }
        if (k > 0 && n == record.numbers[k - 1]) {
            return "number " + std::to_string(n) + " appears twice";
        }
        if (k > 0 && n < record.numbers[k - 1]) {
            return "the numbers are not in ascending order";
        }
    }
    return {};
}

ArchiveReadResult readArchive(std::string_view text) {
    ArchiveReadResult result;
    auto refuse = [&result](int line, std::string reason) {
        result.draws.clear();
        result.fault = ArchiveFault{line, std::move(reason)};
        return result;
    };

    // Whether the text is what writeArchive writes: no byte order mark, no CR, nothing
    // after the last draw's newline, and every line of a draw as it writes them.
    bool asWritten = text.ends_with('\n');
    if (text.starts_with(Utf8ByteOrderMark)) {
        text.remove_prefix(Utf8ByteOrderMark.size());
        asWritten = false;
    }
    // Room for as many draws as lines of the shortest kind would hold, never beyond the
    // calendar.
    result.draws.reserve(std::min<std::size_t>(text.size() / 23 + 1, MaximumDraws));
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            asWritten = false;
        }

        if (lineNumber == 1) {
            if (line != ArchiveHeader) {
                return refuse(1, "the header must be \"" + std::string(ArchiveHeader) + "\", found " +
                                     quotedField(line));
            }
            continue;
        }
        if (const int index = static_cast<int>(result.draws.size()); index < MaximumDraws) {
            DrawRecord draw;
            if (isWrittenDraw(line, index, draw)) {
                result.draws.push_back(draw);
                continue;
            }
        }
        asWritten = false;
        if (onlyBlanks(line)) {
            // Blank lines that end the file are what an editor leaves; anywhere else the
            // line of a draw is missing.
            if (onlyBlanks(text.substr(std::min(pos, text.size())))) break;
            return refuse(lineNumber, "the line is empty");
        }
        if (line.find('\0') != std::string_view::npos) {
            return refuse(lineNumber, "the line holds a NUL character");
        }

        const int index = static_cast<int>(result.draws.size());
        if (index >= MaximumDraws) {
            return refuse(lineNumber, "more than " + std::to_string(MaximumDraws) +
                                          " draws; the calendar ends with draw " +
                                          std::to_string(LastCalendarDraw));
        }
        const std::vector<std::string_view> fields = splitFields(line);
        if (fields.size() != 7) {
            return refuse(lineNumber, "expected 7 comma-separated fields, found " +
                                          std::to_string(fields.size()));
        }
        const std::optional<int> drawIndex = plainNumber(fields[0]);
        if (!drawIndex) return refuse(lineNumber, "the draw index " + quotedField(fields[0]) + " is not a number");
        if (*drawIndex != index) {
            return refuse(lineNumber, "expected draw index " + std::to_string(index) + ", found " +
                                          std::to_string(*drawIndex));
        }
        const std::string expectedDate = isoDate(index);
        if (fields[1] != expectedDate) {
            return refuse(lineNumber, "draw " + std::to_string(index) + " was drawn on " +
                                          expectedDate + ", found " + quotedField(fields[1]));
        }
        DrawRecord record;
        for (int k = 0; k < NumbersPerDraw; ++k) {
            const std::optional<int> n = plainNumber(fields[2 + k]);
            if (!n) {
                return refuse(lineNumber, "number " + std::to_string(k + 1) + " " +
                                              quotedField(fields[2 + k]) + " is not a number");
            }
            if (*n < 1 || *n > HighestNumber) {
                return refuse(lineNumber, "number " + std::to_string(*n) + " is outside 1..34");
            }
            record.numbers[k] = static_cast<std::uint8_t>(*n);
        }
        if (std::string why = recordFault(record); !why.empty()) return refuse(lineNumber, why);
        result.draws.push_back(record);
    }

    if (lineNumber == 0) return refuse(1, "the file is empty");
    if (static_cast<int>(result.draws.size()) < MinimumDraws) {
        return refuse(lineNumber, "only " + std::to_string(result.draws.size()) +
                                      " draws; at least " + std::to_string(MinimumDraws) +
                                      " are needed");
    }
    result.asWritten = asWritten;
    return result;
}

std::string writeArchive(const std::vector<DrawRecord>& draws) {
    std::string out(ArchiveHeader);
    out += '\n';
    appendDrawLines(out, draws, 0);
    return out;
}

std::string writeArchiveAfter(std::string_view written, const std::vector<DrawRecord>& draws, std::size_t from) {
    std::string out;
    out.reserve(written.size() + (draws.size() - std::min(from, draws.size())) * LongestDrawLine);
    out = written;
    appendDrawLines(out, draws, from);
    return out;
}

}  // namespace quorvane
