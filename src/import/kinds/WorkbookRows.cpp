// SPDX-License-Identifier: GPL-2.0-or-later
// The sheets of a zipped-XML workbook (.xlsx, .ods) as rows of cells: libzip unpacks its
// parts, libxml2's reader walks them.
#include <libxml/xmlreader.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>

#include "import/kinds/KindReaders.h"

namespace quorvane {
namespace {

// Rows or columns past these are no results: a sheet's last row and column.
constexpr std::size_t LastRow = 1 << 20, LastColumn = 1 << 14;
// Of repeated empty rows or cells, at most this many are kept as empty lines or cells.
constexpr std::size_t KeptRepeats = 1 << 16;

struct ZipClose {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// The parts of a zip file, each unpacked whole, the total within MaxResultBytes.
class ZipParts {
public:
    // The buffer is neither copied nor freed by libzip (the 0), so bytes must outlive this object.
    // A failure leaves archive null, which opened() reports and has() and part() check.
    explicit ZipParts(std::string_view bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source) {
            archive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
            // An opened archive owns its source, a failed open does not, so only then is the
            // source freed here.
            if (!archive) zip_source_free(source);
        }
        zip_error_fini(&error);
    }
    bool opened() const { return archive != nullptr; }
    bool has(const std::string& name) const { return archive && zip_name_locate(archive.get(), name.c_str(), 0) >= 0; }

