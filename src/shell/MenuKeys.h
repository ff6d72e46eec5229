// SPDX-License-Identifier: GPL-2.0-or-later
// MenuKeys: the keyboard in one screen's menus.
//
// F10 opens the screen's first menu. Left and Right then walk all its menus, the "Help" at
// the right end included: that one sits in a second bar in the corner of the first, and
// neither bar moves into the other by itself, so the step across is made here. Everything
// else in a menu (Up, Down, Return, Escape, opening sub-menus) is the menus' own.
#pragma once

#include <QObject>
#include <vector>

class QAction;
class QMenuBar;

namespace quorvane {

class MenuKeys : public QObject {
public:
    // `bar` is the screen's menu bar, with the "Help" bar as its top-right corner widget.
    MenuKeys(QMenuBar& bar, QObject* parent);

    // Opens the first menu of the bar, or "Help" where the bar has no other.
    void openFirst();
    void openHelp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menus of both bars, left to right.
    std::vector<QAction*> walk() const;
    QMenuBar* barOf(const QAction* menu) const;
    // Moves from the menu `from` one step left or right when that step leaves its bar;
    // false when the bar takes the step itself.
    bool stepAcross(QAction* from, bool right);
    void open(QAction* menu);

    QMenuBar& main_;
    QMenuBar* help_ = nullptr;
};

}  // namespace quorvane
