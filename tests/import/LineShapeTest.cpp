// SPDX-License-Identifier: GPL-2.0-or-later
// The one-scan reading of lines written as the first sound one must take those lines, with
// the draw and the numbers they were written with, and must never read a line the general
// reading would read otherwise: whatever it takes, the general reading finds sound with the
// same draw and numbers. Checked on every layout the shape knows and on random damage.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "data/DrawCalendar.h"
#include "import/DrawLine.h"
#include "import/LineShape.h"
#include "HistoryFiles.h"

namespace quorvane {
namespace {

using testing::FileDraw;

std::string shortNamed(int i) {
    const DrawDateResult d = DrawDate(i);
    return std::string(MonthNames[static_cast<std::size_t>(d.month)].substr(0, 3)) + " " + std::to_string(d.day) +
           ", " + std::to_string(d.year);
}
std::string isoWith(int i, char separator) {
    std::string s = isoDate(i);
    s[4] = s[7] = separator;
    return s;
}

struct Form {
    const char* name;
    LineLayout layout;
    // The line of a draw; empty for a layout the shape must not take.
    std::string (*line)(const FileDraw&);
    bool taken = true;
};

std::string join(const std::vector<std::string>& fields, char separator) {
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) out += (k ? std::string(1, separator) : "") + fields[k];
    return out;
}
std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }
std::vector<std::string> numberFields(const FileDraw& d, bool quote) {
    std::vector<std::string> out;
    for (int n : d.drawn) out.push_back(quote ? inQuotes(std::to_string(n)) : std::to_string(n));
    return out;
}

LineLayout layoutOf(Separator s, std::optional<std::size_t> date, std::array<std::size_t, 5> numbers,
                    DateOrder order = DateOrder::YMD, bool oneField = false) {
    LineLayout l;
    l.separator = s;
    l.date = date;
    l.numbers = numbers;
    l.dateOrder = order;
    l.numbersInOneField = oneField;
    return l;
}

const std::vector<Form>& forms() {
    static const std::vector<Form> all = {
        {"quoted, short named dates, a bonus and a jackpot",
         layoutOf(Separator::Comma, 0, {1, 2, 3, 4, 5}),
         [](const FileDraw& d) {
             std::vector<std::string> f{inQuotes(shortNamed(d.index))};
             for (const std::string& n : numberFields(d, true)) f.push_back(n);
             f.push_back(inQuotes(std::to_string(d.bonus)));
             f.push_back(inQuotes("$1," + std::to_string(100 + d.index % 900)));
             return join(f, ',');
         }},
        {"the archive's own form: a counter, ISO dates", layoutOf(Separator::Comma, 1, {2, 3, 4, 5, 6}),
         [](const FileDraw& d) {
             std::vector<std::string> f{std::to_string(d.index), isoDate(d.index)};
             for (const std::string& n : numberFields(d, false)) f.push_back(n);
             return join(f, ',');
         }},
        {"semicolons, YYYY/MM/DD, a trailing separator", layoutOf(Separator::Semicolon, 0, {1, 2, 3, 4, 5}),
         [](const FileDraw& d) {
             std::vector<std::string> f{isoWith(d.index, '/')};
             for (const std::string& n : numberFields(d, false)) f.push_back(n);
             return join(f, ';') + ";";
         }},
        {"tabs, month first, the date last", layoutOf(Separator::Tab, 5, {0, 1, 2, 3, 4}, DateOrder::MDY),
         [](const FileDraw& d) {
             std::vector<std::string> f = numberFields(d, false);
             f.push_back(testing::usDate(d.index));
             return join(f, '\t');
         }},
        {"bars, day first with slashes, an empty field", layoutOf(Separator::VerticalBar, 0, {2, 3, 4, 5, 6}, DateOrder::DMY),
         [](const FileDraw& d) {
             std::vector<std::string> f{testing::dayFirstSlashed(d.index), ""};
             for (const std::string& n : numberFields(d, false)) f.push_back(n);
             return join(f, '|');
         }},
        {"D.M.YYYY, a weekday field", layoutOf(Separator::Semicolon, 1, {2, 3, 4, 5, 6}, DateOrder::DMY),
         [](const FileDraw& d) {
             std::vector<std::string> f{std::string(DrawDate(d.index).weekday), testing::europeanDate(d.index)};
             for (const std::string& n : numberFields(d, false)) f.push_back(n);
             return join(f, ';');
         }},
        {"one field of five numbers", layoutOf(Separator::Comma, 0, {1, 0, 0, 0, 0}, DateOrder::YMD, true),
         [](const FileDraw& d) {
             std::string five;
             for (int n : d.drawn) {
                 if (!five.empty()) five += '-';
                 five += testing::two(n);
             }
             return isoDate(d.index) + "," + inQuotes(five);
         }},
        {"undated", layoutOf(Separator::Comma, std::nullopt, {0, 1, 2, 3, 4}),
         [](const FileDraw& d) { return join(numberFields(d, false), ','); }},
        // Not taken: the general reading splits these.
        {"runs of blanks", layoutOf(Separator::Blanks, 0, {1, 2, 3, 4, 5}),
         [](const FileDraw& d) { return isoDate(d.index) + "  " + join(numberFields(d, false), ' '); }, false},
        {"a time after the date", layoutOf(Separator::Comma, 0, {1, 2, 3, 4, 5}),
         [](const FileDraw& d) { return isoDate(d.index) + ",23:00," + join(numberFields(d, false), ','); }, false},
        {"\"\" inside a quoted field", layoutOf(Separator::Comma, 0, {1, 2, 3, 4, 5}),
         [](const FileDraw& d) { return isoDate(d.index) + "," + join(numberFields(d, false), ',') + ",\"a \"\"b\"\"\""; },
         false},
    };
    return all;
}

