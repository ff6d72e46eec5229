// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/windows/HostWindow.h"

#include <QCloseEvent>
#include <QStackedLayout>
#include <QTimer>

#include "platform/windows/ScreenWidget.h"
#include "platform/windows/WindowBoxes.h"

namespace quorvane {

HostWindow::HostWindow(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    setWindowFlags(windowBoxes(true));
}

void HostWindow::closeForExit() {
    exiting_ = true;
    if (!close()) exiting_ = false;
}

void HostWindow::closeEvent(QCloseEvent* event) {
    // While a view is in front the window stays, whatever asks: the view has its own
    // way out, and what it holds (an entry being made) is not lost.
    if (depth() > 1) {
        event->ignore();
        return;
    }
    if (exiting_ || !closeRequest_) {
        event->accept();
        return;
    }
    event->ignore();
    // Asked for once this event is done with: the exit it leads to closes the window
    // afresh, which Qt does not do from inside a close.
    QTimer::singleShot(0, this, [this] {
        if (depth() == 1 && closeRequest_) closeRequest_();
    });
}

void HostWindow::push(ScreenWidget* screen) {
    if (ScreenWidget* under = top()) under->covered();
    screens_.push_back(screen);
    stack_->addWidget(screen);
    stack_->setCurrentWidget(screen);
    follow();
}

void HostWindow::pop() {
    if (screens_.size() < 2) return;
    ScreenWidget* leaving = screens_.back();
    screens_.pop_back();
    stack_->removeWidget(leaving);
    leaving->covered();  // its image goes now, before the one below makes its own
    leaving->deleteLater();
    leaving->hide();
    stack_->setCurrentWidget(screens_.back());
    screens_.back()->repaintAll();
    follow();
}

void HostWindow::follow() {
    ScreenWidget* front = top();
    setWindowTitle(front->windowTitle());
    setFixedSize(front->sizeHint());
    offerWindowBoxes(*this, depth() == 1);
    front->setFocus();
}

}  // namespace quorvane
