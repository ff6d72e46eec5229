// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/HistoryReader.h"

#include <algorithm>
#include <array>

#include "data/DrawCalendar.h"
#include "data/TextFields.h"
#include "import/CutLines.h"
#include "import/DateColumns.h"
#include "import/DateFormat.h"
#include "import/DateReading.h"
#include "import/DrawLine.h"
#include "import/LineFaults.h"
#include "import/LineShape.h"

namespace quorvane {
namespace {

constexpr std::string_view NoBreakSpace = "\xC2\xA0";

// A no-break space becomes two blanks: the text keeps its length, so nothing moves.
void blankNoBreakSpaces(std::string& text) {
    for (std::size_t at = text.find(NoBreakSpace); at != std::string::npos; at = text.find(NoBreakSpace, at + 2)) {
        text[at] = ' ';
        text[at + 1] = ' ';
    }
}

// UTF-8 comes through decoding unchanged, so its no-break spaces are blanked in place
// (in Windows-1252 the same two bytes are a letter and a no-break space, both in a field no
// reading needs); UTF-16 and Windows-1252 are decoded first, and copied only when they
// hold one.
DecodedText decodeWithBlanks(std::string bytes, TextEncoding& encoding) {
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    if (!utf16) blankNoBreakSpaces(bytes);
    DecodedText text = decodeText(std::move(bytes));
    encoding = text.encoding();
    const bool unchanged = encoding == TextEncoding::Utf8 || encoding == TextEncoding::Utf8WithBom;
    if (unchanged || text.text().find(NoBreakSpace) == std::string_view::npos) return text;
    std::string copy(text.text());
    blankNoBreakSpaces(copy);
    return decodeText(std::move(copy));
}

// "sep=;" (any letter case, blanks around it): the separator it names.
std::optional<Separator> separatorOfLine(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    if (line.size() != 5 || (line[0] | 0x20) != 's' || (line[1] | 0x20) != 'e' || (line[2] | 0x20) != 'p' || line[3] != '=') {
        return std::nullopt;
    }
    for (const Separator s : AllSeparators) {
        if (s != Separator::Blanks && separatorChar(s) == line[4]) return s;
    }
    return std::nullopt;
}

bool isDateFault(LineFault f) {
    return f == LineFault::OtherOrder || f == LineFault::NoSuchDay || f == LineFault::WrongWeekday ||
           f == LineFault::NotADrawDate;
}

std::string tooManyDraws() {
    return "more than 18,906 draws; the calendar ends with draw " + std::to_string(LastCalendarDraw) + " on " +
           isoDate(LastCalendarDraw);
}

// One reading of every line from the first of the draws on, with one layout.
struct Pass {
    explicit Pass(std::size_t limit) : faults(limit) {}
    std::vector<DatedDraw> dated;
    std::vector<DrawRecord> undated;
    LineFaults faults;
    std::size_t skippedAfter = 0;
    std::size_t skippedAmong = 0;  // dated files: lines among the draws that hold none
    std::optional<ArchiveFault> firstDateFault;
};

Pass readLines(const DecodedText& text, std::size_t firstLine, const LineLayout& layout, std::size_t limit,
               bool oneScan) {
    Pass pass(limit);
    const bool dated = layout.date.has_value();
    const std::size_t room = std::min<std::size_t>(MaximumDraws + 1, text.text().size() / 9 + 1);
    if (dated) pass.dated.reserve(room);
    else pass.undated.reserve(room);
    DrawLineReader reader(layout);
    // The lines written as the first sound one are read in its shape; the others, and all
    // of them where the shape does not fit, in general. A shape that keeps missing sound
    // lines is learned again from one of them, a few times at most.
    std::optional<LineShape> shape;
    int misses = 0, learnings = 0;
    int ordinal = 0;
    int drawLines = 0;
    std::size_t sinceDraw = 0;
    const TextLines lines = text.lines();
    auto it = lines.begin();
    while (it != lines.end() && it->number < firstLine) ++it;
    for (; it != lines.end(); ++it) {
        if (shape) {
            // The lines of the shape, kept as they are read, each found as it is read; the
            // draws beyond the calendar are left to the general reading, which faults them.
            const std::string_view all = text.text();
            std::size_t at = it.offset(), number = it->number;
            int index = -1;
            DrawRecord record;
            bool any = false;
            for (std::size_t end = at; drawLines < MaximumDraws && shape->readIn(all, end, index, record); end = at) {
                if (dated) pass.dated.push_back({static_cast<int>(number), ordinal, index, record});
                else pass.undated.push_back(record);
                ++ordinal;
                ++drawLines;
                any = true;
                at = end;
                if (at < all.size()) at += all[at] == '\r' && at + 1 < all.size() && all[at + 1] == '\n' ? 2 : 1;
                ++number;
            }
            if (any) {
                sinceDraw = 0;
                pass.faults.mark();
                it.skipTo(at, number);
                if (it == lines.end()) break;
            }
        }
        const TextLine line = *it;
        const int number = static_cast<int>(line.number);
        const int place = ordinal++;
        const DrawLine& d = reader.read(line.text);
        if (oneScan && d.sound() && (!shape || ++misses == 4) && learnings < 16) {
            ++learnings;
            misses = 0;
            if (std::optional<LineShape> learned = LineShape::learn(line.text, layout, d)) shape = learned;
        }
        if (!d.holdsDraw) {
            // A repeated title or header, a page line: in a dated file the dates show any
            // draw that is missing, so it is passed over, taking no place among the draws.
            // A line with a date, or one that does not split, is a damaged draw: a fault,
            // as is any such line without dates.
            ++sinceDraw;
            if (dated && d.fault != LineFault::Split && d.date.status == DateStatus::NotADate) {
                ++pass.skippedAmong;
                --ordinal;
            } else {
                pass.faults.add(number, [&] { return lineFaultReason(d, layout, line.text); });
            }
            continue;
        }
        sinceDraw = 0;
        if (++drawLines == MaximumDraws + 1) pass.faults.add(number, tooManyDraws);
        if (d.sound()) {
            if (drawLines <= MaximumDraws) {
                if (dated) pass.dated.push_back({number, place, d.drawIndex, d.record});
                else pass.undated.push_back(d.record);
            }
        } else {
            pass.faults.add(number, [&] { return lineFaultReason(d, layout, line.text); });
            if (isDateFault(d.fault) && !pass.firstDateFault) {
                pass.firstDateFault = ArchiveFault{number, lineFaultReason(d, layout, line.text)};
            }
        }
        pass.faults.mark();
    }
    // What follows the last draw is a total or a note, not a fault.
    pass.faults.dropSinceMark();
    pass.skippedAfter = sinceDraw;
    if (dated) pass.skippedAmong -= sinceDraw;
    return pass;
}

// The result of a pass: its faults with the breaks of its sequence, and its history.
struct Outcome {
    explicit Outcome(std::size_t limit) : faults(limit) {}
    LineFaults faults;
    FileHistory history;
    std::optional<HistoryOrder> order;
    std::string refusal;
    bool sound() const { return faults.empty() && refusal.empty() && !history.draws.empty(); }
};

Outcome settle(Pass& pass, bool dated, std::optional<HistoryOrder> undatedOrder, std::size_t limit) {
    Outcome out(limit);
    if (dated) {
        LineFaults breaks(limit);
        Sequence s = checkSequence(pass.dated, breaks);
        out.faults = LineFaults::merged(pass.faults, breaks);
        out.order = s.order;
        out.history = std::move(s.history);
        return out;
    }
    out.faults = std::move(pass.faults);
    out.order = undatedOrder;
    if (!undatedOrder) {
        out.refusal = "the file has no dates, so it does not tell whether its oldest or its newest draw comes "
                      "first; say which with --oldest-first or --newest-first";
        return out;
    }
    out.history.draws = std::move(pass.undated);
    if (*undatedOrder == HistoryOrder::NewestFirst) std::reverse(out.history.draws.begin(), out.history.draws.end());
    return out;
}

std::string describeColumn(const ColumnNote& c) {
    std::string out = c.fields > 1 ? "fields " + std::to_string(c.field + 1) + "-" + std::to_string(c.field + c.fields)
                                   : "field " + std::to_string(c.field + 1);
    if (!c.name.empty()) out += " " + quotedField(c.name);
    for (const std::string& name : c.moreNames) out += ", " + quotedField(name);
    if (c.weekday) {
        out += " (after the weekday in field " + std::to_string(*c.weekday + 1);
        if (!c.weekdayName.empty()) out += " " + quotedField(c.weekdayName);
        out += ")";
    }
    if (!c.what.empty()) out += " (" + std::string(c.what) + ")";
    return out;
}

// The header as its fields joined by the separator, quoted only where a field holds the
// separator or a quote, in its own letters, anything unprintable as '?'; a long one cut
// after a field.
std::string headerText(const std::vector<std::string>& fields, std::optional<Separator> separator) {
    constexpr std::size_t Width = 72, FieldWidth = 40;
    const Separator s = separator.value_or(Separator::Comma);
    const char mark = s == Separator::Comma ? ',' : s == Separator::Semicolon ? ';' : s == Separator::VerticalBar ? '|' : ' ';
    const std::string join = s == Separator::Tab ? "  " : std::string(1, mark);
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        const std::string_view f = fields[k];
        bool cut = false;
        std::string text = printableText(f, FieldWidth, &cut);
        if (cut) text += "...";
        if (f.find(mark) != std::string_view::npos || f.find('"') != std::string_view::npos) {
            std::string quoted = "\"";
            for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            text = quoted + "\"";
        }
        if (k > 0 && out.size() + join.size() + text.size() > Width) {
            return out + join + "... (" + std::to_string(fields.size()) + " fields)";
        }
        out += (k > 0 ? join : "") + text;
    }
    return out;
}

std::string dateFormText(DateOrder order, const DateForm& form, bool weekdays) {
    std::string out;
    if (form.compact) {
        out = "year first (YYYYMMDD)";
    } else if (form.monthName) {
        out = form.separator == '-' ? "named month, D-Mon-YYYY" : "named month";
    } else {
        const std::string sep(1, form.separator == 0 ? '-' : form.separator);
        const std::string year = form.twoDigitYear ? "YY" : "YYYY";
        out = std::string(dateOrderName(order)) + " (";
        switch (order) {
        case DateOrder::MDY: out += "M" + sep + "D" + sep + year; break;
        case DateOrder::DMY: out += "D" + sep + "M" + sep + year; break;
        case DateOrder::YMD: out += "YYYY" + sep + "MM" + sep + "DD"; break;
        }
        out += ")";
    }
    if (weekdays) out += ", after a weekday";
    if (form.time) out += ", a time ignored";
    return out;
}

// The steps of a reading, each from what the one before found. A step that refuses the
// file says why in `refusal` and gives nothing.

// Dates written as --date-format tells are rewritten in a form the reading knows.
bool rewriteToldDates(DecodedText& text, const std::string& format, HistoryUnderstanding& u, std::string& refusal) {
    if (format.empty()) return true;
    const DateFormatParse parsed = parseDateFormat(format);
    if (!parsed.format) {
        refusal = parsed.error;
        return false;
    }
    RewrittenDates rewritten = rewriteDates(text.text(), *parsed.format);
    if (rewritten.dates == 0) {
        refusal = "no line holds a date written as --date-format " + quotedField(format) + " tells";
        return false;
    }
    text = decodeText(std::move(rewritten.text));
    u.dateFormat = format;
    return true;
}

// The first lines, where the layout is decided; a first line "sep=;", as spreadsheets
// write it, tells the separator and is no line of the file's.
struct Sample {
    std::vector<TextLine> lines;
    std::optional<Separator> separatorLine;
};

Sample takeSample(const DecodedText& text) {
    Sample sample;
    for (const TextLine line : text.lines()) {
        if (sample.lines.empty() && !sample.separatorLine && (sample.separatorLine = separatorOfLine(line.text))) continue;
        sample.lines.push_back(line);
        if (sample.lines.size() == SampleLines) break;
    }
    return sample;
}

// The separator under which most of the sample reads as draws. A line of draws counts,
// under a separator that makes the file dated, when it has a date; a header such as
// "Ball 1 Ball 2 ..." between blanks then does not. Within one line in a hundred of the
// most, the separator ranked first is taken. None when no line reads as a draw. `forced`:
// the one separator a reader of another kind of file wrote its rows with.
std::optional<Separator> chooseSeparator(const Sample& sample, LineFields& scratch, std::optional<Separator> forced) {
    std::vector<std::string_view> texts;
    texts.reserve(sample.lines.size());
    for (const TextLine& line : sample.lines) texts.push_back(line.text);
    std::vector<Separator> separators;
    if (forced) {
        separators = {*forced};
    } else if (sample.separatorLine) {
        separators = {*sample.separatorLine};
    } else {
        for (const SeparatorCandidate& c : candidateSeparators(texts, 2)) separators.push_back(c.separator);
        if (std::find(separators.begin(), separators.end(), Separator::Blanks) == separators.end()) {
            separators.push_back(Separator::Blanks);
        }
    }
    std::vector<std::size_t> counts;
    for (Separator s : separators) {
        std::size_t numbers = 0, dated = 0;
        for (std::string_view t : texts) {
            const SampleDrawShape f = holdsFiveNumbers(t, s, scratch);
            numbers += f.numbers;
            dated += f.date;
        }
        counts.push_back(dated * 2 > numbers ? dated : numbers);
    }
    const std::size_t best = *std::max_element(counts.begin(), counts.end());
    if (best == 0) return std::nullopt;
    const std::size_t near = best - std::min(best, std::max<std::size_t>(1, best / 100));
    for (std::size_t i = 0; i < separators.size(); ++i) {
        if (counts[i] > 0 && counts[i] >= near) return separators[i];
    }
    return separators.front();
}

// The sample's lines as rows of cells, a date looked for first where dateAt says.
void readRows(const Sample& sample, Separator separator, LineFields& scratch, std::optional<std::size_t> dateAt,
              std::vector<SampleRow>& rows) {
    rows.clear();
    rows.reserve(sample.lines.size());
    for (const TextLine& line : sample.lines) {
        std::optional<SampleRow> row = sampleRow(line.number, line.text, separator, scratch, dateAt);
        if (!row) {
            row = SampleRow{};
            row->line = line.number;
        }
        rows.push_back(std::move(*row));
    }
}

// What a header calls the first field of a date spread over fields of its own: its
// month or its day, in the languages dates are read in; 0 for neither.
char spreadDateField(std::string_view name) {
    // Lowered and without accents: "MÊS" is "mes", "Día" is "dia".
    const std::string_view trimmed = trimmedBlanks(name);
    std::string word;
    for (std::size_t i = 0; i < trimmed.size();) {
        const FoldedLetter l = foldedLetterAt(trimmed, i);
        word += l.bytes > 0 ? l.folded : trimmed[i];
        i += std::max<std::size_t>(l.bytes, 1);
    }
    for (const char* month : {"month", "monat", "mois", "mes", "mese", "maand"}) {
        if (word == month) return 'm';
    }
    for (const char* day : {"day", "tag", "jour", "dia", "giorno", "dag"}) {
        if (word == day) return 'd';
    }
    return 0;
}

// The orders the sample's dates admit, where day and month could be either way round, and
// how the first draw writes its date.
std::vector<DateOrder> admittedDateOrders(std::span<const SampleRow> draws, const LineLayout& layout,
                                          const HistoryReadOptions& options, HistoryUnderstanding& u) {
    if (!layout.date) return {DateOrder::YMD};
    DateOrders yearLast{true, true, false};
    bool anyYearLast = false, formTaken = false;
    for (const SampleRow& row : draws) {
        if (!isDrawRow(row, true) || row.date != layout.date) continue;
        if (!formTaken) {
            u.dateForm = row.dateReading.form;
            u.weekdays = row.dateReading.weekday >= 0;
            formTaken = true;
        }
        if (row.dateReading.orders.ymd) continue;
        if (!anyYearLast) {
            u.dateForm = row.dateReading.form;
            u.weekdays = row.dateReading.weekday >= 0;
        }
        anyYearLast = true;
        yearLast = yearLast & row.dateReading.orders;
    }
    u.admittedOrders = anyYearLast ? yearLast : DateOrders{false, false, true};
    if (options.dateOrder) {
        u.dateOrderBy = DateOrderBy::Told;
        return {*options.dateOrder};
    }
    if (anyYearLast && yearLast.mdy != yearLast.dmy) return {yearLast.mdy ? DateOrder::MDY : DateOrder::DMY};
    // Month, day and year apart under a header that names them: the header's word wins.
    if (anyYearLast && u.date && u.date->fields == 3) {
        if (const char first = spreadDateField(u.date->name)) {
            u.dateOrderBy = DateOrderBy::Header;
            return {first == 'm' ? DateOrder::MDY : DateOrder::DMY};
        }
    }
    if (anyYearLast) return {DateOrder::MDY, DateOrder::DMY};
    return {DateOrder::YMD};
}

// Of the passes read month first and day first, the one the dates, then the sequence,
// then the archive allow. final: the file is refused whatever its lines say.
struct OrderChoice {
    std::size_t chosen = 0;
    std::optional<Outcome> outcome;  // settled already
    std::string refusal;
    bool final = false;
};

OrderChoice chooseDateOrder(std::vector<Pass>& passes, const HistoryReadOptions& options, std::size_t limit,
                            HistoryUnderstanding& u) {
    OrderChoice c;
    if (passes.size() != 2) return c;
    const bool mdy = !passes[0].firstDateFault, dmy = !passes[1].firstDateFault;
    if (!mdy && !dmy) {
        c.refusal = "the dates read neither month first nor day first: month first, line " +
                    std::to_string(passes[0].firstDateFault->line) + ": " + passes[0].firstDateFault->reason +
                    "; day first, line " + std::to_string(passes[1].firstDateFault->line) + ": " +
                    passes[1].firstDateFault->reason +
                    "; if one reading is meant, say which with --date-order MDY or --date-order DMY";
        c.final = true;
        return c;
    }
    if (mdy != dmy) {
        c.chosen = mdy ? 0 : 1;
        u.dateOrderBy = DateOrderBy::DrawDates;
        return c;
    }
    Outcome a = settle(passes[0], true, std::nullopt, limit);
    Outcome b = settle(passes[1], true, std::nullopt, limit);
    const std::string both = "every date is a draw date both month first and day first";
    if (a.sound() != b.sound()) {
        c.chosen = a.sound() ? 0 : 1;
        u.dateOrderBy = DateOrderBy::Sequence;
    } else if (a.sound()) {
        const bool joinsA = options.joinsArchive && options.joinsArchive(a.history);
        const bool joinsB = options.joinsArchive && options.joinsArchive(b.history);
        if (joinsA == joinsB) {
            c.refusal = both + ", and the file joins the archive " + (joinsA ? "either way" : "neither way") +
                        "; say which with --date-order MDY or --date-order DMY";
            c.final = true;
            return c;
        }
        c.chosen = joinsA ? 0 : 1;
        u.dateOrderBy = DateOrderBy::Archive;
    } else {
        // Faulty either way: the reading with fewer faults is shown.
        const auto count = [](const Outcome& o) { return o.faults.kept().size() + o.faults.more(); };
        c.chosen = count(b) < count(a) ? 1 : 0;
        c.refusal = both + "; say which with --date-order MDY or --date-order DMY";
    }
    c.outcome = std::move(c.chosen == 0 ? a : b);
    return c;
}

// A file broken off inside its last line would give a wrong last draw: why it is refused,
// or nothing, and the summary told of a last line that only lacks its end.
std::string cutShortRefusal(const DecodedText& text, Separator separator, LineFields& scratch,
                            std::span<const SampleRow> draws, const LineLayout& layout, HistoryUnderstanding& u) {
    const std::optional<UnendedLine> unended = unendedLastLine(text.text());
    if (!unended) return {};
    if (const std::optional<SampleRow> last = sampleRow(unended->number, unended->text, separator, scratch)) {
        if (const std::string why = cutShortReason(*last, draws, layout, layout.date.has_value()); !why.empty()) {
            return "the file is cut short: its last line, line " + std::to_string(unended->number) +
                   ", has no line end and reads unlike the lines before it: " + why + "; download or copy the file again";
        }
    }
    u.unendedLine = unended->number;
    return {};
}

}  // namespace

