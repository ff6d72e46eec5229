// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/TextDecoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "data/TextFields.h"

namespace quorvane {
namespace {

constexpr char32_t Replacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The UTF-16 after a byte order mark, as UTF-8.
std::string fromUtf16(std::string_view bytes, bool bigEndian, std::size_t& replacements) {
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    std::string out;
    // Each unit gives at most three bytes; a pair gives four.
    out.reserve(bytes.size() / 2 * 3);
    const std::size_t units = bytes.size() / 2;
    for (std::size_t k = 0; k < units; ++k) {
        const char32_t u = unit(2 * k);
        if (isHighSurrogate(u) && k + 1 < units && isLowSurrogate(unit(2 * k + 2))) {
            const char32_t low = unit(2 * k + 2);
            appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            ++k;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, Replacement);
            ++replacements;
        } else {
            appendUtf8(out, u);
        }
    }
    if (bytes.size() % 2 != 0) {
        appendUtf8(out, Replacement);
        ++replacements;
    }
    return out;
}

// Windows-1252's bytes 0x80 to 0x9F; the rest are ISO-8859-1, the code point of the same
// number. The unassigned five keep their number.
constexpr char32_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) out += c;
        else appendUtf8(out, u < 0xA0 ? Windows1252High[u - 0x80] : char32_t{u});
    }
    return out;
}

bool isUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // ASCII 32 bytes at a time: most of a result file.
        if (i + 32 <= n) {
            std::uint64_t words[4];
            std::memcpy(words, p + i, 32);
            if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0) {
                i += 32;
                continue;
            }
        }
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        if (length == 0 || i + length > n) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((lead == 0xE0 && p[i + 1] < 0xA0) || (lead == 0xED && p[i + 1] > 0x9F) || (lead == 0xF0 && p[i + 1] < 0x90) ||
            (lead == 0xF4 && p[i + 1] > 0x8F)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string_view encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8WithBom: return "UTF-8 with byte order mark";
    case TextEncoding::Utf16Le: return "UTF-16 LE";
    case TextEncoding::Utf16Be: return "UTF-16 BE";
    case TextEncoding::Windows1252: return "Windows-1252";
    }
    return "UTF-8";
}

bool isBlankLine(std::string_view line) {
    for (char c : line) {
        if (!isBlank(c) && c != ',' && c != ';' && c != '|') return false;
    }
    return true;
}

namespace {

thread_local std::size_t searchWork = 0;

// Whether a line ends inside a quoted field, a quote opening only at the start of a field
// (after a separator or blanks) and "" inside quotes being one quote; open says whether it
// began inside one.
bool endsInQuote(std::string_view line, bool open) {
    for (std::size_t i = line.find('"'); i < line.size(); i = line.find('"', i + 1)) {
        if (open) {
            if (i + 1 < line.size() && line[i + 1] == '"') ++i;
            else open = false;
            continue;
        }
        std::size_t before = i;
        while (before > 0 && line[before - 1] == ' ') --before;
        const char c = before == 0 ? ',' : line[before - 1];
        open = c == ',' || c == ';' || c == '\t' || c == '|';
    }
    return open;
}

}  // namespace

DecodedText decodeText(std::string bytes) {
    const std::string_view b(bytes);
    // A byte order mark before bytes that are no UTF-8 is taken at its word: the letters at
    // fault would read wrongly as Windows-1252 too.
    if (b.substr(0, 3) == "\xEF\xBB\xBF") {
        return DecodedText(std::make_shared<const std::string>(std::move(bytes)), 3, TextEncoding::Utf8WithBom, 0);
    }
    if (b.substr(0, 2) == "\xFF\xFE" || b.substr(0, 2) == "\xFE\xFF") {
        const bool bigEndian = b[0] == '\xFE';
        std::size_t replacements = 0;
        std::string text = fromUtf16(b.substr(2), bigEndian, replacements);
        return DecodedText(std::make_shared<const std::string>(std::move(text)), 0,
                           bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le, replacements);
    }
    if (!isUtf8(b)) {
        return DecodedText(std::make_shared<const std::string>(fromWindows1252(b)), 0, TextEncoding::Windows1252, 0);
    }
    return DecodedText(std::make_shared<const std::string>(std::move(bytes)), 0, TextEncoding::Utf8, 0);
}

TextLines::Iterator::Iterator(std::string_view text, std::size_t from, std::size_t number)
    : text(text), start(0), next(from), nextNumber(number) {
    advance();
}

void TextLines::Iterator::advance() {
    const std::size_t size = text.size();
    while (next < size) {
        const std::size_t begin = next;
        // memchr for the next '\n' and '\r', whichever ends the line first: far faster
        // than a loop over the characters.
        const auto seek = [&](char c, std::size_t& at) {
            if (sought && (at == std::string_view::npos || at >= begin)) return;
            const void* found = std::memchr(text.data() + begin, c, size - begin);
            at = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : std::string_view::npos;
            searchWork += (found ? at : size) - begin;
        };
        seek('\n', nextNewline);
        seek('\r', nextReturn);
        seek('"', nextQuote);
        sought = true;
        const std::size_t end = std::min({nextNewline, nextReturn, size});
        next = end;
        if (next < size) next += (text[next] == '\r' && next + 1 < size && text[next + 1] == '\n') ? 2 : 1;
        const std::size_t number = nextNumber++;
        std::string_view line = text.substr(begin, end - begin);
        // A quoted field may hold line breaks: the line goes on to where the quote closes,
        // within a few lines; a quote that does not close so soon is the line's own fault.
        if (nextQuote < end && endsInQuote(line, false)) {
            std::size_t at = next, lineEnd = end;
            for (int more = 0; more < MaxQuotedLines && at < size; ++more) {
                const void* nl = std::memchr(text.data() + at, '\n', size - at);
                const void* cr = std::memchr(text.data() + at, '\r', size - at);
                const std::size_t n = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - text.data()) : size;
                const std::size_t r = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) : size;
                lineEnd = std::min(n, r);
                std::size_t after = lineEnd;
                if (after < size) after += (text[after] == '\r' && after + 1 < size && text[after + 1] == '\n') ? 2 : 1;
                if (!endsInQuote(text.substr(begin, lineEnd - begin), false)) {
                    line = text.substr(begin, lineEnd - begin);
                    next = after;
                    nextNumber += static_cast<std::size_t>(more) + 1;
                    break;
                }
                at = after;
            }
        }
        if (!isBlankLine(line)) {
            start = begin;
            current = TextLine{number, line};
            return;
        }
    }
    *this = Iterator();
}

std::size_t lineSearchWork() { return searchWork; }

}  // namespace quorvane
