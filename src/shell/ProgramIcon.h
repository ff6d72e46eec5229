// SPDX-License-Identifier: GPL-2.0-or-later
// The program's icon, for its windows and the About box.
#pragma once

#include <QImage>

namespace quorvane {

QImage iconImage();

}  // namespace quorvane
