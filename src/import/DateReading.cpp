// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/DateReading.h"

#include <algorithm>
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
    // Where the cursor is in its piece.
    std::size_t position() const { return pos_; }

private:
    std::span<const std::string_view> pieces_;
    std::size_t piece_ = 0;
    std::size_t pos_ = 0;
};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The letter at the cursor, lowered and without its accent, and the bytes it takes.
FoldedLetter letterAt(const Cursor& c) {
    Cursor after = c;
    after.next();
    const char two[2] = {c.peek(), after.peek()};
    return foldedLetterAt(std::string_view(two, 2), 0);
}

bool letterAtCursor(const Cursor& c) { return letterAt(c).bytes > 0; }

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

// A word of letters, lowered and without accents; longer words than any name are kept as
// "too long".
struct Word {
    std::array<char, 12> letters{};
    std::size_t length = 0;
    std::string_view text() const {
        return length <= letters.size() ? std::string_view(letters.data(), length) : std::string_view();
    }
};

Word readWord(Cursor& c) {
    Word w;
    for (FoldedLetter l = letterAt(c); l.bytes > 0; l = letterAt(c)) {
        if (w.length < w.letters.size()) w.letters[w.length] = l.folded;
        ++w.length;
        for (std::size_t i = 0; i < l.bytes; ++i) c.next();
    }
    return w;
}

struct Name {
    std::string_view word;  // lowered, without accents
    int value = 0;
};

// The names of English, German, French, Spanish, Italian, Dutch and Portuguese, with the
// ASCII spellings of those with an umlaut ("maerz"). A name in two languages is listed once.
constexpr Name MonthWords[] = {
    {"january", 1},   {"jan", 1},      {"januar", 1},    {"janner", 1},     {"jaenner", 1},   {"janvier", 1},
    {"janv", 1},      {"enero", 1},    {"ene", 1},       {"gennaio", 1},    {"gen", 1},       {"januari", 1},
    {"janeiro", 1},   {"february", 2}, {"feb", 2},       {"februar", 2},    {"fevrier", 2},   {"fevr", 2},
    {"fev", 2},       {"febrero", 2},  {"febbraio", 2},  {"februari", 2},   {"fevereiro", 2}, {"march", 3},
    {"mar", 3},       {"marz", 3},     {"maerz", 3},     {"mrz", 3},        {"mars", 3},      {"marzo", 3},
    {"maart", 3},     {"mrt", 3},      {"marco", 3},     {"april", 4},      {"apr", 4},       {"avril", 4},
    {"avr", 4},       {"abril", 4},    {"abr", 4},       {"aprile", 4},     {"may", 5},       {"mai", 5},
    {"mayo", 5},      {"maggio", 5},   {"mag", 5},       {"mei", 5},        {"maio", 5},      {"june", 6},
    {"jun", 6},       {"juni", 6},     {"juin", 6},      {"junio", 6},      {"giugno", 6},    {"giu", 6},
    {"junho", 6},     {"july", 7},     {"jul", 7},       {"juli", 7},       {"juillet", 7},   {"juil", 7},
    {"julio", 7},     {"luglio", 7},   {"lug", 7},       {"julho", 7},      {"august", 8},    {"aug", 8},
    {"aout", 8},      {"agosto", 8},   {"ago", 8},       {"augustus", 8},   {"september", 9}, {"sep", 9},
    {"sept", 9},      {"septembre", 9}, {"septiembre", 9}, {"setiembre", 9}, {"settembre", 9}, {"set", 9},
    {"setembro", 9},  {"october", 10}, {"oct", 10},      {"oktober", 10},   {"okt", 10},      {"octobre", 10},
    {"octubre", 10},  {"ottobre", 10}, {"ott", 10},      {"outubro", 10},   {"out", 10},      {"november", 11},
    {"nov", 11},      {"novembre", 11}, {"noviembre", 11}, {"novembro", 11}, {"december", 12}, {"dec", 12},
    {"dezember", 12}, {"dez", 12},     {"decembre", 12}, {"diciembre", 12}, {"dic", 12},      {"dicembre", 12},
    {"dezembro", 12},
};

