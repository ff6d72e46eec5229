// SPDX-License-Identifier: GPL-2.0-or-later
#include "stats/RandomStream.h"

namespace quorvane {
namespace {

// Turns a seed and a stream number into four state words and steps them into 64-bit outputs.
// mixSeed folds the pair into one value, splitMix expands it into the state, next() advances the
// state and below() maps the upper half of an output onto a range. The arithmetic is unsigned and
// wraps.
std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t part) {
    // The + 1 lets part 0 change the seed too: it flips bit 17 instead of leaving the seed as it
    // was.
    std::uint64_t state = seed ^ rotl(part * 0xd1342543de82ef95ULL + 1, 17);
    return splitMix(state);
}

RandomStream::RandomStream(std::uint64_t seed, std::uint64_t stream) {
    std::uint64_t state = mixSeed(seed, stream);
    for (std::uint64_t& word : s_) word = splitMix(state);
}

std::uint64_t RandomStream::next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
}

std::uint32_t RandomStream::below(std::uint32_t bound) {
    // Lemire's multiply-and-shift, rejecting the few low products that would favour some
    // values.
    std::uint64_t product = (next() >> 32) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // The negated unsigned bound wraps, so this is 2^32 mod bound: 18 for a bound of 34. The
        // division is reached only when low < bound.
        const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = (next() >> 32) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

}  // namespace quorvane