std::array<std::uint8_t, 5> sortedOf(const FileDraw& d) {
    std::array<std::uint8_t, 5> out{};
    for (std::size_t k = 0; k < 5; ++k) out[k] = static_cast<std::uint8_t>(d.sorted[k]);
    return out;
}

TEST(LineShape, TakesTheLinesOfItsLayoutWithTheirDrawsAndNumbers) {
    const std::vector<FileDraw> draws = testing::fileDraws(17000, 400);
    for (const Form& form : forms()) {
        SCOPED_TRACE(form.name);
        DrawLineReader general(form.layout);
        const std::string first = form.line(draws[0]);
        ASSERT_TRUE(general.read(first).sound()) << first;
        std::optional<LineShape> shape = LineShape::learn(first, form.layout, general.read(first));
        if (!form.taken) {
            EXPECT_FALSE(shape.has_value());
            continue;
        }
        ASSERT_TRUE(shape.has_value());
        // Newest first as well as oldest first: the draw next to the last one read is only
        // looked at first.
        for (bool reversed : {false, true}) {
            for (std::size_t i = 0; i < draws.size(); ++i) {
                const FileDraw& d = reversed ? draws[draws.size() - 1 - i] : draws[i];
                int index = -2;
                DrawRecord record;
                const std::string line = form.line(d);
                ASSERT_TRUE(shape->read(line, index, record)) << line;
                EXPECT_EQ(index, form.layout.date ? d.index : -1) << line;
                EXPECT_EQ(record.numbers, sortedOf(d)) << line;
            }
        }
    }
}

