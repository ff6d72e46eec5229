// SPDX-License-Identifier: GPL-2.0-or-later
// EntryTyping: numbers typed on the data-entry screen instead of clicked.
//
// NumberTyping turns digits into numbers: a digit starts a number; a second digit typed
// within a second completes it when the two make 10..34; otherwise the first digit stands
// alone (if it is 1..9) and the second starts anew. A digit that no second one can
// complete (0, 4..9) is settled at once. PickOrder remembers in which order the numbers on
// the screen were picked, so that the one picked last can be taken back. Neither applies
// anything: the screen picks and unpicks through the same command a click uses.
#pragma once

#include <cstdint>
#include <vector>

#include "data/RandomSet.h"

namespace quorvane {

class NumberTyping {
public:
    // How long a first digit waits for a second, in the clock's microseconds.
    static constexpr std::uint64_t Pause = 1'000'000;

    // A digit (0..9) typed at `now`: the numbers it settles, in the order they stand.
    std::vector<int> digit(int d, std::uint64_t now);
    // The waiting digit as a number of its own once its second has passed at `now`, else 0.
    int expire(std::uint64_t now);
    // The waiting digit as a number of its own now (another key ends the wait), or 0.
    int settle();
    // Forgets the waiting digit.
    void cancel() { first_ = 0; }
    bool waiting() const { return first_ != 0; }

private:
    int first_ = 0;  // 1..3 while it waits for a second digit
    std::uint64_t typedAt_ = 0;
};

class PickOrder {
public:
    // Brings the order up to the numbers picked now: numbers no longer picked leave it, new
    // ones join it at the end (several at once in ascending order, as an entry opens).
    void follow(const FiveNumbers& picked);
    // The number picked last that is still picked, or 0.
    int last() const { return order_.empty() ? 0 : order_.back(); }

private:
    std::vector<int> order_;
};

}  // namespace quorvane
