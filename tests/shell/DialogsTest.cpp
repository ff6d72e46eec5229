// SPDX-License-Identifier: GPL-2.0-or-later
// The program's own dialogs as the user meets them, keys and clicks in the real windows:
// the Backups list, the questions of the Archive menu and of the screens, and the import
// dialog's choices read again.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "data/ProgramState.h"
#include "platform/windows/ScreenWidget.h"
#include "screens/MainWindow.h"
#include "shell/ArchiveMenu.h"
#include "shell/ImportDialog.h"
#include "store/ArchiveBackups.h"
#include "support/ModalAct.h"

namespace quorvane {
namespace {

using testing::inNextModal;
using testing::keyInNextModal;

QPushButton* buttonNamed(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text().remove(u'&') == text) return b;
    }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << dialog->windowTitle().toStdString();
    return nullptr;
}

BackupEntry backup(const QString& name, int draws, std::optional<QString> fault = std::nullopt) {
    BackupEntry b;
    b.name = name;
    b.time = QDateTime(QDate(2026, 3, 1), QTime(9, 30, 5));
    b.draws = fault ? 0 : draws;
    b.fault = std::move(fault);
    return b;
}

// Listed oldest first, shown newest first; a faulty backup can be seen but not chosen,
// and Restore follows the backup chosen: never one that is not sound.
TEST(BackupsDialog, ShowsTheNewestFirstAndRestoresOnlyASoundOneChosen) {
    const std::vector<BackupEntry> list{backup("draws-20260301-093005-000-import.csv", 300),
                                        backup("draws-20260302-093005-000-entry.csv", 0, "line 2: not a draw"),
                                        backup("draws-20260303-093005-000-entry.csv", 301)};
    QStringList rows;
    std::vector<bool> enabled;
    bool restoreOnFaulty = true, restoreOnSound = false;
    inNextModal([&](QWidget* dialog) {
        auto* shown = dialog->findChild<QListWidget*>();
        QPushButton* restore = buttonNamed(dialog, "Restore");
        ASSERT_TRUE(shown != nullptr && restore != nullptr);
        for (int i = 0; i < shown->count(); ++i) {
            rows << shown->item(i)->text();
            enabled.push_back(shown->item(i)->flags() & Qt::ItemIsEnabled);
        }
        shown->setCurrentRow(1);
        restoreOnFaulty = shown->currentRow() == 1 && restore->isEnabled();
        shown->setCurrentRow(2);
        restoreOnSound = restore->isEnabled();
        restore->click();
    });
    EXPECT_EQ(archiveDialogs().chooseBackup(nullptr, list), std::optional<QString>(list[0].name));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(list[2].name + "  2026-03-01 09:30:05  ")) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].startsWith(list[1].name)) << rows[1].toStdString();
    EXPECT_TRUE(rows[1].contains("not a sound archive: line 2: not a draw")) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(list[0].name)) << rows[2].toStdString();
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(restoreOnFaulty);
    EXPECT_TRUE(restoreOnSound);

    // Close, Escape: nothing is restored, whatever was chosen in the list.
    inNextModal([](QWidget* dialog) {
        dialog->findChild<QListWidget*>()->setCurrentRow(0);
        buttonNamed(dialog, "Close")->click();
    });
    EXPECT_EQ(archiveDialogs().chooseBackup(nullptr, list), std::nullopt);
    inNextModal([](QWidget* dialog) {
        dialog->findChild<QListWidget*>()->setCurrentRow(0);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(archiveDialogs().chooseBackup(nullptr, list), std::nullopt);
}

// Return takes what the question offers, Escape and Cancel take nothing; a message of a
// fault comes with the warning sign.
TEST(ArchiveDialogs, ReturnTakesTheOfferEscapeTakesNothingAndFaultsWarn) {
    const ArchiveHooks real = archiveDialogs();
    keyInNextModal(Qt::Key_Return);
    EXPECT_TRUE(real.ask(nullptr, "Undo Last Change", "Put it back?", "Undo"));
    keyInNextModal(Qt::Key_Escape);
    EXPECT_FALSE(real.ask(nullptr, "Undo Last Change", "Put it back?", "Undo"));
    inNextModal([](QWidget* box) { buttonNamed(box, "Cancel")->click(); });
    EXPECT_FALSE(real.ask(nullptr, "Undo Last Change", "Put it back?", "Undo"));

    const QStringList answers{"Add to the Sample", "Import Results First"};
    keyInNextModal(Qt::Key_Return);
    EXPECT_EQ(real.choose(nullptr, "Save onto the Sample", "Which?", answers), 0);
    inNextModal([](QWidget* box) { buttonNamed(box, "Import Results First")->click(); });
    EXPECT_EQ(real.choose(nullptr, "Save onto the Sample", "Which?", answers), 1);
    keyInNextModal(Qt::Key_Escape);
    EXPECT_EQ(real.choose(nullptr, "Save onto the Sample", "Which?", answers), -1);

    for (const bool fault : {true, false}) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        inNextModal([&](QWidget* box) {
            icon = qobject_cast<QMessageBox*>(box)->icon();
            text = qobject_cast<QMessageBox*>(box)->text();
            buttonNamed(box, "OK")->click();
        });
        real.tell(nullptr, "Backups", "Restored.", fault);
        EXPECT_EQ(icon, fault ? QMessageBox::Warning : QMessageBox::Information);
        EXPECT_EQ(text, "Restored.");
    }
}

