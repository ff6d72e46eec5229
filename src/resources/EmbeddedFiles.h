// SPDX-License-Identifier: GPL-2.0-or-later
// The files compiled into the program: ":/LiberationSans-Bold.ttf" and ":/draws.csv".
#pragma once

namespace quorvane {

// Registers them; call before the first use. Registering twice is harmless.
void initEmbeddedFiles();

}  // namespace quorvane
