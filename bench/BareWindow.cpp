// SPDX-License-Identifier: GPL-2.0-or-later
// The yardstick for start-up: a bare Qt window of the same size showing one image, which
// ends as soon as its first frame is on the screen. With "--text" it also writes one line
// of text, which shows what the font database alone costs a Qt program at start-up. With
// "--stay" it stays until it is ended, for a measure of its memory.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

class ImageWindow : public QWidget {
public:
    ImageWindow(bool withText, bool stay)
        : image_(640, 440, QImage::Format_RGB32), withText_(withText), stay_(stay) {
        image_.fill(QColor(192, 192, 192));
        setFixedSize(640, 440);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
        if (withText_) painter.drawText(10, 20, QStringLiteral("Frequency Analyses"));
        if (!stay_) QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
    }

private:
    QImage image_;
    bool withText_;
    bool stay_;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    ImageWindow window(args.contains(QLatin1String("--text")), args.contains(QLatin1String("--stay")));
    // Titled as the program's windows are, so that it can be found by its name.
    window.setWindowTitle(QStringLiteral("bare_window"));
    window.show();
    return QApplication::exec();
}
