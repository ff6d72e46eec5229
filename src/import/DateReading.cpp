// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/DateReading.h"

#include <array>

#include "data/DrawCalendar.h"
#include "data/TextFields.h"

namespace quorvane {

namespace {

// The text of one field, or of several read as if joined by one blank: a date that a
// blank-separated file splits over three fields reads exactly as the same date in one.
class Cursor {
public:
    explicit Cursor(std::span<const std::string_view> pieces) : pieces_(pieces) {}

    char peek() const {
        const std::string_view piece = pieces_[piece_];
        if (pos_ < piece.size()) return piece[pos_];
        return piece_ + 1 < pieces_.size() ? ' ' : '\0';
    }
    void next() {
        if (pos_ < pieces_[piece_].size()) {
            ++pos_;
        } else if (piece_ + 1 < pieces_.size()) {
            ++piece_;
            pos_ = 0;
        }
    }
    bool atEnd() const { return piece_ + 1 == pieces_.size() && pos_ == pieces_[piece_].size(); }
    bool atFieldEnd() const { return pos_ == pieces_[piece_].size(); }
    std::size_t piecesUsed() const { return piece_ + 1; }

private:
    std::span<const std::string_view> pieces_;
    std::size_t piece_ = 0;
    std::size_t pos_ = 0;
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool skipBlanks(Cursor& c) {
    bool any = false;
    while (isBlank(c.peek())) {
        c.next();
        any = true;
    }
    return any;
}

struct Number {
    int value = 0;
    int digits = 0;
};

Number readNumber(Cursor& c) {
    Number n;
    while (isDigit(c.peek())) {
        if (n.digits < 9) n.value = n.value * 10 + (c.peek() - '0');
        ++n.digits;
        c.next();
    }
    return n;
}

// A word of letters, lowered; longer words than any name are kept as "too long".
struct Word {
    std::array<char, 10> letters{};
    std::size_t length = 0;
    std::string_view text() const {
        return length <= letters.size() ? std::string_view(letters.data(), length) : std::string_view();
    }
};

Word readWord(Cursor& c) {
    Word w;
    while (isLetter(c.peek())) {
        if (w.length < w.letters.size()) w.letters[w.length] = lower(c.peek());
        ++w.length;
        c.next();
    }
    return w;
}

struct Name {
    std::string_view word;
    int value;
    bool abbreviation;  // may end in a period
};

constexpr Name MonthWords[] = {
    {"january", 1, false}, {"jan", 1, true},       {"february", 2, false}, {"feb", 2, true},
    {"march", 3, false},   {"mar", 3, true},       {"april", 4, false},    {"apr", 4, true},
    {"may", 5, true},      {"june", 6, false},     {"jun", 6, true},       {"july", 7, false},
    {"jul", 7, true},      {"august", 8, false},   {"aug", 8, true},       {"september", 9, false},
    {"sep", 9, true},      {"sept", 9, true},      {"october", 10, false}, {"oct", 10, true},
    {"november", 11, false}, {"nov", 11, true},    {"december", 12, false}, {"dec", 12, true},
};

constexpr Name WeekdayWords[] = {
    {"sunday", 0, false},   {"sun", 0, true},  {"monday", 1, false},   {"mon", 1, true},
    {"tuesday", 2, false},  {"tue", 2, true},  {"tues", 2, true},      {"wednesday", 3, false},
    {"wed", 3, true},       {"thursday", 4, false}, {"thu", 4, true},  {"thur", 4, true},
    {"thurs", 4, true},     {"friday", 5, false}, {"fri", 5, true},    {"saturday", 6, false},
    {"sat", 6, true},
};

template <std::size_t N>
const Name* findName(const Name (&names)[N], const Word& w) {
    const std::string_view text = w.text();
    // The first letter and the length rule out nearly every name, without a call to memcmp.
    for (const Name& n : names) {
        if (n.word.size() == text.size() && n.word[0] == text[0] && n.word == text) return &n;
    }
    return nullptr;
}

// A name just read may be followed by the period of an abbreviation.
void skipAbbreviationPeriod(Cursor& c, const Name& name) {
    if (name.abbreviation && c.peek() == '.') c.next();
}

bool rightOrdinal(int day, std::string_view suffix) {
    const int last = day % 10;
    const bool teen = day % 100 >= 11 && day % 100 <= 13;
    if (!teen && last == 1) return suffix == "st";
    if (!teen && last == 2) return suffix == "nd";
    if (!teen && last == 3) return suffix == "rd";
    return suffix == "th";
}

// A day of a named-month date: one or two digits, then perhaps its ordinal suffix.
bool readNamedDay(Cursor& c, int& day) {
    const Number n = readNumber(c);
    if (n.digits < 1 || n.digits > 2) return false;
    day = n.value;
    if (isLetter(c.peek()) && !rightOrdinal(day, readWord(c).text())) return false;
    return true;
}

int expandYear(const Number& n) {
    if (n.digits == 4) return n.value;
    return n.value >= 93 ? 1900 + n.value : 2000 + n.value;
}

enum class Layout { YearFirst, YearLast, Dotted, NamedMonth };

// What the text says before an order is applied.
struct Parsed {
    Layout layout = Layout::YearFirst;
    int first = 0;  // YearLast and Dotted: the two numbers before the year
    int second = 0;
    int month = 0;  // YearFirst and NamedMonth
    int day = 0;
    int year = 0;
    int weekday = -1;
    DateForm form;
};

bool readYear(Cursor& c, Parsed& p, bool twoDigitsAllowed) {
    const Number n = readNumber(c);
    if (n.digits != 4 && !(n.digits == 2 && twoDigitsAllowed)) return false;
    p.year = expandYear(n);
    p.form.twoDigitYear = n.digits == 2;
    return true;
}

// Between the day and the year of a blank-separated named date: blanks, a comma, or both.
bool skipBeforeYear(Cursor& c) {
    const bool comma = c.peek() == ',';
    if (comma) c.next();
    return skipBlanks(c) || comma;
}

// "Feb 5, 1993", "February 5th 1993"; the month name is read.
bool readMonthFirst(Cursor& c, const Name& month, Parsed& p) {
    skipAbbreviationPeriod(c, month);
    if (!skipBlanks(c)) return false;
    if (!readNamedDay(c, p.day)) return false;
    if (!skipBeforeYear(c)) return false;
    p.layout = Layout::NamedMonth;
    p.month = month.value;
    p.form.separator = ' ';
    p.form.monthName = true;
    return readYear(c, p, true);
}

// "5 Feb 1993", "5th February, 1993", "05-Feb-93"; the day's number is read.
bool readDayFirst(Cursor& c, int day, Parsed& p) {
    if (isLetter(c.peek()) && !rightOrdinal(day, readWord(c).text())) return false;
    const bool dashed = c.peek() == '-';
    if (dashed) {
        c.next();
    } else if (!skipBlanks(c)) {
        return false;
    }
    const Name* month = findName(MonthWords, readWord(c));
    if (month == nullptr) return false;
    skipAbbreviationPeriod(c, *month);
    if (dashed) {
        if (c.peek() != '-') return false;
        c.next();
    } else if (!skipBeforeYear(c)) {
        return false;
    }
    p.layout = Layout::NamedMonth;
    p.month = month->value;
    p.day = day;
    p.form.separator = dashed ? '-' : ' ';
    p.form.monthName = true;
    return readYear(c, p, true);
}

bool isDateSeparator(char c) { return c == '-' || c == '/' || c == '.'; }

// Whether a letter follows the next character ("5-Feb").
bool letterAfter(Cursor c) {
    c.next();
    return isLetter(c.peek());
}

// Three numbers joined by one kind of separator, or a day before a month name.
bool readNumeric(Cursor& c, Parsed& p) {
    const Number lead = readNumber(c);
    const char sep = c.peek();
    if (lead.digits == 4) {
        if (!isDateSeparator(sep)) return false;
        c.next();
        const Number month = readNumber(c);
        if (month.digits < 1 || month.digits > 2 || c.peek() != sep) return false;
        c.next();
        const Number day = readNumber(c);
        if (day.digits < 1 || day.digits > 2) return false;
        p.layout = Layout::YearFirst;
        p.year = lead.value;
        p.month = month.value;
        p.day = day.value;
        p.form.separator = sep;
        return true;
    }
    if (lead.digits < 1 || lead.digits > 2) return false;
    if (!isDateSeparator(sep) || (sep == '-' && letterAfter(c))) return readDayFirst(c, lead.value, p);
    c.next();
    const Number second = readNumber(c);
    if (second.digits < 1 || second.digits > 2 || c.peek() != sep) return false;
    c.next();
    p.layout = sep == '.' ? Layout::Dotted : Layout::YearLast;
    p.first = lead.value;
    p.second = second.value;
    p.form.separator = sep;
    return readYear(c, p, sep != '-');
}

// Two digits within a limit, and no more, so that "+0100" splits into hours and minutes.
bool readTwoDigits(Cursor& c, int limit) {
    int value = 0;
    for (int i = 0; i < 2; ++i) {
        if (!isDigit(c.peek())) return false;
        value = value * 10 + (c.peek() - '0');
        c.next();
    }
    return value <= limit;
}

// "AM", "pm", "a.m.", "P.M.".
bool readMeridiem(Cursor& c) {
    const char half = lower(c.peek());
    if (half != 'a' && half != 'p') return false;
    c.next();
    const bool dotted = c.peek() == '.';
    if (dotted) c.next();
    if (lower(c.peek()) != 'm') return false;
    c.next();
    if (dotted) {
        if (c.peek() != '.') return false;
        c.next();
    }
    return !isLetter(c.peek());
}

// "Z", "+01:00", "-0500", "+01", or after blanks "UTC", "GMT" or an offset.
bool readZone(Cursor& c) {
    if (lower(c.peek()) == 'z') {
        c.next();
        return !isLetter(c.peek());
    }
    skipBlanks(c);
    if (c.peek() == '+' || c.peek() == '-') {
        c.next();
        if (!readTwoDigits(c, 23)) return false;
        if (c.peek() == ':') {
            c.next();
            return readTwoDigits(c, 59);
        }
        if (isDigit(c.peek())) return readTwoDigits(c, 59);
        return true;
    }
    const Word word = readWord(c);
    return word.text() == "utc" || word.text() == "gmt";
}

// H:MM, H:MM:SS or H:MM:SS.fff, then perhaps AM or PM, then perhaps a zone.
bool readTime(Cursor& c) {
    const Number hour = readNumber(c);
    if (hour.digits < 1 || hour.digits > 2 || c.peek() != ':') return false;
    c.next();
    if (!readTwoDigits(c, 59)) return false;
    if (c.peek() == ':') {
        c.next();
        if (!readTwoDigits(c, 60)) return false;  // 60: a leap second
        if (c.peek() == '.' || c.peek() == ',') {
            c.next();
            if (readNumber(c).digits == 0) return false;
        }
    }
    Cursor beforeMeridiem = c;
    skipBlanks(c);
    if (readMeridiem(c)) {
        if (hour.value < 1 || hour.value > 12) return false;
    } else {
        c = beforeMeridiem;
        if (hour.value > 23) return false;
    }
    const Cursor beforeZone = c;
    if (!readZone(c)) c = beforeZone;
    return true;
}

// A time after the date, if one follows; otherwise the cursor stays after the date.
void skipTime(Cursor& c, Parsed& p) {
    const Cursor afterDate = c;
    if (p.layout == Layout::YearFirst && lower(c.peek()) == 't') {
        c.next();
    } else {
        if (c.peek() == ',') c.next();
        if (!skipBlanks(c)) {
            c = afterDate;
            return;
        }
    }
    if (readTime(c)) {
        p.form.time = true;
    } else {
        c = afterDate;
    }
}

// The date from the cursor on, with the weekday before it and the time after it.
bool parseDate(Cursor& c, Parsed& p) {
    skipBlanks(c);
    if (isLetter(c.peek())) {
        const Word word = readWord(c);
        if (const Name* weekday = findName(WeekdayWords, word)) {
            p.weekday = weekday->value;
            skipAbbreviationPeriod(c, *weekday);
            const bool comma = c.peek() == ',';
            if (comma) c.next();
            if (!skipBlanks(c) && !comma) return false;
            if (isLetter(c.peek())) {
                const Name* month = findName(MonthWords, readWord(c));
                if (month == nullptr || !readMonthFirst(c, *month, p)) return false;
            } else if (!readNumeric(c, p)) {
                return false;
            }
        } else {
            const Name* month = findName(MonthWords, word);
            if (month == nullptr || !readMonthFirst(c, *month, p)) return false;
        }
    } else if (!readNumeric(c, p)) {
        return false;
    }
    skipTime(c, p);
    return true;
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

DateOrders ordersOf(const Parsed& p) {
    switch (p.layout) {
    case Layout::YearFirst: return {false, false, inRange(p.month, 1, 12) && inRange(p.day, 1, 31)};
    case Layout::YearLast:
        return {inRange(p.first, 1, 12) && inRange(p.second, 1, 31), inRange(p.first, 1, 31) && inRange(p.second, 1, 12),
                false};
    case Layout::Dotted: return {false, inRange(p.first, 1, 31) && inRange(p.second, 1, 12), false};
    case Layout::NamedMonth: {
        const bool day = inRange(p.day, 1, 31);
        return {day, day, day};
    }
    }
    return {};
}

int monthLength(int month, int year) {
    if (month != 2) return MonthLengths[static_cast<std::size_t>(month)];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
}

DateReading resolve(const Parsed& p, DateOrder order) {
    DateReading r;
    r.orders = ordersOf(p);
    if (!r.orders.any()) return r;
    r.weekday = p.weekday;
    r.form = p.form;
    if (!r.orders.admits(order)) {
        r.status = DateStatus::OtherOrder;
        return r;
    }
    const bool numbersFirst = p.layout == Layout::YearLast || p.layout == Layout::Dotted;
    r.date.year = p.year;
    r.date.month = !numbersFirst ? p.month : order == DateOrder::MDY ? p.first : p.second;
    r.date.day = !numbersFirst ? p.day : order == DateOrder::MDY ? p.second : p.first;
    if (r.date.day > monthLength(r.date.month, r.date.year)) {
        r.status = DateStatus::NoSuchDay;
    } else if (p.weekday >= 0 && weekdayOf(r.date.year, r.date.month, r.date.day) != p.weekday) {
        r.status = DateStatus::WrongWeekday;
    } else {
        r.status = DateStatus::Read;
    }
    return r;
}

// The date of a single field, or nothing when the field holds more than it.
bool parseField(std::string_view text, Parsed& p) {
    const std::string_view pieces[1] = {text};
    Cursor c(pieces);
    if (!parseDate(c, p)) return false;
    skipBlanks(c);
    return c.atEnd();
}

}  // namespace

DateReading readDate(std::string_view text, DateOrder order) {
    Parsed p;
    if (!parseField(text, p)) return {};
    return resolve(p, order);
}

bool shortNamedParts(std::string_view text, int& year, int& month, int& day) {
    const std::size_t n = text.size();
    if (n != 11 && n != 12) return false;
    const std::size_t dayDigits = n - 10;
    const std::size_t comma = 4 + dayDigits;
    if (!isLetter(text[0]) || !isLetter(text[1]) || !isLetter(text[2]) || text[3] != ' ' || text[comma] != ',' ||
        text[comma + 1] != ' ') {
        return false;
    }
    int d = 0;
    for (std::size_t i = 4; i < comma; ++i) {
        if (!isDigit(text[i])) return false;
        d = d * 10 + (text[i] - '0');
    }
    int y = 0;
    for (std::size_t i = comma + 2; i < n; ++i) {
        if (!isDigit(text[i])) return false;
        y = y * 10 + (text[i] - '0');
    }
    // The three-letter names of MonthWords, each as one number.
    static constexpr auto key = [](char a, char b, char c) {
        return static_cast<unsigned>(static_cast<unsigned char>(a)) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(b)) << 8 | static_cast<unsigned char>(c);
    };
    static constexpr std::array<unsigned, 12> Abbreviations{
        key('j', 'a', 'n'), key('f', 'e', 'b'), key('m', 'a', 'r'), key('a', 'p', 'r'), key('m', 'a', 'y'), key('j', 'u', 'n'),
        key('j', 'u', 'l'), key('a', 'u', 'g'), key('s', 'e', 'p'), key('o', 'c', 't'), key('n', 'o', 'v'), key('d', 'e', 'c')};
    const unsigned written = key(lower(text[0]), lower(text[1]), lower(text[2]));
    int m = 0;
    for (int k = 0; k < 12; ++k) {
        if (Abbreviations[static_cast<std::size_t>(k)] == written) m = k + 1;
    }
    if (m == 0) return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool readShortNamedDate(std::string_view text, DateOrder order, DateReading& out) {
    Parsed p;
    if (!shortNamedParts(text, p.year, p.month, p.day)) return false;
    p.layout = Layout::NamedMonth;
    p.form.separator = ' ';
    p.form.monthName = true;
    // A day outside 1..31 is no date in any order: the general reading says so.
    if (!ordersOf(p).any()) return false;
    out = resolve(p, order);
    return true;
}

DateOrders admittedOrders(std::string_view text) {
    Parsed p;
    if (!parseField(text, p)) return {};
    return ordersOf(p);
}

DateAcross readDateAcross(std::span<const std::string_view> fields, std::size_t start, DateOrder order) {
    if (start >= fields.size()) return {};
    Cursor c(fields.subspan(start));
    Parsed p;
    if (!parseDate(c, p)) return {};
    while (!c.atFieldEnd() && isBlank(c.peek())) c.next();
    if (!c.atFieldEnd()) return {};
    DateAcross across{resolve(p, order), c.piecesUsed()};
    if (across.reading.status == DateStatus::NotADate) across.fields = 0;
    return across;
}

}  // namespace quorvane
