// SPDX-License-Identifier: GPL-2.0-or-later
// Reads texts off a screenshot as a person would, for what the program shows in widgets
// of its own (message boxes): each word is drawn alone in the program's font and looked
// for in the picture, pixel for pixel.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace quorvane::e2e {

// The words of `text` (split at blanks and line ends) that `shot` does not show in black
// ink in the program's font, in reading order: each word must stand after the one before
// it, later on the same line or on a line below. Empty when the whole text is shown.
QStringList wordsNotShown(const QImage& shot, const QString& text);

}  // namespace quorvane::e2e
