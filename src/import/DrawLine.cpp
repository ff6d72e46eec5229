// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/DrawLine.h"

#include <algorithm>

#include "data/DrawCalendar.h"
#include "data/TextFields.h"
#include "import/FieldNumbers.h"

namespace quorvane {
namespace {

// What joins numbers written together: anything but digits and letters, at most a few
// characters ("-", " - ", ", ", "|", "+", an en dash) around blanks; blanks alone too.
constexpr std::size_t MaxJoiner = 3;
// Bytes above 127 are no letters here, so the bytes of an en dash pass as a joiner in
// numbersInField.
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The stretch of line from begin to end, or an empty view when either pointer lies outside line or
// they are out of order. A field's view need not point into the line, and substr must not be given
// an offset computed from such a pointer.
std::string_view within(std::string_view line, const char* begin, const char* end) {
    if (begin < line.data() || end > line.data() + line.size() || begin > end) return {};
    return line.substr(static_cast<std::size_t>(begin - line.data()), static_cast<std::size_t>(end - begin));
}

std::string fieldRange(std::size_t first, std::size_t last) {
    if (first == last) return "field " + std::to_string(first);
    return "fields " + std::to_string(first) + "-" + std::to_string(last);
}

// Strings are built by appending: GCC 12 warns of a false overlap (-Wrestrict) where a
// literal is added to a temporary string.
std::string dayText(int index) {
    std::string out = std::to_string(index);
    out += " on ";
    out += DrawDate(index).weekday;
    out += " ";
    out += isoDate(index);
    return out;
}

// Zeros are put in front by hand: year 93, month 2, day 5 gives "0093-02-05". It takes dates the
// calendar may not hold a draw for, where dayText needs a draw's index.
std::string isoOf(const CalendarDate& d) {
    auto two = [](int v) {
        std::string out(v < 10 ? "0" : "");
        out += std::to_string(v);
        return out;
    };
    const std::string digits = std::to_string(d.year);
    std::string year(digits.size() < 4 ? 4 - digits.size() : 0, '0');
    year += digits;
    year += '-';
    year += two(d.month);
    year += '-';
    year += two(d.day);
    return year;
}

// Whether a time could be read after a date ending with field `date`: a time is read
// across blanks and empty fields, so only a field with a ':' after them can hold one.
bool timeMayFollow(std::span<const std::string_view> fields, std::size_t date) {
    for (std::size_t k = date + 1; k < fields.size(); ++k) {
        const std::string_view f = fields[k];
        // Blank fields are skipped because a time is read across them; the first field with text
        // in it decides.
        if (f.find_first_not_of(" \t") == std::string_view::npos) continue;
        return f.find(':') != std::string_view::npos;
    }
    return false;
}

}  // namespace

// Returns how many numbers the field holds, or -1 when it is not a plain run of numbers with one
// joiner throughout. An empty field gives 0. Only the first NumbersPerDraw values are stored, and
// out may be partly filled when -1 is returned.
int numbersInField(std::string_view field, std::array<int, NumbersPerDraw>& out) {
    int count = 0;
    std::size_t i = 0;
    // The joiner the first gap holds, blanks around it aside: every gap must hold the same.
    std::string_view joiner;
    bool joinerKnown = false;
    while (i < field.size()) {
        // Only the first pass can fail here, on a field that starts with a blank or a sign: the
        // gap loop below stops at a digit or at the end.
        if (!isDigit(field[i])) return -1;
        int value = 0;
        std::size_t digits = 0;
        for (; i < field.size() && isDigit(field[i]); ++i, ++digits) {
            // Nine digits at most go into value, which keeps it below 1,000,000,000 and within an
            // int; further digits are only counted, so that the check below can refuse the number.
            if (digits < 9) value = value * 10 + (field[i] - '0');
        }
        if (digits > 9) return -1;
        // Numbers past the fifth are counted but not stored, so "1-2-3-4-5-6" returns 6 and the
        // message can name that count.
        if (count < NumbersPerDraw) out[static_cast<std::size_t>(count)] = value;
        ++count;
        const std::size_t gap = i;
        while (i < field.size() && !isDigit(field[i])) ++i;
        // No gap means the field ended on a digit, which is the regular way out of the loop.
        if (i == gap) continue;
        if (i == field.size()) return -1;  // a joiner at the end
        std::string_view core = field.substr(gap, i - gap);
        while (!core.empty() && isBlank(core.front())) core.remove_prefix(1);
        while (!core.empty() && isBlank(core.back())) core.remove_suffix(1);
        // The length is in bytes and is taken after the blanks are trimmed: " - " counts as 1, an
        // en dash in UTF-8 as 3. A word such as "and" would fit the length, so letters are refused
        // separately.
        if (core.size() > MaxJoiner || std::any_of(core.begin(), core.end(), isAsciiLetter)) return -1;
        if (!joinerKnown) {
            joiner = core;
            // A flag is needed because blanks alone leave an empty joiner, which is a valid one:
            // "3 9, 17" fails since "" and "," differ.
            joinerKnown = true;
        } else if (core != joiner) {
            return -1;
        }
    }
    return count;
}

// The first fault found is kept and later ones are dropped, so a line with several bad fields is
// reported by the earliest one checked.
void DrawLineReader::setFault(LineFault fault, std::string_view text, int value) {
    if (result_.fault != LineFault::None) return;
    result_.fault = fault;
    result_.faultText = text;
    result_.faultValue = value;
}

// Reads the date first, because its width decides where the numbers after it stand, then the
// numbers. The result is the reader's own and is overwritten by the next call.
const DrawLine& DrawLineReader::read(std::string_view line) {
    result_ = DrawLine{};
    if (!splitFields(line, layout_.separator, fields_)) {
        result_.fault = LineFault::Split;
        result_.faultText = fields_.fault();
        return result_;
    }
    const std::span<const std::string_view> fields(fields_.begin(), fields_.end());
    std::size_t after = 0;
    // Without a date in the layout readDate is not called, which its dereference of layout_.date
    // relies on; after stays 0 and no field is shifted.
    const bool dated = layout_.date && readDate(fields, line, after);
    const LineFault dateFault = result_.fault;
    // The date's fault is set aside so that setFault can record one for the numbers. The numbers
    // are read even after a bad date, since they tell whether the line holds a draw at all.
    result_.fault = LineFault::None;
    readNumbers(fields, after);
    if (!result_.holdsDraw) {
        result_.fault = LineFault::NoDraw;
        return result_;
    }
    // A date fault takes precedence over a number fault, but only on a line that holds a draw; a
    // heading, for example, ends as NoDraw above.
    if (dateFault != LineFault::None) {
        result_.fault = dateFault;
        result_.faultText = result_.dateText;
    }
    if (!dated) result_.drawIndex = -1;
    return result_;
}

// The date where the layout has it, or else the first field a date begins in. after is
// the field past the date.
bool DrawLineReader::readDate(std::span<const std::string_view> fields, std::string_view line, std::size_t& after) {
    const std::size_t place = *layout_.date;
    std::size_t at = place;
    DateAcross found;
    // The short path takes one field only. With a time in a later field, as in "Feb 5, 1993" then
    // "23:00", it would leave the time to be read as a number, so readDateAcross handles that case
    // and counts the time's field too.
    if (place < fields.size() && !timeMayFollow(fields, place) &&
        readShortNamedDate(fields[place], layout_.dateOrder, found.reading)) {
        found.fields = 1;
    } else {
        found = readDateAcross(fields, place, layout_.dateOrder);
    }
    // Runs only while nothing was found at the layout's place; the fields are tried from the left
    // and the first that begins a date wins, with at left on it.
    for (std::size_t p = 0; found.fields == 0 && p < fields.size(); ++p) {
        if (p == place) continue;
        found = readDateAcross(fields, p, layout_.dateOrder);
        at = p;
    }
    if (found.fields == 0) {
        // This gives a shift of 0 in readNumbers, so the numbers are looked for exactly where the
        // layout puts them.
        after = place + 1;  // where the date would have ended
        result_.fault = LineFault::NoDate;
        result_.dateText = place < fields.size() ? fields[place] : std::string_view();
        return false;
    }
    // A year-first date is read so whatever order the other dates have.
    if (found.reading.status == DateStatus::OtherOrder && found.reading.orders == DateOrders{false, false, true}) {
        found = readDateAcross(fields, at, DateOrder::YMD);
    }
    after = at + found.fields;
    result_.date = found.reading;
    const std::string_view joined = within(line, fields[at].data(), fields[after - 1].data() + fields[after - 1].size());
    // The joined text keeps the separators between the fields of the date; when the views do not
    // lie in the line, the first field alone stands for it.
    result_.dateText = joined.empty() ? fields[at] : joined;
    switch (found.reading.status) {
    case DateStatus::Read: break;
    case DateStatus::OtherOrder: result_.fault = LineFault::OtherOrder; return false;
    case DateStatus::NoSuchDay: result_.fault = LineFault::NoSuchDay; return false;
    case DateStatus::WrongWeekday: result_.fault = LineFault::WrongWeekday; return false;
    case DateStatus::NotADate: result_.fault = LineFault::NoDate; return false;
    }
    const CalendarDate& d = found.reading.date;
    // A valid calendar day without a draw is a fault of its own; result_.date is already set, so
    // the message can name the draws around it.
    const std::optional<int> index = drawOnDate(d.year, d.month, d.day);
    if (!index) {
        result_.fault = LineFault::NotADrawDate;
        return false;
    }
    result_.drawIndex = *index;
    return true;
}

void DrawLineReader::readNumbers(std::span<const std::string_view> fields, std::size_t after) {
    // Fields after the date count from its end.
    const std::size_t date = layout_.date.value_or(fields.size() + 1);
    // With the date in field 0 written as "Feb", "5,", "1993", after is 3 and shift is 2, so the
    // layout's field 1 is read from field 3. Fields before the date keep their places.
    const std::size_t shift = after > date + 1 ? after - date - 1 : 0;
    auto fieldAt = [&](std::size_t logical) { return logical > date ? logical + shift : logical; };
    result_.fields = fields.size();
    result_.dateFields = shift + 1;

    std::array<int, NumbersPerDraw> n{};
    int numbers = 0;
    if (layout_.numbersInOneField) {
        const std::size_t raw = fieldAt(layout_.numbers[0]);
        if (raw >= fields.size()) {
            setFault(LineFault::MissingNumber);
            return;
        }
        const int count = numbersInField(fields[raw], n);
        // Three numbers are enough to treat the line as a draw with a fault rather than as some
        // other text; a count of -1 is not.
        result_.holdsDraw = count >= 3;
        if (count != NumbersPerDraw) {
            setFault(count < 0 ? LineFault::NotANumber : LineFault::NotFive, fields[raw], count);
            return;
        }
        numbers = NumbersPerDraw;
    } else {
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) {
            const std::size_t raw = fieldAt(layout_.numbers[k]);
            if (raw >= fields.size()) {
                setFault(LineFault::MissingNumber);
                // The loop goes on after a bad field because the count of readable numbers decides
                // holdsDraw below.
                continue;
            }
            const int v = plainValue(fields[raw]);
            if (v < 0) {
                setFault(LineFault::NotANumber, fields[raw]);
                continue;
            }
            n[k] = v;
            ++numbers;
        }
        result_.holdsDraw = numbers >= 3;
        if (numbers < NumbersPerDraw) return;
    }
    // The range is checked before sorting, so the number reported is the first bad one in the
    // line's order.
    for (int v : n) {
        if (v < 1 || v > HighestNumber) {
            setFault(LineFault::OutOfRange, {}, v);
            return;
        }
    }
    // Sorting puts equal numbers side by side and gives the record its ascending order: 17 3 9 3
    // 25 becomes 3 3 9 17 25, and 3 is reported as twice.
    std::sort(n.begin(), n.end());
    for (std::size_t k = 1; k < NumbersPerDraw; ++k) {
        if (n[k] == n[k - 1]) {
            setFault(LineFault::Twice, {}, n[k]);
            return;
        }
    }
    // Reached only with five distinct numbers in range, so the cast loses nothing.
    for (std::size_t k = 0; k < NumbersPerDraw; ++k) result_.record.numbers[k] = static_cast<std::uint8_t>(n[k]);
}

