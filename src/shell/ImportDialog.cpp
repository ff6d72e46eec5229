// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ImportDialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

// Turns an ImportOffer into what the user reads: a dialog holding the report with its buttons, and
// the text of the question put before stored draws are replaced. The constructor lets canImport()
// alone decide which buttons appear, and the choice comes back as the dialog's accepted or
// rejected result.
ImportDialog::ImportDialog(const ImportOffer& offer, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(ImportDialogTitle));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setPlainText(QString::fromStdString(offer.report.text()));
    // Read-only text still takes Tab, but never Return: that stays the default button's.
    text_->setTabChangesFocus(true);
    layout->addWidget(text_);

    auto* buttons = new QDialogButtonBox(this);
    if (offer.canImport()) {
        import_ = buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
        close_ = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
        import_->setDefault(true);
        import_->setFocus();
    } else {
        // import_ stays null on this path, so importButton() returns null for such an offer. The
        // one button has the reject role, so pressing it can never start an import.
        close_ = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
        close_->setDefault(true);
        close_->setFocus();
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(600, 400);
}

QString ImportDialog::reportText() const { return text_->toPlainText(); }

QString replaceQuestion(const ImportOffer& offer) {
    QStringList losses;
    for (const std::string& line : offer.losses) losses << QString::fromStdString(line);
    // The plan is read without a check, so the offer must have one, as every offer with
    // replacesStored set does. All three texts go into a single arg() call, so a "%2" inside a
    // file name is not taken for a placeholder.
    return QStringLiteral("Importing %1 %2.\n\nThis would be lost:\n%3\n\nThe archive as it is now is kept as a "
                          "backup. Replace it?")
        .arg(QString::fromStdString(offer.report.name), QString::fromStdString(offer.report.plan->join.summary),
             losses.join(QLatin1Char('\n')));
}

}  // namespace quorvane
