// SPDX-License-Identifier: GPL-2.0-or-later
// CutLines: a file whose end is missing, as a download or a copy broken off leaves it. Its
// last line then has no line end, and may end inside a number ("2,5,14,26,3" for
// "2,5,14,26,31"), which would read as another draw.
//
// The last line is taken as cut short when it has no line end, holds a draw's matter (a
// date, or three numbers) and reads unlike the sample's draw lines: fewer fields than they
// have, numbers out of the order every one of them keeps, a five-in-one field of fewer
// than five, or a last field shorter than that column ever is. A last line without a line
// end that reads like the others is read, and the summary says it has none.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "import/ColumnChoice.h"
#include "import/DrawLine.h"

namespace quorvane {

// The last line of a text that does not end in a line end, with its number (as an editor
// counts, from 1); none when the text ends in one or the last line is blank.
struct UnendedLine {
    std::size_t number = 0;
    std::string_view text;
};
std::optional<UnendedLine> unendedLastLine(std::string_view text);

// Why the last line reads as cut short, against the sample's rows from the first draw on;
// empty when it reads like them or holds no draw's matter.
std::string cutShortReason(const SampleRow& last, std::span<const SampleRow> rows, const LineLayout& layout, bool dated);

}  // namespace quorvane
