// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/DateFormat.h"

#include "data/DrawCalendar.h"
#include "data/TextFields.h"

namespace quorvane {
namespace {

using Kind = DateFormat::Kind;

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
// Bytes from 0x80 up belong to words, so an accented letter in UTF-8 doesn't end one.
bool isWordByte(char c) {
    return isDigit(c) || (lowered(c) >= 'a' && lowered(c) <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// Digits from at: at least least, at most most; their value, or -1.
int digitsAt(std::string_view text, std::size_t& at, std::size_t least, std::size_t most) {
    // The cap on digits lets directives stand without a separator: "%Y%m%d" takes 1993, 02 and 05
    // from "19930205". On failure the position is not moved.
    int value = 0;
    std::size_t n = 0;
    while (n < most && at + n < text.size() && isDigit(text[at + n])) value = value * 10 + (text[at + n++] - '0');
    if (n < least) return -1;
    at += n;
    return value;
}

}  // namespace

DateFormatParse parseDateFormat(std::string_view text) {
    DateFormat format;
    format.text = std::string(text);
    bool year = false, month = false, day = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A run of blanks becomes one piece. Matching that piece takes the whole run in the text,
        // so a second one right after it would find no blank left and fail.
        if (isBlank(c)) {
            while (i + 1 < text.size() && isBlank(text[i + 1])) ++i;
            format.pieces.push_back({Kind::Blanks, 0});
            continue;
        }
        if (c != '%') {
            format.pieces.push_back({Kind::Literal, c});
            continue;
        }
        // Steps from the percent sign to its directive letter, which the loop's own increment then
        // passes.
        if (++i == text.size()) return {std::nullopt, "--date-format: a lone % at the end of " + quotedField(text)};
        Kind kind = Kind::Literal;
        switch (text[i]) {
        case 'Y': kind = Kind::Year4, year = true; break;
        case 'y': kind = Kind::Year2, year = true; break;
        case 'm': kind = Kind::Month, month = true; break;
        case 'B':
        case 'b': kind = Kind::MonthName, month = true; break;
        case 'd':
        case 'e': kind = Kind::Day, day = true; break;
        case 'A':
        case 'a': kind = Kind::WeekdayName; break;
        case 'H': kind = Kind::Hour; break;
        case 'M': kind = Kind::Minute; break;
        case 'S': kind = Kind::Second; break;
        // The kind stays Literal here, which the push below turns into a plain '%'.
        case '%': break;
        default:
            return {std::nullopt, "--date-format: %" + std::string(1, text[i]) +
                                      " is not one of %Y %y %m %d %e %B %b %A %a %H %M %S %%"};
        }
        format.pieces.push_back({kind, kind == Kind::Literal ? '%' : '\0'});
    }
    // rewriteDates writes a year, a month and a day for each match, so a format that leaves one
    // out is refused here.
    if (!year || !month || !day) {
        return {std::nullopt, "--date-format: " + quotedField(text) +
                                  " must give a year (%Y or %y), a month (%m, %B or %b) and a day (%d)"};
    }
    return {std::move(format), {}};
}

// Takes the pieces in order, each from where the one before stopped, and never goes back to try a
// shorter reading: "%m%d" on "12" reads month 12 and then finds no day.
FormatMatch matchDateFormat(const DateFormat& format, std::string_view text) {
    FormatMatch m;
    std::size_t at = 0;
    for (std::size_t k = 0; k < format.pieces.size(); ++k) {
        const DateFormat::Piece& p = format.pieces[k];
        // Seen from before this piece moves the position; the name, blank and literal cases look
        // at it and then advance the position themselves.
        const std::string_view rest = text.substr(at);
        int value = 0;
        switch (p.kind) {
        case Kind::Year4: value = digitsAt(text, at, 4, 4); m.date.year = value; break;
        case Kind::Year2:
            // Exactly two digits are taken, so "%y" on "1993" reads 19 and the digit test after
            // the loop refuses it instead of giving 2019.
            value = digitsAt(text, at, 2, 2);
            m.date.year = value < 0 ? -1 : value >= 93 ? 1900 + value : 2000 + value;
            break;
        case Kind::Month:
            value = m.date.month = digitsAt(text, at, 1, 2);
            // A missing number is -1 and passes this test; the check after the switch catches it.
            if (value == 0 || value > 12) return {};
            break;
        case Kind::Day: {
            value = m.date.day = digitsAt(text, at, 1, 2);
            if (value == 0 || value > 31) return {};
            // An ordinal, unless the format itself goes on with a letter ("%dT%H").
            const bool letterNext = k + 1 < format.pieces.size() && format.pieces[k + 1].kind == Kind::Literal &&
                                    isWordByte(format.pieces[k + 1].literal) && !isDigit(format.pieces[k + 1].literal);
            // With "%dT%H" the "T" of "05T20" would be read as a wrong ordinal suffix and the date
            // refused, so the suffix is left alone when the format has a letter next.
            if (value < 0 || letterNext) break;
            const std::size_t ordinal = ordinalAt(text.substr(at), value);
            if (ordinal == std::string_view::npos) return {};
            at += ordinal;
            break;
        }
        case Kind::Hour:
        case Kind::Minute:
        // The digits must be there, but their value is neither kept nor checked against a clock.
        case Kind::Second: value = digitsAt(text, at, 1, 2); break;
        case Kind::MonthName: {
            const std::size_t n = monthNameAt(rest, m.date.month);
            if (n == 0) return {};
            at += n;
            break;
        }
        case Kind::WeekdayName: {
            const std::size_t n = weekdayNameAt(rest, m.weekday);
            if (n == 0) return {};
            at += n;
            break;
        }
        case Kind::Blanks:
            // At least one blank is required, although the format's own number of blanks doesn't
            // matter.
            if (rest.empty() || !isBlank(rest[0])) return {};
            while (at < text.size() && isBlank(text[at])) ++at;
            break;
        case Kind::Literal:
            if (rest.empty() || lowered(rest[0]) != lowered(p.literal)) return {};
            ++at;
            break;
        }
        // The one place where a missing number from any of the digit directives ends the match.
        if (value < 0) return {};
    }
    // A number of the date ends where its digits do.
    if (at > 0 && at < text.size() && isDigit(text[at - 1]) && isDigit(text[at])) return {};
    // The length is set only on full success, so every earlier return leaves it 0, which callers
    // take as no match.
    m.length = at;
    return m;
}

RewrittenDates rewriteDates(std::string_view text, const DateFormat& format) {
    RewrittenDates out;
    // Room for growth, as a rewritten date can be longer: "5.2.93" is 6 bytes and "1993-02-05" is
    // 10. It is only an estimate, and the string still grows if needed.
    out.text.reserve(text.size() + text.size() / 8);
    bool dateInLine = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            // Either line-end byte opens a new line for matching; the two of a "\r\n" do so twice
            // without effect. Both are copied unchanged.
            dateInLine = false;
            out.text += c;
            ++i;
            continue;
        }
        // A date begins a word, and ends one.
        const bool wordStart = i == 0 || !isWordByte(text[i - 1]);
        if (!dateInLine && wordStart && isWordByte(c)) {
            const FormatMatch m = matchDateFormat(format, text.substr(i));
            const std::size_t end = i + m.length;
            // "5.2.1993x" is refused, since a word byte follows a word byte. A match that ends in
            // a mark, such as a closing period, may have a letter right after it.
            if (m.length > 0 && (end == text.size() || !isWordByte(text[end]) || !isWordByte(text[end - 1]))) {
                // The weekday is tested before it is used as an index, since -1 stands for none.
                if (m.weekday >= 0) out.text += std::string(WeekdayNames[static_cast<std::size_t>(m.weekday)]) + " ";
                out.text += std::to_string(m.date.year) + "-" + (m.date.month < 10 ? "0" : "") +
                            std::to_string(m.date.month) + "-" + (m.date.day < 10 ? "0" : "") + std::to_string(m.date.day);
                dateInLine = true;
                ++out.dates;
                // Goes on after the original date, so the rest of the line is copied as it stands.
                i = end;
                continue;
            }
        }
        // After a failed match only one byte is copied. The next byte of the same word is no word
        // start, so "15.2.1993" is not tried again from its "5".
        out.text += c;
        ++i;
    }
    return out;
}

}  // namespace quorvane