class NoCommands : public CommandSink {
public:
    void command(ScreenWidget&, CommandKind, int) override {}
    void internalCommand(int) override {}
    void leftButton(ScreenWidget&, int, int) override {}
};

// A screen's question (a save that would change a stored draw, say): Return accepts,
// Escape declines.
TEST(ScreenQuestions, ReturnAcceptsAndEscapeDeclines) {
    ProgramState state;
    NoCommands sink;
    ScreenWidget screen(mainWindowScreen(), state, sink);
    const struct {
        Qt::Key key;
        bool accepted;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const auto& c : cases) {
        QString title;
        inNextModal([&](QWidget* box) {
            title = box->windowTitle();
            QTest::keyClick(box, c.key);
        });
        EXPECT_EQ(screen.ask("Change a Draw", "Change draw 12?", "Change", "Keep"), c.accepted) << c.key;
        EXPECT_EQ(title, "Change a Draw");
    }
}

// "Read Again" with nothing changed reads the file with the choices it was read with:
// every order and date order the dialog was opened with comes back as it was.
TEST(ImportDialogChoices, ReadAgainUnchangedKeepsTheChoicesItOpenedWith) {
    std::vector<HistoryReadOptions> options(1);
    for (const HistoryOrder order : {HistoryOrder::OldestFirst, HistoryOrder::NewestFirst}) {
        options.emplace_back().undatedOrder = order;
    }
    for (const DateOrder order : {DateOrder::MDY, DateOrder::DMY, DateOrder::YMD}) {
        options.emplace_back().dateOrder = order;
    }
    options.emplace_back().columns = "DATE,N1,N2,N3,N4,N5";
    options.emplace_back().dateFormat = "%d. %B %Y";
    for (const HistoryReadOptions& given : options) {
        ImportOffer offer;
        offer.report.name = "results.txt";
        offer.report.plan = ImportPlan{};
        offer.options = given;
        std::optional<HistoryReadOptions> readWith;
        offer.again = [&](const HistoryReadOptions& o) {
            readWith = o;
            ImportOffer next = offer;
            next.options = o;
            return next;
        };
        ImportDialog dialog(offer, nullptr);
        QPushButton* again = buttonNamed(&dialog, "Read Again");
        ASSERT_NE(again, nullptr);
        again->click();
        ASSERT_TRUE(readWith.has_value());
        EXPECT_EQ(readWith->undatedOrder, given.undatedOrder);
        EXPECT_EQ(readWith->dateOrder, given.dateOrder);
        EXPECT_EQ(readWith->columns, given.columns);
        EXPECT_EQ(readWith->dateFormat, given.dateFormat);
    }
}

}  // namespace
}  // namespace quorvane
