// SPDX-License-Identifier: GPL-2.0-or-later
// ImportDialog: what an import would do with a result file, before it does it.
//
// It shows the report as the tool prints it for a dry run (ImportReport), the first
// ShownFaults faults of a refused file and the count of the rest, and offers "Import" (the
// default) and "Cancel"; a file that is refused, or that changes nothing, offers only
// "Close". Below the report are the choices the tool's options make (the order of a file
// without dates, the date order, the columns, the date format), with the first lines of
// the file as read and its header's columns; "Read Again" reads the file with them and
// shows the new report, writing nothing. It decides nothing itself: the caller applies the
// offer the dialog ends with (offer()) once it is accepted.
#pragma once

#include <QDialog>

#include "store/ImportReport.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quorvane {

inline constexpr const char* ImportDialogTitle = "Import Results";

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const ImportOffer& offer, QWidget* parent);

    QString reportText() const;
    // "Import" and "Cancel", or "Close" alone.
    QPushButton* importButton() const { return import_; }
    QPushButton* closeButton() const { return close_; }

    // The choices, and the offer as last read with them.
    QComboBox* orderChoice() const { return order_; }
    QComboBox* dateOrderChoice() const { return dateOrder_; }
    QLineEdit* columnsChoice() const { return columns_; }
    QLineEdit* dateFormatChoice() const { return dateFormat_; }
    QPushButton* readAgainButton() const { return readAgain_; }
    const ImportOffer& offer() const { return offer_; }
    // Reads the file again with the choices as they are set, and shows the result.
    void readAgain();

private:
    void show(const ImportOffer& offer);
    HistoryReadOptions chosen() const;

    ImportOffer offer_;
    QPlainTextEdit* text_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* close_ = nullptr;
    QComboBox* order_ = nullptr;
    QComboBox* dateOrder_ = nullptr;
    QLineEdit* columns_ = nullptr;
    QLineEdit* dateFormat_ = nullptr;
    QPushButton* readAgain_ = nullptr;
};

// The second question asked before an import changes or removes stored draws: what the
// import does and what would be lost.
QString replaceQuestion(const ImportOffer& offer);

}  // namespace quorvane
