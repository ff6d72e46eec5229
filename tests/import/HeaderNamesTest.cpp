// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <array>

#include "import/DrawLine.h"
#include "import/HeaderNames.h"

namespace quorvane {
namespace {

// Pins down two parsers with tables of examples: roleOfHeader, which tells from a column's name
// what the column holds, and numbersInField, which splits one field into its numbers. Each test
// walks its table and calls the parser once a row, with no state carried from row to row. The
// checks are EXPECTs that print the input, so a failing row names itself and the rows after it
// still run.
TEST(HeaderNames, WhatANameSaysOfItsColumn) {
    struct Case {
        const char* name;
        ColumnRole role;
        // Rows that leave this out expect 0, meaning no place among the numbers. Places count from
        // 1 as the name writes them, so "Ball 10" gives 10, while "Ball 0" is no number column.
        int place = 0;
    };
    // Near neighbours mark the borders between roles: "Draw" is a counter but "Draw Date" a date,
    // "#" a counter but "#2" a number, "Winning Number 2" one number but "Winning Numbers" all of
    // them. The literal for the accented "Dia" is split in two because a hex escape takes in every
    // hex digit after it, and the "a" would be read as part of it.
    const Case cases[] = {
        {"Date", ColumnRole::Date},          {"Draw Date", ColumnRole::Date},     {"draw_date", ColumnRole::Date},
        {"DrawDate", ColumnRole::Date},      {"Date drawn", ColumnRole::Date},    {"DRAW DATE", ColumnRole::Date},
        {"Ball 1", ColumnRole::Number, 1},   {"Ball1", ColumnRole::Number, 1},    {"N°3", ColumnRole::Number, 3},
        {"#2", ColumnRole::Number, 2},       {"WB5", ColumnRole::Number, 5},      {"n4", ColumnRole::Number, 4},
        {"No. 1", ColumnRole::Number, 1},    {"Winning Number 2", ColumnRole::Number, 2},
        {"5", ColumnRole::Number, 5},        {"Num 3", ColumnRole::Number, 3},
        {"Winning Numbers", ColumnRole::Numbers}, {"Numbers", ColumnRole::Numbers}, {"Results", ColumnRole::Numbers},
        {"winning_numbers", ColumnRole::Numbers},
        {"Bonus", ColumnRole::Bonus},        {"Bonus Ball", ColumnRole::Bonus},   {"Extra", ColumnRole::Bonus},
        {"Powerball", ColumnRole::Bonus},    {"Mega Ball", ColumnRole::Bonus},    {"Multiplier", ColumnRole::Bonus},
        {"Cash Ball", ColumnRole::Bonus},    {"Supplementary 1", ColumnRole::Bonus}, {"Special", ColumnRole::Bonus},
        {"Jackpot", ColumnRole::Money},      {"Prize", ColumnRole::Money},        {"Payout", ColumnRole::Money},
        {"Winners", ColumnRole::Money},      {"Sales", ColumnRole::Money},
        {"Draw", ColumnRole::Counter},       {"Draw Number", ColumnRole::Counter}, {"Draw No", ColumnRole::Counter},
        {"id", ColumnRole::Counter},         {"#", ColumnRole::Counter},
        {"Weekday", ColumnRole::Weekday},    {"Day", ColumnRole::Weekday},        {"Day of week", ColumnRole::Weekday},
        {"Day of the week", ColumnRole::Unknown},
        // A place of two digits is a number's name too; three digits name none.
        {"Ball 10", ColumnRole::Number, 10}, {"N12", ColumnRole::Number, 12},    {"#99", ColumnRole::Number, 99},
        {"Ball 100", ColumnRole::Unknown},   {"Ball 0", ColumnRole::Unknown},
        {"Notes", ColumnRole::Unknown},      {"", ColumnRole::Unknown},           {"x", ColumnRole::Unknown},
        // Other languages.
        {"Datum", ColumnRole::Date},         {"Fecha", ColumnRole::Date},         {"Data estrazione", ColumnRole::Date},
        {"Zahl 1", ColumnRole::Number, 1},   {"Boule 2", ColumnRole::Number, 2},  {"Bola 3", ColumnRole::Number, 3},
        {"Numero 4", ColumnRole::Number, 4}, {"Getal 5", ColumnRole::Number, 5},
        {"Gewinnzahlen", ColumnRole::Numbers}, {"Numeros", ColumnRole::Numbers}, {"Numeri", ColumnRole::Numbers},
        {"Zusatzzahl", ColumnRole::Bonus},   {"Superzahl", ColumnRole::Bonus},    {"Complementario", ColumnRole::Bonus},
        {"Reintegro", ColumnRole::Bonus},    {"Jolly", ColumnRole::Bonus},        {"Etoile 1", ColumnRole::Bonus},
        {"Gewinn", ColumnRole::Money},       {"Premio", ColumnRole::Money},       {"Gagnants", ColumnRole::Money},
        {"Ziehung", ColumnRole::Counter},    {"Tirage", ColumnRole::Counter},     {"Sorteo Nro", ColumnRole::Counter},
        {"Wochentag", ColumnRole::Weekday},  {"Jour", ColumnRole::Weekday},       {"Dia", ColumnRole::Weekday},
        // With their accents, in either case; a capital accented letter starts no new word.
        {"N\xC3\xBAmeros", ColumnRole::Numbers}, {"N\xC3\x9AMEROS", ColumnRole::Numbers},
        {"N\xC3\xBAmero 1", ColumnRole::Number, 1}, {"R\xC3\xA9sultats", ColumnRole::Numbers},
        {"D\xC3\xAD" "a", ColumnRole::Weekday}, {"Fecha del sorteo", ColumnRole::Date}, {"Date du tirage", ColumnRole::Date},
        {"\xC3\x89toile 2", ColumnRole::Bonus}, {"N\xC3\xBAmero Sorteo", ColumnRole::Counter},
        {"\xC3\x89tude", ColumnRole::Unknown},
    };
    for (const Case& c : cases) {
        const HeaderRole r = roleOfHeader(c.name);
        EXPECT_EQ(r.role, c.role) << c.name;
        // Checked for the other roles too: "Supplementary 1" and "Etoile 1" are bonus columns, and
        // their digit must not come back as a place.
        EXPECT_EQ(r.place, c.place) << c.name;
    }
}

TEST(HeaderNames, NumbersWrittenInOneField) {
    struct Case {
        const char* field;
        // The numbers found, 0 for an empty field, or -1 for a field that is not a clean list of
        // numbers.
        int count;
        // The numbers in the order written, not sorted: "33-25-17-9-3" stays descending.
        std::array<int, 5> first;
    };
    // Blanks around a joiner do not count as a difference, so "3 ;9; 17 ; 25;33" reads as five
    // numbers, but "3-9.17-25-33" mixes two joiners and gives -1. A joiner before the first number
    // or after the last spoils the field as well. The en dash literals are split so that the digit
    // after one is not taken into its hex escape.
    const Case cases[] = {
        {"03-09-17-25-33", 5, {3, 9, 17, 25, 33}}, {"3 9 17 25 33", 5, {3, 9, 17, 25, 33}},
        {"3,9,17,25,33", 5, {3, 9, 17, 25, 33}},   {"3, 9, 17, 25, 33", 5, {3, 9, 17, 25, 33}},
        {"3/9/17/25/33", 5, {3, 9, 17, 25, 33}},   {"33-25-17-9-3", 5, {33, 25, 17, 9, 3}},
        {"3-9-17-25", 4, {3, 9, 17, 25, 0}},        {"1 2 3 4 5 6", 6, {1, 2, 3, 4, 5}},
        {"3-9-x-25-33", -1, {}},                    {"3-9-17-25-33-", -1, {}},
        {"", 0, {}},
        // Any joiner that is no digit or letter, the same in every gap.
        {"3.9.17.25.33", 5, {3, 9, 17, 25, 33}},   {"3 - 9 - 17 - 25 - 33", 5, {3, 9, 17, 25, 33}},
        {"3+9+17+25+33", 5, {3, 9, 17, 25, 33}},   {"3\xE2\x80\x93" "9\xE2\x80\x93" "17\xE2\x80\x93" "25\xE2\x80\x93" "33", 5, {3, 9, 17, 25, 33}},
        {"3|9|17|25|33", 5, {3, 9, 17, 25, 33}},   {"3 ;9; 17 ; 25;33", 5, {3, 9, 17, 25, 33}},
        {"3-9.17-25-33", -1, {}},                   {"3 and 9 and 17 and 25 and 33", -1, {}},
        {"3x9x17x25x33", -1, {}},                   {"-3-9-17-25-33", -1, {}},
        {"3 -- 9 -- 17 -- 25 -- 33", 5, {3, 9, 17, 25, 33}}, {"3 ---- 9 ---- 17 ---- 25 ---- 33", -1, {}},
        // A number of up to nine digits, as a plain field takes them; ten are none.
        {"000000003-9-17-25-33", 5, {3, 9, 17, 25, 33}}, {"0000000003-9-17-25-33", -1, {}},
    };
    for (const Case& c : cases) {
        std::array<int, 5> n{};
        // The count may exceed the array: "1 2 3 4 5 6" returns 6 though n has room for five.
        EXPECT_EQ(numbersInField(c.field, n), c.count) << c.field;
        // What n holds after a shorter or failed reading is not pinned down; with six numbers, n
        // must hold the first five.
        if (c.count >= 5) {
            EXPECT_EQ(n, c.first) << c.field;
        }
    }
}

}  // namespace
}  // namespace quorvane