constexpr Name WeekdayWords[] = {
    {"sunday", 0},    {"sun", 0},      {"sonntag", 0},   {"so", 0},         {"domingo", 0},   {"dom", 0},
    {"dimanche", 0},  {"dim", 0},      {"domenica", 0},  {"zondag", 0},     {"zo", 0},        {"monday", 1},
    {"mon", 1},       {"montag", 1},   {"mo", 1},        {"lundi", 1},      {"lun", 1},       {"lunes", 1},
    {"lunedi", 1},    {"maandag", 1},  {"ma", 1},        {"segunda", 1},    {"seg", 1},       {"tuesday", 2},
    {"tue", 2},       {"tues", 2},     {"dienstag", 2},  {"di", 2},         {"mardi", 2},     {"mar", 2},
    {"martes", 2},    {"martedi", 2},  {"dinsdag", 2},   {"terca", 2},      {"ter", 2},       {"wednesday", 3},
    {"wed", 3},       {"mittwoch", 3}, {"mi", 3},        {"mercredi", 3},   {"mer", 3},       {"miercoles", 3},
    {"mie", 3},       {"mercoledi", 3}, {"woensdag", 3}, {"wo", 3},         {"quarta", 3},    {"qua", 3},
    {"thursday", 4},  {"thu", 4},      {"thur", 4},      {"thurs", 4},      {"donnerstag", 4}, {"do", 4},
    {"jeudi", 4},     {"jeu", 4},      {"jueves", 4},    {"jue", 4},        {"giovedi", 4},   {"gio", 4},
    {"donderdag", 4}, {"quinta", 4},   {"qui", 4},       {"friday", 5},     {"fri", 5},       {"freitag", 5},
    {"fr", 5},        {"vendredi", 5}, {"ven", 5},       {"viernes", 5},    {"vie", 5},       {"venerdi", 5},
    {"vrijdag", 5},   {"vr", 5},       {"sexta", 5},     {"sex", 5},        {"saturday", 6},  {"sat", 6},
    {"samstag", 6},   {"sonnabend", 6}, {"sa", 6},       {"samedi", 6},     {"sam", 6},       {"sabado", 6},
    {"sab", 6},       {"sabato", 6},   {"zaterdag", 6},  {"za", 6},
};

// A list of names by their first letter, made at compile time: a word is compared only
// with the few names that begin as it does.
template <std::size_t N>
struct NameIndex {
    std::array<Name, N> names{};
    std::array<std::size_t, 27> start{};  // names[start[c]..start[c + 1]) begin with 'a' + c
};

template <std::size_t N>
constexpr NameIndex<N> indexOf(const Name (&list)[N]) {
    NameIndex<N> index;
    for (std::size_t i = 0; i < N; ++i) index.names[i] = list[i];
    std::sort(index.names.begin(), index.names.end(), [](const Name& a, const Name& b) { return a.word < b.word; });
    std::size_t k = 0;
    for (std::size_t c = 0; c <= 26; ++c) {
        while (k < N && static_cast<std::size_t>(index.names[k].word[0] - 'a') < c) ++k;
        index.start[c] = k;
    }
    return index;
}

constexpr auto Months = indexOf(MonthWords);
constexpr auto Weekdays = indexOf(WeekdayWords);

template <std::size_t N>
const Name* findName(const NameIndex<N>& index, const Word& w) {
    const std::string_view text = w.text();
    if (text.empty()) return nullptr;
    const auto c = static_cast<std::size_t>(text[0] - 'a');
    if (c >= 26) return nullptr;
    for (std::size_t i = index.start[c]; i < index.start[c + 1]; ++i) {
        const Name& n = index.names[i];
        if (n.word.size() == text.size() && n.word == text) return &n;
    }
    return nullptr;
}

// A short name, an abbreviation, may end in a period ("Feb.", "Thurs."); a full one not.
void skipAbbreviationPeriod(Cursor& c, const Name& name) {
    if ((name.word.size() <= 4 || name.word == "thurs") && c.peek() == '.') c.next();
}

