// SPDX-License-Identifier: GPL-2.0-or-later
#include "import/FieldSplitting.h"

#include <algorithm>

#include "data/TextFields.h"

namespace quorvane {
namespace {

constexpr std::string_view UnclosedQuote = "a quote is not closed";
constexpr std::string_view TextAfterQuote = "text after a closing quote";


// The end of the quoted field whose opening quote is at open: the position of its closing
// quote, or npos when it has none. doubled tells whether a "" lies inside.
std::size_t closingQuote(std::string_view line, std::size_t open, bool& doubled) {
    std::size_t from = open + 1;
    const std::size_t n = line.size();
    for (;;) {
        // A plain loop: fields are short, and a call to memchr per field costs more.
        std::size_t close = from;
        while (close < n && line[close] != '"') ++close;
        if (close >= n) return std::string_view::npos;
        if (close + 1 < line.size() && line[close + 1] == '"') {
            doubled = true;
            from = close + 2;
            continue;
        }
        return close;
    }
}

// One walk over a line for splitting and for counting alike, so that both agree. Out takes
// plain(field), quoted(inside, doubled) and dropLast(); the result is the fault, if any.
template <class Out>
std::string_view walkCharacter(std::string_view line, char separator, Out& out) {
    // With the tab separator a tab is never trimmed: it ends a field, even an empty one.
    auto trimmed = [separator](char c) { return isBlank(c) && c != separator; };
    const std::size_t n = line.size();
    std::size_t pos = 0;
    bool lastEmpty = false;
    for (;;) {
        while (pos < n && trimmed(line[pos])) ++pos;
        if (pos < n && line[pos] == '"') {
            bool doubled = false;
            const std::size_t close = closingQuote(line, pos, doubled);
            if (close == std::string_view::npos) return UnclosedQuote;
            const std::string_view inside = line.substr(pos + 1, close - pos - 1);
            pos = close + 1;
            while (pos < n && trimmed(line[pos])) ++pos;
            if (pos < n && line[pos] != separator) return TextAfterQuote;
            out.quoted(inside, doubled);
            lastEmpty = false;
        } else {
            std::size_t end = pos;
            while (end < n && line[end] != separator) ++end;
            std::size_t last = end;
            while (last > pos && trimmed(line[last - 1])) --last;
            out.plain(line.substr(pos, last - pos));
            lastEmpty = last == pos;
            pos = end;
        }
        if (pos >= n) break;
        ++pos;  // past the separator
    }
    if (lastEmpty) out.dropLast();
    return {};
}

template <class Out>
std::string_view walkBlanks(std::string_view line, Out& out) {
    const std::size_t n = line.size();
    std::size_t pos = 0;
    for (;;) {
        while (pos < n && isBlank(line[pos])) ++pos;
        if (pos == n) return {};
        if (line[pos] == '"') {
            bool doubled = false;
            const std::size_t close = closingQuote(line, pos, doubled);
            if (close == std::string_view::npos) return UnclosedQuote;
            const std::string_view inside = line.substr(pos + 1, close - pos - 1);
            pos = close + 1;
            if (pos < n && !isBlank(line[pos])) return TextAfterQuote;
            out.quoted(inside, doubled);
        } else {
            std::size_t end = pos;
            while (end < n && !isBlank(line[end])) ++end;
            out.plain(line.substr(pos, end - pos));
            pos = end;
        }
    }
}

template <class Out>
std::string_view walk(std::string_view line, Separator separator, Out& out) {
    return separator == Separator::Blanks ? walkBlanks(line, out) : walkCharacter(line, separatorChar(separator), out);
}

struct Counter {
    std::size_t count = 0;
    void plain(std::string_view) { ++count; }
    void quoted(std::string_view, bool) { ++count; }
    void dropLast() { --count; }
};

}  // namespace

// Keeps the first fields of a line in a LineFields.
struct FieldKeeper {
    std::vector<std::string_view>& kept;
    std::string& unquoted;
    std::size_t& total;
    std::size_t lineSize;

