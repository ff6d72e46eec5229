// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace quorvane {
namespace {

std::vector<QAction*> menusOf(const QMenuBar* bar) {
    std::vector<QAction*> menus;
    if (bar == nullptr) return menus;
    for (QAction* a : bar->actions()) {
        if (a->menu() != nullptr && a->isVisible()) menus.push_back(a);
    }
    return menus;
}

// The menu of a bar that `menu` is, or was opened from.
QMenu* topMenuOf(QMenu* menu) {
    while (menu != nullptr && qobject_cast<QMenuBar*>(menu->parentWidget()) == nullptr) {
        menu = qobject_cast<QMenu*>(menu->parentWidget());
    }
    return menu;
}

}  // namespace

MenuKeys::MenuKeys(QMenuBar& bar, QObject* parent) : QObject(parent), main_(bar) {
    help_ = qobject_cast<QMenuBar*>(bar.cornerWidget(Qt::TopRightCorner));
    main_.installEventFilter(this);
    if (help_ != nullptr) help_->installEventFilter(this);
    // Every menu and sub-menu of both bars: the help bar is a child of the main one.
    for (QMenu* menu : main_.findChildren<QMenu*>()) menu->installEventFilter(this);
}

std::vector<QAction*> MenuKeys::walk() const {
    std::vector<QAction*> all = menusOf(&main_);
    const std::vector<QAction*> help = menusOf(help_);
    all.insert(all.end(), help.begin(), help.end());
    return all;
}

QMenuBar* MenuKeys::barOf(const QAction* menu) const {
    const QList<QAction*> ownActions = main_.actions();
    return ownActions.contains(menu) ? &main_ : help_;
}

void MenuKeys::openFirst() {
    const std::vector<QAction*> all = walk();
    if (!all.empty()) open(all.front());
}

void MenuKeys::openHelp() {
    const std::vector<QAction*> help = menusOf(help_);
    if (!help.empty()) open(help.front());
}

bool MenuKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (key->key() != Qt::Key_Left && key->key() != Qt::Key_Right) return false;
    const bool right = key->key() == Qt::Key_Right;

    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        // Right on an item with a sub-menu opens it, Left in a sub-menu closes it: those
        // keys stay in the menu.
        const QAction* active = menu->activeAction();
        if (right && active != nullptr && active->menu() != nullptr && active->isEnabled()) return false;
        if (!right && qobject_cast<QMenuBar*>(menu->parentWidget()) == nullptr) return false;
        QMenu* top = topMenuOf(menu);
        return top != nullptr && stepAcross(top->menuAction(), right);
    }
    // A bar with the keyboard and no menu open: its highlighted item.
    if (auto* bar = qobject_cast<QMenuBar*>(watched); bar != nullptr && bar->activeAction() != nullptr) {
        return stepAcross(bar->activeAction(), right);
    }
    return false;
}

bool MenuKeys::stepAcross(QAction* from, bool right) {
    const std::vector<QAction*> all = walk();
    const auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end()) return false;
    const auto n = static_cast<std::ptrdiff_t>(all.size());
    const std::ptrdiff_t i = at - all.begin();
    QAction* to = all[static_cast<std::size_t>((i + (right ? 1 : n - 1)) % n)];
    if (barOf(to) == barOf(from)) return false;
    open(to);
    return true;
}

void MenuKeys::open(QAction* menu) {
    // Whatever is open closes first, as when the bar itself moves to another menu.
    for (int guard = 0; guard < 8; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr) break;
        popup->close();
    }
    QMenuBar* bar = barOf(menu);
    if (bar == nullptr) return;
    bar->setActiveAction(menu);
}

}  // namespace quorvane
