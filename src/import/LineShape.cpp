// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/LineShape.h"

#include <bit>

#include "data/DrawCalendar.h"
#include "data/TextFields.h"

namespace quorvane {
namespace {

// Digits at pos, at least `least` and at most `most` of them, and pos past them.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t least, std::size_t most, int& value) {
    const std::size_t start = pos;
    value = 0;
    while (pos < text.size() && isDigit(text[pos]) && pos - start < most) value = value * 10 + (text[pos++] - '0');
    return pos - start >= least && (pos == text.size() || !isDigit(text[pos]));
}

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

bool onlyBlanks(std::string_view field) {
    for (char c : field) {
        if (!isBlank(c)) return false;
    }
    return true;
}

}  // namespace

thread_local std::size_t LineShape::scanned = 0;

int LineShape::drawOn(int year, int month, int day) {
    if (year != year_ || month != month_) {
        // A month is checked once, and its first day counted; whether a day of it is a draw
        // day is drawDay's answer or drawOnDate's.
        if (month < 1 || month > 12 || year < 1 || year > 9999) return -1;
        year_ = year;
        month_ = month;
        monthLength_ = sheetMonthLength(month, year);
        monthStart_ = daysFromCivil(year, month, 1);
    }
    if (day < 1 || day > monthLength_) return -1;
    const int days = monthStart_ + day - 1;
    for (const int near : {lastDraw_ + 1, lastDraw_ - 1}) {
        if (near >= 0 && near <= LastCalendarDraw && drawDay(near) == days) return lastDraw_ = near;
    }
    const std::optional<int> index = drawOnDate(year, month, day);
    if (index) lastDraw_ = *index;
    return index.value_or(-1);
}

int LineShape::dateIndex(std::string_view text) {
    int year = 0, month = 0, day = 0;
    if (form_ == DateForm::ShortName) {
        if (!shortNamedParts(text, year, month, day)) return -1;
    } else {
        // Three numbers joined by the one separator; only the year's place and the order
        // of day and month differ between the forms.
        const bool yearFirst = form_ == DateForm::YearFirst;
        std::size_t pos = 0;
        int a = 0, b = 0, c = 0;
        if (!readDigits(text, pos, yearFirst ? 4 : 1, yearFirst ? 4 : 2, a)) return -1;
        if (pos == text.size() || text[pos++] != dateSeparator_) return -1;
        if (!readDigits(text, pos, 1, 2, b)) return -1;
        if (pos == text.size() || text[pos++] != dateSeparator_) return -1;
        if (!readDigits(text, pos, yearFirst ? 1 : 4, yearFirst ? 2 : 4, c) || pos != text.size()) return -1;
        switch (form_) {
        case DateForm::YearFirst: year = a, month = b, day = c; break;
        case DateForm::MonthFirst: month = a, day = b, year = c; break;
        case DateForm::DayFirst:
        case DateForm::Dotted: day = a, month = b, year = c; break;
        case DateForm::None:
        case DateForm::ShortName: return -1;
        }
    }
    return drawOn(year, month, day);
}

bool LineShape::read(std::string_view line, int& drawIndex, DrawRecord& record) {
    std::size_t end = 0;
    return readIn(line, end, drawIndex, record);
}

bool LineShape::readIn(std::string_view line, std::size_t& end, int& drawIndex, DrawRecord& record) {
    // The scan stops at a line end wherever it is: the line is the text up to it.
    const std::size_t n = line.size();
    // A field's scan stops at its quote or separator, and at a line end.
    const auto stops = [this](char c, std::uint8_t kind) {
        return (kind_[static_cast<unsigned char>(c)] & (kind | LineEnd)) != 0;
    };
    std::size_t pos = end, k = 0;
    // The numbers as the bits of a word: a number drawn twice is a bit already set, and
    // the bits read from the lowest are the numbers ascending.
    std::uint64_t drawn = 0;
    const auto take = [&drawn](int v) {
        if (v < 1 || v > HighestNumber || (drawn >> v & 1u) != 0) return false;
        drawn |= std::uint64_t{1} << v;
        return true;
    };
    std::string_view date;
    int year = 0, month = 0, day = 0;
    bool dateRead = false;  // a short named date, read as it was scanned
    bool afterDate = false;
    for (;;) {
        if (k == fields_) return false;
        const bool quoted = (quoted_ >> k) & 1u;
        if (quoted) {
            if (pos >= n || line[pos] != '"') return false;
            ++pos;
        }
        const std::uint8_t role = role_[k];
        if (role >= FirstNumber && role < AllNumbers) {
            // A number is read as it is scanned: digits only, at most nine, right up to
            // its quote or separator, as plainValue takes them.
            const std::size_t start = pos;
            int v = 0;
            while (pos < n && pos - start < 9 && isDigit(line[pos])) v = v * 10 + (line[pos++] - '0');
            if (pos == start) return false;
            if (quoted) {
                if (pos >= n || line[pos] != '"') return false;
                ++pos;
            }
            if (!take(v)) return false;
            afterDate = false;
        } else {
            std::string_view field;
            if (quoted && role == Date && form_ == DateForm::ShortName) {
                // "Feb 5, 1993" or "Feb 15, 1993": eleven or twelve characters, none of
                // them a quote, then the closing one.
                for (std::size_t length : {std::size_t{11}, std::size_t{12}}) {
                    if (pos + length < n && line[pos + length] == '"' &&
                        shortNamedParts(line.substr(pos, length), year, month, day)) {
                        dateRead = true;
                        field = line.substr(pos, length);
                        pos += length + 1;
                        break;
                    }
                }
                if (!dateRead) return false;
            } else if (quoted) {
                std::size_t close = pos;
                while (close < n && !stops(line[close], QuoteChar)) ++close;
                if (close >= n || line[close] != '"') return false;
                field = line.substr(pos, close - pos);
                pos = close + 1;
            } else {
                const std::size_t begin = pos;
                while (pos < n && !stops(line[pos], SeparatorChar | QuoteChar)) ++pos;
                // A quote inside an unquoted field may open a cell that goes on over the
                // next line, as the general reading takes it: its business, not this scan's.
                if (pos < n && line[pos] == '"') return false;
                field = line.substr(begin, pos - begin);
                // Blanks around it are trimmed, and a quote opens a quoted field: the
                // general reading's business.
                if (!field.empty() && (isBlank(field.front()) || isBlank(field.back()) || field.front() == '"')) {
                    return false;
                }
            }
            // A time after the date, in the first field after it that is not blank, is
            // read with the date.
            if (afterDate && !onlyBlanks(field)) {
                for (char c : field) {
                    if (c == ':') return false;
                }
                afterDate = false;
            }
            if (role == Date) {
                date = field;
                afterDate = true;
            } else if (role == AllNumbers) {
                std::array<int, NumbersPerDraw> numbers{};
                if (numbersInField(field, numbers) != NumbersPerDraw) return false;
                for (int v : numbers) {
                    if (!take(v)) return false;
                }
            }
        }
        ++k;
        if (pos == n || isLineEnd(line[pos])) break;
        if (line[pos] != separator_) return false;  // text after a closing quote, or a "" inside
        // A separator that ends the line leaves an empty field, which is dropped.
        if (++pos == n || isLineEnd(line[pos])) break;
    }
    if (k != fields_) return false;
    const std::size_t lineEnd = pos;

    drawIndex = -1;
    if (form_ != DateForm::None) {
        drawIndex = dateRead ? drawOn(year, month, day) : dateIndex(date);
        if (drawIndex < 0) return false;
    }
    for (std::size_t i = 0; i < NumbersPerDraw; ++i) {
        record.numbers[i] = static_cast<std::uint8_t>(std::countr_zero(drawn));
        drawn &= drawn - 1;
    }
    end = lineEnd;
    ++scanned;
    return true;
}

