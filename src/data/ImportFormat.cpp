/*
 * Turns the text of a result history into draws, oldest first, or refuses it with reasons tied to
 * line numbers. importDraws walks the lines once; the first line whose shape fits settles
 * separator and columns, and readDrawLine then makes of that line and of each later one either an
 * Entry or a fault. For dated files the entries that passed go on to checkDateSequence, which
 * needs the order read from the first and last of them. The two stages fill separate fault lists,
 * merged by line at the end, and a single fault leaves the draws empty.
 */
#include "data/ImportFormat.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

#include "data/DrawCalendar.h"
#include "data/TextFields.h"

namespace quorvane {
namespace {

constexpr std::size_t MaxKeptFields = 7;  // the widest form: draw, date, five numbers

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool digitsOnly(std::string_view s) {
    // all_of holds for an empty range, so without the first test the empty field in "Date;;N1"
    // would pass for digits and the header for a draw line.
    return !s.empty() && std::all_of(s.begin(), s.end(), isDigit);
}

// The fields of a line. Every field is counted; only the first few are kept, so a line
// of any length costs no memory.
struct Fields {
    std::array<std::string_view, MaxKeptFields> kept{};
    std::size_t count = 0;
    // Test `count` before indexing: f[6] is read only when the count is 7, and places past the
    // count hold empty views.
    std::string_view operator[](std::size_t i) const { return kept[i]; }
    void add(std::string_view f) {
        if (count < kept.size()) kept[count] = trimmed(f);
        ++count;
    }
};

Fields splitFields(std::string_view line, char separator) {
    Fields fields;
    // A run of blanks is one separator and blanks at the ends give no field. With the other
    // separators empty fields count: "1,,2" has three, and "1,2," has three with the last one
    // empty.
    if (separator == ' ') {
        std::size_t pos = 0;
        for (;;) {
            while (pos < line.size() && isBlank(line[pos])) ++pos;
            if (pos == line.size()) break;
            const std::size_t start = pos;
            while (pos < line.size() && !isBlank(line[pos])) ++pos;
            fields.add(line.substr(start, pos - start));
        }
        return fields;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        // On the last field `end` is npos; the length is then far too large and substr cuts it at
        // the end of the line.
        fields.add(line.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

// Blanks come last because they may also stand around fields split by something else: "3; 7; 12"
// holds both and must split at the semicolons.
char separatorOf(std::string_view line) {
    for (char c : {'\t', ';', ','}) {
        if (line.find(c) != std::string_view::npos) return c;
    }
    return ' ';
}

// The first line is a header when no field, whatever separates them, is digits only.
bool isHeader(std::string_view line) {
    std::size_t start = 0;
    // `start` may equal the size after a trailing separator; the empty field there is looked at,
    // and end + 1 then ends the loop.
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find_first_of(",;\t ", start), line.size());
        if (digitsOnly(line.substr(start, end - start))) return false;
        start = end + 1;
    }
    return true;
}

// Looks for the sign only, so a damaged date such as 1993-13-40 still settles the columns and is
// reported by readDrawLine as no date, not as an unknown line shape.
bool looksLikeDate(std::string_view field) {
    return field.find_first_of("-/") != std::string_view::npos;
}

std::optional<ImportColumns> columnsOf(const Fields& f) {
    if (f.count == 5) return ImportColumns::Numbers;
    if (f.count == 6 && looksLikeDate(f[0])) return ImportColumns::DateFirst;
    if (f.count == 6 && looksLikeDate(f[5])) return ImportColumns::DateLast;
    if (f.count == 7 && looksLikeDate(f[1])) return ImportColumns::IndexDate;
    return std::nullopt;
}

struct ColumnPlaces {
    std::size_t fields;
    int date;   // -1: none
    int index;  // -1: none
    std::size_t firstNumber;
    const char* what;
};

// The field count, the positions and the wording of messages for a form all come from here.
// firstNumber + 4 must stay below `fields`, since readDrawLine checks only the count before it
// indexes.
ColumnPlaces placesOf(ImportColumns columns) {
    switch (columns) {
    case ImportColumns::Numbers: return {5, -1, -1, 0, "five numbers"};
    case ImportColumns::DateFirst: return {6, 0, -1, 1, "a date, then five numbers"};
    case ImportColumns::DateLast: return {6, 5, -1, 0, "five numbers, then a date"};
    case ImportColumns::IndexDate: return {7, 1, 0, 2, "a draw index, a date and five numbers"};
    }
    return {5, -1, -1, 0, "five numbers"};
}

const char* separatorName(char separator) {
    switch (separator) {
    case '\t': return "tab";
    case ';': return "semicolon";
    case ',': return "comma";
    default: return "blank";
    }
}

// YYYY-MM-DD or M/D/YYYY, as yyyymmdd, or nothing when the field is no real date.
std::optional<int> parseDate(std::string_view field) {
    // The length is checked apart from the value, so "93-2-5" fails for its two-digit year though
    // 93 is a plain number.
    auto part = [](std::string_view s, std::size_t minDigits, std::size_t maxDigits) -> std::optional<int> {
        if (s.size() < minDigits || s.size() > maxDigits) return std::nullopt;
        return plainNumber(s);
    };
    // The sign also sets the order of the parts: year first with '-', month first with '/'.
    // "2/5/1993" becomes 19930205, while "1993-2/5" holds a single '-' and is refused below.
    const char separator = field.find('-') != std::string_view::npos ? '-' : '/';
    const std::size_t a = field.find(separator);
    const std::size_t b = a == std::string_view::npos ? a : field.find(separator, a + 1);
    // Exactly two separators are accepted; the substr calls below rely on both positions being
    // found.
    if (b == std::string_view::npos || field.find(separator, b + 1) != std::string_view::npos) return std::nullopt;
    const std::string_view first = field.substr(0, a), second = field.substr(a + 1, b - a - 1),
                           third = field.substr(b + 1);
    const std::optional<int> year = separator == '-' ? part(first, 4, 4) : part(third, 4, 4);
    const std::optional<int> month = separator == '-' ? part(second, 1, 2) : part(first, 1, 2);
    const std::optional<int> day = separator == '-' ? part(third, 1, 2) : part(second, 1, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1) return std::nullopt;
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    // The range test above must come first, as the month is the index into the table. By the leap
    // rule 2000-02-29 is a date and 1900-02-29 is none.
    const int length = *month == 2 && leap ? 29 : MonthLengths[*month];
    if (*day > length) return std::nullopt;
    return *year * 10000 + *month * 100 + *day;
}

// The date of every draw the calendar holds, as yyyymmdd, ascending.
const std::vector<int>& drawDays() {
    // Built on the first call, so an undated file never pays for it. As yyyymmdd, numbers sort the
    // way dates do, which the binary search in drawOn depends on.
    static const std::vector<int> days = [] {
        std::vector<int> v(MaximumDraws);
        for (int i = 0; i < MaximumDraws; ++i) {
            const DrawDateResult d = DrawDate(i);
            v[static_cast<std::size_t>(i)] = d.year * 10000 + d.month * 100 + d.day;
        }
        return v;
    }();
    return days;
}

// The draw index of a date, or why there is none.
std::optional<int> drawOn(int day, std::string& why) {
    const std::vector<int>& days = drawDays();
    const auto it = std::lower_bound(days.begin(), days.end(), day);
    // Entry i is the date of draw i, so the position found is the draw index itself. `why` is set
    // only when no index is returned.
    if (it != days.end() && *it == day) return static_cast<int>(it - days.begin());
    if (it == days.begin()) why = "is before the first draw, " + isoDate(0);
    else if (it == days.end()) why = "is after the last draw the calendar holds, " + isoDate(LastCalendarDraw);
    else why = "is not the date of a draw";
    return std::nullopt;
}

// Keeps the first `limit` faults and counts the rest; a reason is only composed when it
// is kept.
class FaultList {
public:
    // With a limit of 0 nothing is kept, but the count still grows, and ImportResult::refused()
    // looks at that count too.
    explicit FaultList(std::size_t limit) : limit_(limit) {}
    template <class MakeReason>
    void add(int line, MakeReason&& makeReason) {
        if (kept_.size() < limit_) kept_.push_back({line, makeReason()});
        else ++more_;
    }
    const std::vector<ArchiveFault>& kept() const { return kept_; }
    long long more() const { return more_; }

private:
    std::size_t limit_;
    std::vector<ArchiveFault> kept_;
    long long more_ = 0;
};

// One draw line that passed its own checks.
struct Entry {
    int line;
    int ordinal;  // its place among all draw lines, faulty ones included
    int drawIndex;  // from its date; -1 when undated
    DrawRecord record;
};

// Checks a line against the columns; on success fills `entry` (but its ordinal).
bool readDrawLine(const Fields& f, char separator, ImportColumns columns, int line, FaultList& faults,
                  Entry& entry) {
    const ColumnPlaces places = placesOf(columns);
    // The first fault found ends the check, so a line yields at most one fault here. The caller
    // drops `entry` on failure, when it may be partly filled.
    if (f.count != places.fields) {
        faults.add(line, [&] {
            return "expected " + std::to_string(places.fields) + " " + separatorName(separator) +
                   "-separated fields (" + places.what + "), found " + std::to_string(f.count);
        });
        return false;
    }
    std::array<int, NumbersPerDraw> numbers{};
    for (std::size_t k = 0; k < NumbersPerDraw; ++k) {
        const std::string_view field = f[places.firstNumber + k];
        const std::optional<int> n = plainNumber(field);
        if (!n) {
            faults.add(line, [&] { return quotedField(field) + " is not a number"; });
            return false;
        }
        if (*n < 1 || *n > HighestNumber) {
            faults.add(line, [&] { return "number " + std::to_string(*n) + " is outside 1..34"; });
            return false;
        }
        numbers[k] = *n;
    }
    // Sorting puts equal numbers side by side and also gives the ascending order a DrawRecord has:
    // 12 3 7 3 30 becomes 3 3 7 12 30, and the second 3 is the fault.
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t k = 1; k < NumbersPerDraw; ++k) {
        if (numbers[k] == numbers[k - 1]) {
            faults.add(line, [&] { return "number " + std::to_string(numbers[k]) + " appears twice"; });
            return false;
        }
    }
    for (std::size_t k = 0; k < NumbersPerDraw; ++k) entry.record.numbers[k] = static_cast<std::uint8_t>(numbers[k]);

    entry.line = line;
    entry.drawIndex = -1;
    if (places.date < 0) return true;
    const std::string_view dateField = f[static_cast<std::size_t>(places.date)];
    const std::optional<int> day = parseDate(dateField);
    if (!day) {
        faults.add(line, [&] { return quotedField(dateField) + " is not a date (YYYY-MM-DD or M/D/YYYY)"; });
        return false;
    }
    std::string why;
    const std::optional<int> drawIndex = drawOn(*day, why);
    if (!drawIndex) {
        faults.add(line, [&] { return quotedField(dateField) + " " + why; });
        return false;
    }
    entry.drawIndex = *drawIndex;
    if (places.index >= 0) {
        const std::string_view indexField = f[static_cast<std::size_t>(places.index)];
        // Two optionals are compared: an index that is no plain number is empty and so differs
        // from the draw index found, which makes it a fault as well. "007" equals draw 7.
        if (plainNumber(indexField) != drawIndex) {
            faults.add(line, [&] {
                return "the draw index " + quotedField(indexField) + " does not go with " + isoDate(*drawIndex) +
                       ", the date of draw " + std::to_string(*drawIndex);
            });
            return false;
        }
    }
    return true;
}

std::string missingDraws(int from, int to) {
    if (from == to) return "the draw of " + isoDate(from) + " is missing";
    return "the draws of " + isoDate(from) + " to " + isoDate(to) + " (" + std::to_string(to - from + 1) +
           " draws) are missing";
}

// The dates must name every draw from 0 on exactly once, in the order of the file. A
// faulty line between two dated ones may stand for a draw, so a gap is only reported when
// it is wider than the faulty lines in it; each gap and each repeat is reported once.
void checkDateSequence(const std::vector<Entry>& entries, int drawLines, DrawOrder order, FaultList& faults) {
    const bool oldestFirst = order == DrawOrder::OldestFirst;
    // Oldest first, a draw -1 "before" the file makes a missing draw 0 a gap like any other.
    const Entry* previous = nullptr;
    // With both at -1, draw 0 on the first draw line has step 1 and no lines in between, so
    // nothing is reported.
    int previousIndex = -1, previousOrdinal = -1;
    for (const Entry& e : entries) {
        // Newest first, the first entry is only the starting point: nothing in the file tells
        // which draw should be its newest.
        if (!oldestFirst && previous == nullptr) {
            previous = &e;
            previousIndex = e.drawIndex;
            previousOrdinal = e.ordinal;
            continue;
        }
        const int step = oldestFirst ? e.drawIndex - previousIndex : previousIndex - e.drawIndex;
        // `previous` stays where it was: for the draws 4, 4, 5 the second 4 is reported, and 5
        // then follows the first 4 by one step.
        if (step <= 0) {
            faults.add(e.line, [&] {
                if (step == 0) return isoDate(e.drawIndex) + " again, as on line " + std::to_string(previous->line);
                return isoDate(e.drawIndex) + " is out of order: line " + std::to_string(previous->line) +
                       " holds " + isoDate(previousIndex);
            });
            continue;
        }
        // Draws missing against lines in between. Draw 2 at ordinal 1 and draw 5 at ordinal 3 lack
        // two draws with one line between, so 3 to 4 are reported; with draw 5 at ordinal 4 the
        // two lines between may be those draws.
        if (step - 1 > e.ordinal - previousOrdinal - 1) {
            faults.add(e.line, [&] {
                // Newest first the later line has the lower index, so the ends swap: 9 followed by
                // 6 lacks 7 to 8.
                const int a = oldestFirst ? previousIndex + 1 : e.drawIndex + 1;
                const int b = oldestFirst ? e.drawIndex - 1 : previousIndex - 1;
                return missingDraws(a, b) + " before this line";
            });
        }
        previous = &e;
        previousIndex = e.drawIndex;
        previousOrdinal = e.ordinal;
    }
    // Newest first, the file must end with draw 0.
    if (!oldestFirst && previous != nullptr && previousIndex > drawLines - 1 - previousOrdinal) {
        // After draw n there should follow n more lines. If draw 2 stands on the last draw line
        // none follow, and draws 0 to 1 are missing.
        faults.add(previous->line, [&] { return missingDraws(0, previousIndex - 1) + " after this line"; });
    }
}

}  // namespace

ImportResult importDraws(std::string_view text, const ImportOptions& options) {
    ImportResult result;
    FaultList lineFaults(options.faultLimit);
    std::vector<Entry> entries;
    std::optional<ImportColumns> columns;
    int drawLines = 0;
    int lineNumber = 0;
    int lastLine = 0;
    bool firstLine = true;

    // Left in place, the mark would cling to the first field and spoil its number or date.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Tested before the increment below, which would otherwise overflow.
        if (lineNumber == std::numeric_limits<int>::max()) {
            lineFaults.add(lineNumber, [] { return std::string("the file has more lines than can be counted"); });
            break;
        }
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (trimmed(line).empty()) continue;
        lastLine = lineNumber;
        // The exchange clears the flag on the first non-blank line whatever isHeader says. A
        // header leaves before the draw count, so it takes no ordinal.
        if (std::exchange(firstLine, false) && isHeader(line)) {
            result.header = true;
            continue;
        }

        // Taken before the line is checked, because checkDateSequence sets the ordinals of faulty
        // lines against gaps in the dates.
        const int ordinal = drawLines++;
        // Equality, not greater-than, so the fault is added once however many lines follow.
        if (drawLines == MaximumDraws + 1) {
            lineFaults.add(lineNumber, [] {
                return "more than " + std::to_string(MaximumDraws) + " draws; the calendar ends with draw " +
                       std::to_string(LastCalendarDraw) + " on " + isoDate(LastCalendarDraw);
            });
        }
        Fields fields;
        if (!columns) {
            const char separator = separatorOf(line);
            // Until a line fits, each line chooses its separator afresh; the ones that fail are
            // faults and count as draw lines.
            fields = splitFields(line, separator);
            columns = columnsOf(fields);
            if (!columns) {
                lineFaults.add(lineNumber, [&] {
                    return "expected five numbers, a date and five numbers, or a draw index, a date and five "
                           "numbers; found " +
                           std::to_string(fields.count) + " " + separatorName(separator) + "-separated fields";
                });
                continue;
            }
            result.separator = separator;
            result.columns = *columns;
        } else {
            fields = splitFields(line, result.separator);
        }
        Entry entry{};
        if (!readDrawLine(fields, result.separator, *columns, lineNumber, lineFaults, entry)) continue;
        entry.ordinal = ordinal;
        if (drawLines <= MaximumDraws) entries.push_back(entry);
    }

