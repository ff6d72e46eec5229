// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/ColumnChoice.h"

#include <algorithm>
#include <array>
#include <map>

#include "data/DrawCalendar.h"
#include "data/TextFields.h"
#include "import/FieldNumbers.h"
#include "import/HeaderNames.h"

namespace quorvane {
namespace {

// The samples are read for what dates they admit; the order is chosen later.
constexpr DateOrder AnyOrder = DateOrder::YMD;

// A choice among more candidate columns than this is refused rather than searched.
constexpr std::size_t MaxCandidates = 12;

// A field that is no plain number comes back from plainValue below zero, so one range check turns
// away text, 0 and 35 alike.
std::optional<int> numberIn(std::string_view field) {
    const int v = plainValue(field);
    if (v >= 1 && v <= HighestNumber) return v;
    return std::nullopt;
}

// Takes a copy, since sorting must not disturb the column order the caller still needs. Once
// sorted, the two ends prove the range and equal numbers stand side by side.
bool fiveDifferent(std::array<int, NumbersPerDraw> n) {
    std::sort(n.begin(), n.end());
    if (n[0] < 1 || n[4] > HighestNumber) return false;
    for (std::size_t k = 1; k < n.size(); ++k) {
        if (n[k] == n[k - 1]) return false;
    }
    return true;
}

// The count must be exactly five: a field with a sixth number is turned down, as is one with a
// repeat such as 4 4 9 12 20.
bool fiveInOneField(std::string_view field) {
    std::array<int, NumbersPerDraw> n{};
    return numbersInField(field, n) == NumbersPerDraw && fiveDifferent(n);
}

// What a split line holds, the date found (first at dateAt, if given) and counted as one
// field. visit(text) sees each field but the date's.
struct LineLook {
    // Index of the date's first field among the split fields; empty when no field begins a date.
    std::optional<std::size_t> date;
    // How many split fields the date takes up, 0 without a date.
    std::size_t dateFields = 0;
    DateReading reading;
    // Counts every field with a plain value of 0 or more, repeats and values above 34 included, so
    // a faulty draw line can still be recognised by it.
    std::size_t plainNumbers = 0;
    // True for five numbers in one field as well as for five or more different ones spread over
    // the fields.
    bool fiveNumbers = false;
};

// One pass over a split line, shared by sampleRow and holdsFiveNumbers. The date has to be settled
// first, because its fields are then kept out of the number counts and away from visit.
template <class Visit>
LineLook look(std::span<const std::string_view> fields, std::optional<std::size_t> dateAt, Visit&& visit) {
    LineLook l;
    auto dateIn = [&](std::size_t p) {
        const DateAcross a = readDateAcross(fields, p, AnyOrder);
        if (a.fields > 0) {
            l.date = p;
            l.dateFields = a.fields;
            l.reading = a.reading;
        }
    };
    if (dateAt && *dateAt < fields.size()) dateIn(*dateAt);
    // Runs just when the suggested place held no date, and stops at the leftmost field where one
    // begins.
    for (std::size_t p = 0; p < fields.size() && !l.date; ++p) dateIn(p);
    std::array<bool, HighestNumber + 1> seen{};
    int different = 0;
    for (std::size_t p = 0; p < fields.size(); ++p) {
        // Without this the 5 of a date split into day, month and year would count towards the five
        // numbers.
        if (l.date && p >= *l.date && p < *l.date + l.dateFields) continue;
        const std::string_view f = fields[p];
        visit(f);
        if (plainValue(f) >= 0) ++l.plainNumbers;
        // Repeats are not counted again: 5, 5, 9, 12, 20 in separate fields make four different
        // numbers and so no draw.
        if (const std::optional<int> n = numberIn(f); n && !seen[static_cast<std::size_t>(*n)]) {
            seen[static_cast<std::size_t>(*n)] = true;
            ++different;
        }
        // Five numbers of one digit with four separators, such as 1-2-3-4-5, already take nine
        // characters, so shorter fields are spared the closer reading.
        if (!l.fiveNumbers && f.size() >= 9 && fiveInOneField(f)) l.fiveNumbers = true;
    }
    // More than five is accepted too, since a line may also carry a bonus number or a counter in
    // range.
    l.fiveNumbers = l.fiveNumbers || different >= NumbersPerDraw;
    return l;
}

// "Friday", "fri", "Fri.", and "Friday," as blanks leave it: for telling the user what an
// ignored column holds.
bool isWeekdayName(std::string_view s) {
    // Kept with its closing mark, as the second search below needs an abbreviation's point.
    const std::string_view whole = s;
    if (!s.empty() && (s.back() == '.' || s.back() == ',')) s.remove_suffix(1);
    // Two letters would fit too many words. After this check whole is known to hold at least three
    // characters, which makes back() below valid.
    if (s.size() < 3) return false;
    for (std::string_view day : WeekdayNames) {
        if (s.size() > day.size()) continue;
        bool same = true;
        // Setting bit 0x20 makes ASCII capitals and small letters equal. Comparing just the length
        // of s lets any beginning of three letters or more match, so Fri and Frid both pass.
        for (std::size_t i = 0; i < s.size() && same; ++i) same = (s[i] | 0x20) == (day[i] | 0x20);
        if (same) return true;
    }
    // Any other language's weekday, full or abbreviated.
    int weekday = 0;
    // Drops a comma but leaves a point in place. The name found must fill the whole text, so a
    // field that merely starts with a weekday does not pass.
    const std::string_view name = whole.back() == ',' ? whole.substr(0, whole.size() - 1) : whole;
    return weekdayNameAt(name, weekday) == name.size();
}

// Trims blanks and tabs and folds ASCII capitals, for comparing header names. Bytes outside A to Z
// stay as they are, so accented capitals still differ from small letters.
std::string lowered(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The choices of five among the candidates, in column order, and how many rows break each
// rule.
struct Choice {
    // Field numbers as SampleRow::fields counts them, from 0, rising from left to right.
    std::array<std::size_t, NumbersPerDraw> columns{};
    // Rows where one of the five is missing or out of range, or where two are equal.
    std::size_t notDifferent = 0;
    // Rows that break the file's order, whichever of rising and falling the rows break less often.
    std::size_t notInOrder = 0;
};

// Needs at least five candidates: with fewer, the picks would index past the list and the
// subtraction below would wrap round. The work grows quickly, 6 choices from 6 columns but 792
// from 12, each checked against all rows, which is why MaxCandidates limits it.
std::vector<Choice> choicesOfFive(const std::vector<std::size_t>& candidates, const std::vector<const SampleRow*>& rows) {
    std::vector<Choice> choices;
    const std::size_t c = candidates.size();
    std::array<std::size_t, NumbersPerDraw> pick{0, 1, 2, 3, 4};
    for (;;) {
        Choice choice;
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) choice.columns[k] = candidates[pick[k]];
        std::size_t ascendingBreaks = 0, descendingBreaks = 0;
        for (const SampleRow* row : rows) {
            std::array<int, NumbersPerDraw> n{};
            bool all = true;
            for (std::size_t k = 0; k < NumbersPerDraw; ++k) {
                const std::size_t f = choice.columns[k];
                // A row too short to have the column counts as one without a number there.
                const std::optional<int> v = f < row->fields.size() ? numberIn(row->fields[f]) : std::nullopt;
                all = all && v.has_value();
                n[k] = v.value_or(0);
            }
            if (!all || !fiveDifferent(n)) ++choice.notDifferent;
            ascendingBreaks += !std::is_sorted(n.begin(), n.end());
            descendingBreaks += !std::is_sorted(n.rbegin(), n.rend());
        }
        // The order is judged for the file as a whole. Of 100 rows with 98 rising and 2 falling,
        // the breaks are 2 and 98, and the choice is charged 2.
        choice.notInOrder = std::min(ascendingBreaks, descendingBreaks);
        choices.push_back(choice);
        // The next choice in lexicographic order.
        std::size_t k = NumbersPerDraw;
        while (k > 0 && pick[k - 1] == c - NumbersPerDraw + (k - 1)) --k;
        if (k == 0) break;
        // Moves the rightmost pick that still has room, then packs the later ones right behind it.
        // From six candidates, 0 1 2 3 5 is followed by 0 1 2 4 5.
        ++pick[k - 1];
        for (std::size_t j = k; j < NumbersPerDraw; ++j) pick[j] = pick[j - 1] + 1;
    }
    return choices;
}

// The form of --columns to suggest in a refusal, with or without a date and with the numbers in
// one field or in five.
std::string columnsAdvice(bool dated, bool oneField) {
    if (dated) {
        return oneField ? "--columns DATE,NUMBERS" : "--columns DATE,N1,N2,N3,N4,N5";
    }
    return oneField ? "--columns NUMBERS" : "--columns N1,N2,N3,N4,N5";
}

// How a header lines up with the lines' fields: with the file's own, with the reader's (a
// date split over fields under one name), or not at all.
enum class HeaderFit { None, File, Reader };

// The header's names over the reader's fields, and the file's numbers of those fields.
struct Naming {
    // A view of the caller's names, so the pointers nameAt returns last no longer than those do.
    std::span<const std::string> header;
    HeaderFit fit = HeaderFit::None;
    // Translates between the file's fields and the reader's, which differ once a date is split
    // over several fields.
    FieldNumbers numbers;

