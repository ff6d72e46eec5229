// SPDX-License-Identifier: GPL-2.0-or-later
// DateColumns: whether a file that is about to be read without dates has a column of
// dates after all, in a form the reader did not read. Such a file is refused rather than
// read undated: an undated reading puts every draw after a missing line under the date of
// the one before it.
//
// A column is a date column when its header names a date ("Date", "Datum", "Fecha",
// "Data"), or when most of its values in the sample look like dates: eight digits that make
// a calendar date, three groups of digits joined by one of / . - in a date's shape (a year of
// four digits first or last, the other groups of one or two), or a month's name beside a
// number.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "import/ColumnChoice.h"

namespace quorvane {

// Whether one value looks like a date, read or not.
bool looksLikeDate(std::string_view text);

struct UnreadDateColumn {
    std::size_t field = 0;  // the file's, from 0
    std::string name;       // from the header; empty without one
    std::string first;      // its first value among the draws
};

// rows: the sample's rows from the first draw on, read without dates; the fields the
// numbers were taken from are not looked at.
std::optional<UnreadDateColumn> unreadDateColumn(std::span<const SampleRow> rows, std::span<const std::string> header,
                                                 std::span<const ColumnNote> numbers);

// "field 1 "Date" holds dates (the first is "5 Mrz 93") in a form the import does not
// read; ...": the refusal of such a file.
std::string unreadDatesRefusal(const UnreadDateColumn& column);

}  // namespace quorvane
