// SPDX-License-Identifier: GPL-2.0-or-later
// How many times the test program has asked for memory, so a test can show that a loop
// allocates nothing. Counts every plain operator new of the program.
#pragma once

namespace quorvane::testing {

long allocationCount();

}  // namespace quorvane::testing
