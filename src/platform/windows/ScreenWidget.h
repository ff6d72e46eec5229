// SPDX-License-Identifier: GPL-2.0-or-later
// ScreenWidget: one screen of the program as a Qt widget.
//
// It turns a ScreenTable into its menu bar (with "Help" at the right end), its client area
// of 640 by 440 pixels and the push buttons on it. The client area shows a persistent
// image: paints and drawing outside the paint cycle go into that image, and the widget
// only copies it to the screen, so a panel can be redrawn over its own earlier output
// without anything being erased. A covered screen gives its image up (it is filled afresh
// when uncovered anyway), so only the screen in front holds one; at a fractional scale it
// keeps the scaled copy of what it showed, so that uncovering it scales only what changed.
// What a command means is not decided here: every button, menu item and mouse press goes
// to the CommandSink.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <map>

#include "platform/canvas/ScreenTable.h"
#include "resources/Menus.h"

class QMenuBar;
class QPushButton;
class QAction;

namespace quorvane {

class ScreenWidget;

enum class CommandKind { Menu, Control };

class CommandSink {
public:
    virtual ~CommandSink() = default;
    virtual void command(ScreenWidget& from, CommandKind kind, int id) = 0;
    // An internal command, sent to the main window and delivered to the screen in front.
    virtual void internalCommand(int id) = 0;
    virtual void leftButton(ScreenWidget& from, int x, int y) = 0;
};

class ScreenWidget : public QWidget, public ViewContext {
    Q_OBJECT
public:
    ScreenWidget(const ScreenTable& table, ProgramState& state, CommandSink& sink,
                 QWidget* parent = nullptr);

    const ScreenTable& table() const { return table_; }
    ProgramState& state() { return state_; }

    // ViewContext
    void repaintView() override;
    void sendCommand(int id) override;
    void drawNow(const std::function<void(Canvas&)>& draw) override;
    void enableMenuItem(int id, bool enabled) override;
    void pressButton(int id) override;
    void showMessage(const std::string& title, const std::string& text) override;
    bool ask(const std::string& title, const std::string& text, const std::string& accept,
             const std::string& decline) override;

    // Fills the image with the window background and schedules a paint of the whole
    // client area: a screen that was just made or uncovered.
    void repaintAll();
    // The screen was covered by another: its image is let go until repaintAll().
    void covered();
    // Marks part of the client area (right and bottom exclusive) for painting.
    void invalidate(const QRect& area);
    // Runs a pending paint now; the message loop does this by itself.
    void flushPaint();
    bool paintPending() const { return !pending_.isNull(); }
    int paintCount() const { return paints_; }

    const QImage& image() const;
    QPushButton* button(int id) const;
    QAction* menuAction(int id) const;
    bool menuItemEnabled(int id) const;
    QMenuBar* menuBar() const { return menuBar_; }
    QWidget* clientArea() const { return client_; }

signals:
    void painted();

private:
    void buildMenu(const MenuResource& menu);
    void addItems(class QMenu* into, const std::vector<MenuItem>& items);

    const ScreenTable& table_;
    ProgramState& state_;
    CommandSink& sink_;
    mutable QImage image_;
    bool covered_ = false;
    QRect pending_;
    bool flushQueued_ = false;
    int paints_ = 0;
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;
    std::map<int, QPushButton*> buttons_;
    std::map<int, QAction*> actions_;
};

}  // namespace quorvane
