// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ProgramIcon.h"

#include "resources/Artwork.h"

namespace quorvane {

QImage iconImage() {
    const IndexedPicture icon = iconPicture();
    QImage image(icon.width, icon.height, QImage::Format_RGB32);
    for (int y = 0; y < icon.height; ++y) {
        // Format_RGB32 expects 0xff in its top byte, so the mask sets it: a colour of 0x123456 is
        // stored as 0xff123456.
        for (int x = 0; x < icon.width; ++x) image.setPixel(x, y, 0xff000000u | icon.rgbAt(x, y));
    }
    return image;
}

}  // namespace quorvane
