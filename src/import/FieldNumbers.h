// SPDX-License-Identifier: GPL-2.0-or-later
// FieldNumbers: the reader's fields of a line and the file's own, one to the other.
//
// The reader counts a date that the separator splits over several fields ("Feb 5, 1993"
// between blanks, or "Friday","Feb 5, 1993") as one field, so that the fields after it
// count from its end whatever its width on a line. The user counts the file's own fields,
// as the separator splits the line, from 1. Before the date, and at its first field, the
// two counts agree; after it they differ by the fields the date takes beyond its first.
// With blanks that width can differ from line to line: what is told the user, or taken
// from --columns, holds for the first draw line of the file.
#pragma once

#include <cstddef>
#include <optional>

namespace quorvane {

struct FieldNumbers {
    std::optional<std::size_t> date;  // the field the date begins in, from 0; none without dates
    std::size_t dateFields = 1;       // the file's fields it takes

    // A reader's field as the file's field it begins in.
    std::size_t fileField(std::size_t field) const {
        return date && field > *date ? field + dateFields - 1 : field;
    }
    // A file's field as the reader's; none for a field of the date past its first.
    std::optional<std::size_t> readerField(std::size_t field) const {
        if (!date || field <= *date) return field;
        if (field < *date + dateFields) return std::nullopt;
        return field - (dateFields - 1);
    }
};

}  // namespace quorvane
