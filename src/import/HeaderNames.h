// SPDX-License-Identifier: GPL-2.0-or-later
// HeaderNames: what the name a header gives a column says about the column: "Draw Date",
// "Ball 1", "N°3", "Winning Numbers", "Bonus", "Jackpot", "Draw #".
//
// Names are read as words, in any letter case: "DrawDate", "draw_date" and "Draw Date"
// are the same two words, and "Ball1", "WB1", "#1" and "No. 1" a word and a place. A name
// only guides: the reader trusts a name where the column's content agrees with it. German,
// French, Spanish, Italian, Dutch and Portuguese names are read with or without their
// accents ("Números" is "Numeros"); letters outside U+00C0..U+00FF still split words.
#pragma once

#include <string_view>

namespace quorvane {

enum class ColumnRole {
    Unknown,
    Date,     // date, draw date, date drawn
    Number,   // one of the five: ball 1, n1, #1, winning number 1, or a bare 1..5
    Numbers,  // all five in one field: winning numbers, numbers, results
    Bonus,    // an extra ball, not part of the draw: bonus, extra, special, power, mega, ...
    Money,    // jackpot, prize, payout, winners, sales: not numbers of the draw
    Counter,  // draw, draw number, draw no, id, #
    Weekday,  // weekday, day
};

struct HeaderRole {
    ColumnRole role = ColumnRole::Unknown;
    int place = 0;  // Number: the place it names, from 1
};

HeaderRole roleOfHeader(std::string_view name);

// "a counter", "a bonus or extra number", ...: for telling the user why a column is left.
std::string_view roleName(ColumnRole role);

}  // namespace quorvane