    std::size_t fileField(std::size_t field) const { return numbers.fileField(field); }
    // Takes a reader's field. The fit decides whether it must first be turned into the file's
    // numbering to find its name. The result is null when the header does not line up or is too
    // short to reach the field.
    const std::string* nameAt(std::size_t field) const {
        const std::size_t at = fit == HeaderFit::File ? fileField(field) : field;
        return fit != HeaderFit::None && at < header.size() ? &header[at] : nullptr;
    }
    // A field without a name gets the default role, so callers need not ask whether there is a
    // header.
    HeaderRole roleAt(std::size_t field) const {
        const std::string* name = nameAt(field);
        return name ? roleOfHeader(*name) : HeaderRole{};
    }
    // "field 3 "Ball 1"": for messages.
    std::string fieldName(std::size_t field) const {
        // Appended, not "field " + a temporary: GCC 12 warns of a false overlap there.
        std::string out = "field ";
        out += std::to_string(fileField(field) + 1);
        if (const std::string* name = nameAt(field); name && !name->empty()) {
            out += ' ';
            out += quotedField(*name);
        }
        return out;
    }
    // The reader's fields the header names.
    std::size_t namedFields() const {
        // With the header over the reader's fields, or with no header, its size is already the
        // answer.
        if (fit == HeaderFit::Reader || header.empty()) return header.size();
        if (fit == HeaderFit::None) return 0;
        // Goes back from the last name to one whose file field has a reader's field, because the
        // later parts of a split date have none. Adding 1 turns that index into a count.
        for (std::size_t f = header.size(); f > 0; --f) {
            if (const std::optional<std::size_t> r = numbers.readerField(f - 1)) return *r + 1;
        }
        return 0;
    }
};

// Joins the names for a message: commas between them, and the word and before the last.
std::string candidateList(const std::vector<std::size_t>& columns, const Naming& naming) {
    std::string out;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) out += i + 1 == columns.size() ? " and " : ", ";
        out += naming.fieldName(columns[i]);
    }
    return out;
}

