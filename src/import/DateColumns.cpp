// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/DateColumns.h"

#include <algorithm>

#include "data/TextFields.h"
#include "import/DateReading.h"
#include "import/HeaderNames.h"

namespace quorvane {
namespace {

bool eightDigitDate(std::string_view s) {
    // The digit test comes before the conversions, so std::stoi gets nothing but digits and can't
    // throw.
    if (s.size() != 8 || !std::all_of(s.begin(), s.end(), isDigit)) return false;
    const int year = std::stoi(std::string(s.substr(0, 4)));
    const int month = std::stoi(std::string(s.substr(4, 2)));
    const int day = std::stoi(std::string(s.substr(6, 2)));
    // The day is checked against 31 only, not against its month: "19930231" passes, while
    // "19931305" fails on month 13.
    return year >= 1900 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// "02-05-93", "1993.2.5", "5/2/1993": three groups, one separator, a year first or last.
bool numericDateShape(std::string_view s) {
    const std::size_t blank = s.find_first_of(" \t");
    if (blank != std::string_view::npos) s = s.substr(0, blank);  // a time may follow
    char sep = 0;
    std::size_t groups = 0, lengths[3] = {};
    std::size_t length = 0;
    for (const char c : s) {
        if (isDigit(c)) {
            ++length;
            continue;
        }
        if (c != '/' && c != '.' && c != '-') return false;
        // Refuses a change of separator, an empty group as in "5//1993", and a third separator.
        // The last also keeps the index into lengths within its three places.
        if ((sep != 0 && c != sep) || length == 0 || groups == 2) return false;
        sep = c;
        lengths[groups++] = length;
        length = 0;
    }
    // The third group is closed by the end of the text, not by a separator. "5/2/1993" leaves the
    // loop with two groups of length 1 and a running length of 4.
    if (groups != 2 || length == 0) return false;
    lengths[2] = length;
    const auto shortGroup = [](std::size_t n) { return n == 1 || n == 2; };
    if (shortGroup(lengths[0]) && shortGroup(lengths[1]) && shortGroup(lengths[2])) return true;
    return (lengths[0] == 4 && shortGroup(lengths[1]) && shortGroup(lengths[2])) ||
           (lengths[2] == 4 && shortGroup(lengths[0]) && shortGroup(lengths[1]));
}

// Setting bit 0x20 lowers an ASCII letter. Bytes from 0x80 up count as letters so that a UTF-8
// name such as "März" stays one word.
bool isLetterByte(char c) { return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || static_cast<unsigned char>(c) >= 0x80; }

// A month's name, in any language the dates are read in, beside a number.
bool namedDateShape(std::string_view s) {
    if (std::none_of(s.begin(), s.end(), isDigit)) return false;
    for (std::size_t i = 0; i < s.size();) {
        if (!isLetterByte(s[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < s.size() && isLetterByte(s[end])) ++end;
        // Whole words are tested, so a month's name inside a longer word does not count. In "5 Mrz
        // 93" the word tested is "Mrz".
        if (isMonthName(s.substr(i, end - i))) return true;
        i = end;
    }
    return false;
}

}  // namespace

bool looksLikeDate(std::string_view text) {
    const std::string_view s = trimmedBlanks(text);
    return eightDigitDate(s) || numericDateShape(s) || namedDateShape(s);
}

std::optional<UnreadDateColumn> unreadDateColumn(std::span<const SampleRow> rows, std::span<const std::string> header,
                                                 std::span<const ColumnNote> numbers) {
    // Pointers into the caller's rows, used only during this call; the strings in the result are
    // copies.
    std::vector<const SampleRow*> draws;
    for (const SampleRow& row : rows) {
        if (isDrawRow(row, false)) draws.push_back(&row);
    }
    if (draws.empty()) return std::nullopt;
    // A note covers a half-open range: field 1 with 5 fields takes in 1 to 5, and field 6 is free
    // to be a date.
    const auto isNumbers = [&](std::size_t f) {
        return std::any_of(numbers.begin(), numbers.end(), [&](const ColumnNote& n) { return f >= n.field && f < n.field + n.fields; });
    };
    // Rows may be wider than the header, or narrower, so the widest of them sets how many columns
    // are looked at.
    std::size_t width = header.size();
    for (const SampleRow* row : draws) width = std::max(width, row->fields.size());
    for (std::size_t f = 0; f < width; ++f) {
        if (isNumbers(f)) continue;
        std::size_t dates = 0;
        const std::string* first = nullptr;
        for (const SampleRow* row : draws) {
            // Blank and absent values give no first value and no vote, but their rows still count
            // in the total that the majority is taken of.
            if (f >= row->fields.size() || trimmedBlanks(row->fields[f]).empty()) continue;
            if (first == nullptr) first = &row->fields[f];
            dates += looksLikeDate(row->fields[f]);
        }
        // A column blank in every draw is passed over even when its header names a date, as there
        // is no value to quote.
        if (first == nullptr) continue;
        const bool named = f < header.size() && roleOfHeader(header[f]).role == ColumnRole::Date;
        // A header that names a date decides alone. Otherwise more than half of all draws must
        // look like dates: of 10 draws, 6 are enough and 5 are not. The leftmost such column is
        // returned.
        if (named || dates * 2 > draws.size()) {
            return UnreadDateColumn{f, f < header.size() ? header[f] : std::string(), *first};
        }
    }
    return std::nullopt;
}

std::string unreadDatesRefusal(const UnreadDateColumn& column) {
    std::string out = "field ";
    // Fields are held from 0 but told to the user from 1.
    out += std::to_string(column.field + 1);
    if (!column.name.empty()) {
        out += ' ';
        out += quotedField(column.name);
    }
    out += " holds dates (the first is ";
    out += quotedField(column.first);
    out += ") in a form the import does not read, and a file with dates is not read without them; say how they "
           "are written with --date-format, for example --date-format \"%d.%m.%Y\" or --date-format \"%Y %b %d\"";
    return out;
}

}  // namespace quorvane
