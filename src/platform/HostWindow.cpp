#include "platform/HostWindow.h"

#include <QStackedLayout>

#include "platform/ScreenWidget.h"

namespace quorvane {

HostWindow::HostWindow(QWidget* parent) : QWidget(parent) {
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    // No maximise box and no sizing frame: the screens are drawn at fixed coordinates.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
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
    front->setFocus();
}

}  // namespace quorvane
