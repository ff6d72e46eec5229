// SPDX-License-Identifier: GPL-2.0-or-later
#include "e2e/ScreenText.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <optional>
#include <vector>

#include "platform/raster/RasterCanvas.h"

namespace quorvane::e2e {
namespace {

// Fonts need an application object; this one draws off screen, whatever the display. It
// goes when the tests end, before the program does, so that it takes down what the font
// libraries hold with it.
QGuiApplication* application = nullptr;

class ApplicationEnd : public ::testing::Environment {
public:
    void TearDown() override {
        delete application;
        application = nullptr;
    }
};
const auto* const applicationEnd = ::testing::AddGlobalTestEnvironment(new ApplicationEnd);

void ensureApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    static int argc = 3;
    static char name[] = "e2e_tests", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    application = new QGuiApplication(argc, argv);
}

// A word as the program draws it: black on white, the text cell from its top-left.
QImage wordPicture(const QString& word) {
    const QFont font = RasterCanvas::screenFont();
    const QFontMetrics metrics(font);
    QImage picture(metrics.horizontalAdvance(word), metrics.height(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(0, metrics.ascent(), word);
    return picture;
}

// Every place of `shot` where the word's ink is black and the rest of its cell is not:
// the word itself, not a part of a longer one or of a blot.
std::vector<QPoint> placesOf(const QImage& shot, const QImage& word) {
    std::vector<QPoint> ink, blank;
    for (int y = 0; y < word.height(); ++y) {
        for (int x = 0; x < word.width(); ++x) (word.pixel(x, y) == qRgb(0, 0, 0) ? ink : blank).push_back({x, y});
    }
    std::vector<QPoint> found;
    if (ink.empty()) return found;
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y + word.height() <= shot.height(); ++y) {
        for (int x = 0; x + word.width() <= shot.width(); ++x) {
            if (shot.pixel(x + ink[0].x(), y + ink[0].y()) != black) continue;
            bool match = true;
            for (const QPoint& q : ink) match = match && shot.pixel(x + q.x(), y + q.y()) == black;
            for (const QPoint& q : blank) match = match && shot.pixel(x + q.x(), y + q.y()) != black;
            if (match) found.push_back({x, y});
        }
    }
    return found;
}

}  // namespace

QStringList wordsNotShown(const QImage& screenshot, const QString& text) {
    ensureApplication();
    const QImage shot = screenshot.convertToFormat(QImage::Format_RGB32);
    QStringList missing;
    std::optional<QPoint> last;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        std::optional<QPoint> next;
        for (const QPoint& at : placesOf(shot, wordPicture(word))) {
            const bool after = !last || (at.y() == last->y() && at.x() > last->x()) || at.y() > last->y();
            if (after) {
                next = at;
                break;
            }
        }
        if (next) {
            last = next;
        } else {
            missing << word;
        }
    }
    return missing;
}

}  // namespace quorvane::e2e
