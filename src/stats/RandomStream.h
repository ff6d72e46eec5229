// SPDX-License-Identifier: GPL-2.0-or-later
// The generator every simulation draws from: xoshiro256** seeded through SplitMix64 from a
// seed and a stream number. Written out here rather than taken from <random>, whose
// distributions differ between standard libraries: the same seed and stream give the same
// numbers on every machine, and each block of simulations has a stream of its own, so a
// result does not depend on how the blocks are shared among threads.
#pragma once

#include <cstdint>

namespace quorvane {

class RandomStream {
public:
    RandomStream(std::uint64_t seed, std::uint64_t stream);

    std::uint64_t next();
    // Uniform in 0..bound-1 for bound >= 1, without the bias of a plain modulo.
    std::uint32_t below(std::uint32_t bound);

private:
    std::uint64_t s_[4];
};

// A seed made of a fixed base and the parts that name one test, so that each test has
// numbers of its own and the same test always the same.
std::uint64_t mixSeed(std::uint64_t seed, std::uint64_t part);

}  // namespace quorvane
