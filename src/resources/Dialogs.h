// SPDX-License-Identifier: GPL-2.0-or-later
// Dialog resources: the help dialogs and the About box as data.
//
// Sizes are in dialog units; the host turns them into pixels. The texts are the program's
// user guide and stand exactly as the user reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

struct DialogResource {
    std::string name;     // "DIALOG_1" .. "DIALOG_0", "DIALOG_5a", ..., "ABOUT"
    std::string caption;
    int width = 0;        // dialog units
    int height = 0;
    // Static texts in order. A row of texts that stand side by side is one entry whose
    // parts are separated by '\t'.
    std::vector<std::string> texts;
};

const DialogResource* findDialog(std::string_view name);

// The dialog a help command (109..118, 1131, 1132, 1151, 1152, 1161, 1162) opens, or
// nullptr for any other id.
const DialogResource* helpDialogFor(int command);

}  // namespace quorvane