// Builds a sample value for --columns in the numbering the user types, the file's fields from 1. A
// date in field 0 and columns 2 and 3 with a count of 1 give 1,3 where no date is split.
std::string exampleColumns(std::optional<std::size_t> date, const std::vector<std::size_t>& columns, std::size_t count,
                        const Naming& naming) {
    std::string out;
    if (date) out = std::to_string(naming.fileField(*date) + 1);
    for (std::size_t i = 0; i < count && i < columns.size(); ++i) {
        if (!out.empty()) out += ",";
        out += std::to_string(naming.fileField(columns[i]) + 1);
    }
    return out;
}

// The header's field of a name, as --columns gives it: none when it has none, or two.
struct NameIn {
    // The first field of that name. It stays set when there is a second, so callers must look at
    // second before they rely on it.
    std::optional<std::size_t> field;
    std::optional<std::size_t> second;
};
// Capitals and outer blanks are ignored on both sides. The search ends at the second match, as two
// are enough to make the name ambiguous.
NameIn findName(std::string_view name, std::span<const std::string> header) {
    const std::string wanted = lowered(name);
    NameIn in;
    for (std::size_t f = 0; f < header.size() && !in.second; ++f) {
        if (lowered(header[f]) != wanted) continue;
        (in.field ? in.second : in.field) = f;
    }
    return in;
}

}  // namespace

