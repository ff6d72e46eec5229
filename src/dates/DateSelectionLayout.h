// SPDX-License-Identifier: GPL-2.0-or-later
// DateSelectionLayout: the paint of the three date-selection screens — the frames, the
// calendar grid on the left, the heading, the prompt and the number boxes on the right —
// ending with the calendar panel of the selected draw.
#pragma once

#include "platform/canvas/Canvas.h"

namespace quorvane {

struct ProgramState;

void DateSelectionLayout(Canvas& dc, ProgramState& state);

}  // namespace quorvane
