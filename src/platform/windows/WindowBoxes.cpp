// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/windows/WindowBoxes.h"

#include <QWidget>
#include <QWindow>

namespace quorvane {

Qt::WindowFlags windowBoxes(bool mainWindowInFront) {
    if (mainWindowInFront) {
        return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowCloseButtonHint;
    }
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

void offerWindowBoxes(QWidget& window, bool mainWindowInFront) {
    const Qt::WindowFlags boxes = windowBoxes(mainWindowInFront);
    if (window.windowFlags() == boxes) return;
    // The widget keeps the same flags as its native window, for when that is made anew.
    window.overrideWindowFlags(boxes);
    if (QWindow* native = window.windowHandle()) native->setFlags(boxes);
}

}  // namespace quorvane
