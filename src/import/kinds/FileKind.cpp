// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/kinds/FileKind.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quorvane {
namespace {

// Decides how a result file will be read from its leading bytes alone, or refuses it with advice.
// Binary signatures are tried first, and a zip archive is told apart further by walking its
// entries. What matches none of them is checked for NUL bytes and then judged as text by its first
// characters past blanks. Each test returns at once, so their order matters, and whatever no test
// claims is taken as delimited text. Nothing is kept between calls.
bool startsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

// Only ASCII letters change; other bytes stay as they are, so the result does not depend on the
// locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool containsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// The slice is exactly as long as the word, so finding the word in it means the two are equal but
// for case.
bool startsWithNoCase(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && containsNoCase(text.substr(0, word.size()), word);
}

// The name comes with its article, which the refusal sentence needs and the summary does not: "a
// PDF file" gives "this is a PDF file; ..." and the name "PDF file". The sentence is built before
// the name is moved from. A name without an article, such as "text in UTF-16 ...", is kept whole.
KindGuess refused(std::string name, std::string_view what) {
    KindGuess g;
    g.kind = FileKind::Refused;
    g.refusal = "this is " + name + "; " + std::string(what);
    g.name = std::move(name);
    if (!g.name.empty() && (g.name.starts_with("a ") || g.name.starts_with("an "))) {
        g.name = g.name.substr(g.name.find(' ') + 1);
    }
    return g;
}

KindGuess read(FileKind kind, std::string name) { return KindGuess{kind, std::move(name), {}}; }

// A zip file by the names of the entries its local headers carry; each header's name
// follows its 30 fixed bytes. Reading the headers in order, and not the central directory
// at the end, tells a workbook whose end was cut off from one that is whole.
KindGuess zipKind(std::string_view bytes) {
    std::string first;
    bool contentTypes = false;
    // Needs a whole fixed header in range, so the fixed-offset reads below stay inside the bytes;
    // at most 64 entries are looked at.
    for (std::size_t at = 0, seen = 0; at + 30 <= bytes.size() && seen < 64 && startsWith(bytes.substr(at), "PK\x03\x04"); ++seen) {
        // Zip numbers are little-endian: bytes 13 00 (hex) give 19. The casts through unsigned
        // char keep bytes from 80 up from turning negative.
        const auto u16 = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + i])) |
                   static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + i + 1])) << 8;
        };
        const auto u32 = [&](std::size_t i) { return u16(i) | u16(i + 2) << 16; };
        const std::size_t nameLength = u16(26), extra = u16(28);
        const std::string_view name = bytes.substr(at + 30, nameLength);
        if (first.empty()) first = std::string(name);
        if (name == "mimetype") {
            // Held to the end of the bytes, since substr throws when its start lies past the end
            // and the lengths come from the file.
            const std::size_t data = std::min(bytes.size(), at + 30 + nameLength + extra);
            const std::string_view type = bytes.substr(data, 64);
            if (startsWith(type, "application/vnd.oasis.opendocument.spreadsheet")) return read(FileKind::Ods, "OpenDocument spreadsheet (.ods)");
            if (startsWith(type, "application/vnd.oasis.opendocument.text")) {
                return refused("an OpenDocument text document (.odt)", "copy its table into a spreadsheet and save it as CSV, or copy the table's text into a file");
            }
        }
        // Word documents carry this entry too, so it is only remembered while the walk looks for a
        // more telling folder.
        if (name == "[Content_Types].xml") contentTypes = true;
        if (name.starts_with("xl/")) return read(FileKind::Xlsx, "Excel workbook (.xlsx)");
        if (name.starts_with("word/")) {
            return refused("a Word document (.docx)", "copy its table into a spreadsheet and save it as CSV, or copy the table's text into a file");
        }
        // A size in a data descriptor after the data (bit 3) is not known here: stop.
        if ((u16(6) & 0x8) != 0) break;
        // On to the next header, past name, extra field and compressed data: a 19-byte name, no
        // extra field and 400 bytes of data move it by 449.
        at += 30 + nameLength + extra + u32(18);
    }
    if (contentTypes) return read(FileKind::Xlsx, "Excel workbook (.xlsx)");
    const std::string shown = first.empty() ? "" : " (the first is \"" + first.substr(0, 60) + "\")";
    return refused("a zip archive of other files" + shown, "unpack it and import the result file it holds");
}

}  // namespace

