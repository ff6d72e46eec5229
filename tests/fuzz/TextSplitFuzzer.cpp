// SPDX-License-Identifier: GPL-2.0-or-later
// Decoding a result file and splitting its lines against any bytes: see
// import/TextProperties.h for what is held.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/TextProperties.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const char* broken = quorvane::testing::brokenTextProperty(bytes)) quorvane::fuzz::broken(broken);
    return 0;
}
