// SPDX-License-Identifier: GPL-2.0-or-later
// Result files of other kinds than text, made in the test: zip files with libzip, and
// from them the smallest .xlsx and .ods workbooks a spreadsheet writes, with the cells
// the tests say (numbers, text, day numbers in a date format).
#pragma once

#include <zip.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::testing {

// A zip file of the entries, in order, each deflated, or stored when asked (as .ods
// stores its mimetype first).
inline std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries, bool storeFirst = false) {
    zip_error_t error;
    zip_error_init(&error);
    // The archive is built in memory: a buffer source opened with no data grows as libzip writes
    // to it, and ZIP_TRUNCATE starts it as an empty zip.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* z = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!z) throw std::runtime_error("zip_open_from_source");
    // Closing the archive gives up its own reference to the source. This extra one keeps the
    // buffer alive so that its bytes can be read back after zip_close, and zip_source_free below
    // releases it.
    zip_source_keep(target);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        // The last argument 0 means libzip neither copies nor frees these bytes. It reads them in
        // zip_close, so the entries must stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, entries[k].second.data(), entries[k].second.size(), 0);
        const zip_int64_t at = zip_file_add(z, entries[k].first.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (at < 0) throw std::runtime_error("zip_file_add");
        zip_set_file_compression(z, static_cast<zip_uint64_t>(at), k == 0 && storeFirst ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // Entries are compressed and written only here, so the size and the bytes of the target are
    // taken after it.
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
    zip_stat_t st;
    zip_source_stat(target, &st);
    std::string out(st.size, '\0');
    zip_source_open(target);
    zip_source_read(target, out.data(), st.size);
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

// A cell of a test sheet: text, a number, or a day number shown as a date.
struct SheetCell {
    // A default cell is an empty text, which both writers treat as a blank cell.
    enum Kind { Text, Number, Day } kind = Text;
    std::string text;
    // Used by Number and Day. The .xlsx writer writes it for both, while the .ods writer ignores
    // it for a Day and takes the date from its isoDays.
    double number = 0;
};
inline SheetCell text(std::string t) { return {SheetCell::Text, std::move(t), 0}; }
inline SheetCell number(double n) { return {SheetCell::Number, {}, n}; }
inline SheetCell day(double n) { return {SheetCell::Day, {}, n}; }

// Rows may differ in length, and a cell's place in the vectors is its place in the sheet. A blank
// row is an empty vector, not a missing one.
struct Sheet {
    std::string name;
    std::vector<std::vector<SheetCell>> rows;
};

// Works character by character, so the & of an entity it has just written is not escaped again:
// a<b&c becomes a&lt;b&amp;c. Quotes are escaped because sheet names go into attributes.
inline std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// std::to_string gives six decimals, and the zeros at the end are cut: 12.500000 becomes 12.5. For
// 40.000000 the cut stops at the point, which keeps the zero of 40, and then the point goes too.
// Digits past the sixth decimal are rounded away.
inline std::string numberXml(double n) {
    std::string s = std::to_string(n);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
}

// Column letters from a zero-based index. There is no letter for zero, so the count is shifted by
// one at each step: 0 is A, 25 is Z, and 26 becomes 27, which gives A, then 26 / 26 = 1, which
// gives another A, so AA.
inline std::string columnName(std::size_t c) {
    std::string out;
    for (++c; c > 0; c = (c - 1) / 26) out.insert(out.begin(), static_cast<char>('A' + (c - 1) % 26));
    return out;
}

// .xlsx: texts shared, except those of every third row, written inline; day numbers in
// style 1, a custom "dd/mm/yyyy" (or style 2, the built-in 14, on odd rows).
inline std::string xlsxOf(const std::vector<Sheet>& sheets, bool system1904 = false) {
    std::vector<std::pair<std::string, std::string>> parts;
    std::string types = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    parts.emplace_back("[Content_Types].xml", types);
    std::string book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    // Only the flag changes; the day numbers are written as given. The same number means a day
    // 1462 days later in the 1904 system, so the caller must count from the right start.
    book += system1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>";
    book += "<sheets>";
    std::string rels = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    // One table for all sheets, as a workbook has a single shared strings part; the indexes run on
    // from sheet to sheet.
    std::vector<std::string> shared;
    std::vector<std::pair<std::string, std::string>> sheetParts;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        // The id ties the sheet in the workbook to its relationship. The target is relative to
        // xl/, which is why the part's own name gets that prefix below.
        const std::string id = "rId" + std::to_string(s + 1), file = "worksheets/sheet" + std::to_string(s + 1) + ".xml";
        book += "<sheet name=\"" + xmlEscaped(sheets[s].name) + "\" sheetId=\"" + std::to_string(s + 1) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"" + file + "\"/>";
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        for (std::size_t r = 0; r < sheets[s].rows.size(); ++r) {
            if (sheets[s].rows[r].empty()) continue;  // an empty row is not written
            // Taken from the position, so rows after a skipped one keep their number: with the
            // second row empty, the file holds rows 1 and 3.
            const std::string rowName = std::to_string(r + 1);
            xml += "<row r=\"" + rowName + "\">";
            for (std::size_t c = 0; c < sheets[s].rows[r].size(); ++c) {
                const SheetCell& cell = sheets[s].rows[r][c];
                const std::string ref = columnName(c) + rowName;
                if (cell.kind == SheetCell::Text) {
                    // No cell is written for a blank one; the cells after it still name their own
                    // column in their reference.
                    if (cell.text.empty()) continue;
                    if (r % 3 == 2) {
                        xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + xmlEscaped(cell.text) + "</t></is></c>";
                    } else {
                        // Equal texts are not merged: each cell gets its own entry, and its index
                        // is the last place in the table.
                        shared.push_back(cell.text);
                        xml += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(shared.size() - 1) + "</v></c>";
                    }
                } else {
                    // The style is an index into cellXfs below. A plain number has none and so
                    // falls to entry 0.
                    const char* style = cell.kind == SheetCell::Day ? (r % 2 ? " s=\"2\"" : " s=\"1\"") : "";
                    xml += "<c r=\"" + ref + "\"" + style + "><v>" + numberXml(cell.number) + "</v></c>";
                }
            }
            xml += "</row>";
        }
        xml += "</sheetData></worksheet>";
        sheetParts.emplace_back("xl/" + file, xml);
    }
    book += "</sheets></workbook>";
    rels += "</Relationships>";
    std::string strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // Every other string as a run of rich text, as a cell with two fonts is written.
    for (std::size_t k = 0; k < shared.size(); ++k) {
        const std::string& t = shared[k];
        // The text is split after its first character, so Draw becomes D and a bold raw, and a
        // reader must join the runs. The length check keeps both runs from being empty. The x in
        // rPh is a phonetic hint, not part of the cell's text.
        if (k % 2 == 1 && t.size() > 1) {
            strings += "<si><r><t>" + xmlEscaped(t.substr(0, 1)) + "</t></r><r><rPr><b/></rPr><t>" + xmlEscaped(t.substr(1)) +
                       "</t></r><rPh><t>x</t></rPh></si>";
        } else {
            strings += "<si><t>" + xmlEscaped(t) + "</t></si>";
        }
    }
    strings += "</sst>";
    // The order of the xf entries is what the cells' s values count on. Format 14 is built in and
    // needs no numFmt; custom ids start at 164.
    const std::string styles =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/></cellXfs>"
        "</styleSheet>";
    parts.emplace_back("xl/workbook.xml", book);
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels);
    parts.emplace_back("xl/sharedStrings.xml", strings);
    parts.emplace_back("xl/styles.xml", styles);
    for (auto& p : sheetParts) parts.push_back(std::move(p));
    return zipOf(parts);
}

// .ods: day numbers become date cells of that day (office:date-value), as LibreOffice
// writes them; repeated empty cells and rows as it writes them too.
inline std::string odsOf(const std::vector<Sheet>& sheets, const std::vector<std::string>& isoDays = {}) {
    std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
        "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
        "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
        "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>";
    // Counts the day cells over all sheets and is never reset, so isoDays holds one date for each,
    // in order of sheet, row and column.
    std::size_t dayAt = 0;
    for (const Sheet& sheet : sheets) {
        content += "<table:table table:name=\"" + xmlEscaped(sheet.name) + "\">";
        for (const auto& row : sheet.rows) {
            // Rows carry no number here, so an empty one must be written to keep the rows below it
            // in place.
            if (row.empty()) {
                content += "<table:table-row><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>";
                continue;
            }
            content += "<table:table-row>";
            for (const SheetCell& cell : row) {
                if (cell.kind == SheetCell::Text) {
                    // Cells carry no address either: leaving a blank one out would move the rest
                    // of the row to the left.
                    if (cell.text.empty()) {
                        content += "<table:table-cell/>";
                    } else {
                        content += "<table:table-cell office:value-type=\"string\"><text:p>" + xmlEscaped(cell.text) + "</text:p></table:table-cell>";
                    }
                } else if (cell.kind == SheetCell::Number) {
                    content += "<table:table-cell office:value-type=\"float\" office:value=\"" + numberXml(cell.number) + "\"><text:p>" +
                               numberXml(cell.number) + "</text:p></table:table-cell>";
                } else {
                    // Must be YYYY-MM-DD, since the shown text is cut from it by position:
                    // 2024-03-09 is shown as 09/03. Too few dates make at() throw.
                    const std::string iso = isoDays.at(dayAt++);
                    // Shown as a short format shows it, without the year: only the value tells the date.
                    content += "<table:table-cell office:value-type=\"date\" office:date-value=\"" + iso + "T00:00:00\"><text:p>" +
                               iso.substr(8, 2) + "/" + iso.substr(5, 2) + "</text:p></table:table-cell>";
                }
            }
            content += "<table:table-cell table:number-columns-repeated=\"1017\"/></table:table-row>";
        }
        // Expanded, this is over a billion empty cells, so a reader has to pass over the repeats
        // rather than build them.
        content += "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell table:number-columns-repeated=\"1024\"/></table:table-row>";
        content += "</table:table>";
    }
    content += "</office:spreadsheet></office:body></office:document-content>";
    // The format wants mimetype as the first entry and uncompressed, so that the file's type can
    // be read near its start; hence the order and the true.
    return zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}}, true);
}

}  // namespace quorvane::testing