// The words some languages put between a date's parts, each followed by blanks:
// "5 de febrero de 1993", "Freitag, den 5. Februar 1993", "the 5th of February 1993".
void skipFillers(Cursor& c) {
    for (;;) {
        // Each filler begins with one of these: most dates are passed over without a word read.
        const char f = lower(c.peek());
        if (f != 'd' && f != 'o' && f != 't' && f != 'l' && f != 'e') return;
        Cursor after = c;
        const Word w = readWord(after);
        const std::string_view t = w.text();
        const bool filler = t == "de" || t == "del" || t == "of" || t == "the" || t == "le" || t == "el" ||
                            t == "den" || t == "der";
        if (!filler || !skipBlanks(after)) return;
        c = after;
    }
}

bool rightOrdinal(int day, std::string_view suffix) {
    const int last = day % 10;
    const bool teen = day % 100 >= 11 && day % 100 <= 13;
    if (!teen && last == 1) return suffix == "st";
    if (!teen && last == 2) return suffix == "nd";
    if (!teen && last == 3) return suffix == "rd";
    return suffix == "th";
}

// Dutch: "5e" on any day; "1ste", "8ste" and from the 20th on, "2de" .. "19de" otherwise.
bool rightDutchOrdinal(int day, std::string_view suffix) {
    if (suffix == "e") return true;
    const bool ste = day == 1 || day == 8 || day >= 20;
    return suffix == (ste ? "ste" : "de");
}

// What may follow a day's number as its ordinal: English "5th" (the right suffix), French
// "1er"/"1re" (the first only), Dutch "5e", "1ste", "2de", "5º", "5ª", "5°" and the "5o"
// typed for "5º"; nothing is fine too.
bool readOrdinal(Cursor& c, int day) {
    if (letterAtCursor(c)) {
        const Word w = readWord(c);
        const std::string_view suffix = w.text();
        if (suffix == "er" || suffix == "re") return day == 1;
        if (suffix == "o") return true;
        if (suffix == "e" || suffix == "ste" || suffix == "de") return rightDutchOrdinal(day, suffix);
        return rightOrdinal(day, suffix);
    }
    if (c.peek() == '\xC2') {
        Cursor after = c;
        after.next();
        const char mark = after.peek();
        if (mark == '\xBA' || mark == '\xAA' || mark == '\xB0') {
            after.next();
            c = after;
        }
    }
    return true;
}

