// SPDX-License-Identifier: GPL-2.0-or-later
#include "e2e/WindowManager.h"

#include <QFile>
#include <QThread>

#include "e2e/Desktop.h"

namespace quorvane::e2e {
namespace {

// New windows take the focus, a press in one focuses and raises it, and Alt+F4 closes the
// focused one: what a user's desktop does, and all the tests rely on.
const char* const Configuration = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
)";

// wmctrl -m names the window manager once it has taken the display over, and it takes
// every window mapped from then on.
bool managing() {
    return run(QStringLiteral("wmctrl"), {QStringLiteral("-m")}).contains(QLatin1String("Openbox"));
}

}  // namespace

WindowManager::WindowManager() {
    const QString rc = config_.filePath(QStringLiteral("rc.xml"));
    QFile file(rc);
    if (!config_.isValid() || !file.open(QIODevice::WriteOnly) || file.write(Configuration) < 0) {
        reportTrouble(QStringLiteral("the window manager's configuration could not be written"));
        return;
    }
    file.close();
    // Its complaints (no menu file) are no concern of the tests.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setStandardErrorFile(QProcess::nullDevice());
    process_.start(QStringLiteral("openbox"),
                   {QStringLiteral("--sm-disable"), QStringLiteral("--config-file"), rc});
    if (!process_.waitForStarted()) {
        reportTrouble(QStringLiteral("openbox could not be started (") + process_.errorString() +
                      QStringLiteral("); scripts/setup installs it"));
        return;
    }
    for (int waited = 0; waited < 10000; waited += 100) {
        if (process_.state() == QProcess::NotRunning) break;
        if (managing()) {
            running_ = true;
            return;
        }
        QThread::msleep(100);
    }
    reportTrouble(QStringLiteral("openbox did not take the display over within 10 s"));
}

WindowManager::~WindowManager() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();  // openbox gives its windows back to the display on SIGTERM
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

void askToClose(const QString& windowId) {
    run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), windowId});
}

}  // namespace quorvane::e2e