    // The part, or nothing when it is missing, damaged or would pass the cap (overLimit).
    std::optional<std::string> part(const std::string& name) {
        if (!archive) return std::nullopt;
        zip_file_t* file = zip_fopen(archive.get(), name.c_str(), 0);
        if (!file) return std::nullopt;
        std::string out;
        char buffer[1 << 16];
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                zip_fclose(file);
                return std::nullopt;
            }
            if (n == 0) break;
            // The count runs over all parts of the archive, not this one alone, and is tested
            // before the append, so no text grows past the cap. Once passed it is never lowered: a
            // later part with any bytes in it fails too.
            unpacked += n;
            if (unpacked > MaxResultBytes) {
                overLimit = true;
                zip_fclose(file);
                return std::nullopt;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
        zip_fclose(file);
        return out;
    }
    bool overLimit = false;

private:
    std::unique_ptr<zip_t, ZipClose> archive;
    long long unpacked = 0;
};

struct ReaderFree {
    void operator()(xmlTextReader* r) const { xmlFreeTextReader(r); }
};

// A reader over one XML part; the part must outlive it.
class Xml {
public:
    // The size fits an int because ZipParts caps a part at MaxResultBytes. UTF-8 is given as the
    // encoding in place of the one declared, and XML_PARSE_NONET keeps the parser from fetching
    // anything over the network.
    explicit Xml(const std::string& text)
        : reader(xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_COMPACT)) {}
    // The next node; false at the end or at a fault (then failed()).
    bool next() {
        if (!reader) return false;
        const int r = xmlTextReaderRead(reader.get());
        // A fault ends the walk just as the end does, so a caller that must tell half a part from
        // a whole one asks failed() after its loop.
        if (r < 0) fault = true;
        return r == 1;
    }
    bool failed() const { return fault || !reader; }
    int type() const { return xmlTextReaderNodeType(reader.get()); }
    bool opens(std::string_view name) const { return type() == XML_READER_TYPE_ELEMENT && localName() == name; }
    // A self-closed element has no end node, so it both opens and closes on one node. Callers
    // therefore test opens first and set their state flags from empty(), else a flag set by such
    // an element would stay set.
    bool closes(std::string_view name) const {
        return (type() == XML_READER_TYPE_END_ELEMENT || (type() == XML_READER_TYPE_ELEMENT && empty())) && localName() == name;
    }
    bool empty() const { return xmlTextReaderIsEmptyElement(reader.get()) == 1; }
    std::string_view localName() const {
        const xmlChar* n = xmlTextReaderConstLocalName(reader.get());
        return n ? reinterpret_cast<const char*>(n) : "";
    }
    std::string_view prefix() const {
        const xmlChar* n = xmlTextReaderConstPrefix(reader.get());
        return n ? reinterpret_cast<const char*>(n) : "";
    }
    std::string_view value() const {
        const xmlChar* v = xmlTextReaderConstValue(reader.get());
        return v ? reinterpret_cast<const char*>(v) : "";
    }
    bool isText() const {
        const int t = type();
        return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_CDATA || t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE ||
               t == XML_READER_TYPE_WHITESPACE;
    }
    // An attribute by its qualified name ("r:id", "table:name"), or nothing.
    std::optional<std::string> attribute(const char* name) const {
        xmlChar* v = xmlTextReaderGetAttribute(reader.get(), reinterpret_cast<const xmlChar*>(name));
        if (!v) return std::nullopt;
        std::string out(reinterpret_cast<const char*>(v));
        xmlFree(v);
        return out;
    }
    // By local name whatever the prefix: relationship ids are namespaced differently by
    // different writers.
    std::optional<std::string> attributeLocal(std::string_view local) const {
        std::optional<std::string> out;
        if (xmlTextReaderMoveToFirstAttribute(reader.get()) != 1) return out;
        do {
            if (localName() == local) {
                out = std::string(value());
                break;
            }
        } while (xmlTextReaderMoveToNextAttribute(reader.get()) == 1);
        // The walk leaves the reader standing on an attribute; without this step localName() and
        // type() would speak of the attribute and not of its element.
        xmlTextReaderMoveToElement(reader.get());
        return out;
    }

private:
    std::unique_ptr<xmlTextReader, ReaderFree> reader;
    bool fault = false;
};

// Reads the digits at the front and ignores what follows: "12x" gives 12. Empty text, a sign or a
// number too large for size_t gives nothing, so callers fall back to their default.
std::optional<std::size_t> count(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (ec != std::errc()) return std::nullopt;
    return n;
}

std::optional<double> number(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

// Puts a cell at its column, the row grown to it.
void place(CellRow& row, std::size_t column, std::string text) {
    if (column >= LastColumn) return;
    if (row.size() <= column) row.resize(column + 1);
    row[column] = std::move(text);
}

// Keeps a row at its place in the sheet; rows repeated or skipped beyond KeptRepeats are
// taken as one gap.
void placeRow(CellTable& table, std::size_t index, CellRow row) {
    if (index >= LastRow) return;
    // With 3 rows kept, a row at index 100000 lands at 3 + 65536 = 65539, so one far-off row costs
    // at most 65536 empty lines.
    if (index > table.rows.size() + KeptRepeats) index = table.rows.size() + KeptRepeats;
    if (index < table.rows.size()) return;  // rows out of order: a damaged sheet keeps the first
    table.rows.resize(index);
    table.rows.push_back(std::move(row));
}

// ---- .xlsx

// "B7" as its column and row, from 0.
std::optional<std::pair<std::size_t, std::size_t>> cellPlace(std::string_view ref) {
    // Letters count in base 26 with A as 1: "AB12" gives 1 * 26 + 2 = 28 and row 12, returned as
    // 27 and 11. The loop stops once column passes LastColumn, so a long run of letters cannot
    // overflow; letters left over then fail the row's from_chars.
    std::size_t column = 0, i = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && column <= LastColumn; ++i) column = column * 26 + static_cast<std::size_t>(ref[i] - 'A' + 1);
    if (i == 0 || column == 0) return std::nullopt;
    std::size_t row = 0;
    const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
    if (ec != std::errc() || row == 0) return std::nullopt;
    return std::pair{column - 1, row - 1};
}

// Whether a number format writes a date: the built-in ones, or a code with a day or a
// year in it outside quoted text, escapes and [colour] or [$-locale] parts.
bool dateFormat(std::size_t id, const std::string& code) {
    // These ids are decided by number alone, since a workbook need not write a code for a built-in
    // format; any other id is judged by its code, and an empty code is no date.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return true;
    bool quoted = false, bracket = false, escaped = false;
    // "yyyy-mm-dd" is a date at its first y. "[Red]0.00" is not, its d being inside brackets, nor
    // is a code whose only d stands in quotes. An m alone decides nothing, as it may mean minutes.
    for (char c : code) {
        if (escaped) escaped = false;
        else if (c == '\\') escaped = true;
        else if (c == '"') quoted = !quoted;
        else if (quoted) continue;
        else if (c == '[') bracket = true;
        else if (c == ']') bracket = false;
        else if (!bracket && (c == 'd' || c == 'D' || c == 'y' || c == 'Y')) return true;
    }
    return false;
}

// Which cell styles (their index, the s of a cell) write dates.
std::vector<bool> dateStyles(const std::string& styles) {
    std::map<std::size_t, std::string> codes;
    std::vector<bool> out;
    Xml xml(styles);
    bool inCellXfs = false;
    while (xml.next()) {
        if (xml.opens("numFmt")) {
            if (const auto id = count(xml.attribute("numFmtId"))) codes[*id] = xml.attribute("formatCode").value_or("");
        } else if (xml.opens("cellXfs")) {
            // The part lists xf elements outside cellXfs too (cellStyleXfs), and a cell's s counts
            // only those inside, so the others must not be pushed.
            inCellXfs = !xml.empty();
        } else if (xml.closes("cellXfs")) {
            inCellXfs = false;
        } else if (inCellXfs && xml.opens("xf")) {
            const std::size_t id = count(xml.attribute("numFmtId")).value_or(0);
            // Looks among the codes read so far, which works because numFmts stands before cellXfs
            // in the part. One entry is pushed for each xf, date or not, to keep the indexes in
            // step.
            const auto code = codes.find(id);
            out.push_back(dateFormat(id, code == codes.end() ? std::string() : code->second));
        }
    }
    return out;
}

// The text of the shared strings, rich runs joined; phonetic guides left out.
std::vector<std::string> sharedStrings(const std::string& part) {
    std::vector<std::string> out;
    Xml xml(part);
    bool inString = false, inText = false, inPhonetic = false;
    while (xml.next()) {
        if (xml.opens("si")) {
            // An entry is added even for an empty si, since cells name their string by its index
            // and a skipped one would shift all later ones.
            out.emplace_back();
            inString = !xml.empty();
        } else if (xml.closes("si")) {
            inString = false;
        } else if (xml.opens("rPh")) {
            inPhonetic = !xml.empty();
        } else if (xml.closes("rPh")) {
            inPhonetic = false;
        } else if (xml.opens("t")) {
            inText = !xml.empty();
        } else if (xml.closes("t")) {
            inText = false;
        } else if (inString && inText && !inPhonetic && xml.isText()) {
            out.back() += xml.value();
        }
    }
    return out;
}

struct XlsxBook {
    bool system1904 = false;
    std::vector<std::pair<std::string, std::string>> sheets;  // name, part
};

// A target is taken from the xl/ folder, where the workbook part lies, unless it starts with a
// slash: "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both give
// "xl/worksheets/sheet1.xml", as names in the zip have no leading slash.
std::string partPath(const std::string& target) {
    if (target.starts_with("/")) return target.substr(1);
    std::string path = "xl/" + target;
    // "../" out of xl/ is rare; enough for what writers put there.
    for (std::size_t at; (at = path.find("/../")) != std::string::npos;) {
        const std::size_t before = path.rfind('/', at - 1);
        path.erase(before == std::string::npos ? 0 : before + 1, at + 4 - (before == std::string::npos ? 0 : before + 1));
    }
    return path;
}

// Joins two parts: the workbook lists sheets by name and relationship id, the relations say which
// part each id stands for. The map is filled first because the sheets are resolved while they are
// read; book.sheets keeps the workbook's order.
XlsxBook xlsxBook(const std::string& workbook, const std::string& relations) {
    std::map<std::string, std::string> targets;
    Xml rels(relations);
    while (rels.next()) {
        if (rels.opens("Relationship")) {
            if (auto id = rels.attribute("Id")) targets[*id] = rels.attribute("Target").value_or("");
        }
    }
    XlsxBook book;
    Xml xml(workbook);
    while (xml.next()) {
        if (xml.opens("workbookPr")) {
            const std::string v = xml.attribute("date1904").value_or("");
            book.system1904 = v == "1" || v == "true";
        } else if (xml.opens("sheet")) {
            const auto id = xml.attributeLocal("id");
            const auto target = id ? targets.find(*id) : targets.end();
            if (target != targets.end()) book.sheets.emplace_back(xml.attribute("name").value_or(""), partPath(target->second));
        }
    }
    return book;
}

// Fills table from one sheet part and returns false when the XML broke off. A cell's type and
// style come from its start tag and its text from v or is, so the text is only worked out when the
// cell closes.
bool xlsxSheet(const std::string& part, const std::vector<std::string>& strings, const std::vector<bool>& dates, bool system1904,
               CellTable& table) {
    Xml xml(part);
    CellRow row;
    std::size_t rowIndex = 0, nextRow = 0, column = 0;
    bool inRow = false;
    // The cell being read.
    std::size_t cellColumn = 0;
    bool inCell = false;
    std::string type, value, inline_;
    bool dated = false, inValue = false, inInline = false;
    while (xml.next()) {
        if (xml.opens("row")) {
            const auto r = count(xml.attribute("r"));
            // The r of a row counts from 1 and may be left out; then the row follows the last one.
            // Rows 1 and 5 give indexes 0 and 4, and an unnumbered row after them 5.
            rowIndex = r && *r > 0 ? *r - 1 : nextRow;
            nextRow = rowIndex + 1;
            row.clear();
            column = 0;
            inRow = true;
            if (xml.empty()) {
                placeRow(table, rowIndex, std::move(row));
                inRow = false;
            }
        } else if (xml.closes("row") && inRow) {
            placeRow(table, rowIndex, std::move(row));
            row = CellRow();
            inRow = false;
        } else if (xml.opens("c")) {
            // Only the column of the reference is used; the row is that of the row element.
            // Without a readable reference the cell goes right of the one before.
            const auto at = cellPlace(xml.attribute("r").value_or(""));
            cellColumn = at ? at->first : column;
            column = cellColumn + 1;
            inCell = !xml.empty();
            type = xml.attribute("t").value_or("n");
            const std::size_t style = count(xml.attribute("s")).value_or(0);
            dated = style < dates.size() && dates[style];
            value.clear();
            inline_.clear();
        } else if (xml.opens("v")) {
            inValue = !xml.empty();
        } else if (xml.closes("v")) {
            inValue = false;
        } else if (xml.opens("is")) {
            inInline = !xml.empty();
        } else if (xml.closes("is")) {
            inInline = false;
        } else if (xml.isText() && (inValue || inInline)) {
            (inValue ? value : inline_) += xml.value();
        } else if (xml.closes("c") && inCell) {
            std::string text;
            if (type == "s") {
                const auto k = count(value);
                if (k && *k < strings.size()) text = strings[*k];
            } else if (type == "inlineStr") {
                text = inline_;
            } else if (type == "b") {
                text = value == "1" ? "TRUE" : "FALSE";
            } else if (type == "d") {
                text = value.substr(0, 10);
            } else if (type == "n") {
                const std::optional<double> v = number(value);
                // A date is stored as a plain number and only its style tells it from one, hence
                // dated. The stored text stands in when it is no number or when the conversion
                // gives nothing.
                text = !v ? value : dated ? spreadsheetDate(*v, system1904) : numberText(*v);
                if (text.empty()) text = value;
            } else {
                text = value;  // str (a formula's text), e (an error such as #N/A)
            }
            place(row, cellColumn, std::move(text));
            inCell = false;
        }
    }
    return !xml.failed();
}

// ---- .ods

struct OdsCell {
    std::string text;
    bool paragraph = false;  // a text:p began: the next one is apart by a blank
};

bool odsSheets(const std::string& content, std::vector<CellTable>& tables) {
    Xml xml(content);
    CellTable* table = nullptr;
    CellRow row;
    // Empty cells and rows are only counted here and written once something filled follows, so the
    // long repeated blanks that end a row or sheet are never built.
    std::size_t rowRepeats = 1, cellRepeats = 1, pendingCells = 0, pendingRows = 0;
    bool inCell = false, inText = false;
    OdsCell cell;
    std::optional<std::string> valued;  // the cell's value where its type gives one
    int depth = 0;                      // inside an annotation, whose text is no cell text
    // A typed value wins over the shown text, which may be rounded or in a local date format.
    auto endCell = [&] {
        std::string text = valued ? *valued : cell.text;
        if (text.empty()) {
            pendingCells += cellRepeats;
        } else {
            // After one cell, an empty one repeated 3 times makes pendingCells 3; the next filled
            // cell widens the row from 1 to 4 and goes in at index 4.
            if (pendingCells > 0) row.resize(std::min(row.size() + std::min(pendingCells, KeptRepeats), LastColumn));
            pendingCells = 0;
            for (std::size_t k = 0; k < std::min(cellRepeats, std::size_t{64}) && row.size() < LastColumn; ++k) row.push_back(text);
        }
    };
    auto endRow = [&] {
        const bool filled = std::any_of(row.begin(), row.end(), [](const std::string& c) { return !c.empty(); });
        if (!filled) {
            pendingRows += rowRepeats;
        } else {
            // With 2 rows kept and an empty row repeated 3 times, the next filled row goes to
            // index 5, as in the sheet; placeRow fills the gap.
            std::size_t at = table->rows.size() + std::min(pendingRows, KeptRepeats);
            pendingRows = 0;
            for (std::size_t k = 0; k < std::min(rowRepeats, std::size_t{64}); ++k) placeRow(*table, at++, row);
        }
        row.clear();
        pendingCells = 0;
    };
    while (xml.next()) {
        const bool tableNs = xml.prefix() == "table";
        // Comes before all else: an annotation sits inside its cell and holds paragraphs of its
        // own, which would be added to the cell's text. Everything up to the matching end is
        // skipped by depth.
        if (xml.opens("annotation")) {
            if (!xml.empty()) ++depth;
            continue;
        }
        if (xml.closes("annotation") && xml.type() == XML_READER_TYPE_END_ELEMENT) {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (depth > 0) continue;
        if (tableNs && xml.opens("table")) {
            tables.emplace_back();
            // emplace_back may move the earlier tables, so the pointer is taken afresh for each
            // one.
            table = &tables.back();
            table->name = xml.attribute("table:name").value_or("");
            // Blank rows left at the end of the previous sheet must not open this one.
            pendingRows = 0;
        } else if (!table) {
            continue;
        } else if (tableNs && xml.opens("table-row")) {
            rowRepeats = std::clamp<std::size_t>(count(xml.attribute("table:number-rows-repeated")).value_or(1), 1, LastRow);
            row.clear();
            pendingCells = 0;
            if (xml.empty()) endRow();
        } else if (tableNs && xml.closes("table-row") && xml.type() == XML_READER_TYPE_END_ELEMENT) {
            endRow();
        } else if (tableNs && (xml.opens("table-cell") || xml.opens("covered-table-cell"))) {
            cellRepeats = std::clamp<std::size_t>(count(xml.attribute("table:number-columns-repeated")).value_or(1), 1, LastColumn);
            cell = OdsCell();
            valued.reset();
            const std::string type = xml.attribute("office:value-type").value_or("");
            if (type == "float" || type == "percentage" || type == "currency") {
                if (const auto v = number(xml.attribute("office:value").value_or(""))) valued = numberText(*v);
            } else if (type == "date") {
                valued = xml.attribute("office:date-value").value_or("").substr(0, 10);
            }
            inCell = !xml.empty();
            if (!inCell) endCell();
        } else if (tableNs && (xml.closes("table-cell") || xml.closes("covered-table-cell")) && xml.type() == XML_READER_TYPE_END_ELEMENT) {
            if (inCell) endCell();
            inCell = false;
        } else if (inCell && xml.prefix() == "text" && xml.opens("p")) {
            // Two paragraphs "1 2" and "3" give "1 2 3"; without the blank the numbers would run
            // together.
            if (cell.paragraph) cell.text += ' ';
            cell.paragraph = true;
            inText = !xml.empty();
        } else if (inCell && xml.prefix() == "text" && xml.closes("p")) {
            inText = false;
        } else if (inCell && xml.prefix() == "text" && xml.opens("s")) {
            cell.text.append(std::min<std::size_t>(count(xml.attribute("text:c")).value_or(1), 64), ' ');
        } else if (inCell && xml.prefix() == "text" && (xml.opens("tab") || xml.opens("line-break"))) {
            cell.text += ' ';
        } else if (inCell && inText && xml.isText()) {
            cell.text += xml.value();
        }
    }
    return !xml.failed();
}

std::string cutOrDamaged(std::string_view bytes, const char* what) {
    // A zip file ends with the record of its directory's end, 22 bytes and a comment whose
    // length it holds: without it whole at the end, the file was cut short.
    bool ended = false;
    // 65557 is the 22 bytes of the record and the 65535 its two-byte comment length can reach; a
    // record further from the end cannot close the file.
    const std::size_t from = bytes.size() - std::min<std::size_t>(bytes.size(), 65557);
    // Searches backwards and goes on past a match that does not fit, since a comment may hold the
    // same four bytes.
    for (std::size_t at = bytes.rfind("PK\x05\x06"); at != std::string_view::npos && at >= from && !ended; at = at ? bytes.rfind("PK\x05\x06", at - 1) : std::string_view::npos) {
        if (at + 22 > bytes.size()) continue;
        const std::size_t comment = static_cast<unsigned char>(bytes[at + 20]) | static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + 21])) << 8;
        ended = at + 22 + comment == bytes.size();
        if (at == 0) break;
    }
    return ended ? std::string("the ") + what + " is damaged: its parts cannot be unpacked"
                 : std::string("the ") + what + " ends before its end: the file is cut short";
}

