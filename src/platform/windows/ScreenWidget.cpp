// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/windows/ScreenWidget.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/raster/EvenScaling.h"
#include "platform/raster/RasterCanvas.h"

namespace quorvane {
namespace {

// The client area: shows the screen's image and passes left-button presses on.
class ClientArea : public QWidget {
public:
    ClientArea(const QImage& image, std::function<void()> beforePaint, std::function<void(int, int)> press,
               QWidget* parent)
        : QWidget(parent), image_(image), beforePaint_(std::move(beforePaint)), press_(std::move(press)) {
        setFixedSize(ClientWidth, ClientHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // A paint that is due runs first, so the very first frame shows the screen drawn.
        beforePaint_();
        QPainter p(this);
        const double factor = devicePixelRatioF();
        if (factor == std::floor(factor)) {
            // Qt enlarges each pixel to a square of whole device pixels.
            p.drawImage(event->rect(), image_, event->rect());
            return;
        }
        scaled_.draw(p, image_, factor, event->rect());
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            const QPoint at = event->position().toPoint();
            press_(at.x(), at.y());
        }
    }

private:
    const QImage& image_;
    EvenlyScaledImage scaled_;  // at a fractional scale only
    std::function<void()> beforePaint_;
    std::function<void(int, int)> press_;
};

QColor toQColor(Colour c) { return QColor(c.r, c.g, c.b); }

}  // namespace

ScreenWidget::ScreenWidget(const ScreenTable& table, ProgramState& state, CommandSink& sink,
                           QWidget* parent)
    : QWidget(parent), table_(table), state_(state), sink_(sink) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    layout->addWidget(menuBar_);
    client_ = new ClientArea(
        image_, [this] { flushPaint(); }, [this](int x, int y) { sink_.leftButton(*this, x, y); }, this);
    layout->addWidget(client_);
    setWindowTitle(QString::fromStdString(table.title));

    if (const MenuResource* menu = findMenu(table.menu)) buildMenu(*menu);

    for (const ButtonDef& def : table.buttons) {
        auto* b = new QPushButton(QString::fromStdString(def.caption), client_);
        b->setGeometry(def.x, def.y, def.width, def.height);
        b->setAutoDefault(false);
        b->setDefault(false);
        const int id = def.id;
        connect(b, &QPushButton::clicked, this, [this, id] { sink_.command(*this, CommandKind::Control, id); });
        buttons_[id] = b;
    }
    invalidate(QRect(0, 0, ClientWidth, ClientHeight));
}

void ScreenWidget::buildMenu(const MenuResource& menu) {
    for (const MenuItem& popup : menu.popups) {
        QMenu* m = menuBar_->addMenu(QString::fromStdString(popup.text));
        addItems(m, popup.items);
    }
    // "Help" stands at the right end of the bar: a second bar in the corner.
    auto* helpBar = new QMenuBar(menuBar_);
    helpBar->setNativeMenuBar(false);
    QMenu* help = helpBar->addMenu(QString::fromStdString(menu.help.text));
    addItems(help, menu.help.items);
    menuBar_->setCornerWidget(helpBar, Qt::TopRightCorner);
}

void ScreenWidget::addItems(QMenu* into, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.isPopup()) {
            addItems(into->addMenu(QString::fromStdString(item.text)), item.items);
            continue;
        }
        if (item.isSeparator()) {
            into->addSeparator();
            continue;
        }
        // The key is shown in the menu's key column; the key itself is the program's
        // shortcut, so that it works with the menu closed and on every screen alike.
        QString text = QString::fromStdString(item.text);
        if (!item.key.empty()) text += u'\t' + QString::fromStdString(item.key);
        QAction* a = into->addAction(text);
        const int id = item.id;
        connect(a, &QAction::triggered, this, [this, id] { sink_.command(*this, CommandKind::Menu, id); });
        actions_[id] = a;
    }
}

void ScreenWidget::repaintView() {
    invalidate(QRect(QPoint(RepaintLeft, RepaintTop), QPoint(RepaintRight - 1, RepaintBottom - 1)));
}

void ScreenWidget::sendCommand(int id) { sink_.internalCommand(id); }

const QImage& ScreenWidget::image() const {
    // Made when first needed, so that a screen being opened and the one it covers never
    // hold an image each.
    if (image_.isNull() && !covered_) {
        image_ = QImage(ClientWidth, ClientHeight, QImage::Format_RGB32);
        image_.fill(toQColor(LightGrey));
    }
    return image_;
}

void ScreenWidget::drawNow(const std::function<void(Canvas&)>& draw) {
    if (covered_) return;  // nothing of it is on the screen
    image();
    RasterCanvas dc(image_);
    draw(dc);
    client_->update();
}

void ScreenWidget::enableMenuItem(int id, bool enabled) {
    if (QAction* a = menuAction(id)) a->setEnabled(enabled);
}

void ScreenWidget::pressButton(int id) { sink_.command(*this, CommandKind::Control, id); }

void ScreenWidget::showMessage(const std::string& title, const std::string& text) {
    QMessageBox::warning(this, QString::fromStdString(title), QString::fromStdString(text));
}

bool ScreenWidget::ask(const std::string& title, const std::string& text, const std::string& accept,
                       const std::string& decline) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(QString::fromStdString(accept), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QString::fromStdString(decline), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void ScreenWidget::repaintAll() {
    covered_ = false;
    image();
    image_.fill(toQColor(LightGrey));
    invalidate(QRect(0, 0, ClientWidth, ClientHeight));
}

void ScreenWidget::covered() {
    covered_ = true;
    image_ = QImage();
    // At a fractional scale the scaled copy stays: uncovered, the screen paints what it
    // showed, and only what differs is scaled again.
    pending_ = QRect();
}

void ScreenWidget::invalidate(const QRect& area) {
    if (covered_) return;
    pending_ = pending_.united(area);
    if (!flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, [this] { flushPaint(); });
    }
}

void ScreenWidget::flushPaint() {
    flushQueued_ = false;
    if (covered_) return;
    image();  // the client area shows it even when nothing is due
    if (pending_.isNull()) return;
    const QRect area = pending_;
    pending_ = QRect();
    if (table_.paint) {
        RasterCanvas dc(image_);
        dc.setClip(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
        table_.paint(dc, state_);
    }
    ++paints_;
    client_->update(area);
    emit painted();
}

QPushButton* ScreenWidget::button(int id) const {
    const auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

QAction* ScreenWidget::menuAction(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

bool ScreenWidget::menuItemEnabled(int id) const {
    const QAction* a = menuAction(id);
    return a != nullptr && a->isEnabled();
}

}  // namespace quorvane
