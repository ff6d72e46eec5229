// SPDX-License-Identifier: GPL-2.0-or-later
#include "resources/EmbeddedFiles.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares a global function, hence outside the namespace. From a static
// library the linker could otherwise drop the registration, since nothing refers to it.
static void registerEmbeddedFiles() { Q_INIT_RESOURCE(embedded_files); }

namespace quorvane {

void initEmbeddedFiles() { registerEmbeddedFiles(); }

}  // namespace quorvane
