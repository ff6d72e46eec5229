// SPDX-License-Identifier: GPL-2.0-or-later
// The tables of an HTML page as rows of cells, with libxml2's HTML parser.
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <memory>

#include "import/TextDecoding.h"
#include "import/kinds/FileKind.h"
#include "import/kinds/KindReaders.h"

namespace quorvane {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// Where the last occurrence of a tag's opening begins, in any letter case; npos for none.
std::size_t lastTag(std::string_view text, std::string_view tag) {
    for (std::size_t at = text.size(); at-- > 0;) {
        if (text[at] == '<' && sameNoCase(text.substr(at, tag.size()), tag)) return at;
    }
    return std::string_view::npos;
}

std::size_t firstTag(std::string_view text, std::string_view tag) {
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (sameNoCase(text.substr(at, tag.size()), tag)) return at;
    }
    return std::string_view::npos;
}

// A saved page ends with </html>, a copied table with </table>: a parser closes what is
// open at the end without a word, so the page's own end is looked for. A page cut inside
// its last table has no </table> after that table's start.
bool cutShort(std::string_view text) {
    const std::size_t table = lastTag(text, "<table");
    if (table != std::string_view::npos && lastTag(text.substr(table), "</table") == std::string_view::npos) return true;
    return lastTag(text, "</html") == std::string_view::npos && firstTag(text, "<html") != std::string_view::npos;
}

bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Elements within a word: an ordinal's "th" in 5<sup>th</sup>.
bool withinWord(const xmlNode* node) { return named(node, "sup") || named(node, "sub") || named(node, "wbr"); }

// Elements nested deeper than this are left out: no table of results nests so deep, and
// the walks below recurse.
constexpr int DeepestElement = 256;

// A cell's text: its descendants' text in order, every other element kept apart from its
// neighbours by a blank (one <span> per ball), no script, style or nested table.
void cellText(const xmlNode* node, std::string& out, int depth = 0) {
    if (depth > DeepestElement) return;
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            if (child->content) out += reinterpret_cast<const char*>(child->content);
        } else if (child->type == XML_ELEMENT_NODE) {
            if (named(child, "script") || named(child, "style") || named(child, "table")) continue;
            // A ball drawn as a picture says its number in its alternative text.
            if (named(child, "img")) {
                if (xmlChar* alt = xmlGetProp(child, reinterpret_cast<const xmlChar*>("alt"))) {
                    out += ' ';
                    out += reinterpret_cast<const char*>(alt);
                    out += ' ';
                    xmlFree(alt);
                }
                continue;
            }
            const bool apart = !withinWord(child);
            if (apart) out += ' ';
            cellText(child, out, depth + 1);
            if (apart) out += ' ';
        }
    }
}

// Runs of blanks, line ends and no-break spaces as one blank, none at the ends.
std::string collapsed(const std::string& text) {
    std::string out;
    bool blank = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool nbsp = c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0';
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || nbsp) {
            if (nbsp) ++i;
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// How many columns a cell spans, within reason.
std::size_t spanOf(const xmlNode* cell) {
    xmlChar* value = xmlGetProp(cell, reinterpret_cast<const xmlChar*>("colspan"));
    if (!value) return 1;
    const long n = std::strtol(reinterpret_cast<const char*>(value), nullptr, 10);
    xmlFree(value);
    return static_cast<std::size_t>(std::clamp(n, 1L, 64L));
}

// The rows of a table: its <tr> within it (in <thead>, <tbody>, <tfoot> or not), not
// those of a table within one of its cells.
void tableRows(const xmlNode* node, CellTable& table, int depth = 0) {
    if (depth > DeepestElement) return;
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE || named(child, "table")) continue;
        if (!named(child, "tr")) {
            tableRows(child, table, depth + 1);
            continue;
        }
        CellRow row;
        for (const xmlNode* cell = child->children; cell; cell = cell->next) {
            if (!named(cell, "td") && !named(cell, "th")) continue;
            std::string text;
            cellText(cell, text);
            row.push_back(collapsed(text));
            for (std::size_t k = spanOf(cell); k > 1; --k) row.emplace_back();
        }
        table.rows.push_back(std::move(row));
    }
}

void findTables(const xmlNode* node, std::vector<CellTable>& tables, int depth = 0) {
    if (depth > DeepestElement) return;
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (named(child, "table")) {
            // Rows first, so the tables are in the order their rows begin.
            tables.emplace_back();
            const std::size_t at = tables.size() - 1;
            CellTable table;
            tableRows(child, table);
            tables[at] = std::move(table);
        }
        findTables(child, tables, depth + 1);
    }
}

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

Doc parse(std::string_view text, const char* encoding) {
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_NOBLANKS |
                        HTML_PARSE_COMPACT;
    return Doc(htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, encoding, options));
}

}  // namespace

KindTables htmlTables(std::string_view bytes) {
    KindTables out;
    // UTF-16 is made UTF-8 first; otherwise the parser decodes as the page declares.
    std::string utf8;
    std::string_view text = bytes;
    const char* told = nullptr;
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        utf8 = std::string(decodeText(std::string(bytes)).text());
        text = utf8;
        told = "UTF-8";
    }
    if (cutShort(text)) {
        out.refusal = "the page ends before its end (no closing </table> or </html>): the file is cut short";
        return out;
    }
    if (text.size() > static_cast<std::size_t>(MaxResultBytes)) {
        out.refusal = "the page is larger than " + std::to_string(MaxResultBytes >> 20) + " MB";
        return out;
    }
    Doc doc = parse(text, told);
    std::string charset;
    if (doc && doc->encoding) charset = reinterpret_cast<const char*>(doc->encoding);
    // Browsers read a page declared ISO-8859-1 or ASCII as Windows-1252, and so does a page
    // that declares nothing and is no UTF-8.
    const bool latin = sameNoCase(charset, "iso-8859-1") || sameNoCase(charset, "latin1") || sameNoCase(charset, "us-ascii") ||
                       sameNoCase(charset, "ascii");
    if (!told && (latin || (charset.empty() && !isUtf8(text)))) {
        doc = parse(text, "windows-1252");
        out.detail = charset.empty() ? "Windows-1252 (no charset declared)" : "Windows-1252 (declared " + charset + ")";
    } else if (told) {
        out.detail = std::string(encodingName(bytes[0] == '\xFF' ? TextEncoding::Utf16Le : TextEncoding::Utf16Be));
    } else if (charset.empty()) {
        out.detail = "UTF-8 (no charset declared)";
    } else {
        out.detail = (sameNoCase(charset, "utf-8") ? std::string("UTF-8") : charset) + ", as the page declares";
    }
    if (!doc) {
        out.refusal = "the page cannot be read as HTML";
        return out;
    }
    findTables(reinterpret_cast<const xmlNode*>(doc.get()), out.tables);
    if (out.tables.empty()) out.refusal = "the page holds no table; " + std::string(SaveAsCsv);
    return out;
}

}  // namespace quorvane
