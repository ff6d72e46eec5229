// SPDX-License-Identifier: GPL-2.0-or-later
// The boxes of the window's frame that the window manager is asked to offer.
//
// The main window has a title, a system menu, a minimise box and a close box; no maximise
// box and no sizing frame, since the screens are drawn at fixed coordinates. Any other
// screen in front has only its title: it is left by its own buttons. These are hints: a
// window manager may ignore them, so the window's own close handling refuses what they
// leave out.
#pragma once

#include <Qt>

class QWidget;

namespace quorvane {

Qt::WindowFlags windowBoxes(bool mainWindowInFront);

// Changes the boxes of a top-level window, shown or not. QWidget::setWindowFlags would
// hide a shown window; the flags go to its native window instead, where Qt passes them on
// to the window manager at once.
void offerWindowBoxes(QWidget& window, bool mainWindowInFront);

}  // namespace quorvane
