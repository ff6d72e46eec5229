// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/windows/DialogWindows.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/raster/RasterCanvas.h"

namespace quorvane {
namespace {

// Builds the widgets of two modal dialogs from a resource's caption, texts and size, given in
// dialog units and converted by px(). The help dialog puts its texts in a layout, so wrapped text
// can push its height up; the About box places everything at fixed coordinates. Both end with the
// button from okButton(), which closes the dialog as accepted.
int px(int dialogUnits) { return dialogUnits * PixelsPerDialogUnit; }

QLabel* staticText(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this Qt guesses the format, and a text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* okButton(QDialog* dialog) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return ok;
}

}  // namespace

HelpDialog::HelpDialog(const DialogResource& resource, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromStdString(resource.caption));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(5), px(4), px(5), px(4));
    layout->setSpacing(px(3));
    for (const std::string& row : resource.texts) {
        // Texts that stand side by side in one row are separated by tabs.
        if (row.find('\t') == std::string::npos) {
            layout->addWidget(staticText(row, this));
            continue;
        }
        auto* line = new QHBoxLayout;
        std::size_t start = 0;
        for (;;) {
            // For "A\tB" the first pass takes "A" and moves start to 2; the second finds no tab,
            // and substr() stops at the end of the row, giving "B".
            const std::size_t tab = row.find('\t', start);
            line->addWidget(staticText(row.substr(start, tab - start), this));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        layout->addLayout(line);
    }
    layout->addStretch(1);
    layout->addWidget(okButton(this), 0, Qt::AlignHCenter);
    const int width = px(resource.width);
    setMinimumWidth(width);
    setMaximumWidth(width);
    // The height the wrapped texts need depends on the width, so this comes after the layout is
    // filled. A stated height of 100 units gives 200 pixels, or more if the texts need it.
    resize(width, std::max(px(resource.height), layout->heightForWidth(width)));
}

AboutDialog::AboutDialog(const DialogResource& resource, const QImage& icon, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QString::fromStdString(resource.caption));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(resource.width), px(resource.height));
    // The box's lines are laid out for the old 'System' font at 10 points, which the
    // screens' own 13-pixel font stands for: its own, not whatever the application's is.
    setFont(RasterCanvas::screenFont());

    auto* frame = new QFrame(this);
    frame->setGeometry(px(9), px(8), px(118), px(106));
    // QLabel is a QFrame too: the labels are children of the dialog, since inside this frame they
    // would inherit the border.
    frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid black; }"));

    // Centred lines at the stated heights: name, version, icon, platform line.
    const int lineY[] = {15, 26, 64};
    // lineY has three entries, so further texts are ignored; with fewer, the remaining lines stay
    // empty.
    const std::size_t lines = std::min<std::size_t>(resource.texts.size(), 3);
    for (std::size_t i = 0; i < lines; ++i) {
        auto* label = new QLabel(QString::fromStdString(resource.texts[i]), this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(px(10), px(lineY[i]), px(116), px(10));
    }
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(icon));
    // The position is in dialog units, but the size is the icon's own pixels, so it is not scaled.
    picture->setGeometry(px(60), px(40), icon.width(), icon.height());

    QPushButton* ok = okButton(this);
    ok->setGeometry(px(48), px(121), px(40), px(18));
}

}  // namespace quorvane
