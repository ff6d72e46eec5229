// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/CutLines.h"

#include <algorithm>
#include <map>
#include <vector>

#include "data/TextFields.h"
#include "import/TextDecoding.h"

namespace quorvane {
namespace {

// The five numbers of a row under the layout, in the file's order; none where one is missing.
std::optional<std::array<int, NumbersPerDraw>> numbersOf(const SampleRow& row, const LineLayout& layout, int& inOneField) {
    // A nullopt means the row can't give all five numbers: a field is absent, or a value doesn't
    // read as a number.
    std::array<int, NumbersPerDraw> n{};
    if (layout.numbersInOneField) {
        if (layout.numbers[0] >= row.fields.size()) return std::nullopt;
        // The count is handed back even when the result is none. cutShortReason needs it to say
        // that a field holds, say, 3 numbers and not five. With one field per number it is left as
        // the caller set it.
        inOneField = numbersInField(trimmedBlanks(row.fields[layout.numbers[0]]), n);
        if (inOneField != NumbersPerDraw) return std::nullopt;
        return n;
    }
    for (std::size_t k = 0; k < NumbersPerDraw; ++k) {
        if (layout.numbers[k] >= row.fields.size()) return std::nullopt;
        n[k] = plainValue(trimmedBlanks(row.fields[layout.numbers[k]]));
        if (n[k] < 0) return std::nullopt;
    }
    return n;
}

// Equal neighbours still count as ascending, since std::is_sorted only objects to a drop.
bool ascending(const std::array<int, NumbersPerDraw>& n) { return std::is_sorted(n.begin(), n.end()); }

}  // namespace

std::optional<UnendedLine> unendedLastLine(std::string_view text) {
    // The empty test has to come first, because back() on an empty view is undefined.
    if (text.empty() || text.back() == '\n' || text.back() == '\r') return std::nullopt;
    const std::size_t end = text.find_last_of("\r\n");
    const std::string_view last = end == std::string_view::npos ? text : text.substr(end + 1);
    if (isBlankLine(last)) return std::nullopt;
    std::size_t number = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++number;
    }
    // The returned text is a view into the caller's text and is valid only as long as that is.
    return UnendedLine{number, last};
}

std::string cutShortReason(const SampleRow& last, std::span<const SampleRow> rows, const LineLayout& layout, bool dated) {
    int lastInOne = 0;
    const std::optional<std::array<int, NumbersPerDraw>> lastNumbers = numbersOf(last, layout, lastInOne);
    // One sign of a draw is enough. A trailing note or total without any of them is never called
    // cut short.
    const bool matter = (dated && last.date) || last.plainNumbers >= 3 || lastInOne >= 3 || lastNumbers;
    if (!matter) return {};
    std::vector<const SampleRow*> draws;
    for (const SampleRow& row : rows) {
        // The last line may itself be among the rows. Left in, it would be compared with itself
        // and could hide its own short field.
        if (row.line != last.line && isDrawRow(row, dated)) draws.push_back(&row);
    }
    // Everything below needs at least one draw: max_element would otherwise return an end iterator
    // that is then dereferenced.
    if (draws.empty()) return {};

    // Fields: the count most draw lines have.
    std::map<std::size_t, std::size_t> counts;
    for (const SampleRow* row : draws) ++counts[row->fileFields()];
    // On a tie the smaller count wins, as the map runs upward and max_element keeps the first
    // maximum: 5 fields on three lines and 6 on three others give 5.
    const std::size_t common =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    if (last.fileFields() < common) {
        return std::to_string(last.fileFields()) + " fields where the lines before it have " + std::to_string(common);
    }
    if (layout.numbersInOneField && lastInOne > 0 && lastInOne < NumbersPerDraw) {
        return "its field of numbers holds " + std::to_string(lastInOne) + (lastInOne == 1 ? " number" : " numbers") + ", not five";
    }
    if (lastNumbers && !ascending(*lastNumbers)) {
        // A single draw that is unsorted, or whose numbers can't be read, shows that the file
        // keeps no order, and then the last line's order proves nothing.
        const bool allAscending = std::all_of(draws.begin(), draws.end(), [&](const SampleRow* row) {
            int inOne = 0;
            const auto n = numbersOf(*row, layout, inOne);
            return n && ascending(*n);
        });
        if (allAscending) return "its numbers are out of the order every line before it keeps";
    }
    // The last field, shorter than that column ever is: "3" where "31" was cut.
    if (!last.fields.empty()) {
        const std::size_t at = last.fields.size() - 1;
        std::size_t shortest = std::string::npos;
        for (const SampleRow* row : draws) {
            // Only rows with as many fields as the last line are compared, so that the same index
            // means the same column. If there are none, shortest stays npos and no reason is
            // given.
            if (row->fields.size() == last.fields.size()) shortest = std::min(shortest, trimmedBlanks(row->fields[at]).size());
        }
        const std::size_t length = trimmedBlanks(last.fields[at]).size();
        // If any draw has a one-digit value there, shortest is 1 and a last "3" passes as whole.
        if (shortest != std::string::npos && length < shortest) {
            return "its last field " + quotedField(trimmedBlanks(last.fields[at])) + " is shorter than any in that column";
        }
    }
    return {};
}

}  // namespace quorvane
