// SPDX-License-Identifier: GPL-2.0-or-later
// Where the data-entry screen shows each number's box, for the tests that click them: the
// centre of number n's box, in the client area (column (n - 1) div 7, row (n - 1) mod 7).
#pragma once

#include <QPoint>

namespace quorvane::testing {

inline QPoint entryBoxCentre(int n) { return {41 * ((n - 1) / 7) + 92, 39 * ((n - 1) % 7) + 158}; }

}  // namespace quorvane::testing
