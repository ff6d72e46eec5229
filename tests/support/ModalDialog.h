// SPDX-License-Identifier: GPL-2.0-or-later
// Runs an action that should open a modal dialog (help, About, a message box), reads what
// the dialog shows and closes it again, for widget tests on the offscreen platform.
//
// It fails the test, naming what was expected, when no dialog appears or when the dialog's
// "OK" does not close it; it never hangs: an action that opens no dialog returns by itself,
// and a dialog still up after the time limit is closed outright.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>

namespace quorvane::testing {

struct ShownDialog {
    bool appeared = false;
    QString caption;
    QString text;  // a message box's text; otherwise the dialog's labels, one a line
};

namespace detail {

inline QString dialogText(QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) return box->text();
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    return texts.join(QLatin1Char('\n'));
}

inline QPushButton* okButton(QWidget* dialog) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text().remove(QLatin1Char('&')) == QLatin1String("OK")) return b;
    }
    return nullptr;
}

inline void closeOutright(QWidget* dialog) {
    if (auto* d = qobject_cast<QDialog*>(dialog)) {
        d->done(QDialog::Rejected);  // ends its modal loop even if it refuses to close
    } else {
        dialog->close();
    }
}

}  // namespace detail

// `expected` names the dialog in failure messages ("the help of item 109").
inline ShownDialog dialogOpenedBy(const std::string& expected, const std::function<void()>& action,
                                  int limitMs = 1000) {
    ShownDialog shown;
    QPointer<QWidget> dialog;
    bool okMissing = false;
    bool closedOutright = false;
    QElapsedTimer clock;
    clock.start();
    // Polls rather than fires once: the dialog may come up only after a few turns of the
    // event loop, and a dialog that does not go away must still be ended.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (!shown.appeared) {
            shown.appeared = true;
            dialog = modal;
            shown.caption = modal->windowTitle();
            shown.text = detail::dialogText(modal);
            if (QPushButton* ok = detail::okButton(modal)) {
                ok->click();
            } else {
                okMissing = true;
                closedOutright = true;
                detail::closeOutright(modal);
            }
            return;
        }
        if (modal != dialog) {
            ADD_FAILURE() << "a second dialog, \"" << modal->windowTitle().toStdString() << "\", came up after "
                          << expected;
            detail::closeOutright(modal);
        } else if (clock.elapsed() > limitMs) {
            closedOutright = true;
            detail::closeOutright(modal);
        }
    });
    poll.start();
    action();
    poll.stop();

    if (!shown.appeared) {
        ADD_FAILURE() << "no dialog appeared; expected " << expected;
    } else if (okMissing) {
        ADD_FAILURE() << "the dialog \"" << shown.caption.toStdString() << "\" (" << expected << ") has no OK button";
    } else if (closedOutright) {
        ADD_FAILURE() << "OK did not close the dialog \"" << shown.caption.toStdString() << "\" (" << expected
                      << ") within " << limitMs << " ms";
    }
    return shown;
}

}  // namespace quorvane::testing