    if (drawLines == 0) {
        lineFaults.add(std::max(lastLine, 1), [] { return std::string("the file holds no draws"); });
    } else if (drawLines < MinimumDraws) {
        lineFaults.add(lastLine, [&] {
            return "only " + std::to_string(drawLines) + " draws; at least " + std::to_string(MinimumDraws) +
                   " are needed";
        });
    }

    result.order = options.undatedOrder;
    FaultList sequenceFaults(options.faultLimit);
    // If no line fitted, `columns` still has its default, Numbers, so the file counts as undated
    // and the date checks are skipped.
    if (result.dated()) {
        // The first and the last dated draw tell the order, so one wrong date at either
        // end cannot turn the whole file around.
        result.order = entries.size() >= 2 && entries.back().drawIndex < entries.front().drawIndex
                           ? DrawOrder::NewestFirst
                           : DrawOrder::OldestFirst;
        // Past the cap `entries` ends before the file does, and the file is refused already.
        if (drawLines <= MaximumDraws) checkDateSequence(entries, drawLines, result.order, sequenceFaults);
    }

    // Both lists are in line order; the first faults of the two together are kept.
    std::vector<ArchiveFault> all = lineFaults.kept();
    all.insert(all.end(), sequenceFaults.kept().begin(), sequenceFaults.kept().end());
    // Stable, so where both lists name the same line the fault from the line's own check comes
    // first.
    std::stable_sort(all.begin(), all.end(), [](const ArchiveFault& a, const ArchiveFault& b) { return a.line < b.line; });
    result.moreFaults = lineFaults.more() + sequenceFaults.more();
    // Each list may be full on its own. With a limit of 50, lists of 40 and 30 make 70; 50 stay
    // and 20 are added to the count.
    if (all.size() > options.faultLimit) {
        result.moreFaults += static_cast<long long>(all.size() - options.faultLimit);
        all.resize(options.faultLimit);
    }
    result.faults = std::move(all);
    if (result.refused()) return result;

    result.draws.reserve(entries.size());
    for (const Entry& e : entries) result.draws.push_back(e.record);
    // The entries are in file order, while `draws` is indexed by draw number.
    if (result.order == DrawOrder::NewestFirst) std::reverse(result.draws.begin(), result.draws.end());
    return result;
}

std::string describeImport(const ImportResult& result) {
    std::string out = std::string(separatorName(result.separator)) + "-separated, ";
    out += result.header ? "header skipped, " : "no header, ";
    out += placesOf(result.columns).what;
    out += result.order == DrawOrder::OldestFirst ? ", oldest first" : ", newest first";
    if (result.dated()) out += ", as the dates tell";
    return out;
}

ArchiveChange compareDraws(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& after) {
    ArchiveChange change;
    const std::size_t common = std::min(before.size(), after.size());
    // Draws are matched by position, which is their index; each comparison adds 0 or 1.
    for (std::size_t i = 0; i < common; ++i) change.changed += before[i] != after[i];
    // At least one of these two differences is 0: 10 draws before and 12 after give 2 added and
    // none removed.
    change.added = static_cast<int>(after.size() - common);
    change.removed = static_cast<int>(before.size() - common);
    return change;
}

}  // namespace quorvane