std::optional<DateOrder> parseDateOrder(std::string_view text) {

    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    if (upper == "MDY") return DateOrder::MDY;
    if (upper == "DMY") return DateOrder::DMY;
    if (upper == "YMD") return DateOrder::YMD;
    return std::nullopt;
}

std::string columnsError(std::string_view text) { return parseColumnList(text).error; }

std::string dateFormatError(std::string_view text) { return parseDateFormat(text).error; }

// Bytes → text → the sample's rows of cells → separator → header and where the draws
// begin → columns → the date orders the dates admit → every line read → the order chosen
// → the history, each a step of its own above.
HistoryReading readHistory(std::string bytes, const HistoryReadOptions& options) {
    HistoryReading result;
    HistoryUnderstanding& u = result.understood;
    const std::size_t limit = options.faultLimit;
    DecodedText text = decodeWithBlanks(std::move(bytes), u.encoding);
    if (!rewriteToldDates(text, options.dateFormat, u, result.refusal)) return result;

    std::optional<ColumnList> told;
    if (!options.columns.empty()) {
        ColumnListReading reading = parseColumnList(options.columns);
        if (!reading.list) {
            result.refusal = reading.error;
            return result;
        }
        told = std::move(reading.list);
    }

    const Sample sample = takeSample(text);
    if (sample.lines.empty()) {
        result.refusal = "the file holds no draws";
        return result;
    }
    LineFields scratch;
    const std::optional<Separator> chosenSeparator = chooseSeparator(sample, scratch, options.separator);
    if (!chosenSeparator) {
        result.refusal = "no line of the first " + std::to_string(sample.lines.size()) +
                         " holds a draw: five different numbers 1..34, with or without a date";
        return result;
    }
    const Separator separator = *chosenSeparator;
    u.separator = separator;
    u.separatorByLine = sample.separatorLine.has_value();

    // Where the draws begin, and the header before them.
    std::vector<SampleRow> rows;
    readRows(sample, separator, scratch, std::nullopt, rows);
    const DrawsInSample found = findDraws(rows, told ? std::optional<bool>(told->dated()) : std::nullopt);
    if (!found.firstDraw) {
        result.refusal = "no line of the first " + std::to_string(sample.lines.size()) + " reads as a draw";
        return result;
    }
    u.drawsFound = true;
    if (found.header) {
        u.headerLine = rows[*found.header].line;
        u.header = rows[*found.header].fields;
    }
    const std::vector<std::string>& header = u.header;
    u.skippedBefore = found.blockStart - (found.header ? 1 : 0);
    // A date told by --columns is read where it is told, and the fields after it count from
    // its end there: "Friday","Feb 5, 1993" told as field 2 leaves the weekday a field apart.
    if (told) {
        if (const std::optional<std::size_t> dateAt = toldDateField(*told, header)) {
            readRows(sample, separator, scratch, dateAt, rows);
        }
    }

    // The columns.
    const std::span<const SampleRow> draws = std::span<const SampleRow>(rows).subspan(found.blockStart);
    ColumnChoice columns = chooseColumns(separator, draws, header, told ? &*told : nullptr);
    if (!columns.layout) {
        result.refusal = columns.refusal;
        return result;
    }
    u.columnsBy = columns.by;
    u.date = columns.date;
    u.numbers = columns.numbers;
    u.ignored = columns.ignored;
    LineLayout layout = *columns.layout;
    const bool dated = layout.date.has_value();
    // Never undated where a column holds dates: that reading would misdate every draw
    // after a missing line.
    if (!dated) {
        if (const std::optional<UnreadDateColumn> unread = unreadDateColumn(draws, header, u.numbers)) {
            result.refusal = unreadDatesRefusal(*unread);
            return result;
        }
    }

    // Every line, in each date order the dates admit; then the order.
    const std::vector<DateOrder> orders = admittedDateOrders(draws, layout, options, u);
    const std::size_t firstLine = rows[found.blockStart].line;
    std::vector<Pass> passes;
    for (DateOrder order : orders) {
        layout.dateOrder = order;
        passes.push_back(readLines(text, firstLine, layout, limit, options.oneScan));
    }
    OrderChoice choice = chooseDateOrder(passes, options, limit, u);
    result.refusal = std::move(choice.refusal);
    if (choice.final) return result;
    layout.dateOrder = orders[choice.chosen];
    if (dated) u.dateOrder = orders[choice.chosen];
    Pass& pass = passes[choice.chosen];
    u.skippedAfter = pass.skippedAfter;
    u.skippedAmong = pass.skippedAmong;
    Outcome o = choice.outcome ? std::move(*choice.outcome) : settle(pass, dated, options.undatedOrder, limit);

    if (std::string cut = cutShortRefusal(text, separator, scratch, draws, layout, u); !cut.empty()) {
        result.refusal = std::move(cut);
        return result;
    }

    // The history.
    if (result.refusal.empty()) result.refusal = o.refusal;
    u.order = o.order;
    u.orderByDates = dated;
    result.moreFaults = o.faults.more();
    result.faults = o.faults.takeKept();
    if (result.refused()) return result;
    if (o.history.draws.empty()) {
        result.refusal = "the file holds no draws";
        return result;
    }
    result.history = std::move(o.history);
    u.draws = static_cast<int>(result.history.draws.size());
    u.firstDraw = result.history.firstDraw;
    u.lastDraw = result.history.firstDraw + u.draws - 1;
    return result;
}