// A line found in a text ends at its line end, whichever it is; the text's end ends the last.
TEST(LineShape, FindsTheEndOfALineInATextAsItReadsIt) {
    const std::vector<FileDraw> draws = testing::fileDraws(100, 4);
    const Form& form = forms()[0];
    DrawLineReader general(form.layout);
    const std::string first = form.line(draws[0]);
    std::optional<LineShape> shape = LineShape::learn(first, form.layout, general.read(first));
    ASSERT_TRUE(shape.has_value());
    const std::string text = form.line(draws[0]) + "\n" + form.line(draws[1]) + "\r\n" + form.line(draws[2]) + "\r" +
                             form.line(draws[3]);
    std::size_t at = 0;
    for (std::size_t k = 0; k < draws.size(); ++k) {
        std::size_t end = at;
        int index = -1;
        DrawRecord record;
        ASSERT_TRUE(shape->readIn(text, end, index, record)) << k;
        EXPECT_EQ(index, draws[k].index);
        EXPECT_EQ(end, at + form.line(draws[k]).size());
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    EXPECT_EQ(at, text.size() + 1);
}

// Every line of every layout damaged at random, a character changed, put in or taken out,
// from the characters that matter to a result file: what the shape reads, the general
// reading reads the same; and much of the damage is declined.
TEST(LineShape, NeverReadsALineOtherwiseThanTheGeneralReading) {
    const std::vector<FileDraw> draws = testing::fileDraws(10, 60);
    const std::string alphabet = "0123456789\"',;|\t :/-.TabFebMayDec\n\r";
    std::mt19937 random(29);
    for (const Form& form : forms()) {
        if (!form.taken) continue;
        SCOPED_TRACE(form.name);
        DrawLineReader general(form.layout);
        const std::string first = form.line(draws[0]);
        std::optional<LineShape> shape = LineShape::learn(first, form.layout, general.read(first));
        ASSERT_TRUE(shape.has_value());
        int read = 0, declined = 0;
        for (const FileDraw& d : draws) {
            for (int trial = 0; trial < 300; ++trial) {
                std::string line = form.line(d);
                for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
                    const std::size_t at = random() % (line.size() + 1);
                    const char c = alphabet[random() % alphabet.size()];
                    switch (random() % 3) {
                    case 0: if (at < line.size()) line[at] = c; break;
                    case 1: line.insert(line.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                    default: if (at < line.size()) line.erase(at, 1); break;
                    }
                }
                // A line of a text never holds its line end.
                line = line.substr(0, line.find_first_of("\r\n"));
                int index = -2;
                DrawRecord record;
                if (!shape->read(line, index, record)) {
                    ++declined;
                    continue;
                }
                ++read;
                const DrawLine& g = general.read(line);
                ASSERT_TRUE(g.sound()) << line;
                ASSERT_EQ(index, form.layout.date ? g.drawIndex : -1) << line;
                ASSERT_EQ(record.numbers, g.record.numbers) << line;
            }
        }
        EXPECT_GT(declined, 1000);
        EXPECT_GT(read, 100);  // damage that leaves a draw, such as another number
    }
}

// A time in the first field after the date that is not blank is read with the date, which
// then takes two fields and moves the numbers after it: the shape, learned from a line whose
// field after the date was empty, leaves every such line to the general reading.
TEST(LineShape, LeavesATimeAfterTheDateToTheGeneralReading) {
    const std::vector<FileDraw> draws = testing::fileDraws(400, 20);
    const LineLayout layout = layoutOf(Separator::Comma, 0, {2, 3, 4, 5, 6}, DateOrder::MDY);
    const auto line = [](const FileDraw& d, const std::string& after) {
        return testing::usDate(d.index) + "," + after + "," + testing::joined(d.sorted, ",");
    };
    DrawLineReader general(layout);
    const std::string first = line(draws[0], "");
    std::optional<LineShape> shape = LineShape::learn(first, layout, general.read(first));
    ASSERT_TRUE(shape.has_value());
    int plain = 0;
    for (const FileDraw& d : draws) {
        int index = -2;
        DrawRecord record;
        // Not a time: read in the shape, as the general reading reads it.
        for (const char* after : {"", "x", "21.30"}) {
            const std::string text = line(d, after);
            ASSERT_TRUE(shape->read(text, index, record)) << text;
            EXPECT_EQ(index, d.index) << text;
            plain += general.read(text).sound();
        }
        for (const char* time : {"21:30", "9:00 PM", "21:30:00Z"}) {
            const std::string text = line(d, time);
            EXPECT_FALSE(shape->read(text, index, record)) << text;
            EXPECT_EQ(general.read(text).dateFields, 2u) << text;
        }
    }
    EXPECT_EQ(plain, 3 * static_cast<int>(draws.size()));
}

}  // namespace
}  // namespace quorvane
