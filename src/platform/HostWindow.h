// HostWindow: the one top-level window; the screens are stacked in it.
//
// A view that lies over the window that opened it is pushed; closing it pops it and the
// screen underneath is uncovered and painted again. The window title follows the screen in
// front. The window has a fixed size: the menu bar above a client area of 640 by 440.
#pragma once

#include <QWidget>
#include <vector>

class QStackedLayout;

namespace quorvane {

class ScreenWidget;

class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(QWidget* parent = nullptr);

    // Takes ownership and shows the screen in front.
    void push(ScreenWidget* screen);
    // Destroys the screen in front and uncovers the one below (never the last one).
    void pop();
    ScreenWidget* top() const { return screens_.empty() ? nullptr : screens_.back(); }
    ScreenWidget* screenAt(int depth) const { return screens_.at(static_cast<std::size_t>(depth)); }
    int depth() const { return static_cast<int>(screens_.size()); }

private:
    void follow();

    QStackedLayout* stack_ = nullptr;
    std::vector<ScreenWidget*> screens_;
};

}  // namespace quorvane
