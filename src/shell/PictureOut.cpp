// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/PictureOut.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <string_view>

#include "data/ProgramState.h"
#include "figures/ScreenFigures.h"
#include "platform/windows/HostWindow.h"
#include "platform/windows/ScreenWidget.h"
#include "store/ArchiveStore.h"
#include "pictures/PngPicture.h"
#include "pictures/ScreenRender.h"
#include "resources/Menus.h"
#include "shell/ViewCommand.h"
#include "store/SystemReason.h"

namespace quorvane {
namespace {

// The file types of the chooser, one for each size: the choice of the size is made where
// the type is, which every platform's own chooser offers too.
QStringList sizeFilters() {
    // The position in this list carries the scale: entry 0 is scale 1, entry 1 is scale 2 and so
    // on. askForFile turns one into the other by adding or taking 1, so the order must stay
    // ascending without gaps. For a 640 by 440 screen, the entry at index 1 reads "enlarged 2
    // times, 1280 by 880 pixels".
    QStringList filters;
    for (int scale = 1; scale <= LargestSaveScale; ++scale) {
        const QString size = QStringLiteral("%1 by %2 pixels").arg(ClientWidth * scale).arg(ClientHeight * scale);
        filters << (scale == 1 ? QStringLiteral("PNG picture, %1 (*.png)").arg(size)
                               : QStringLiteral("PNG picture enlarged %1 times, %2 (*.png)").arg(scale).arg(size));
    }
    return filters;
}

// The default for PictureOut::chooseFile. It blocks until the dialog closes, and gives nothing
// back on cancel so that save() can leave its remembered folder and size alone.
std::optional<SaveChoice> askForFile(QWidget* parent, const SaveChoice& proposed) {
    QFileDialog dialog(parent, QStringLiteral("Save Picture"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    const QStringList filters = sizeFilters();
    dialog.setNameFilters(filters);
    // The clamp keeps at() inside the list: scales 1 to 4 select entries 0 to 3, and a proposed 0
    // or 9 falls to the nearest end.
    dialog.selectNameFilter(filters.at(std::clamp(proposed.scale, 1, LargestSaveScale) - 1));
    const QFileInfo file(proposed.path);
    dialog.setDirectory(file.absolutePath());
    dialog.selectFile(file.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The filter's text is looked up again to recover the scale: index 2 means three times
    // enlarged. indexOf gives -1 for a filter that is not in the list, and the picture is then
    // saved at its own size.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    return SaveChoice{dialog.selectedFiles().constFirst(), chosen < 0 ? 1 : static_cast<int>(chosen) + 1};
}

// The default for PictureOut::choosePrinter. The dialog writes the user's settings into `printer`
// itself, so they are still there at the next print.
bool askForPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // One page: there is no range to choose.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

QString firstFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The system can name a pictures folder that does not exist, hence the check on disk before
    // the home folder is used instead.
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// Why `path` cannot be opened for writing, in the system's words; the print engine that
// failed to open it keeps that to itself.
QString whyNotWritable(const QString& path) {
    // Noted before the probe, because opening for writing creates a missing file. Only a file the
    // probe made itself is removed again below.
    const bool existed = QFileInfo::exists(path);
    QFile probe(path);
    // Cleared so that an error left by some earlier call is not taken for the reason of this one.
    errno = 0;
    // Append keeps the contents of a file that is already there; WriteOnly alone would truncate
    // it.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) return systemReason(probe.errorString(), errno);
    probe.close();
    if (!existed) QFile::remove(path);
    return QStringLiteral("the printer could not start on it");
}

}  // namespace

QImage screenPicture(const ScreenTable& table, const ProgramState& state) {
    ProgramState copy = state;
    return paintClientArea(table, copy);
}

std::string screenTexts(const ScreenTable& table, const ProgramState& state) {
    ProgramState copy = state;
    return paintedTexts(table, copy);
}

QString pictureName(const ScreenTable& table) {
    for (const RenderedScreen& screen : renderedScreens()) {
        if (renderedTable(screen) == &table) {
            return QString::fromUtf8(screen.name.data(), static_cast<qsizetype>(screen.name.size()));
        }
    }
    return QStringLiteral("screen");
}

QString pictureFileName(const ScreenTable& table) { return pictureName(table) + QStringLiteral(".png"); }

QRect pageLayout(QSize image, QSize page) {
    // Also keeps the divisions below from dividing by zero.
    if (image.isEmpty() || page.isEmpty()) return {};
    // A 640 by 440 picture on a 4800 by 6800 page fits min(7, 15) = 7 times: 4480 by 3080, placed
    // at (160, 1860). On a 320 by 400 page the factor is 0, so it is shrunk to 320 by 220 and
    // placed at (0, 90).
    const int whole = std::min(page.width() / image.width(), page.height() / image.height());
    const QSize size = whole >= 1 ? image * whole : image.scaled(page, Qt::KeepAspectRatio);
    return {QPoint((page.width() - size.width()) / 2, (page.height() - size.height()) / 2), size};
}

void drawOnPage(QPainter& painter, QSize page, const QImage& picture) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // A PDF stores the picture losslessly, not as a JPEG: every pixel as render paints it.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(pageLayout(picture.size(), page), picture);
}

std::optional<QString> printPicture(QPrinter& printer, const QImage& picture) {
    QPainter painter;
    // An output file name means the user prints to a file. The reason is then found by trying that
    // file; otherwise only the printer can be named.
    if (!painter.begin(&printer)) {
        if (!printer.outputFileName().isEmpty()) {
            const QString file = QDir::toNativeSeparators(printer.outputFileName());
            return file + QStringLiteral(" could not be written: ") + whyNotWritable(printer.outputFileName());
        }
        return QStringLiteral("the printer %1 could not be started").arg(printer.printerName());
    }
    // The painter's coordinates are the printable area's device pixels.
    drawOnPage(painter, QSize(printer.width(), printer.height()), picture);
    // Ending the painter finishes the print job, so a failure can still show here after all the
    // drawing went through.
    if (!painter.end()) return QStringLiteral("the printer did not take the page");
    return std::nullopt;
}

PictureOut::PictureOut(HostWindow& host)
    : QObject(&host), chooseFile(askForFile), choosePrinter(askForPrinter), host_(host) {
    // Each key calls a public method directly, so the same actions can be run without a shortcut.
    const std::pair<QKeyCombination, void (PictureOut::*)()> keys[] = {
        {Qt::CTRL | Qt::Key_C, &PictureOut::copy},
        {Qt::CTRL | Qt::Key_S, &PictureOut::save},
        {Qt::CTRL | Qt::Key_P, &PictureOut::print},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_C, &PictureOut::copyFigures},
    };
    for (const auto& [combination, act] : keys) {
        auto* shortcut = new QShortcut(QKeySequence(combination), &host);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, act);
    }
}

// Defined here, where QPrinter is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
PictureOut::~PictureOut() = default;

void PictureOut::copy() {
    ScreenWidget* front = host_.top();
    if (front == nullptr) return;
    auto* data = new QMimeData;
    data->setImageData(screenPicture(front->table(), front->state()));
    // The main window writes no text; an empty one would make some programs paste nothing.
    const std::string texts = screenTexts(front->table(), front->state());
    if (!texts.empty()) data->setText(QString::fromStdString(texts));
    // The clipboard takes ownership of `data`, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

void PictureOut::copyFigures() {
    ScreenWidget* front = host_.top();
    if (front == nullptr) return;
    // The text of quorvane-archive figures for the screen as it stands; a screen without
    // figures leaves the clipboard as it was.
    const std::string csv = figuresCsv(front->state());
    if (csv.empty()) return;
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(csv));
    // The same CSV is offered under two types, for programs that ask for plain text and for those
    // that look for a table.
    data->setData(QStringLiteral("text/csv"), QByteArray::fromStdString(csv));
    QGuiApplication::clipboard()->setMimeData(data);
}

void PictureOut::save() {
    ScreenWidget* front = host_.top();
    if (front == nullptr) return;
    // The picture as the screen is now, whatever happens while the chooser is open.
    const QImage picture = screenPicture(front->table(), front->state());
    if (folder_.isEmpty()) folder_ = firstFolder();
    const std::optional<SaveChoice> choice =
        chooseFile(&host_, {QDir(folder_).filePath(pictureFileName(front->table())), scale_});
    if (!choice || choice->path.isEmpty()) return;
    // chooseFile can be replaced, so its scale is brought into range before it is used or
    // remembered.
    const int scale = std::clamp(choice->scale, 1, LargestSaveScale);
    // Remembered before the file is written: after a failed save the next chooser still opens at
    // this folder and size. A cancel returns above and changes neither.
    folder_ = QFileInfo(choice->path).absolutePath();
    scale_ = scale;

    const QByteArray png = pngPicture(picture, scale);
    std::optional<QString> why;
    if (png.isEmpty()) {
        why = QStringLiteral("the picture could not be made");
    } else if (const std::optional<QString> failed = writeFileAtomically(
                   choice->path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
        why = QDir::toNativeSeparators(choice->path) + QStringLiteral(" could not be written: ") + *failed;
    }
    // Both failures end in this one message; a successful save says nothing.
    if (why) QMessageBox::warning(&host_, QStringLiteral("Save Picture"), QStringLiteral("The picture was not saved: ") + *why);
}

void PictureOut::print() {
    ScreenWidget* front = host_.top();
    if (front == nullptr) return;
    const QImage picture = screenPicture(front->table(), front->state());
    // Made once, so that the printer and the settings chosen stay for the next print.
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Named as the saved picture is: the print dialog proposes NAME.pdf for a file, and a
    // file chosen before keeps its folder with the new screen's name.
    const QString name = pictureName(front->table());
    printer_->setDocName(name);
    if (!printer_->outputFileName().isEmpty()) {
        printer_->setOutputFileName(QFileInfo(printer_->outputFileName()).dir().filePath(name + QStringLiteral(".pdf")));
    }
    if (!choosePrinter(&host_, *printer_)) return;
    if (const std::optional<QString> why = printPicture(*printer_, picture)) {
        QMessageBox::warning(&host_, QStringLiteral("Print Picture"), QStringLiteral("The picture was not printed: ") + *why);
    }
}

void addPictureOut(HostWindow& host, ViewCommand& commands) {
    auto* out = new PictureOut(host);
    commands.onMenuItem(CopyPictureItem, [out] { out->copy(); });
    commands.onMenuItem(SavePictureItem, [out] { out->save(); });
    commands.onMenuItem(PrintPictureItem, [out] { out->print(); });
}

}  // namespace quorvane
