// SPDX-License-Identifier: GPL-2.0-or-later
// TextFields: the small pieces that the readers of draw files share.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The blanks and digits of a result file's text: ASCII only, whatever the locale.
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number: digits only, nothing around them, at most nine of them.
std::optional<int> plainNumber(std::string_view field);

// A field as a fault message shows it: in quotes, cut short, and with anything
// unprintable shown as '?', so that a damaged file cannot play tricks on the terminal
// its faults are printed to.
std::string quotedField(std::string_view field);

// The first limit bytes of a text as a message shows them, cut at a character: letters in
// their own alphabet (whole UTF-8 sequences) kept, control characters and bytes that are
// no UTF-8 as '?'. Whether anything was cut off goes to cut.
std::string printableText(std::string_view text, std::size_t limit, bool* cut = nullptr);

// The field without the blanks (spaces, tabs) around it.
inline std::string_view trimmedBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace quorvane