    void plain(std::string_view field) {
        if (total++ < LineFields::MaxKeptFields) kept.push_back(field);
    }
    void quoted(std::string_view inside, bool doubled) {
        if (total++ < LineFields::MaxKeptFields) kept.push_back(doubled ? collapsed(inside) : inside);
    }
    void dropLast() {
        if (total-- <= LineFields::MaxKeptFields) kept.pop_back();
    }
    // The field with each "" made one quote, in the buffer. The buffer is made as long as
    // the line before the first view into it is taken, so it never moves under the views.
    std::string_view collapsed(std::string_view inside) {
        if (unquoted.empty() && unquoted.capacity() < lineSize) unquoted.reserve(lineSize);
        const std::size_t start = unquoted.size();
        for (std::size_t i = 0; i < inside.size(); ++i) {
            unquoted += inside[i];
            if (inside[i] == '"') ++i;  // inside a quoted field every quote comes doubled
        }
        return std::string_view(unquoted).substr(start);
    }
};

char separatorChar(Separator separator) {
    switch (separator) {
    case Separator::Comma: return ',';
    case Separator::Semicolon: return ';';
    case Separator::Tab: return '\t';
    case Separator::VerticalBar: return '|';
    case Separator::Blanks: return ' ';
    }
    return ',';
}

std::string_view separatorName(Separator separator) {
    switch (separator) {
    case Separator::Comma: return "comma";
    case Separator::Semicolon: return "semicolon";
    case Separator::Tab: return "tab";
    case Separator::VerticalBar: return "vertical bar";
    case Separator::Blanks: return "blanks";
    }
    return "comma";
}

bool splitFields(std::string_view line, Separator separator, LineFields& fields) {
    fields.kept.clear();
    fields.unquoted.clear();
    fields.total = 0;
    FieldKeeper keeper{fields.kept, fields.unquoted, fields.total, line.size()};
    fields.why = walk(line, separator, keeper);
    return fields.why.empty();
}

SeparatorCounts fieldCounts(std::string_view line) {
    SeparatorCounts counts{};
    for (Separator s : AllSeparators) {
        Counter counter;
        counts[static_cast<std::size_t>(s)] = walk(line, s, counter).empty() ? counter.count : 0;
    }
    return counts;
}

std::vector<SeparatorCandidate> candidateSeparators(std::span<const std::string_view> lines,
                                                    std::size_t minimumFields) {
    std::vector<SeparatorCounts> perLine;
    perLine.reserve(lines.size());
    for (std::string_view line : lines) perLine.push_back(fieldCounts(line));

    std::vector<SeparatorCandidate> candidates;
    std::vector<std::size_t> counts(lines.size());
    for (Separator s : AllSeparators) {
        const auto k = static_cast<std::size_t>(s);
        for (std::size_t i = 0; i < lines.size(); ++i) counts[i] = perLine[i][k];
        std::sort(counts.begin(), counts.end());
        SeparatorCandidate best{s, 0, 0};
        // Runs of equal counts, ascending, so a later run of the same length is the larger.
        for (std::size_t i = 0; i < counts.size();) {
            std::size_t j = i;
            while (j < counts.size() && counts[j] == counts[i]) ++j;
            if (j - i >= best.agreeing) best = {s, counts[i], j - i};
            i = j;
        }
        if (best.agreeing > 0 && best.fields >= minimumFields) candidates.push_back(best);
    }
    auto priority = [](Separator s) {
        switch (s) {
        case Separator::Tab: return 0;
        case Separator::Semicolon: return 1;
        case Separator::Comma: return 2;
        case Separator::VerticalBar: return 3;
        case Separator::Blanks: return 4;
        }
        return 4;
    };
    std::sort(candidates.begin(), candidates.end(), [&](const SeparatorCandidate& a, const SeparatorCandidate& b) {
        if (a.agreeing != b.agreeing) return a.agreeing > b.agreeing;
        const bool aBlanks = a.separator == Separator::Blanks, bBlanks = b.separator == Separator::Blanks;
        if (aBlanks != bBlanks) return bBlanks;
        if (a.fields != b.fields) return a.fields > b.fields;
        return priority(a.separator) < priority(b.separator);
    });
    return candidates;
}

}  // namespace quorvane
