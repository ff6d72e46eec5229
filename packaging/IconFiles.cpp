// Writes the program's icon as the PNG files a desktop looks for, one per size of the
// hicolor theme. The icon is a 32 by 32 picture of 16 colours; other sizes repeat or
// drop whole pixels (nearest neighbour) so that it stays crisp rather than blurred.
//
// Usage: quorvane_icon_files FOLDER  (writes FOLDER/quorvane-N.png)
#include <QDir>
#include <QImage>
#include <cstdio>

#include "resources/Artwork.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);

    const quorvane::IndexedPicture icon = quorvane::iconPicture();
    QImage picture(icon.pixels.data(), icon.width, icon.height, icon.width, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (std::uint32_t rgb : icon.palette) colours.push_back(0xff000000u | rgb);
    picture.setColorTable(colours);

    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage scaled = picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QString path = QStringLiteral("%1/quorvane-%2.png").arg(folder).arg(size);
        if (!scaled.save(path, "PNG")) {
            std::fprintf(stderr, "%s: could not write %s\n", argv[0], qPrintable(path));
            return 1;
        }
    }
    return 0;
}
