// SPDX-License-Identifier: GPL-2.0-or-later
#include "dates/EntryTyping.h"

#include <algorithm>

namespace quorvane {

std::vector<int> NumberTyping::digit(int d, std::uint64_t now) {
    std::vector<int> settled;
    if (first_ != 0) {
        // A clock that went back counts as a long pause, never as a quick second digit.
        const bool quick = now >= typedAt_ && now - typedAt_ < Pause;
        const int both = 10 * first_ + d;
        if (quick && both >= 10 && both <= 34) {
            first_ = 0;
            settled.push_back(both);
            return settled;
        }
        settled.push_back(first_);
        first_ = 0;
    }
    if (d >= 1 && d <= 3) {
        first_ = d;
        typedAt_ = now;
    } else if (d >= 4 && d <= 9) {
        settled.push_back(d);  // 40 and more is no number: nothing to wait for
    }
    return settled;
}

int NumberTyping::expire(std::uint64_t now) {
    if (first_ == 0 || (now >= typedAt_ && now - typedAt_ < Pause)) return 0;
    return settle();
}

int NumberTyping::settle() {
    const int n = first_;
    first_ = 0;
    return n;
}

void PickOrder::follow(const FiveNumbers& picked) {
    const auto isPicked = [&picked](int n) { return std::find(picked.begin(), picked.end(), n) != picked.end(); };
    std::erase_if(order_, [&](int n) { return !isPicked(n); });
    std::vector<int> joined;
    for (const std::uint8_t v : picked) {
        if (v != 0 && std::find(order_.begin(), order_.end(), v) == order_.end()) joined.push_back(v);
    }
    std::sort(joined.begin(), joined.end());
    order_.insert(order_.end(), joined.begin(), joined.end());
}

}  // namespace quorvane
