// SPDX-License-Identifier: GPL-2.0-or-later
// PictureOut: the front screen's drawing copied (Ctrl+C), saved as a PNG (Ctrl+S) and
// printed (Ctrl+P), and its figures copied as CSV (Ctrl+Shift+C), from shortcuts on the
// host window.
//
// The picture is a fresh paint of the front screen over a copy of the program's state,
// the very paint `quorvane-archive render` makes for that state, and not the window's
// persistent image: a screen that redraws only part of itself keeps pieces of an earlier
// picture in that image, and a paint still due would be missing from it. Painting a copy
// leaves the state the screens work on as it was. Push buttons and menus are not part of
// the drawing, as in render.
//
// It lives in a library of its own so that printing (Qt Print Support) is linked into the
// program only, not into quorvane-archive.
#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QImage;
class QPainter;
class QPrinter;
class QWidget;

namespace quorvane {

class HostWindow;
class ViewCommand;
struct ProgramState;
struct ScreenTable;

inline constexpr int LargestSaveScale = 4;

// The drawing of `table` over `state` (640 by 440) and its texts as render --texts writes
// them, each painted over a copy of `state`.
QImage screenPicture(const ScreenTable& table, const ProgramState& state);
std::string screenTexts(const ScreenTable& table, const ProgramState& state);

// The screen's name as render gives it ("frequency"), which names its saved and printed
// pictures; "screen" for a screen render does not know.
QString pictureName(const ScreenTable& table);
// The name of its PNG ("frequency.png").
QString pictureFileName(const ScreenTable& table);

// Where a picture of `image` pixels goes on a page of `page` pixels: enlarged by the
// largest whole factor that fits, so every pixel becomes the same square, and centred.
// A page smaller than the picture takes it shrunk to fit, its aspect kept. Empty when
// either size is.
QRect pageLayout(QSize image, QSize page);

// Draws `picture` where pageLayout places it on a page of `page` pixels, the painter's
// coordinates, without smoothing: each pixel a block of the page's pixels.
void drawOnPage(QPainter& painter, QSize page, const QImage& picture);

// Prints `picture` on one page of `printer` as pageLayout places it; why that failed, or
// nothing.
std::optional<QString> printPicture(QPrinter& printer, const QImage& picture);

// Where to save, and how many times enlarged (1..LargestSaveScale).
struct SaveChoice {
    QString path;
    int scale = 1;
};

class PictureOut : public QObject {
    Q_OBJECT
public:
    // Adds the shortcuts to `host`, which owns the result.
    explicit PictureOut(HostWindow& host);
    ~PictureOut() override;

    void copy();
    // Ctrl+Shift+C: the figures of an analysis screen as CSV, as quorvane-archive figures
    // writes them.
    void copyFigures();
    void save();
    void print();

    // The file chooser: given the proposed file and scale, the user's choice or nothing
    // when the user cancels. A test puts its own in place of the dialog.
    std::function<std::optional<SaveChoice>(QWidget* parent, const SaveChoice& proposed)> chooseFile;
    // The print dialog: true when the user chose to print, the printer set up.
    std::function<bool(QWidget* parent, QPrinter& printer)> choosePrinter;

private:
    HostWindow& host_;
    QString folder_;  // where the last picture was saved
    int scale_ = 1;   // and how large
    std::unique_ptr<QPrinter> printer_;  // made at the first print; keeps the user's settings
};

// What the program adds to its window: the picture shortcuts, and the Archive menu's
// picture items in `commands`.
void addPictureOut(HostWindow& host, ViewCommand& commands);

}  // namespace quorvane
