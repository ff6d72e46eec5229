// SPDX-License-Identifier: GPL-2.0-or-later
// The yardstick for render: a bare Qt program on the offscreen platform that writes one
// line of text with a font of the system into a grey 640 by 440 image and saves it as PNG.
// What a process needs at the least to put a picture with text in a file. A second
// argument K makes the picture K times as wide and high, as render --scale K does.
// Usage: bare_picture FILE.png [K]
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    QImage image(640 * scale, 440 * scale, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    {
        QPainter painter(&image);
        painter.drawText(10, 20, QStringLiteral("Frequency Analyses"));
    }
    return argc > 1 && image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
