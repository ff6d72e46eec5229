// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: the first screen, with the emblem, the eleven buttons and the menu "menum".
#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/canvas/ScreenTable.h"

namespace quorvane {

const ScreenTable& mainWindowScreen();

// Copies the whole picture, at its own size, to (x, y).
void BlitBitmap(Canvas& dc, int x, int y, const Bitmap& picture);

// The emblem the main window shows, made once.
const Bitmap& emblemBitmap();

}  // namespace quorvane