std::size_t LineShape::linesScanned() { return scanned; }

std::optional<LineShape> LineShape::learn(std::string_view line, const LineLayout& layout, const DrawLine& read) {
    if (!read.sound() || layout.separator == Separator::Blanks || read.fields == 0 || read.fields > MaxFields) {
        return std::nullopt;
    }
    if (layout.date && read.dateFields != 1) return std::nullopt;
    LineShape s;
    s.separator_ = separatorChar(layout.separator);
    s.kind_[static_cast<unsigned char>(s.separator_)] = SeparatorChar;
    s.kind_['"'] = QuoteChar;
    s.kind_['\n'] = LineEnd;
    s.kind_['\r'] = LineEnd;
    s.fields_ = read.fields;

    // Which fields a quote opens.
    for (std::size_t pos = 0, k = 0; pos < line.size() && k < MaxFields; ++k) {
        if (line[pos] == '"') {
            s.quoted_ |= std::uint64_t{1} << k;
            pos = line.find('"', pos + 1);
            if (pos == std::string_view::npos) return std::nullopt;
            ++pos;
        }
        pos = line.find(s.separator_, pos);
        if (pos == std::string_view::npos) break;
        ++pos;
    }

    auto place = [&s](std::size_t field, std::uint8_t role) {
        if (field >= s.fields_ || s.role_[field] != Ignored) return false;
        s.role_[field] = role;
        return true;
    };
    if (layout.date && !place(*layout.date, Date)) return std::nullopt;
    if (layout.numbersInOneField) {
        if (!place(layout.numbers[0], AllNumbers)) return std::nullopt;
    } else {
        for (std::size_t k = 0; k < NumbersPerDraw; ++k) {
            if (!place(layout.numbers[k], static_cast<std::uint8_t>(FirstNumber + k))) return std::nullopt;
        }
    }

    if (layout.date) {
        // The form that reads the line's date as the general reading did, among those the
        // file's order allows: day and month are taken as the file takes them.
        struct Form {
            DateForm form;
            char separator;
        };
        std::array<Form, 7> forms{};
        std::size_t count = 0;
        forms[count++] = {DateForm::ShortName, ' '};
        for (char c : {'-', '/', '.'}) forms[count++] = {DateForm::YearFirst, c};
        if (layout.dateOrder == DateOrder::MDY) {
            forms[count++] = {DateForm::MonthFirst, '/'};
            forms[count++] = {DateForm::MonthFirst, '-'};
        } else if (layout.dateOrder == DateOrder::DMY) {
            forms[count++] = {DateForm::DayFirst, '/'};
            forms[count++] = {DateForm::DayFirst, '-'};
            forms[count++] = {DateForm::Dotted, '.'};
        }
        bool found = false;
        for (std::size_t i = 0; i < count && !found; ++i) {
            s.form_ = forms[i].form;
            s.dateSeparator_ = forms[i].separator;
            found = s.dateIndex(read.dateText) == read.drawIndex;
        }
        if (!found) return std::nullopt;
    }

    // The line itself must read in its shape as it read in general.
    int index = 0;
    DrawRecord record;
    if (!s.read(line, index, record) || index != (layout.date ? read.drawIndex : -1) ||
        record.numbers != read.record.numbers) {
        return std::nullopt;
    }
    return s;
}

}  // namespace quorvane
