// The commands of quorvane-archive that live in files of their own, each as the row of the
// command table that describes it and runs it.
#pragma once

#include "tool/ToolArguments.h"

namespace quorvane {

// figures SCREEN: the figures behind an analysis screen, as CSV or JSON (FiguresCommand.cpp).
const Subcommand& figuresCommand();

// hits N1 N2 N3 N4 N5: a set checked against every draw of the archive (HitsCommand.cpp).
const Subcommand& hitsCommand();

}  // namespace quorvane