KindGuess guessKind(std::string_view bytes) {
    if (startsWith(bytes, "%PDF-")) return refused("a PDF file", SaveAsCsv);
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) return refused("a PNG image", SaveAsCsv);
    if (startsWith(bytes, "\xFF\xD8\xFF")) return refused("a JPEG image", SaveAsCsv);
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return refused("a GIF image", SaveAsCsv);
    if (startsWith(bytes, "RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP") return refused("a WebP image", SaveAsCsv);
    // The length is given because the signature holds a NUL, at which a view made from the bare
    // literal would end.
    if (startsWith(bytes, std::string_view("II*\0", 4)) || startsWith(bytes, std::string_view("MM\0*", 4))) return refused("a TIFF image", SaveAsCsv);
    if (startsWith(bytes, "PK\x03\x04")) return zipKind(bytes);
    if (startsWith(bytes, "PK\x05\x06")) return refused("an empty zip archive", "unpack the download again, or " + std::string(SaveAsCsv));
    if (startsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) return read(FileKind::Xls, "Excel 97-2003 workbook (.xls)");
    if (startsWith(bytes, "\x1F\x8B")) return refused("a gzip-compressed file", "unpack it and import the result file it holds");
    if (startsWith(bytes, "7z\xBC\xAF\x27\x1C")) return refused("a 7-Zip archive", "unpack it and import the result file it holds");
    if (startsWith(bytes, "Rar!\x1A\x07")) return refused("a RAR archive", "unpack it and import the result file it holds");
    // Two literals, because E is a hex digit and would otherwise be taken into the \x7F escape.
    if (startsWith(bytes, "\x7F" "ELF")) return refused("a program (an ELF executable), not a result file", SaveAsCsv);
    if (startsWith(bytes, "MZ")) return refused("a program (a Windows executable), not a result file", SaveAsCsv);
    for (std::string_view magic : {std::string_view("\xFE\xED\xFA\xCE"), std::string_view("\xFE\xED\xFA\xCF"),
                                   std::string_view("\xCE\xFA\xED\xFE"), std::string_view("\xCF\xFA\xED\xFE")}) {
        if (startsWith(bytes, magic)) return refused("a program (a Mach-O executable), not a result file", SaveAsCsv);
    }
    // Has to come before the JSON test, which would claim it for its opening brace.
    if (startsWith(bytes, "{\\rtf")) return refused("an RTF document", "copy its table into a spreadsheet and save it as CSV, or copy the table's text into a file");

    // Text: what its first characters are, past a byte order mark and blanks. UTF-16 is
    // looked at through its low bytes.
    std::string_view text = bytes;
    // Declared out here because text, and later head, may point into it until the function
    // returns.
    std::string narrowed;
    if (startsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    else if (startsWith(text, "\xFF\xFE") || startsWith(text, "\xFE\xFF")) {
        // The low byte comes first after FF FE and second after FE FF, so FF FE 7B 00 narrows to
        // "{". The marks looked for are ASCII, so the high bytes can be dropped.
        const std::size_t low = text[0] == '\xFF' ? 2 : 3;
        for (std::size_t i = low; i < std::min<std::size_t>(text.size(), 4096); i += 2) narrowed += text[i];
        text = narrowed;
    } else if (std::memchr(text.data(), '\0', std::min<std::size_t>(text.size(), 4096)) != nullptr) {
        // Text in UTF-16 without its byte order mark has every other byte NUL.
        const std::size_t n = std::min<std::size_t>(text.size(), 4096) & ~std::size_t{1};
        std::size_t even = 0, odd = 0;
        for (std::size_t i = 0; i < n; i += 2) {
            even += text[i] == '\0';
            odd += text[i + 1] == '\0';
        }
        // One side must be all NUL and the other hold at most one. "Draw" as 44 00 72 00 61 00 77
        // 00 has 4 odd and 0 even, within the limit of 5; eight NULs count 4 and 4, and go on as
        // binary data.
        if (n >= 8 && (even == n / 2 || odd == n / 2) && even + odd <= n / 2 + 1) {
            return refused("text in UTF-16 without a byte order mark", "save it again as UTF-8 (or as UTF-16 with its byte order mark)");
        }
        return refused("binary data of no kind read here (not text, a web page or a spreadsheet)", SaveAsCsv);
    }
    // With nothing but blanks the search gives npos; held to the size, it leaves head empty, and
    // the file falls through to delimited text.
    const std::size_t start = std::min(text.find_first_not_of(" \t\r\n\f"), text.size());
    const std::string_view head = text.substr(start, 4096);
    if (startsWith(head, "{") || startsWith(head, "[")) return read(FileKind::Json, "JSON");
    if (startsWith(head, "<")) {
        // Looked for anywhere in the head, as an XML declaration or a comment may stand before the
        // first tag.
        for (std::string_view mark : {"<!doctype html", "<html", "<table", "<body", "<head", "<meta", "<tr", "<div", "<title"}) {
            if (containsNoCase(head, mark)) return read(FileKind::Html, "HTML page");
        }
        if (startsWithNoCase(head, "<?xml") && containsNoCase(head, "urn:schemas-microsoft-com:office:spreadsheet")) {
            return refused("an XML Spreadsheet 2003 file", "open it in a spreadsheet and save it as .xlsx or CSV");
        }
    }
    return read(FileKind::DelimitedText, "text");
}

}  // namespace quorvane
