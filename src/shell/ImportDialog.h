// SPDX-License-Identifier: GPL-2.0-or-later
// ImportDialog: what an import would do with a result file, before it does it.
//
// It shows the report as the tool prints it for a dry run (ImportReport), the first
// ShownFaults faults of a refused file and the count of the rest, and offers "Import" (the
// default) and "Cancel"; a file that is refused, or that changes nothing, offers only
// "Close". It decides nothing itself: the caller applies the import once it is accepted.
#pragma once

#include <QDialog>

#include "store/ImportReport.h"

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

private:
    QPlainTextEdit* text_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* close_ = nullptr;
};

// The second question asked before an import changes or removes stored draws: what the
// import does and what would be lost.
QString replaceQuestion(const ImportOffer& offer);

}  // namespace quorvane
