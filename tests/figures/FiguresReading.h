// SPDX-License-Identifier: GPL-2.0-or-later
// The figures tests' shared means: a state with a screen in front, and the CSV and JSON
// read back as a user's tools read them (a split at newlines and commas, Qt's JSON parser).
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "data/ArchiveFormat.h"
#include "data/ProgramState.h"
#include "figures/ScreenFigures.h"
#include "support/Fixtures.h"

namespace quorvane::testing {

constexpr int Frequency = 1, Regression = 2, Conjunction = 3, Overdue = 4, Patterns = 6, Skipping = 9,
              FrequencyChart = 11, TrendGraph = 12;

inline ProgramState on(int screenId, DrawData data, int number = 1, int span = 1, int selected = 0) {
    ProgramState s;
    s.Draws = std::move(data);
    s.ScreenId = static_cast<std::int16_t>(screenId);
    s.TestedNumber = static_cast<std::int16_t>(number);
    s.DrawsToTest = static_cast<std::int16_t>(span);
    s.SelectedDraw = static_cast<std::int16_t>(selected);
    return s;
}

inline DrawData shipped() { return DrawData::fromArchive(shippedDraws()); }

// The 200 newest draws: number 30..34 in the 190 older, then five of 1..5 and five of
// 1, 6, 7, 8, 9. Over 10 draws 1 is drawn 10 times, 2..9 five times each.
inline DrawData twoSets() {
    std::vector<DrawRecord> newest(190, draw(30, 31, 32, 33, 34));
    for (int i = 0; i < 5; ++i) newest.push_back(draw(1, 2, 3, 4, 5));
    for (int i = 0; i < 5; ++i) newest.push_back(draw(1, 6, 7, 8, 9));
    return dataEndingWith(newest);
}

using Csv = std::vector<std::vector<std::string>>;

// Lines split at newlines, fields at commas; every line must end with its newline.
inline Csv splitCsv(const std::string& text) {
    Csv lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::vector<std::string> fields;
        const std::string line = text.substr(start, end - start);
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
            fields.push_back(line.substr(from, comma - from));
        }
        fields.push_back(line.substr(from));
        lines.push_back(fields);
    }
    EXPECT_EQ(start, text.size()) << "the last line ends with a newline";
    return lines;
}

inline Csv csvOf(const ProgramState& s) { return splitCsv(figuresCsv(s)); }

// The CSV's column as numbers, from the first row after the header.
inline std::vector<double> column(const Csv& csv, std::size_t c) {
    std::vector<double> values;
    for (std::size_t r = 1; r < csv.size(); ++r) values.push_back(std::stod(csv[r].at(c)));
    return values;
}

inline QJsonObject parseJson(const std::string& text) {
    QJsonParseError fault;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &fault);
    EXPECT_EQ(fault.error, QJsonParseError::NoError) << fault.errorString().toStdString() << "\n" << text;
    EXPECT_TRUE(doc.isObject()) << text;
    return doc.object();
}

inline QJsonObject jsonOf(const ProgramState& s) { return parseJson(figuresJson(s)); }

}  // namespace quorvane::testing
