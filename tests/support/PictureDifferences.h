// SPDX-License-Identifier: GPL-2.0-or-later
// Where two pictures differ, for test messages.
#pragma once

#include <QImage>
#include <string>

namespace quorvane::testing {

// The first pixels where two pictures differ, or "" when they are equal. With
// `opaqueOnly`, alpha is left out: a picture that came back through the clipboard may
// carry an alpha channel the other has not.
inline std::string differences(const QImage& got, const QImage& want, bool opaqueOnly = false) {
    if (got.size() != want.size()) {
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + " against " +
               std::to_string(want.width()) + "x" + std::to_string(want.height());
    }
    const QRgb mask = opaqueOnly ? 0xff000000u : 0u;
    std::string text;
    int count = 0;
    for (int y = 0; y < want.height(); ++y) {
        for (int x = 0; x < want.width(); ++x) {
            if ((got.pixel(x, y) | mask) == (want.pixel(x, y) | mask)) continue;
            if (count++ < 5) {
                text += '(';
                text += std::to_string(x) + "," + std::to_string(y);
                text += ") ";
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ, first " + text;
}

}  // namespace quorvane::testing