std::vector<std::string> firstLinesAsRead(std::string bytes, std::size_t count) {
    constexpr std::size_t Width = 100;
    TextEncoding encoding = TextEncoding::Utf8;
    const DecodedText text = decodeWithBlanks(std::move(bytes), encoding);
    std::vector<std::string> out;
    for (const TextLine line : text.lines()) {
        if (out.size() == count) break;
        std::string shown(line.text.substr(0, Width));
        for (char& c : shown) {
            if (c == '\n' || c == '\r') c = ' ';  // a quoted line break, shown on one line
        }
        out.push_back(std::to_string(line.number) + ": " + shown + (line.text.size() > Width ? "..." : ""));
    }
    return out;
}

std::string describeReading(const HistoryUnderstanding& u) {
    std::string out = u.kind;
    if (out.empty()) {
        out = "text: " + std::string(encodingName(u.encoding));
        if (u.separator) out += ", " + std::string(separatorName(*u.separator)) + "-separated";
        if (u.separatorByLine) out += " (as its sep= line tells)";
    }
    out += "\n";
    // Without a draw in the sample the rest is not known.
    if (!u.drawsFound) return out;
    out += u.headerLine > 0 ? "header: line " + std::to_string(u.headerLine) + ": " + headerText(u.header, u.separator)
                            : "header: none";
    out += "\n";
    auto lines = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); };
    std::vector<std::string> skipped;
    if (u.skippedBefore > 0) skipped.push_back(lines(u.skippedBefore) + " before the draws");
    if (u.skippedAmong > 0) {
        skipped.push_back(lines(u.skippedAmong) + " among " + (skipped.empty() ? "the draws" : "them") +
                          " that hold no draw (titles, headers, page lines)");
    }
    if (u.skippedAfter > 0) skipped.push_back(lines(u.skippedAfter) + " after " + (skipped.empty() ? "the draws" : "them"));
    for (std::size_t k = 0; k < skipped.size(); ++k) out += (k == 0 ? "skipped: " : ", ") + skipped[k];
    if (!skipped.empty()) out += "\n";
    if (u.numbers.empty()) return out;
    const char* by = u.columnsBy == ColumnsBy::Told          ? " (as told)"
                     : u.columnsBy == ColumnsBy::HeaderNames ? " (by the header's names)"
                                                             : "";
    if (u.date) {
        out += "date: " + describeColumn(*u.date);
        if (u.dateOrder) {
            // A weekday in a field of its own is told with the field.
            if (u.dateFormat.empty()) {
                out += ", " + dateFormText(*u.dateOrder, u.dateForm, u.weekdays && !u.date->weekday);
            } else {
                out += ", written as " + quotedField(u.dateFormat) + " (as --date-format tells)";
            }
            switch (u.dateOrderBy) {
            case DateOrderBy::Dates: break;
            case DateOrderBy::Told: out += ", as told"; break;
            case DateOrderBy::Header: out += ", as the header names its fields"; break;
            case DateOrderBy::DrawDates: out += ", the only reading under which every date is a draw date"; break;
            case DateOrderBy::Sequence: out += ", the only reading under which the draws follow each other"; break;
            case DateOrderBy::Archive: out += ", the only reading under which the file joins the archive"; break;
            }
        }
        out += "\n";
    }
    if (u.numbers.size() == 1) {
        out += "numbers: " + describeColumn(u.numbers[0]) + ", all five in one field";
    } else {
        bool adjacent = true;
        for (std::size_t k = 1; k < u.numbers.size(); ++k) adjacent = adjacent && u.numbers[k].field == u.numbers[k - 1].field + 1;
        if (adjacent) {
            out += "numbers: fields " + std::to_string(u.numbers.front().field + 1) + "-" +
                   std::to_string(u.numbers.back().field + 1);
            if (!u.numbers.front().name.empty()) {
                out += " " + quotedField(u.numbers.front().name) + " to " + quotedField(u.numbers.back().name);
            }
        } else {
            out += "numbers: ";
            for (std::size_t k = 0; k < u.numbers.size(); ++k) out += (k ? ", " : "") + describeColumn(u.numbers[k]);
        }
    }
    out += by;
    if (!u.ignored.empty()) {
        out += "; ignored: ";
        for (std::size_t k = 0; k < u.ignored.size(); ++k) out += (k ? ", " : "") + describeColumn(u.ignored[k]);
    }
    out += "\n";
    if (u.order) {
        out += std::string("order: ") + (*u.order == HistoryOrder::OldestFirst ? "oldest first" : "newest first") +
               (u.orderByDates ? ", as the dates tell" : ", as told") + "\n";
    }
    if (u.unendedLine > 0) {
        out += "last line: line " + std::to_string(u.unendedLine) + " has no line end; it reads like the lines before it\n";
    }
    if (u.draws > 0) {
        out += "draws: " + std::to_string(u.draws) + ", draw " + std::to_string(u.firstDraw);
        if (u.date) out += " on " + isoDate(u.firstDraw);
        out += " to draw " + std::to_string(u.lastDraw);
        if (u.date) out += " on " + isoDate(u.lastDraw);
        out += "\n";
        // Without dates nothing shows a missing line: the user is shown where the newest lands.
        if (!u.date && u.lastDraw <= LastCalendarDraw) {
            out += "the newest line becomes draw " + std::to_string(u.lastDraw) + ", " + isoDate(u.lastDraw) + ", a " +
                   std::string(DrawDate(u.lastDraw).weekday) + ": check that this is the date of that result\n";
        }
    }
    return out;
}

}  // namespace quorvane
