// SPDX-License-Identifier: GPL-2.0-or-later
// TextDecoding: a result file's bytes as the lines of UTF-8 text a person sees in an editor.
//
// - Encodings: UTF-8, with or without a byte order mark; UTF-16 little or big endian when
//   a byte order mark says so, turned into UTF-8. An unpaired surrogate or an odd last
//   byte becomes U+FFFD: decoding never refuses a file.
// - Otherwise the bytes are UTF-8 when they are well-formed UTF-8, and Windows-1252 when
//   they are not (what spreadsheets and older sites write; it holds ISO-8859-1's letters),
//   turned into UTF-8, so names and values keep their own letters.
// - Line ends: LF, CRLF or CR alone, mixed as they come. Lines that are empty or hold only
//   blanks (spaces, tabs) and separators (a spreadsheet's empty row, ";;;;;") are skipped,
//   but counted in the numbering, so a line number is the one the user's editor shows.
// - A quoted field (one whose quote opens at the start of a field) may hold line breaks,
//   as spreadsheets write a note: the line then runs on to where the quote closes, within
//   MaxQuotedLines more lines; its number is that of its first line.
//
// Nothing is copied per line: the lines are views into one text that lives on the heap,
// so they stay valid when the DecodedText is moved or copied, as long as one copy lives.
// Nothing is stored per line either, so a file of any number of lines costs its text only.
// Not done here: guessing UTF-16 without a byte order mark (it reads as text with NUL
// bytes), code pages other than Windows-1252 (an HTML page names its own: HtmlRows).
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace quorvane {

enum class TextEncoding { Utf8, Utf8WithBom, Utf16Le, Utf16Be, Windows1252 };

// "UTF-8", "UTF-8 with byte order mark", "UTF-16 LE", "UTF-16 BE", "Windows-1252".
std::string_view encodingName(TextEncoding encoding);

// Whether the bytes are well-formed UTF-8 throughout.
bool isUtf8(std::string_view bytes);

// Windows-1252 as UTF-8; its five unassigned bytes become the control characters of
// the same number, as browsers read them.
std::string fromWindows1252(std::string_view bytes);

struct TextLine {
    std::size_t number = 0;  // from 1, blank lines counted
    std::string_view text;   // without its line end
};

// The non-blank lines of a text, in order. A forward range: it can be walked again, and an
// iterator can be kept to come back to a line.
inline constexpr int MaxQuotedLines = 20;

class TextLines {
public:
    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::forward_iterator_tag;
        using value_type = TextLine;
        using difference_type = std::ptrdiff_t;
        using reference = TextLine;
        using pointer = const TextLine*;

        Iterator() = default;
        TextLine operator*() const { return current; }
        const TextLine* operator->() const { return &current; }
        Iterator& operator++() {
            advance();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            advance();
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.start == b.start; }
        // Where the current line begins in the text.
        std::size_t offset() const { return start; }
        // On to the first non-blank line from offset on (past the current line), which
        // begins a line numbered number: what from() gives, keeping what was searched for.
        void skipTo(std::size_t offset, std::size_t number) {
            next = offset;
            nextNumber = number;
            advance();
        }

    private:
        friend class TextLines;
        Iterator(std::string_view text, std::size_t from, std::size_t number);
        void advance();

        std::string_view text;
        std::size_t start = std::string_view::npos;  // where the current line begins; npos at the end
        std::size_t next = 0;                        // where the line after it begins
        std::size_t nextNumber = 1;
        // The next '\n' and '\r' from where each was last looked for, npos for none: each
        // is looked for again only once the lines have passed it, so a text without one
        // (LF or CR alone) is searched for it once, not once a line.
        std::size_t nextNewline = 0;
        std::size_t nextReturn = 0;
        std::size_t nextQuote = 0;
        bool sought = false;
        TextLine current;
    };

    explicit TextLines(std::string_view text) : text(text) {}
    Iterator begin() const { return Iterator(text, 0, 1); }
    // The first non-blank line from offset on, which begins a line numbered number.
    Iterator from(std::size_t offset, std::size_t number) const { return Iterator(text, offset, number); }
    Iterator end() const { return Iterator(); }

private:
    std::string_view text;
};

class DecodedText {
public:
    DecodedText() : DecodedText(std::make_shared<const std::string>(), 0, TextEncoding::Utf8, 0) {}

    TextEncoding encoding() const { return encoding_; }
    // UTF-16 code units (or a lone last byte) that could not be decoded and became U+FFFD.
    std::size_t replacements() const { return replacements_; }
    // The whole text as UTF-8, its byte order mark removed.
    std::string_view text() const { return std::string_view(*bytes_).substr(start_); }
    // Views into this text: keep a copy of it while they are used (not a temporary's).
    TextLines lines() const { return TextLines(text()); }

private:
    friend DecodedText decodeText(std::string bytes);
    DecodedText(std::shared_ptr<const std::string> bytes, std::size_t start, TextEncoding encoding,
                std::size_t replacements)
        : bytes_(std::move(bytes)), start_(start), encoding_(encoding), replacements_(replacements) {}

    std::shared_ptr<const std::string> bytes_;
    std::size_t start_ = 0;  // past a UTF-8 byte order mark
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::size_t replacements_ = 0;
};

// Takes the bytes by value: moved in, UTF-8 is not copied at all.
DecodedText decodeText(std::string bytes);

// The bytes this thread's walks over lines have searched for line ends so far: a walk is
// linear when that stays within a small multiple of the text, whatever its line ends.
std::size_t lineSearchWork();

// A line holding only spaces, tabs, commas, semicolons and vertical bars, or nothing.
bool isBlankLine(std::string_view line);

}  // namespace quorvane
