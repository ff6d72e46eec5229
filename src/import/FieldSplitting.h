// SPDX-License-Identifier: GPL-2.0-or-later
// FieldSplitting: one line of a result file into its fields, and the counts a reader needs
// to choose the separator of a file.
//
// A line is read as spreadsheets write CSV:
// - The separator is a comma, a semicolon, a tab, a vertical bar, or runs of blanks
//   (spaces and tabs).
// - A field may be quoted with '"'. Inside the quotes the separator and blanks are text and
//   "" is one quote; the quotes themselves go. A quote opens only at the start of a field
//   (after blanks); elsewhere in an unquoted field it is text.
// - Blanks around a field, outside quotes, are trimmed (with the tab separator, spaces
//   only).
// - Empty fields count, since they hold a column's place; only an empty last field that is
//   not quoted, which is what a trailing separator leaves, is dropped. A line of blanks has
//   no fields.
// - A fault of the line: "a quote is not closed", or "text after a closing quote" ("ab"c).
//
// Splitting is into a container the caller keeps and reuses: fields are views into the line
// where they need no change, or into the container's own buffer where "" was made one
// quote, so splitting allocates nothing per field once the container has grown. Only the
// first MaxKeptFields fields are kept; the rest are counted, so a hostile line costs no
// memory. Not done here: the meaning of any field, or which separator a file uses.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

enum class Separator { Comma, Semicolon, Tab, VerticalBar, Blanks };

constexpr std::array<Separator, 5> AllSeparators = {Separator::Comma, Separator::Semicolon, Separator::Tab,
                                                    Separator::VerticalBar, Separator::Blanks};

// The character that separates fields: ',', ';', '\t', '|', or ' ' for runs of blanks.
char separatorChar(Separator separator);

// "comma", "semicolon", "tab", "vertical bar", "blanks": for messages.
std::string_view separatorName(Separator separator);

// The fields of one line. Views stay valid until the next split into this container, and
// as long as the line does.
class LineFields {
public:
    static constexpr std::size_t MaxKeptFields = 64;

    // The fields kept: the first MaxKeptFields of the line.
    std::size_t size() const { return kept.size(); }
    std::string_view operator[](std::size_t i) const { return kept[i]; }
    std::vector<std::string_view>::const_iterator begin() const { return kept.begin(); }
    std::vector<std::string_view>::const_iterator end() const { return kept.end(); }

    // All the fields of the line, kept or only counted.
    std::size_t count() const { return total; }
    // Why the line could not be split; empty when it could. After a fault the fields are
    // those before the one at fault.
    std::string_view fault() const { return why; }

private:
    friend bool splitFields(std::string_view line, Separator separator, LineFields& fields);
    std::vector<std::string_view> kept;
    std::string unquoted;  // fields whose "" became one quote
    std::size_t total = 0;
    std::string_view why;
};

// Splits a line into fields; false (and fields.fault() says why) when it cannot.
bool splitFields(std::string_view line, Separator separator, LineFields& fields);

// How many fields the line gives with each separator, as splitFields counts them (kept or
// not); 0 where it is at fault. Indexed by Separator.
using SeparatorCounts = std::array<std::size_t, AllSeparators.size()>;
SeparatorCounts fieldCounts(std::string_view line);

// What a separator does to a set of lines.
struct SeparatorCandidate {
    Separator separator = Separator::Comma;
    std::size_t fields = 0;    // the field count most lines share (of two counts as common, the larger)
    std::size_t agreeing = 0;  // how many of the lines have that count
};

// The separators that give at least minimumFields fields on the lines, the most likely
// first. Ranked by:
// 1. how many lines agree on the common field count (a separator that splits the lines
//    consistently is the file's);
// 2. a character before blanks: "Feb 5, 1993<tab>3<tab>9..." is tab-separated though
//    its blanks split it consistently too;
// 3. more fields before fewer ("Feb 5, 1993;3;9..." splits consistently at commas too);
// 4. tab, semicolon, comma, vertical bar, in that order.
// A separator whose common count is below minimumFields is left out.
std::vector<SeparatorCandidate> candidateSeparators(std::span<const std::string_view> lines,
                                                    std::size_t minimumFields = 2);

}  // namespace quorvane
