// SPDX-License-Identifier: GPL-2.0-or-later
// The records of a JSON file as rows of cells.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "import/TextDecoding.h"
#include "import/kinds/KindReaders.h"

namespace quorvane {
namespace {

using Json = nlohmann::ordered_json;

// Nested objects deeper than this are left out: no record of results nests so deep.
constexpr int DeepestField = 6;

bool isRecordList(const Json& value) {
    return value.is_array() && !value.empty() && (value.front().is_object() || value.front().is_array());
}

// The largest array of records within a value, breadth before depth: "data", "results",
// "draws" under a wrapper of names and counts.
const Json* recordList(const Json& value, int depth = 0) {
    if (isRecordList(value)) return &value;
    if (!value.is_object() || depth >= DeepestField) return nullptr;
    const Json* best = nullptr;
    for (const auto& [key, member] : value.items()) {
        const Json* found = recordList(member, depth + 1);
        if (found && (!best || found->size() > best->size())) best = found;
    }
    return best;
}

// Records keyed by their draw or date, {"1993-02-05": [15, 18, 27, 31, 32], ...} or
// {"1993-02-05": {"numbers": ...}, ...}: each member a record, its key the first cell.
// The largest such object within a value, when it has no list of records.
std::optional<Json> keyedRecords(const Json& value, int depth = 0) {
    if (!value.is_object() || depth >= DeepestField) return std::nullopt;
    const bool keyed = value.size() >= 2 && std::all_of(value.begin(), value.end(), [](const Json& m) { return m.is_structured(); });
    std::optional<Json> best;
    if (keyed) {
        Json records = Json::array();
        for (const auto& [key, member] : value.items()) {
            if (member.is_array()) {
                Json row = Json::array({key});
                for (const Json& cell : member) row.push_back(cell);
                records.push_back(std::move(row));
            } else {
                Json record = Json::object({{"", key}});
                for (const auto& [k, v] : member.items()) record[k] = v;
                records.push_back(std::move(record));
            }
        }
        best = std::move(records);
    }
    for (const auto& [key, member] : value.items()) {
        std::optional<Json> found = keyedRecords(member, depth + 1);
        if (found && (!best || found->size() > best->size())) best = std::move(found);
    }
    return best;
}

// Rows of cells without names may have them beside them, as open-data services describe
// their columns: an array of objects with a "name" each, one for each cell of a row.
std::optional<CellRow> columnNames(const Json& value, std::size_t cells, int depth = 0) {
    if (depth >= DeepestField) return std::nullopt;
    if (value.is_array() && value.size() == cells &&
        std::all_of(value.begin(), value.end(), [](const Json& c) { return c.is_object() && c.contains("name") && c["name"].is_string(); })) {
        CellRow names;
        for (const Json& c : value) names.push_back(c["name"].get<std::string>());
        return names;
    }
    if (!value.is_object()) return std::nullopt;
    for (const auto& [key, member] : value.items()) {
        if (std::optional<CellRow> found = columnNames(member, cells, depth + 1)) return found;
    }
    return std::nullopt;
}

std::string scalarCell(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
    if (value.is_number_float()) return numberText(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return {};
}

// An array of plain values is one field, its values apart by a blank: five numbers in a
// list read as five-in-one.
std::string listCell(const Json& list) {
    std::string out;
    for (const Json& item : list) {
        if (item.is_structured()) continue;
        if (!out.empty()) out += ' ';
        out += scalarCell(item);
    }
    return out;
}

struct RecordColumns {
    std::vector<std::string> names;
    std::vector<CellRow> rows;
    std::size_t next = 0;

    // The column of a name; records mostly list their keys in the same order, so the
    // column after the last one found is tried first.
    std::size_t column(const std::string& name) {
        if (next < names.size() && names[next] == name) return next++;
        for (std::size_t k = 0; k < names.size(); ++k) {
            if (names[k] == name) {
                next = k + 1;
                return k;
            }
        }
        next = names.size() + 1;
        names.push_back(name);
        return names.size() - 1;
    }

    // The fields of an object, those of objects within it named "outer.inner".
    void addFields(const Json& object, const std::string& prefix, CellRow& row, int depth) {
        for (const auto& [key, value] : object.items()) {
            const std::string& name = prefix.empty() ? key : prefix + "." + key;
            if (value.is_object()) {
                if (depth < DeepestField) addFields(value, name, row, depth + 1);
                continue;
            }
            const std::size_t k = column(name);
            if (row.size() <= k) row.resize(k + 1);
            row[k] = value.is_array() ? listCell(value) : scalarCell(value);
        }
    }
};

CellTable recordTable(const Json& records) {
    RecordColumns columns;
    bool objects = false;
    for (const Json& record : records) {
        CellRow row;
        if (record.is_object()) {
            objects = true;
            columns.next = 0;
            row.reserve(columns.names.size());
            columns.addFields(record, "", row, 0);
        } else if (record.is_array()) {
            for (const Json& cell : record) row.push_back(cell.is_array() ? listCell(cell) : scalarCell(cell));
        } else {
            row.push_back(scalarCell(record));
        }
        columns.rows.push_back(std::move(row));
    }
    CellTable table;
    if (objects) table.rows.push_back(columns.names);
    for (CellRow& row : columns.rows) table.rows.push_back(std::move(row));
    return table;
}

}  // namespace

KindTables jsonTables(std::string bytes) {
    KindTables out;
    out.unit = "record list";
    const DecodedText decoded = decodeText(std::move(bytes));
    const std::string_view text = decoded.text();
    const std::string encoding(encodingName(decoded.encoding()));
    const auto cut = [&] {
        out.refusal = "the JSON ends before it is complete: the file is cut short";
        return out;
    };
    std::string fault;
    try {
        const Json whole = Json::parse(text);
        const Json* records = recordList(whole);
        std::optional<Json> keyed;
        if (!records && (keyed = keyedRecords(whole))) records = &*keyed;
        if (!records) {
            out.refusal = "the JSON holds no list of records (an array of objects or of arrays)";
            return out;
        }
        out.tables.push_back(recordTable(*records));
        if (records->front().is_array()) {
            if (std::optional<CellRow> names = columnNames(whole, records->front().size())) {
                out.tables.back().rows.insert(out.tables.back().rows.begin(), std::move(*names));
            }
        }
        // Arrays of cells are rows, a header among them.
        const char* word = records->front().is_object() ? " record" : " row";
        out.detail = std::to_string(records->size()) + word + (records->size() == 1 ? ", " : "s, ") + encoding;
        return out;
    } catch (const Json::exception& e) {
        // The end of the input reached inside a value: a parser cannot tell what is missing.
        if (const auto* p = dynamic_cast<const Json::parse_error*>(&e); p && p->byte >= text.size()) return cut();
        const std::string what = e.what();
        const std::size_t colon = what.find(": ");
        fault = colon == std::string::npos ? what : what.substr(colon + 2);
    }
    // Or one record per line.
    Json lines = Json::array();
    for (const TextLine line : decoded.lines()) {
        Json record = Json::parse(line.text, nullptr, false);
        if (record.is_discarded() || !record.is_structured()) {
            const bool last = line.text.data() + line.text.size() == text.data() + text.size();
            if (last && !lines.empty()) return cut();
            out.refusal = "this is no valid JSON (" + fault + ")";
            return out;
        }
        lines.push_back(std::move(record));
    }
    if (lines.empty()) {
        out.refusal = "the JSON holds no records";
        return out;
    }
    out.tables.push_back(recordTable(lines));
    out.detail = std::to_string(lines.size()) + (lines.size() == 1 ? " record, " : " records, ") + encoding + ", one a line";
    return out;
}

}  // namespace quorvane
