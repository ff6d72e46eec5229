// SPDX-License-Identifier: GPL-2.0-or-later
// LineFaults: the faults of a file's lines as a reader finds them, in line order: the first
// `limit` kept with their reasons, the rest only counted, so that input of any size costs
// bounded memory. A reason is only made when it is kept.
//
// Faults found after a mark can be taken back: a reader cannot know that a line which
// holds no draw is a total after the last draw, and not a fault among the draws, until
// the file ends without another draw.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "data/ArchiveFormat.h"

namespace quorvane {

class LineFaults {
public:
    explicit LineFaults(std::size_t limit) : limit_(limit) {}

    template <class MakeReason>
    void add(int line, MakeReason&& makeReason) {
        if (kept_.size() < limit_) kept_.push_back({line, makeReason()});
        else ++more_;
    }
    // The faults so far stay; those after are taken back by dropSinceMark.
    void mark() {
        markedKept_ = kept_.size();
        markedMore_ = more_;
    }
    void dropSinceMark() {
        kept_.resize(markedKept_);
        more_ = markedMore_;
    }

    bool empty() const { return kept_.empty() && more_ == 0; }
    std::size_t limit() const { return limit_; }
    const std::vector<ArchiveFault>& kept() const { return kept_; }
    long long more() const { return more_; }

    // Two lists, each in line order, as one: the first `limit` of both together kept.
    static LineFaults merged(const LineFaults& a, const LineFaults& b) {
        LineFaults out(a.limit_);
        std::merge(a.kept_.begin(), a.kept_.end(), b.kept_.begin(), b.kept_.end(), std::back_inserter(out.kept_),
                   [](const ArchiveFault& x, const ArchiveFault& y) { return x.line < y.line; });
        out.more_ = a.more_ + b.more_;
        if (out.kept_.size() > out.limit_) {
            out.more_ += static_cast<long long>(out.kept_.size() - out.limit_);
            out.kept_.resize(out.limit_);
        }
        return out;
    }

    std::vector<ArchiveFault> takeKept() { return std::move(kept_); }

private:
    std::size_t limit_;
    std::vector<ArchiveFault> kept_;
    long long more_ = 0;
    std::size_t markedKept_ = 0;
    long long markedMore_ = 0;
};

}  // namespace quorvane
