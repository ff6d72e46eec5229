#include "support/Fixtures.h"

#include <fstream>
#include <sstream>

namespace quorvane::testing {

std::vector<DrawRecord> sequentialDraws(int count) {
    std::vector<DrawRecord> draws;
    for (int i = 0; i < count; ++i) {
        const int first = i % 30 + 1;
        draws.push_back(draw(first, first + 1, first + 2, first + 3, first + 4));
    }
    return draws;
}

DrawRecord draw(int a, int b, int c, int d, int e) {
    DrawRecord r;
    r.numbers = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(c),
                 static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(e)};
    return r;
}

std::string shippedArchiveText() {
    std::ifstream in(QUORVANE_SOURCE_DIR "/src/resources/draws.csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace quorvane::testing