std::string_view dateOrderName(DateOrder order) {
    switch (order) {
    case DateOrder::MDY: return "month first";
    case DateOrder::DMY: return "day first";
    case DateOrder::YMD: return "year first";
    }
    return "year first";
}

// layout must be the one the line was read with: the NoDate case dereferences its date, and the
// field numbers in the messages are worked out from it. Fields are counted from 1 in the text.
std::string lineFaultReason(const DrawLine& line, const LineLayout& layout, std::string_view lineText) {
    const CalendarDate& d = line.date.date;
    switch (line.fault) {
    case LineFault::None: return {};
    case LineFault::Split: return std::string(line.faultText);
    case LineFault::NoDraw: return "this line holds no draw: " + quotedField(lineText);
    case LineFault::NoDate:
        return "expected a date in field " + std::to_string(*layout.date + 1) + ", found " +
               (line.dateText.empty() ? std::string("nothing") : quotedField(line.dateText));
    case LineFault::OtherOrder:
        return quotedField(line.dateText) + " cannot be read " + std::string(dateOrderName(layout.dateOrder)) +
               ", as the file's dates are read";
    case LineFault::NoSuchDay:
        // The date holds the day as written, so February 30, 1993 gives "February 1993 has no day
        // 30".
        return quotedField(line.dateText) + " is no date of the calendar: " + std::string(MonthNames[d.month]) +
               " " + std::to_string(d.year) + " has no day " + std::to_string(d.day);
    case LineFault::WrongWeekday:
        return quotedField(line.dateText) + ": " + isoOf(d) + " is a " +
               std::string(WeekdayNames[weekdayOf(d.year, d.month, d.day)]) + ", not a " +
               std::string(WeekdayNames[line.date.weekday]);
    case LineFault::NotADrawDate: {
        const DrawsAround around = drawsAround(d.year, d.month, d.day);
        std::string out = isoOf(d) + " is not a draw date; ";
        // Either neighbour can be absent: with no draw before the date the first draw is named,
        // with none after it the last.
        if (around.before && around.after) {
            return out + "the draws around it are " + dayText(*around.before) + " and " + dayText(*around.after);
        }
        if (around.after) return out + "the first draw is " + dayText(*around.after);
        return out + "the last draw is " + dayText(around.before.value_or(LastCalendarDraw));
    }
    case LineFault::MissingNumber: {
        // The line's own fields, its date as wide as it is here.
        const FieldNumbers numbering{layout.date, line.dateFields};
        auto shown = [&](std::size_t k) { return numbering.fileField(layout.numbers[k]) + 1; };
        const std::size_t first = shown(0);
        if (layout.numbersInOneField) {
            return "expected the five numbers in field " + std::to_string(first) + "; the line has " +
                   std::to_string(line.fields) + " fields";
        }
        std::size_t last = first;
        // The layout may list the numbers in any order, so the highest field is searched for
        // rather than taken from the fifth.
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) last = std::max(last, shown(k));
        bool adjacent = true;
        // Fields 2 to 6 in a row give "fields 2-6"; 2, 4, 6, 8 and 10 give "fields up to 10",
        // since a range would name fields that hold no number.
        for (std::size_t k = 1; k < NumbersPerDraw; ++k) adjacent = adjacent && shown(k) == shown(k - 1) + 1;
        return "expected five numbers in " + (adjacent ? fieldRange(first, last) : "fields up to " + std::to_string(last)) +
               "; the line has " + std::to_string(line.fields) + (line.fields == 1 ? " field" : " fields");
    }
    case LineFault::NotANumber:
        if (layout.numbersInOneField) return quotedField(line.faultText) + " is not five numbers";
        return quotedField(line.faultText) + " is not a number";
    case LineFault::OutOfRange: return "number " + std::to_string(line.faultValue) + " is outside 1..34";
    case LineFault::Twice: return "number " + std::to_string(line.faultValue) + " appears twice";
    case LineFault::NotFive:
        return quotedField(line.faultText) + " holds " + std::to_string(line.faultValue) + " numbers, not five";
    }
    return {};
}

}  // namespace quorvane