// A day of a named-month date: one or two digits, then perhaps its ordinal.
bool readNamedDay(Cursor& c, int& day) {
    const Number n = readNumber(c);
    if (n.digits < 1 || n.digits > 2) return false;
    day = n.value;
    return readOrdinal(c, day);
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

// Between the day (or month) and the year of a blank-separated named date: blanks, a
// comma, or both, and perhaps a word such as "de".
bool skipBeforeYear(Cursor& c) {
    const bool comma = c.peek() == ',';
    if (comma) c.next();
    const bool blanks = skipBlanks(c);
    if (blanks) skipFillers(c);
    return blanks || comma;
}

// "Feb 5, 1993", "February 5th 1993", "febrero 5 de 1993"; the month name is read.
bool readMonthFirst(Cursor& c, const Name& month, Parsed& p) {
    skipAbbreviationPeriod(c, month);
    if (!skipBlanks(c)) return false;
    skipFillers(c);
    if (!readNamedDay(c, p.day)) return false;
    if (!skipBeforeYear(c)) return false;
    p.layout = Layout::NamedMonth;
    p.month = month.value;
    p.form.separator = ' ';
    p.form.monthName = true;
    return readYear(c, p, true);
}

// The month name of a date whose day or year comes before it, between dashes ("-Feb-") or
// blanks; the blanks before it may be left out after a day's ordinal point (`period`),
// and with `fillers` the words some languages put before a month ("de") are skipped.
// `gapAfter` skips the blanks and words after it. The month, or nullptr; `dashed` says
// which separator was read.
const Name* readMonthBetween(Cursor& c, bool period, bool fillers, bool (*gapAfter)(Cursor&), bool& dashed) {
    dashed = !period && c.peek() == '-';
    if (dashed) {
        c.next();
    } else if (!skipBlanks(c) && !period) {
        return nullptr;
    }
    if (!dashed && fillers) skipFillers(c);
    const Name* month = findName(Months, readWord(c));
    if (month == nullptr) return nullptr;
    skipAbbreviationPeriod(c, *month);
    if (dashed) {
        if (c.peek() != '-') return nullptr;
        c.next();
    } else if (!gapAfter(c)) {
        return nullptr;
    }
    return month;
}

// "5 Feb 1993", "5th February, 1993", "05-Feb-93", "5. März 1993" (period: the day's
// number was followed by the German ordinal point, already read), "5 de febrero de 1993";
// the day's number is read.
bool readDayFirst(Cursor& c, int day, Parsed& p, bool period) {
    if (!period && !readOrdinal(c, day)) return false;
    bool dashed = false;
    const Name* month = readMonthBetween(c, period, true, skipBeforeYear, dashed);
    if (month == nullptr) return false;
    p.layout = Layout::NamedMonth;
    p.month = month->value;
    p.day = day;
    p.form.separator = dashed ? '-' : ' ';
    p.form.monthName = true;
    return readYear(c, p, true);
}

bool isDateSeparator(char c) { return c == '-' || c == '/' || c == '.'; }

// "1993 Feb 05", "1993-Feb-05", "1993 février 5": the year's four digits are read.
bool readYearFirstNamed(Cursor& c, int year, Parsed& p) {
    bool dashed = false;
    const Name* month = readMonthBetween(c, false, false, skipBlanks, dashed);
    if (month == nullptr) return false;
    const Number day = readNumber(c);
    if (day.digits < 1 || day.digits > 2) return false;
    p.layout = Layout::NamedMonth;
    p.year = year;
    p.month = month->value;
    p.day = day.value;
    p.form.separator = dashed ? '-' : ' ';
    p.form.monthName = true;
    return true;
}

// Whether a letter follows the next character ("5-Feb").
bool letterAfter(Cursor c) {
    c.next();
    return letterAtCursor(c);
}

// Three numbers joined by one kind of separator, eight digits YYYYMMDD, or a day before a
// month name.
bool readNumeric(Cursor& c, Parsed& p) {
    const Number lead = readNumber(c);
    const char sep = c.peek();
    if (lead.digits == 8 && !isDateSeparator(sep)) {
        p.layout = Layout::YearFirst;
        p.year = lead.value / 10000;
        p.month = lead.value / 100 % 100;
        p.day = lead.value % 100;
        p.form.compact = true;
        // Eight digits are a count as often as a date: only years of this game's era.
        return p.year >= 1900 && p.year <= 2099;
    }
    if (lead.digits == 4) {
        if (isBlank(sep) || (sep == '-' && letterAfter(c))) return readYearFirstNamed(c, lead.value, p);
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
    // Month, day and year apart, as columns of their own ("2,5,1993" read across fields as
    // "2 5 1993"): the year last, of this game's era, so that numbers of a draw are never one.
    if (isBlank(sep)) {
        Cursor after = c;
        skipBlanks(after);
        const Number second = readNumber(after);
        if (second.digits >= 1 && second.digits <= 2 && skipBlanks(after)) {
            const Number year = readNumber(after);
            if (year.digits == 4 && year.value >= 1993 && year.value <= 2099) {
                c = after;
                p.layout = Layout::YearLast;
                p.first = lead.value;
                p.second = second.value;
                p.year = year.value;
                p.form.separator = ' ';
                return true;
            }
        }
    }
    if (sep == '.') {
        Cursor after = c;
        after.next();
        if (isBlank(after.peek()) || letterAtCursor(after)) {
            c = after;
            return readDayFirst(c, lead.value, p, true);
        }
    }
    if (!isDateSeparator(sep) || (sep == '-' && letterAfter(c))) return readDayFirst(c, lead.value, p, false);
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
    return !letterAtCursor(c);
}

// "Z", "+01:00", "-0500", "+01", or after blanks "UTC", "GMT" or an offset.
bool readZone(Cursor& c) {
    if (lower(c.peek()) == 'z') {
        c.next();
        return !letterAtCursor(c);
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

// Portuguese weekdays: "segunda-feira" .. "sexta-feira", also written apart.
void skipFeira(Cursor& c) {
    if (c.peek() != '-' && !isBlank(c.peek())) return;
    Cursor after = c;
    if (after.peek() == '-') after.next();
    else skipBlanks(after);
    if (readWord(after).text() == "feira") c = after;
}

// A name of the index at the start of text, with an abbreviation's period: its value and
// the bytes it takes, 0 for none.
template <std::size_t N>
std::size_t nameAtStart(std::string_view text, const NameIndex<N>& index, bool weekday, int& value) {
    const std::string_view pieces[1] = {text};
    Cursor c(pieces);
    const Name* name = findName(index, readWord(c));
    if (name == nullptr) return 0;
    skipAbbreviationPeriod(c, *name);
    if (weekday) skipFeira(c);
    value = name->value;
    return c.position();
}

// After a weekday's name: "Friday, February 5, 1993", "Fri 2/5/1993", "sexta-feira, 5 de
// fevereiro de 1993", "Freitag, den 5. Februar 1993".
bool readAfterWeekday(Cursor& c, const Name& weekday, Parsed& p) {
    p.weekday = weekday.value;
    skipAbbreviationPeriod(c, weekday);
    skipFeira(c);
    const bool comma = c.peek() == ',';
    if (comma) c.next();
    if (!skipBlanks(c) && !comma) return false;
    skipFillers(c);
    if (letterAtCursor(c)) {
        const Name* month = findName(Months, readWord(c));
        return month != nullptr && readMonthFirst(c, *month, p);
    }
    return readNumeric(c, p);
}

// The date from the cursor on, with the weekday before it and the time after it. A word
// that names both a weekday and a month ("mar": Tuesday in French, Spanish and Italian) is
// the one its place in the date allows.
bool parseDate(Cursor& c, Parsed& p) {
    skipBlanks(c);
    skipFillers(c);
    if (letterAtCursor(c)) {
        const Word word = readWord(c);
        bool read = false;
        if (const Name* weekday = findName(Weekdays, word)) {
            Cursor after = c;
            Parsed q = p;
            if (readAfterWeekday(after, *weekday, q)) {
                c = after;
                p = q;
                read = true;
            }
        }
        if (!read) {
            const Name* month = findName(Months, word);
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

char foldedAccent(char second) {
    const auto b = static_cast<unsigned char>(second);
    if (b < 0x80 || b > 0xBF) return 0;
    constexpr std::string_view Plain = "aaaaaa_ceeeeiiii_nooooo_ouuuuy__";
    const char folded = Plain[(b - 0x80) % 0x20];
    return folded == '_' ? 0 : folded;
}

FoldedLetter foldedLetterAt(std::string_view text, std::size_t i) {
    const char c = text[i];
    if (isLetter(c)) return {lower(c), 1, c >= 'A' && c <= 'Z'};
    if (static_cast<unsigned char>(c) != 0xC3 || i + 1 >= text.size()) return {};
    const char folded = foldedAccent(text[i + 1]);
    // U+00C0..U+00DF are the capitals.
    return folded != 0 ? FoldedLetter{folded, 2, static_cast<unsigned char>(text[i + 1]) < 0xA0} : FoldedLetter{};
}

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

std::size_t monthNameAt(std::string_view text, int& month) { return nameAtStart(text, Months, false, month); }

std::size_t weekdayNameAt(std::string_view text, int& weekday) { return nameAtStart(text, Weekdays, true, weekday); }

std::size_t ordinalAt(std::string_view text, int day) {
    const std::string_view pieces[1] = {text};
    Cursor c(pieces);
    if (!readOrdinal(c, day)) return std::string_view::npos;
    return c.position();
}

bool isMonthName(std::string_view word) {
    const std::string_view pieces[1] = {word};
    Cursor c(pieces);
    const Word w = readWord(c);
    return c.atEnd() && findName(Months, w) != nullptr;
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
