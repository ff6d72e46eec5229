// SPDX-License-Identifier: GPL-2.0-or-later
#include "shell/ImportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace quorvane {
namespace {

// The header's columns as --columns names them: "1 Date, 2 Ball 1, ...".
QString headerColumns(const HistoryUnderstanding& u) {
    QStringList names;
    for (std::size_t k = 0; k < u.header.size(); ++k) {
        names << QStringLiteral("%1 %2").arg(k + 1).arg(QString::fromStdString(u.header[k]));
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

// Works on its own copy of the offer, so the caller's stays unchanged until it fetches offer().
// The reading choices are built only if the offer can be read again; otherwise their pointers stay
// null, and so do the accessors that return them.
ImportDialog::ImportDialog(const ImportOffer& offer, QWidget* parent) : QDialog(parent), offer_(offer) {
    setWindowTitle(QString::fromUtf8(ImportDialogTitle));
    setModal(true);
    // Naming the flags outright replaces the defaults, leaving a title, a system menu and a close
    // button but no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    // Read-only text still takes Tab, but never Return: that stays the default button's.
    text_->setTabChangesFocus(true);
    // The stretch of 1 gives the report any extra height when the dialog grows.
    layout->addWidget(text_, 1);

    if (offer.again) {
        auto* group = new QGroupBox(QStringLiteral("How to read the file"), this);
        auto* form = new QFormLayout(group);
        auto* lines = new QPlainTextEdit(group);
        lines->setReadOnly(true);
        lines->setTabChangesFocus(true);
        lines->setLineWrapMode(QPlainTextEdit::NoWrap);
        QStringList first;
        for (const std::string& line : offer.firstLines) first << QString::fromStdString(line);
        lines->setPlainText(first.join(QLatin1Char('\n')));
        // About six lines tall; more lines than that scroll.
        lines->setMaximumHeight(lines->fontMetrics().lineSpacing() * 6);
        form->addRow(QStringLiteral("First lines:"), lines);

        order_ = new QComboBox(group);
        order_->addItem(QStringLiteral("not given: the dates tell"));
        order_->addItem(QStringLiteral("oldest first (--oldest-first)"));
        order_->addItem(QStringLiteral("newest first (--newest-first)"));
        // Entry 0 stands for no choice, 1 for oldest first and 2 for newest first. chosen() reads
        // the same positions back, so the entries and both places must change together.
        if (offer.options.undatedOrder) order_->setCurrentIndex(*offer.options.undatedOrder == HistoryOrder::OldestFirst ? 1 : 2);
        form->addRow(QStringLiteral("Order without dates:"), order_);

        dateOrder_ = new QComboBox(group);
        dateOrder_->addItem(QStringLiteral("as the dates tell"));
        dateOrder_->addItem(QStringLiteral("month first (MDY)"));
        dateOrder_->addItem(QStringLiteral("day first (DMY)"));
        dateOrder_->addItem(QStringLiteral("year first (YMD)"));
        // The entries must follow the order of the DateOrder values, one place further on because
        // entry 0 means no choice: value 1 selects entry 2. chosen() takes the 1 off again.
        if (offer.options.dateOrder) dateOrder_->setCurrentIndex(static_cast<int>(*offer.options.dateOrder) + 1);
        // Only the orders the file's dates allow, once it is known to have dates.
        const HistoryUnderstanding& read = offer.report.understanding;
        // If no order is admitted at all, the entries stay enabled, so the user can still choose
        // one by hand.
        if (read.date && read.admittedOrders.any()) {
            // A QComboBox keeps its entries in a QStandardItemModel unless given another model, so
            // the cast succeeds. Disabled entries stay visible but cannot be picked, and the
            // positions chosen() relies on do not shift.
            auto* items = qobject_cast<QStandardItemModel*>(dateOrder_->model());
            for (const DateOrder order : {DateOrder::MDY, DateOrder::DMY, DateOrder::YMD}) {
                if (!read.admittedOrders.admits(order)) items->item(static_cast<int>(order) + 1)->setEnabled(false);
            }
        }
        form->addRow(QStringLiteral("Date order:"), dateOrder_);

        columns_ = new QLineEdit(QString::fromStdString(offer.options.columns), group);
        columns_->setPlaceholderText(QStringLiteral("DATE,N1,N2,N3,N4,N5 or DATE,NUMBERS"));
        form->addRow(QStringLiteral("Columns:"), columns_);
        const HistoryUnderstanding& u = offer.report.understanding;
        // Without a header there are no names to list, so the label explains how to count the
        // fields instead.
        auto* names = new QLabel(u.header.empty() ? QStringLiteral("No header: fields count from 1 as the first draw line splits.")
                                                  : QStringLiteral("Header, line %1: %2").arg(u.headerLine).arg(headerColumns(u)),
                                 group);
        names->setWordWrap(true);
        form->addRow(QString(), names);

        dateFormat_ = new QLineEdit(QString::fromStdString(offer.options.dateFormat), group);
        dateFormat_->setPlaceholderText(QStringLiteral("for example %d. %B %Y or %Y%m%d"));
        form->addRow(QStringLiteral("Date format:"), dateFormat_);

        readAgain_ = new QPushButton(QStringLiteral("Read Again"), group);
        // Push buttons in a dialog are auto-default unless told otherwise. Turning that off leaves
        // Return to the default button that show() sets.
        readAgain_->setAutoDefault(false);
        connect(readAgain_, &QPushButton::clicked, this, &ImportDialog::readAgain);
        form->addRow(QString(), readAgain_);
        layout->addWidget(group);
    }

    buttons_ = new QDialogButtonBox(this);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    // Needs `text_` and `buttons_` to exist already, so it comes after both are made. This
    // overload fills in the report and the buttons; it does not open the dialog, which exec()
    // does.
    show(offer_);
    resize(640, 560);
}

// Runs once from the constructor and again after each readAgain(). The buttons are made anew each
// time, so pointers taken from importButton() or closeButton() do not outlast a new reading.
void ImportDialog::show(const ImportOffer& offer) {
    text_->setPlainText(QString::fromStdString(offer.report.text()));
    // The buttons follow what the offer allows: Import and Cancel, or Close alone.
    if (import_ != nullptr) buttons_->removeButton(import_), import_->deleteLater(), import_ = nullptr;
    // removeButton() only detaches the button and leaves it without a parent, so it has to be
    // deleted here. The pointer is cleared because a later call tests it.
    if (close_ != nullptr) buttons_->removeButton(close_), close_->deleteLater(), close_ = nullptr;
    // Both forms give the reject role to `close_`, so Cancel and Close end the dialog the same
    // way. `import_` stays null when nothing can be imported.
    if (offer.canImport()) {
        import_ = buttons_->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
        close_ = buttons_->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
        import_->setDefault(true);
        // Adding the buttons again loses the focus the old ones had, so it is set on the default
        // button each time.
        import_->setFocus();
    } else {
        close_ = buttons_->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
        close_->setDefault(true);
        close_->setFocus();
    }
}

// Starts from the options of the current offer, so any that have no field here carry over. Needs
// the choice fields, which exist only if the first offer could be read again.
HistoryReadOptions ImportDialog::chosen() const {
    HistoryReadOptions options = offer_.options;
    // Cleared first, so going back to "not given" removes an order chosen earlier; the date order
    // below works the same way.
    options.undatedOrder.reset();
    if (order_->currentIndex() == 1) options.undatedOrder = HistoryOrder::OldestFirst;
    if (order_->currentIndex() == 2) options.undatedOrder = HistoryOrder::NewestFirst;
    options.dateOrder.reset();
    // Entry 3 gives value 2, for example, undoing the shift made when the box was filled.
    if (dateOrder_->currentIndex() > 0) options.dateOrder = static_cast<DateOrder>(dateOrder_->currentIndex() - 1);
    options.columns = columns_->text().trimmed().toStdString();
    options.dateFormat = dateFormat_->text().trimmed().toStdString();
    return options;
}

// The new offer takes the place of the old one only after `again` has returned, since that
// function is itself stored in the old offer. The fields keep what the user entered; only the
// report and the buttons are renewed.
void ImportDialog::readAgain() {
    if (!offer_.again) return;
    offer_ = offer_.again(chosen());
    show(offer_);
}

QString ImportDialog::reportText() const { return text_->toPlainText(); }

// The offer must hold a plan, as it is dereferenced without a test; runImportBytes() asks only
// after canImport() has passed. All three texts go in with one arg() call, so a percent sign in a
// file name is left alone.
QString replaceQuestion(const ImportOffer& offer) {
    QStringList losses;
    for (const std::string& line : offer.losses) losses << QString::fromStdString(line);
    return QStringLiteral("Importing %1 %2.\n\nThis would be lost:\n%3\n\nThe archive as it is now is kept as a "
                          "backup. Replace it?")
        .arg(QString::fromStdString(offer.report.name), QString::fromStdString(offer.report.plan->join.summary),
             losses.join(QLatin1Char('\n')));
}

}  // namespace quorvane