// Keeps its own copies of the fields, so the row stays valid after scratch is used for the next
// line. Gives nothing when the line cannot be split. dateAt is tried first as the date's place,
// before a search from the left.
std::optional<SampleRow> sampleRow(std::size_t lineNumber, std::string_view text, Separator separator,
                                   LineFields& scratch, std::optional<std::size_t> dateAt) {
    if (!splitFields(text, separator, scratch)) return std::nullopt;
    const std::span<const std::string_view> fields(scratch.begin(), scratch.end());
    SampleRow row;
    row.line = lineNumber;
    row.fields.reserve(fields.size());
    bool headerWord = false;
    // A bare "1" names a column too, but every draw holds one: only words count here.
    const LineLook l = look(fields, dateAt, [&](std::string_view f) {
        const bool word = std::any_of(f.begin(), f.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
        headerWord = headerWord || (word && roleOfHeader(f).role != ColumnRole::Unknown);
    });
    row.date = l.date;
    row.dateFields = l.dateFields;
    // "Friday","Feb 5, 1993": the date proper begins a field later and ends where it did.
    row.weekdayApart = l.date && l.dateFields > 1 && l.reading.weekday >= 0 &&
                       readDateAcross(fields, *l.date + 1, AnyOrder).fields + 1 == l.dateFields;
    row.dateReading = l.reading;
    row.plainNumbers = l.plainNumbers;
    row.fiveNumbers = l.fiveNumbers;
    row.headerWord = headerWord;
    for (std::size_t p = 0; p < fields.size(); ++p) {
        // Joins the date's later fields to its first, which keeps the date's index and moves the
        // fields after it down. Feb 5 | 1993 | 7 becomes Feb 5 1993 | 7. The first date field has
        // already been added when this runs, so back() exists.
        if (l.date && p > *l.date && p < *l.date + l.dateFields) {
            row.fields.back() += " ";
            row.fields.back() += fields[p];
        } else {
            row.fields.emplace_back(fields[p]);
        }
    }
    return row;
}

// The same test as sampleRow makes, without copying any field. A line that does not split holds
// nothing.
SampleDrawShape holdsFiveNumbers(std::string_view text, Separator separator, LineFields& scratch) {
    if (!splitFields(text, separator, scratch)) return {};
    const LineLook l =
        look(std::span<const std::string_view>(scratch.begin(), scratch.end()), std::nullopt, [](std::string_view) {});
    // A date is reported just for a line that also has its five numbers.
    return {l.fiveNumbers, l.fiveNumbers && l.date.has_value()};
}

// In a file taken as undated, a line with a date still counts as a draw; in a dated one a line
// without a date does not.
bool isDrawRow(const SampleRow& row, bool dated) { return row.fiveNumbers && (!dated || row.date.has_value()); }

namespace {

// The shape of a draw, if a faulty one: a date and numbers, or without dates three plain
// numbers and no name of a column.
bool looksLikeDraw(const SampleRow& row, bool dated) {
    if (isDrawRow(row, dated)) return true;
    // Three numbers are enough here, so a draw line with a missing or misprinted number stays in
    // the block of draws.
    if (dated) return row.date.has_value() && row.plainNumbers >= 3;
    // Without a date to go by, a recognised column name is what tells a header with some bare
    // numbers from a faulty draw.
    return row.plainNumbers >= 3 && !row.headerWord;
}

// A single field must hold a known column name to pass, since one line of free text is more likely
// a title. Two fields or more pass with any words.
bool mayBeHeader(const SampleRow& row, bool dated) {
    if (row.date || looksLikeDraw(row, dated)) return false;
    return row.fields.size() >= 2 || row.headerWord;
}

}  // namespace

// Finds the first draw, the start of the block it belongs to and the header above it. When dated
// is given it is taken as it is; otherwise the sample decides.
DrawsInSample findDraws(std::span<const SampleRow> rows, std::optional<bool> dated) {
    DrawsInSample found;
    if (dated) {
        found.dated = *dated;
    } else {
        std::size_t draws = 0, withDates = 0;
        for (const SampleRow& row : rows) {
            draws += row.fiveNumbers;
            withDates += row.fiveNumbers && row.date;
        }
        // More than half of the draws must have a date: 6 of 10 make the file dated, 5 of 10 do
        // not. Without draws the result is undated.
        found.dated = withDates * 2 > draws;
    }
    for (std::size_t i = 0; i < rows.size() && !found.firstDraw; ++i) {
        if (isDrawRow(rows[i], found.dated)) found.firstDraw = i;
    }
    // Without a draw there is no block to measure and no header is looked for.
    if (!found.firstDraw) return found;
    std::size_t start = *found.firstDraw;
    while (start > 0 && looksLikeDraw(rows[start - 1], found.dated)) --start;
    // Faulty draw lines directly above the first good one belong to the block, so they are not
    // mistaken for the header.
    found.blockStart = start;
    // Just the line directly above the block is considered; a title further up is passed over.
    if (start > 0 && mayBeHeader(rows[start - 1], found.dated)) found.header = start - 1;
    return found;
}

// Checks the form of the list alone. Whether the fields and names exist is decided later, in
// takeTold, when the lines and the header are known.
ColumnListReading parseColumnList(std::string_view text) {
    ColumnList list;
    std::size_t pos = 0;
    for (;;) {
        // After the last comma find returns npos, and the minimum turns that into the end of the
        // text.
        const std::size_t comma = std::min(text.find(',', pos), text.size());
        std::string_view item = text.substr(pos, comma - pos);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
        // Catches empty text, two commas in a row and a comma at the end: for 1,2, the last round
        // starts at the end of the text and finds nothing.
        if (item.empty()) return {std::nullopt, "--columns: an empty item in " + quotedField(text)};
        if (const std::optional<int> n = plainNumber(item)) {
            // Besides being no field, 0 is the value that marks an item given by name.
            if (*n == 0) return {std::nullopt, "--columns: there is no field 0; fields count from 1"};
            // Stored as typed, from 1; those who use it subtract 1.
            list.items.push_back({static_cast<std::size_t>(*n), {}});
        } else if (std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return {std::nullopt, "--columns: " + quotedField(item) + " is too large for a field number"};
        } else {
            list.items.push_back({0, std::string(item)});
        }
        if (comma >= text.size()) break;
        pos = comma + 1;
    }
    const std::size_t n = list.items.size();
    // Six or two items begin with a date, five or one have none, so the count alone decides how
    // the list is read.
    if (n != 6 && n != 5 && n != 2 && n != 1) {
        return {std::nullopt, "--columns takes DATE,N1,N2,N3,N4,N5 or DATE,NUMBERS, or without dates N1,N2,N3,N4,N5 "
                              "or NUMBERS (field numbers from 1, or header names); " +
                                  quotedField(text) + " has " + std::to_string(n) + " items"};
    }
    return {list, {}};
}

// Counts from 0. A missing or ambiguous name gives nothing here; takeTold looks the name up again
// and words the refusal.
std::optional<std::size_t> toldDateField(const ColumnList& list, std::span<const std::string> header) {
    if (!list.dated()) return std::nullopt;
    const ColumnList::Item& item = list.items.front();
    if (item.field > 0) return item.field - 1;
    const NameIn in = findName(item.name, header);
    return in.second ? std::nullopt : in.field;
}

namespace {

// The most common of a count over the rows, the larger on a tie, and the largest.
template <class Size>
void mostCommon(const std::vector<const SampleRow*>& rows, Size size, std::size_t& most, std::size_t& widest) {
    std::map<std::size_t, std::size_t> counts;
    for (const SampleRow* row : rows) ++counts[size(*row)];
    std::size_t best = 0;
    // The map runs from small to large, so >= lets the larger size win a tie: ten rows of 6 fields
    // and ten of 7 give 7. Without rows both results stay as the caller set them.
    for (const auto& [n, count] : counts) {
        if (count >= best) most = n, best = count;
        widest = std::max(widest, n);
    }
}

// One choice of columns, as a line of steps over the sample's draw rows: the date's place,
// the header lined up with the fields, then either the columns told, or what each column
// holds, what its header and its content set aside, and the five chosen from the rest.
class ColumnWork {
public:
    // Keeps pointers into rows and views of header and told, so all three must outlive the object.
    // A list from the user settles whether there are dates; otherwise the sample does.
    ColumnWork(Separator separator, std::span<const SampleRow> rows, std::span<const std::string> header,
               const ColumnList* told)
        : header_(header), told_(told) {
        layout_.separator = separator;
        dated_ = told ? told->dated() : findDraws(rows, std::nullopt).dated;
        for (const SampleRow& row : rows) {
            if (isDrawRow(row, dated_)) draws_.push_back(&row);
        }
    }

    // The order matters. The header can be lined up once the date's place is known, and told
    // columns need that fit to resolve names. Without them, sortColumns fills the lists of
    // candidates that the two following steps thin out and chooseFive picks from.
    ColumnChoice run() {
        placeDate();
        lineUpHeader();
        if (told_) return takeTold();
        if (draws_.empty()) return refuse("no line reads as a draw");
        sortColumns();
        setAsideCounters();
        setAsideNamed();
        return chooseFive();
    }

private:
    // The date where most draws have it; the draws with it elsewhere are left out.
    void placeDate() {
        // With told columns the date's place comes from the list, in takeTold.
        if (!dated_ || told_) return;
        std::map<std::size_t, std::size_t> places;
        for (const SampleRow* row : draws_) ++places[*row->date];
        std::size_t best = 0;
        for (const auto& [place, count] : places) {
            // Strictly greater, over places in rising order, so the leftmost place wins a tie.
            if (count > best) date_ = place, best = count;
        }
        // The later steps compare columns by position, and a line with its date elsewhere would
        // have its numbers in other columns.
        std::erase_if(draws_, [&](const SampleRow* row) { return row->date != date_; });
    }

    // The file's own fields, as the first draw line with its date in place splits them, and
    // how the header lines up with them. Names count only where the header lines up with
    // the fields: a header that does not names nothing, its names would land on other
    // fields. Names the user gives are looked for in the file's fields.
    void lineUpHeader() {
        naming_.header = header_;
        // Either the told date field or the one placeDate found. Without either, the numbering
        // stays as it is for files without a date.
        if (const std::optional<std::size_t> place = told_ ? toldDateField(*told_, header_) : date_) {
            naming_.numbers.date = place;
            const auto first =
                std::find_if(draws_.begin(), draws_.end(), [&](const SampleRow* r) { return r->date == place; });
            if (first != draws_.end()) {
                // The first matching draw line stands for the whole file in how many fields its
                // date is split into.
                naming_.numbers.dateFields = (*first)->dateFields;
                weekdayApart_ = (*first)->weekdayApart;
            }
        }
        // Counted twice because a split date is one field to the reader and several to the file. A
        // date in two fields and five numbers are 6 for the reader, 7 in the file.
        mostCommon(draws_, [](const SampleRow& r) { return r.fields.size(); }, common_, widest_);
        mostCommon(draws_, [](const SampleRow& r) { return r.fileFields(); }, commonFile_, widestFile_);
        // The widest line counts as well as the usual one, since a header may name a last column
        // that few lines fill.
        auto fits = [&](std::size_t most, std::size_t widestOne) {
            return header_.size() == most || header_.size() == widestOne;
        };
        if (!header_.empty()) {
            // The file's own fields are tried first. With a date split in two before five numbers,
            // 7 names fit the file and 6 the reader. A misfit still counts as File for a told
            // list, so that its names can be looked up.
            naming_.fit = fits(commonFile_, widestFile_) ? HeaderFit::File
                          : fits(common_, widest_)       ? HeaderFit::Reader
                          : told_                        ? HeaderFit::File
                                                         : HeaderFit::None;
        }
    }

    // --columns: field numbers or header names, as given: the file's fields, then the reader's.
    ColumnChoice takeTold() {
        // A header longer than the lines extends the range, so a column it names can be given even
        // where the sample lines end earlier.
        const std::size_t limit = std::max(widestFile_, header_.size());
        // Turns a place in the header into the file's field number, from 1, as the messages show
        // it.
        auto shown = [&](std::size_t headerField) {
            return std::to_string((naming_.fit == HeaderFit::Reader ? naming_.fileField(headerField) : headerField) + 1);
        };
        std::vector<std::size_t> fields;
        for (const ColumnList::Item& item : told_->items) {
            // From 0. For an item given by name this is a placeholder until the name has been
            // found.
            std::size_t file = item.field > 0 ? item.field - 1 : 0;
            if (item.field == 0) {
                const NameIn in = findName(item.name, header_);
                // Tested before field is used, because field is set as well when the name occurs
                // twice.
                if (in.second) {
                    return refuse("--columns: the header names two fields " + quotedField(item.name) + ": " +
                                  shown(*in.field) + " and " + shown(*in.second) + "; give the field number");
                }
                if (!in.field) {
                    if (header_.empty()) {
                        return refuse("--columns: the file has no header to find " + quotedField(item.name) +
                                      " in; give field numbers from 1");
                    }
                    std::string known;
                    for (std::size_t f = 0; f < header_.size(); ++f) known += (f ? ", " : "") + quotedField(header_[f]);
                    return refuse("--columns: no field of the header is named " + quotedField(item.name) +
                                  "; the header has " + known);
                }
                // A header over the reader's fields counts a split date once, so its index must be
                // shifted to the file's numbering before the checks below.
                file = naming_.fit == HeaderFit::Reader ? naming_.fileField(*in.field) : *in.field;
            }
            // With no draw lines and no header the limit is 0 and there is nothing to check
            // against.
            if (limit > 0 && file >= limit) {
                return refuse("--columns: there is no field " + std::to_string(file + 1) + "; the lines have " +
                              std::to_string(limit) + " fields");
            }
            const std::optional<std::size_t> field = naming_.numbers.readerField(file);
            if (!field) {
                // For messages, from 1: a date that starts at index 0 and takes two fields is
                // shown as fields 1-2.
                const std::size_t first = *naming_.numbers.date + 1;
                return refuse("--columns: field " + std::to_string(file + 1) + " is part of the date, in fields " +
                              std::to_string(first) + "-" + std::to_string(first + naming_.numbers.dateFields - 1) +
                              " on the first draw line; a date is given by its first field");
            }
            // Compared after translation, so a number and a name that mean the same field are also
            // caught.
            if (std::find(fields.begin(), fields.end(), *field) != fields.end()) {
                return refuse("--columns: field " + std::to_string(file + 1) + " is given twice");
            }
            fields.push_back(*field);
        }
        std::size_t next = 0;
        // The date is the first item, so taking it moves next on to the numbers.
        if (told_->dated()) date_ = fields[next++];
        // A told field that holds no date would be searched around on every line.
        if (date_ && !draws_.empty() &&
            std::none_of(draws_.begin(), draws_.end(), [&](const SampleRow* r) { return r->date == date_; })) {
            return refuse("--columns: field " + std::to_string(*date_ + 1) + " holds no date; the first draw line's "
                          "date begins in field " + std::to_string(*draws_.front()->date + 1));
        }
        layout_.numbersInOneField = told_->oneField();
        // At most five fields are left once the date is taken, given the list sizes
        // parseColumnList accepts.
        for (std::size_t k = 0; next < fields.size(); ++k) layout_.numbers[k] = fields[next++];
        const std::size_t count = told_->oneField() ? 1 : NumbersPerDraw;
        // With the numbers in one field just the first slot is in use; passing the rest would hide
        // column 0 from the notes.
        notes(std::vector<std::size_t>(layout_.numbers.begin(), layout_.numbers.begin() + static_cast<long>(count)));
        return finish(ColumnsBy::Told);
    }

    // What each column holds: a counter (it runs by one), a candidate for a number (1..34
    // on nearly every line), all five in one field.
    void sortColumns() {
        // One draw line in fifty may break a rule. The division rounds down, so below 50 lines
        // none may, from 50 one, from 100 two.
        tolerance_ = draws_.size() / 50;
        for (std::size_t f = 0; f < widest_; ++f) {
            if (date_ && f == *date_) continue;
            std::size_t inRange = 0, five = 0, up = 0, down = 0, pairs = 0;
            std::optional<int> previous;
            for (const SampleRow* row : draws_) {
                // A line that ends before this column reads as an empty field, which counts
                // against the column.
                const std::string_view field = f < row->fields.size() ? std::string_view(row->fields[f]) : std::string_view();
                inRange += numberIn(field).has_value();
                five += fiveInOneField(field);
                const int value = plainValue(field);
                const std::optional<int> v = value >= 0 ? std::optional<int>(value) : std::nullopt;
                if (v && previous) {
                    // A pair is two neighbouring draw lines that both have a plain value here. A
                    // gap resets previous, so values on either side of it are not compared.
                    ++pairs;
                    up += *v == *previous + 1;
                    down += *v + 1 == *previous;
                }
                previous = v;
            }
            // Up or down by one, with a tenth of the pairs excused: of 20 pairs 18 must fit, and
            // of fewer than 10 all of them. At least two pairs are needed, as a single step could
            // be chance.
            const bool counter = pairs >= 2 && std::max(up, down) + pairs / 10 >= pairs;
            if (counter) counters_.push_back(f);
            // The tolerance is added on the left rather than taken from the size, so the unsigned
            // numbers cannot drop below zero. With 100 lines, 98 must hold a number in range.
            if (inRange + tolerance_ >= draws_.size()) candidates_.push_back(f);
            if (five + tolerance_ >= draws_.size()) fives_.push_back(f);
        }
    }

    // A counter of the lines is no number of the draw, unless the numbers themselves run
    // by one (then every candidate does, and nothing would be left).
    void setAsideCounters() {
        std::vector<std::size_t> rest;
        for (std::size_t f : candidates_) {
            if (std::find(counters_.begin(), counters_.end(), f) == counters_.end()) rest.push_back(f);
        }
        // The counters are taken out when a draw can still be read without them, from five columns
        // or from one field. Otherwise the list of counters is emptied, so that notes does not
        // call a number column a counter.
        if (rest.size() >= NumbersPerDraw || !fives_.empty()) candidates_ = std::move(rest);
        else counters_.clear();
    }

    // What the header sets aside, as long as a draw is left.
    void setAsideNamed() {
        // Columns the header names as something other than a number go; unnamed and unrecognised
        // ones stay.
        auto keep = [&](std::size_t f) {
            const ColumnRole r = roleAt(f).role;
            return r != ColumnRole::Bonus && r != ColumnRole::Money && r != ColumnRole::Counter &&
                   r != ColumnRole::Weekday && r != ColumnRole::Date;
        };
        std::vector<std::size_t> c, v;
        std::copy_if(candidates_.begin(), candidates_.end(), std::back_inserter(c), keep);
        std::copy_if(fives_.begin(), fives_.end(), std::back_inserter(v), keep);
        // Both lists are replaced or neither. If the names would leave neither five columns nor a
        // field of five, they are not followed.
        if (c.size() >= NumbersPerDraw || !v.empty()) {
            candidates_ = std::move(c);
            fives_ = std::move(v);
        }
    }

    // The five from the candidates left: the header's own choice (one field named for all
    // five, or five named by place), or the content's, or a refusal naming them.
    ColumnChoice chooseFive() {
        std::optional<std::size_t> namedField;
        for (std::size_t f : fives_) {
            if (roleAt(f).role == ColumnRole::Numbers) namedField = namedField ? std::optional<std::size_t>() : f;
        }
        // Slot 0 is for the column named as the first number, slot 4 for the fifth.
        std::array<std::optional<std::size_t>, NumbersPerDraw> byPlace{};
        bool placesClear = true;
        for (std::size_t f : candidates_) {
            const HeaderRole r = roleAt(f);
            if (r.role != ColumnRole::Number || r.place > NumbersPerDraw) continue;
            auto& slot = byPlace[static_cast<std::size_t>(r.place - 1)];
            // Two columns named for the same place make the names useless for choosing, even if
            // all five slots end up filled.
            placesClear = placesClear && !slot;
            slot = f;
        }
        const bool placesNamed =
            placesClear && std::all_of(byPlace.begin(), byPlace.end(), [](const auto& s) { return s.has_value(); });
        // Reads all five slots, so it may be called just when placesNamed holds.
        auto namedPlaces = [&] {
            std::array<std::size_t, NumbersPerDraw> columns{};
            for (std::size_t k = 0; k < NumbersPerDraw; ++k) columns[k] = *byPlace[k];
            return columns;
        };

        // Too few single columns, so the numbers must be in one field. A sole such field needs no
        // name; among several the header has to decide.
        if (!fives_.empty() && candidates_.size() < NumbersPerDraw) {
            if (fives_.size() == 1) return oneField(fives_[0], ColumnsBy::Content);
            if (namedField) return oneField(*namedField, ColumnsBy::HeaderNames);
            return refuse("cannot tell which of " + candidateList(fives_, naming_) +
                          " holds the draw's five numbers, each holds five on every line; say which with " +
                          columnsAdvice(dated_, true) + " (field numbers from 1, or header names), for example --columns " +
                          exampleColumns(date_, fives_, 1, naming_));
        }
        // Reached when no field holds all five and too few columns hold a number on nearly every
        // line.
        if (candidates_.size() < NumbersPerDraw) {
            return refuse("the lines do not hold their five numbers in the same fields; say which they are with " +
                          columnsAdvice(dated_, false) + " or " + columnsAdvice(dated_, true));
        }
        const std::vector<std::size_t>& c = candidates_;
        // Exactly five columns and no rival field leave nothing to choose, so their names are not
        // consulted.
        if (fives_.empty() && c.size() == NumbersPerDraw) return apart({c[0], c[1], c[2], c[3], c[4]}, ColumnsBy::Content);
        // From here on there is more than one way to read the draw. Five columns named by place
        // come before a single field named for all the numbers.
        if (namedField && !placesNamed) return oneField(*namedField, ColumnsBy::HeaderNames);
        if (placesNamed) return apart(namedPlaces(), ColumnsBy::HeaderNames);
        if (fives_.empty() && c.size() <= MaxCandidates) return chooseByContent();
        // Both kinds are merged and sorted, so that the message lists the columns from left to
        // right.
        std::vector<std::size_t> all = candidates_;
        all.insert(all.end(), fives_.begin(), fives_.end());
        std::sort(all.begin(), all.end());
        return refuse("cannot tell which of " + candidateList(all, naming_) + " hold the draw's numbers; say which with " +
                      columnsAdvice(dated_, false) + " or " + columnsAdvice(dated_, true) +
                      " (field numbers from 1, or header names)");
    }

    // Of more candidates than five, the one choice that holds five different numbers on
    // every line, or of those the one written in order on every line.
    ColumnChoice chooseByContent() {
        // Must stay alive and unchanged below, because the two lists hold pointers into it.
        const std::vector<Choice> all = choicesOfFive(candidates_, draws_);
        std::vector<const Choice*> different, inOrder;
        for (const Choice& c : all) {
            if (c.notDifferent <= tolerance_) different.push_back(&c);
        }
        for (const Choice* c : different) {
            if (c->notInOrder <= tolerance_) inOrder.push_back(c);
        }
        // Take five numbers in rising order and a bonus column that differs from them on every
        // line. All six choices then hold different numbers, but leaving out the bonus may be the
        // one choice in order throughout, and that settles it.
        if (different.size() == 1) return apart(different[0]->columns, ColumnsBy::Content);
        if (different.size() > 1 && inOrder.size() == 1) return apart(inOrder[0]->columns, ColumnsBy::Content);
        // Tells the user which rule failed: no choice passed, or too many did and the order did
        // not single one out.
        const std::string why =
            different.empty() ? "no five of them hold five different numbers on every line"
                              : std::to_string(different.size()) + " choices of five hold five different numbers on every line" +
                                    (inOrder.empty() ? std::string() : ", " + std::to_string(inOrder.size()) + " of them in order");
        return refuse("cannot tell which five of " + candidateList(candidates_, naming_) + " are the draw's numbers: " + why +
                      "; say which with " + columnsAdvice(dated_, false) +
                      " (field numbers from 1, or header names), for example --columns " +
                      exampleColumns(date_, candidates_, NumbersPerDraw, naming_));
    }

    HeaderRole roleAt(std::size_t f) const { return naming_.roleAt(f); }

    ColumnNote note(std::size_t f, std::string_view what = {}) const {
        const std::string* name = naming_.nameAt(f);
        // Described in the file's field numbering, as the user sees the file; the 1 is the width,
        // since just a date can span several fields.
        return ColumnNote{naming_.fileField(f), 1, name ? *name : std::string(), what, std::nullopt, {}};
    }

    // Call it only with date_ set. The date's first field has the same index in both numberings,
    // as nothing before it is joined.
    ColumnNote dateNote() const {
        ColumnNote n{*date_, naming_.numbers.dateFields, {}, {}, std::nullopt, {}};
        // A weekday in a field of its own is split off from the front: a date over fields 0 and 1
        // becomes weekday 0 and a date in field 1, one field wide.
        if (weekdayApart_) {
            n.weekday = *date_;
            ++n.field;
            --n.fields;
        }
        // Here each part of the date has a name of its own, the weekday's included; in the other
        // fit one name covers the whole date.
        if (naming_.fit == HeaderFit::File) {
            if (n.field < header_.size()) n.name = header_[n.field];
            for (std::size_t k = 1; k < n.fields && n.field + k < header_.size(); ++k) n.moreNames.push_back(header_[n.field + k]);
            if (n.weekday && *n.weekday < header_.size()) n.weekdayName = header_[*n.weekday];
        } else if (const std::string* name = naming_.nameAt(*date_)) {
            n.name = *name;
        }
        return n;
    }

    // What each column left holds, for the user: what the header calls it stands; the
    // content tells only for the rest.
    void notes(const std::vector<std::size_t>& columns) {
        // Goes past the widest line when the header names more columns, so that those are reported
        // too.
        for (std::size_t f = 0; f < std::max(widest_, naming_.namedFields()); ++f) {
            if ((date_ && f == *date_) || std::find(columns.begin(), columns.end(), f) != columns.end()) continue;
            std::string_view what = roleName(roleAt(f).role);
            const bool named = roleAt(f).role != ColumnRole::Unknown;
            if (!named && std::find(counters_.begin(), counters_.end(), f) != counters_.end()) {
                what = roleName(ColumnRole::Counter);
            } else if (!named && std::find(candidates_.begin(), candidates_.end(), f) != candidates_.end()) {
                what = roleName(ColumnRole::Bonus);
            }
            // The header calls it a number of the draw, yet it was not chosen, so its role name
            // would mislead beside the columns that were.
            if (roleAt(f).role == ColumnRole::Number || roleAt(f).role == ColumnRole::Numbers) what = {};
            // Just the first draw line is looked at, and it may be too short to have this column.
            if (what.empty() && !draws_.empty() && f < draws_.front()->fields.size() &&
                isWeekdayName(draws_.front()->fields[f])) {
                what = roleName(ColumnRole::Weekday);
            }
            choice_.ignored.push_back(note(f, what));
        }
    }

    // Last step of every successful choice. The layout's numbers must be set by then, and notes
    // must have filled the ignored columns.
    ColumnChoice finish(ColumnsBy by) {
        layout_.date = date_;
        choice_.layout = layout_;
        choice_.by = by;
        if (date_) choice_.date = dateNote();
        // The remaining slots of a single field layout mean nothing and must not be reported as
        // columns.
        const std::size_t count = layout_.numbersInOneField ? 1 : NumbersPerDraw;
        for (std::size_t k = 0; k < count; ++k) choice_.numbers.push_back(note(layout_.numbers[k]));
        return choice_;
    }

    ColumnChoice oneField(std::size_t f, ColumnsBy by) {
        layout_.numbersInOneField = true;
        // Slot 0 carries the field. The zeros merely fill the array and do not stand for column 0.
        layout_.numbers = {f, 0, 0, 0, 0};
        notes({f});
        return finish(by);
    }

    ColumnChoice apart(const std::array<std::size_t, NumbersPerDraw>& columns, ColumnsBy by) {
        layout_.numbersInOneField = false;
        layout_.numbers = columns;
        notes(std::vector<std::size_t>(columns.begin(), columns.end()));
        return finish(by);
    }

    // A refused choice carries its reason and no layout, since finish is what copies the layout
    // in.
    ColumnChoice refuse(std::string why) {
        choice_.refusal = std::move(why);
        return choice_;
    }

    std::span<const std::string> header_;
    // Null when the columns are to be found from the content and the header.
    const ColumnList* told_;
    ColumnChoice choice_;
    LineLayout layout_;
    bool dated_ = false;
    // The sample's draw lines, pointing into the caller's rows; placeDate drops those with the
    // date in another place.
    std::vector<const SampleRow*> draws_;
    // The date's place in the reader's fields; empty for a file without dates, and until placeDate
    // or takeTold sets it.
    std::optional<std::size_t> date_;
    Naming naming_;
    bool weekdayApart_ = false;
    // The usual and the greatest number of fields on a draw line, first as the reader counts them,
    // then as the file has them.
    std::size_t common_ = 0, widest_ = 0, commonFile_ = 0, widestFile_ = 0;
    std::size_t tolerance_ = 0;
    // Reader's fields, in rising order. With told columns they stay empty, so notes then goes by
    // the header and the weekday check alone.
    std::vector<std::size_t> candidates_, fives_, counters_;
};

}  // namespace

// Builds a new ColumnWork for each call, because its steps use up and narrow the lists it holds
// and run() cannot be repeated on them.
ColumnChoice chooseColumns(Separator separator, std::span<const SampleRow> rows, std::span<const std::string> header,
                           const ColumnList* told) {
    return ColumnWork(separator, rows, header, told).run();
}

}  // namespace quorvane
