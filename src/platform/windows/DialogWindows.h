// SPDX-License-Identifier: GPL-2.0-or-later
// Modal dialogs made from dialog resources: the help dialogs and the About box.
//
// Dialog units become pixels at two pixels a unit, the proportions of the old system font;
// a help dialog grows beyond its stated size only if its texts would not fit otherwise.
#pragma once

#include <QDialog>
#include <QImage>

#include "resources/Dialogs.h"

namespace quorvane {

inline constexpr int PixelsPerDialogUnit = 2;

// Static texts in order, word-wrapped, and an "OK" button (id 1) centred at the bottom.
class HelpDialog : public QDialog {
    Q_OBJECT
public:
    HelpDialog(const DialogResource& resource, QWidget* parent);
};

// The product name, the version line and the icon inside a black frame, "OK" below it, in
// the screens' font (RasterCanvas::screenFont()).
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const DialogResource& resource, const QImage& icon, QWidget* parent);
};

}  // namespace quorvane