std::string tooLarge(const char* what) {
    return std::string("the ") + what + " unpacks to more than " + std::to_string(MaxResultBytes >> 20) + " MB";
}

}  // namespace

KindTables xlsxTables(std::string_view bytes) {
    KindTables out;
    out.unit = "sheet";
    ZipParts zip(bytes);
    if (!zip.opened()) {
        out.refusal = cutOrDamaged(bytes, "workbook");
        return out;
    }
    const auto workbook = zip.part("xl/workbook.xml");
    const auto relations = zip.part("xl/_rels/workbook.xml.rels");
    if (!workbook || !relations) {
        out.refusal = zip.overLimit ? tooLarge("workbook") : cutOrDamaged(bytes, "workbook");
        return out;
    }
    const XlsxBook book = xlsxBook(*workbook, *relations);
    const std::vector<std::string> strings = sharedStrings(zip.part("xl/sharedStrings.xml").value_or(""));
    const std::vector<bool> dates = dateStyles(zip.part("xl/styles.xml").value_or(""));
    for (const auto& [name, path] : book.sheets) {
        CellTable table;
        table.name = name;
        const auto part = zip.part(path);
        // One unreadable sheet refuses the whole workbook. Sheets read before it stay in
        // out.tables, so callers have to look at refusal first, as readResultFile does.
        if (!part || !xlsxSheet(*part, strings, dates, book.system1904, table)) {
            out.refusal = zip.overLimit ? tooLarge("workbook") : "the workbook's sheet \"" + name + "\" cannot be read: the file is damaged";
            return out;
        }
        out.tables.push_back(std::move(table));
    }
    // A shared strings or styles part that passed the cap was taken above as empty, and with no
    // sheet read after it nothing else would have reported that.
    if (zip.overLimit) out.refusal = tooLarge("workbook");
    else if (out.tables.empty()) out.refusal = "the workbook holds no sheet";
    return out;
}

// All sheets lie in the one part content.xml, so one walk gives every table and a fault anywhere
// refuses them all.
KindTables odsTables(std::string_view bytes) {
    KindTables out;
    out.unit = "sheet";
    ZipParts zip(bytes);
    if (!zip.opened()) {
        out.refusal = cutOrDamaged(bytes, "spreadsheet");
        return out;
    }
    const auto content = zip.part("content.xml");
    if (!content) {
        out.refusal = zip.overLimit ? tooLarge("spreadsheet") : cutOrDamaged(bytes, "spreadsheet");
        return out;
    }
    if (!odsSheets(*content, out.tables)) {
        out.refusal = "the spreadsheet's content cannot be read: the file is damaged";
        out.tables.clear();
    } else if (out.tables.empty()) {
        out.refusal = "the spreadsheet holds no sheet";
    }
    return out;
}

}  // namespace quorvane
