// SPDX-License-Identifier: GPL-2.0-or-later
// What decoding and splitting hold to for any bytes at all, for the random-input test and
// the fuzzer alike: the property an input breaks, or nullptr.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "import/FieldSplitting.h"
#include "import/TextDecoding.h"

namespace quorvane::testing {

// A tab counts as a blank to trim unless it is the separator itself: there it bounds a field, and
// two tabs in a row leave an empty field between them.
inline bool isTrimmedBlank(char c, Separator s) {
    return (c == ' ' || c == '\t') && !(s == Separator::Tab && c == '\t');
}

// With Blanks a space or a tab separates, so either one counts; the other separators are one
// character each.
inline bool holdsSeparator(std::string_view field, Separator s) {
    switch (s) {
    case Separator::Comma: return field.find(',') != std::string_view::npos;
    case Separator::Semicolon: return field.find(';') != std::string_view::npos;
    case Separator::Tab: return field.find('\t') != std::string_view::npos;
    case Separator::VerticalBar: return field.find('|') != std::string_view::npos;
    case Separator::Blanks: return field.find_first_of(" \t") != std::string_view::npos;
    }
    return false;
}

// Checks the decoded text as a whole first, then each line under every separator, then the
// candidates, and stops at the first property that fails. The results are string literals, so the
// pointer stays valid after the call.
inline const char* brokenTextProperty(std::string_view bytes) {
    const DecodedText decoded = decodeText(std::string(bytes));
    const std::string_view text = decoded.text();
    switch (decoded.encoding()) {
    case TextEncoding::Utf8:
        if (text != bytes) return "UTF-8 is passed on unchanged";
        if (!isUtf8(bytes)) return "only UTF-8 is passed on unchanged";
        break;
    case TextEncoding::Utf8WithBom:
        // The order matters: substr(3) throws on fewer than three bytes, and is reached only once
        // the mark has been found.
        if (bytes.substr(0, 3) != "\xEF\xBB\xBF" || text != bytes.substr(3)) return "only the byte order mark goes";
        break;
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        // The mark takes two bytes, and the one added allows for an odd last byte. FF FE 41 00 42
        // has (5 - 2) / 2 = 1 whole unit, so at most 2 replacements.
        if (decoded.replacements() > (bytes.size() - 2) / 2 + 1) return "at most one replacement per unit";
        // A surrogate pair gives four bytes for two units, still under the three per unit that a
        // replacement character or a euro sign needs.
        if (text.size() > (bytes.size() - 2) / 2 * 3 + 3) return "at most three bytes per unit";
        break;
    case TextEncoding::Windows1252:
        if (isUtf8(bytes)) return "only bytes that are no UTF-8 are read as Windows-1252";
        if (!isUtf8(text)) return "Windows-1252 becomes UTF-8";
        if (text.size() > bytes.size() * 3) return "at most three bytes per byte";
        break;
    }

    // A CRLF counts twice here, so this is an upper bound: "a\r\nb" gives 2 and allows line number
    // 3, though its last line is 2.
    const std::size_t lineEnds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                          std::count(text.begin(), text.end(), '\r'));
    std::size_t lastNumber = 0;
    std::vector<std::string_view> firstLines;
    LineFields fields;
    for (TextLine line : decoded.lines()) {
        const std::string_view l = line.text;
        if (line.number <= lastNumber) return "line numbers rise";
        if (line.number > lineEnds + 1) return "a line number lies within the text";
        if (isBlankLine(l)) return "blank lines are skipped";
        // A line end inside a line only within a quoted field, whose line ends in its quote.
        if (const std::size_t end = l.find_first_of("\r\n"); end != std::string_view::npos) {
            // Without any quote find gives npos, which is greater than any position, so that line
            // fails too.
            if (l.find('"') > end || l.back() == '\r' || l.back() == '\n') return "a line end inside a line only within quotes";
        }
        if (l.data() < text.data() || l.data() + l.size() > text.data() + text.size()) return "lines lie in the text";
        lastNumber = line.number;
        if (firstLines.size() < 20) firstLines.push_back(l);

        const SeparatorCounts counts = fieldCounts(l);
        // One quote anywhere exempts the whole line from the unquoted checks below, since a
        // separator or an outer blank may then belong to a field.
        const bool quoted = l.find('"') != std::string_view::npos;
        for (Separator s : AllSeparators) {
            const bool split = splitFields(l, s, fields);
            if (split != fields.fault().empty()) return "a fault is given exactly when a split fails";
            if (!quoted && !split) return "a line without quotes always splits";
            if (fields.size() > LineFields::MaxKeptFields) return "no more fields kept than the bound";
            if (fields.size() > fields.count()) return "no more fields kept than counted";
            if (split && fields.size() != std::min(fields.count(), LineFields::MaxKeptFields)) {
                return "the first fields are kept up to the bound";
            }
            if (counts[static_cast<std::size_t>(s)] != (split ? fields.count() : 0)) return "counting agrees with splitting";
            // Three commas alone make four fields, the most that three characters can give.
            if (fields.count() > l.size() + 1) return "no more fields than characters and one";
            for (std::string_view f : fields) {
                if (f.size() > l.size()) return "a field is never longer than its line";
                if (quoted) continue;
                if (f.data() < l.data() || f.data() + f.size() > l.data() + l.size()) return "unquoted fields lie in the line";
                if (holdsSeparator(f, s)) return "an unquoted field holds no separator";
                // The empty test comes first because front() and back() are undefined on an empty
                // view.
                if (!f.empty() && (isTrimmedBlank(f.front(), s) || isTrimmedBlank(f.back(), s))) {
                    return "fields are trimmed";
                }
            }
        }
    }
    // If no line was kept, any candidate at all breaks this, as agreeing would have to be both
    // above 0 and at most 0.
    for (const SeparatorCandidate& c : candidateSeparators(firstLines, 5)) {
        if (c.fields < 5 || c.agreeing == 0 || c.agreeing > firstLines.size()) return "candidates as asked for";
    }
    return nullptr;
}

}  // namespace quorvane::testing
