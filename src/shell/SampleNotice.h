// SPDX-License-Identifier: GPL-2.0-or-later
// SampleNotice: the message, at the first start without an archive of the user's own, that
// the draws shown are a constructed sample, and how to bring in the real results.
//
// It comes up once the main window has been painted, never before, and is not shown again
// once the user has closed it (SettingsFile) or has an archive. The main window stays
// blocked under it while it is up, as under any message.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace quorvane {

inline constexpr const char* SampleNoticeTitle = "Sample Draws";

QString sampleNoticeText();

// Whether the message is due: the archive shown is the shipped sample and the message was
// not closed before.
bool sampleNoticeDue(bool archiveIsSample);

// Shows the message over `window` once `painted` (a widget of it) has first been painted,
// when it is due. `show` puts the message up without waiting for it and calls its
// argument once the user has closed it; by default a message box.
using NoticeShow = std::function<void(QWidget* window, std::function<void()> closed)>;
void offerSampleNotice(QWidget& window, QWidget& painted, bool archiveIsSample, NoticeShow show = {});

}  // namespace quorvane
