// SPDX-License-Identifier: GPL-2.0-or-later
// Update Results (Ctrl+U) in the running program against a server of the test's own: the
// address asked once, the download under its progress dialog, the import dialog of Ctrl+O,
// up to date, a cancelled and a failed download. The question and the messages are
// answered through the hooks; the import dialog's hook sees the real dialog, built not run.
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "platform/windows/ScreenWidget.h"
#include "shell/ImportCommand.h"
#include "shell/ImportDialog.h"
#include "shell/UpdateCommand.h"
#include "shell/ViewCommand.h"
#include "store/InstanceLock.h"
#include "store/UpdateSource.h"
#include "support/Fixtures.h"
#include "support/TestServer.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::historyText;
using testing::ServedAnswer;
using testing::TestServer;

// Runs the update command on the real import command, window and archive files, with hooks in
// place of the question and the messages. What the hooks are given is kept in lists, so a test can
// count the questions, dialogs and messages as well as read them. An update either ends at once
// with its outcome or answers Started, and then reports through `finished` while events are
// processed. The tests then compare the archive's bytes, the draws in memory, the backups and the
// stored source with what that outcome should leave behind.
struct Told {
    QString title;
    QString text;
    bool fault = false;
};

// Starts from an archive of 300 draws, 0 to 299, whose bytes are in `before`; `all` has 310, and
// `latest` brings in 300 to 309.
class ProgramUpdate : public testing::UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        // A stalled answer waits for the test's Cancel.
        qputenv("QUORVANE_TEST_STALL_MS", "20000");
        lock = takeInstanceLock();
        ASSERT_TRUE(lock.held());

        ArchiveLoad load = loadArchive();
        ASSERT_FALSE(load.fault);
        state.Draws = std::move(load.draws);
        // Set ahead of the random set, which is made from the clock's reading; a fixed one gives
        // the same set each run.
        state.Clock = [] { return std::uint64_t{42}; };
        state.GenerateRandomSet();
        main = commands.openMainWindow();
        ImportHooks importHooks;
        importHooks.chooseFile = [](QWidget*, const QString&) { return QString(); };
        // `answerImport` is read at each call, so a test may change it after the set-up.
        importHooks.confirmImport = [this](QWidget* parent, const ImportOffer& offer) {
            ImportDialog dialog(offer, parent);
            dialogs << dialog.reportText();
            return answerImport;
        };
        importHooks.confirmReplace = [](QWidget*, const QString&) { return false; };
        importHooks.tell = [this](QWidget*, const QString& title, const QString& text, bool fault) {
            told.push_back({title, text, fault});
        };
        importer = std::make_unique<ImportCommand>(state, host, lock, importHooks);
        UpdateHooks hooks;
        hooks.askAddress = [this](QWidget*, const QString& advice) {
            // One entry for each time the question is put, which is how the tests tell that it was
            // asked once.
            advices << advice;
            return address;
        };
        // Messages of both commands land in one list, so a count of `told` covers whichever of
        // them spoke.
        hooks.tell = importHooks.tell;
        updater = std::make_unique<UpdateCommand>(host, *importer, hooks);
        updater->finished = [this](UpdateOutcome outcome) { outcomes.push_back(outcome); };
        host.show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The updater refers to the importer, so it goes first; both are gone before the base
        // class clears up.
        updater.reset();
        importer.reset();
        UpdateTest::TearDown();
    }

    // Ctrl+U, and the events until the update ends.
    UpdateOutcome update() {
        // Counted before the start, so that an outcome arriving during the call itself is not
        // missed.
        const std::size_t seen = outcomes.size();
        const UpdateOutcome started = updater->update();
        if (started != UpdateOutcome::Started) return started;
        EXPECT_TRUE(updater->progress() != nullptr && updater->progress()->isVisible());
        QElapsedTimer waited;
        waited.start();
        while (outcomes.size() == seen && waited.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(updater->downloading());
        // After 20 seconds without an outcome the answer is Started, which no test expects of this
        // helper, so a hung download fails instead of blocking the run.
        return outcomes.size() > seen ? outcomes.back() : UpdateOutcome::Started;
    }

    InstanceLock lock;
    ProgramState state;
    HostWindow host;
    ViewCommand commands{state, host};
    ScreenWidget* main = nullptr;
    std::unique_ptr<ImportCommand> importer;
    std::unique_ptr<UpdateCommand> updater;

    QString address;
    bool answerImport = true;
    QStringList advices;
    QStringList dialogs;
    std::vector<Told> told;
    std::vector<UpdateOutcome> outcomes;
};

TEST_F(ProgramUpdate, AsksTheAddressOnceImportsThroughTheImportDialogThenSaysUpToDate) {
    TestServer server;
    server.serve("/latest.csv", ServedAnswer::file(latest, "\"v1\""));
    // Typed as a person may type it: kept as the address it is.
    address = "HTTP" + server.url("/latest.csv").mid(4);

    EXPECT_EQ(update(), UpdateOutcome::Imported);
    ASSERT_EQ(advices.size(), 1);
    EXPECT_TRUE(advices[0].contains("results page")) << advices[0].toStdString();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0].contains("  adds 10 draws: 300..309, 1995-05-27 to 1995-06-12\n")) << dialogs[0].toStdString();
    // The file, the draws in memory and the backup are checked apart: 300 + 10 draws in the first
    // two, the old bytes in the third.
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
    EXPECT_EQ(state.Draws.DrawCount, 310);
    EXPECT_EQ(backupTexts(), std::vector<std::string>{before});
    ASSERT_TRUE(storedSource());
    // Typed with HTTP in capitals, stored with the scheme in small letters.
    EXPECT_EQ(storedSource()->address, server.url("/latest.csv"));

    told.clear();
    // The progress dialog is gone and the window has the keys again.
    QElapsedTimer settled;
    settled.start();
    // A key shortcut only works in the active window, so the window is activated until it is in
    // front and the dialog is gone.
    while ((updater->progress() != nullptr || QApplication::activeWindow() != &host) && settled.elapsed() < 10000) {
        host.activateWindow();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_EQ(updater->progress(), nullptr);
    ASSERT_EQ(QApplication::activeWindow(), &host);
    QTest::keyClick(host.focusWidget() ? host.focusWidget() : &host, Qt::Key_U, Qt::ControlModifier);
    QElapsedTimer waited;
    waited.start();
    while (outcomes.size() < 2 && waited.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(outcomes.size(), 2u) << "Ctrl+U did not update";
    EXPECT_EQ(outcomes[1], UpdateOutcome::UpToDate);
    EXPECT_EQ(advices.size(), 1) << "asked for the address again";
    EXPECT_EQ(dialogs.size(), 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].fault);
    EXPECT_EQ(told[0].text, "The archive is up to date: 310 draws, the last draw 309 on 1995-06-12.");
    ASSERT_EQ(server.requests().size(), 2);
    // The tag of the first answer comes back as the condition of the second request: it was kept
    // once the import went through.
    EXPECT_EQ(server.requests()[1].headers.value("if-none-match"), "\"v1\"");
}

TEST_F(ProgramUpdate, ACancelledOrFailedDownloadOrADeclinedImportChangesNothing) {
    TestServer server;
    ServedAnswer stall = ServedAnswer::file(latest, "\"v1\"");
    // The first 100 bytes arrive and the rest is held back, which leaves the download open long
    // enough to inspect and cancel.
    stall.stallAfter = 100;
    server.serve("/latest.csv", stall);
    // With a source stored beforehand the address is never asked for, as the last line of the test
    // checks.
    ASSERT_TRUE(storeSource({server.url("/latest.csv"), {}}));

    // Cancel once the first bytes came: the window kept running meanwhile.
    ASSERT_EQ(updater->update(), UpdateOutcome::Started);
    // The command is called directly here, because the fixture's helper would wait for an end that
    // comes only with Cancel.
    EXPECT_EQ(updater->progress()->labelText(), "Downloading from 127.0.0.1...");
    QElapsedTimer waited;
    waited.start();
    while (!updater->progress()->labelText().contains("100 bytes") && waited.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // The share is cut to a whole number: 100 bytes of a 3000-byte file would be 10000 / 3000,
    // shown as 3%.
    EXPECT_EQ(updater->progress()->labelText(),
              QString("Downloading from 127.0.0.1...\n100 bytes of %1 bytes (%2%)").arg(latest.size()).arg(100 * 100 / latest.size()));
    EXPECT_EQ(updater->progress()->windowTitle(), "Update Results");
    // The window waits while the download runs.
    EXPECT_EQ(QApplication::activeModalWidget(), updater->progress());
    // The size is known: the bar shows the share that came.
    EXPECT_EQ(updater->progress()->maximum(), 100);
    EXPECT_EQ(updater->progress()->value(), static_cast<int>(100 * 100 / latest.size()));
    // Ctrl+U again while it downloads starts no second download.
    EXPECT_EQ(updater->update(), UpdateOutcome::NotInFront);
    EXPECT_EQ(server.requests().size(), 1);
    QPushButton* cancel = updater->progress()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    while (outcomes.empty() && waited.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    // One outcome only: the refused second start reported none. The 20 seconds counted since the
    // download began cover this wait as well.
    ASSERT_EQ(outcomes, std::vector<UpdateOutcome>{UpdateOutcome::Cancelled});
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_TRUE(told.empty());

    server.serve("/latest.csv", ServedAnswer::error(404, "Not Found"));
    EXPECT_EQ(update(), UpdateOutcome::Failed);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].fault);
    EXPECT_EQ(told[0].title, "Update Failed");
    EXPECT_EQ(told[0].text, "Could not download " + server.url("/latest.csv") +
                                ": 127.0.0.1 answered 404 Not Found. The archive is unchanged.");

    // A file of draws the archive holds: up to date, and its tag kept to ask with.
    told.clear();
    // Ten draws, 290 to 299, from inside the 300 already held, so the file is good but adds
    // nothing.
    const QByteArray held = QByteArray::fromStdString(historyText({all.begin() + 290, all.begin() + 300}, 290));
    server.serve("/latest.csv", ServedAnswer::file(held, "\"v0\""));
    EXPECT_EQ(update(), UpdateOutcome::UpToDate);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "The archive is up to date: 300 draws, the last draw 299 on 1995-05-26.");
    EXPECT_EQ(told[0].title, "Update Results");
    EXPECT_FALSE(told[0].fault);
    // Validators are kept here though nothing was imported, because the archive already holds what
    // the file has.
    ASSERT_TRUE(validatorsFor(server.url("/latest.csv")));
    EXPECT_EQ(validatorsFor(server.url("/latest.csv"))->etag, "\"v0\"");
    EXPECT_TRUE(dialogs.isEmpty());

    // New draws shown, and declined: nothing is kept to ask with next time.
    server.serve("/latest.csv", ServedAnswer::file(latest, "\"v1\""));
    answerImport = false;
    EXPECT_EQ(update(), UpdateOutcome::NotImported);
    EXPECT_EQ(dialogs.size(), 1);
    // Even the tag v0 kept above is gone. Had v1 been kept, the next request could be answered as
    // unchanged and the declined draws would not be offered again.
    EXPECT_FALSE(validatorsFor(server.url("/latest.csv")));

    // After a cancel, an error, a check that found nothing new and a refusal, the file is still
    // the one from the start and no backup was made.
    EXPECT_EQ(bytesOf(userArchivePath()), before);
    EXPECT_EQ(backupFiles(), QStringList{});
    EXPECT_EQ(state.Draws.DrawCount, 300);
    EXPECT_TRUE(advices.isEmpty());
}

TEST_F(ProgramUpdate, ReadsTheFileWithTheSourcesOptions) {
    // The whole history without dates, oldest first: only its order option makes it a file.
    const QString file = QString::fromStdString(scratchFile("undated.txt", testing::undatedText(all)));
    // A local file: read at once, no download.
    ASSERT_TRUE(storeSource({file, {}}));
    EXPECT_EQ(updater->update(), UpdateOutcome::NotImported);
    EXPECT_EQ(bytesOf(userArchivePath()), before);
    ASSERT_TRUE(storeSource({file, {"--oldest-first"}}));
    EXPECT_EQ(updater->update(), UpdateOutcome::Imported);
    // The unreadable file opened the import dialog too: one report from the first try, one from
    // this.
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_TRUE(dialogs[1].contains("adds 10 draws: 300..309")) << dialogs[1].toStdString();
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
    // Without them again, the file is unreadable again: nothing lingers from the update before.
    ASSERT_TRUE(storeSource({file, {}}));
    EXPECT_EQ(updater->update(), UpdateOutcome::NotImported);
    EXPECT_EQ(dialogs.size(), 3);
    // Options kept with the source that no longer read: said so, nothing read.
    told.clear();
    ASSERT_TRUE(storeSource({file, {"--date-order=XYZ"}}));
    EXPECT_EQ(updater->update(), UpdateOutcome::BadAddress);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].fault);
    EXPECT_TRUE(told[0].text.startsWith("The source kept in the settings: ")) << told[0].text.toStdString();
    EXPECT_EQ(told[0].title, "Update Failed");
    EXPECT_EQ(dialogs.size(), 3);
    // So is an address kept there that is none Quorvane fetches.
    told.clear();
    ASSERT_TRUE(storeSource({"ftp://results.example/draws.csv", {}}));
    EXPECT_EQ(updater->update(), UpdateOutcome::BadAddress);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].fault);
    EXPECT_EQ(told[0].text, "The source kept in the settings: 'ftp://results.example/draws.csv' is a ftp address; "
                            "Quorvane fetches http, https and local files only.");
    EXPECT_EQ(dialogs.size(), 3);
    // A local file that is gone: said so, and that nothing changed.
    told.clear();
    ASSERT_TRUE(storeSource({file + ".gone", {}}));
    // The path is a proper address but the read fails, hence Failed where the two cases above gave
    // BadAddress.
    EXPECT_EQ(updater->update(), UpdateOutcome::Failed);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].fault);
    EXPECT_TRUE(told[0].text.contains("undated.txt.gone")) << told[0].text.toStdString();
    EXPECT_EQ(told[0].title, "Update Failed");
    EXPECT_TRUE(told[0].text.endsWith(". The archive is unchanged.")) << told[0].text.toStdString();
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
}

TEST_F(ProgramUpdate, WithAScreenInFrontNothingIsFetched) {
    TestServer server;
    server.serve("/latest.csv", ServedAnswer::file(latest));
    ASSERT_TRUE(storeSource({server.url("/latest.csv"), {}}));
    main->button(1000)->click();
    QApplication::processEvents();
    ASSERT_EQ(host.depth(), 2);
    // The same outcome as for a second start during a download: in both cases the main window is
    // not free to take it.
    EXPECT_EQ(updater->update(), UpdateOutcome::NotInFront);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(bytesOf(userArchivePath()), before);
}

TEST_F(ProgramUpdate, NoAddressOrOneThatIsNoneFetchesNothing) {
    EXPECT_EQ(update(), UpdateOutcome::NoAddress);
    EXPECT_FALSE(storedSource());
    address = "ftp://results.example/draws.csv";
    EXPECT_EQ(update(), UpdateOutcome::BadAddress);
    EXPECT_FALSE(storedSource());
    // One message from two updates: giving no address is passed over in silence, while a bad one
    // is reported.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].fault);
    EXPECT_TRUE(told[0].text.startsWith("'ftp://results.example/draws.csv' is a ftp address")) << told[0].text.toStdString();
    EXPECT_TRUE(told[0].text.endsWith(".")) << told[0].text.toStdString();
    EXPECT_EQ(told[0].title, "Update Failed");
    // Blanks alone are no address, said as a sentence.
    address = " \t ";
    EXPECT_EQ(update(), UpdateOutcome::BadAddress);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].text, "The address is empty.");
    EXPECT_FALSE(storedSource());
}

// Runs `act` on the first modal dialog that opens, from inside its own event loop.
void whenModal(const std::function<void(QWidget*)>& act) {
    // Has no parent and deletes itself once a dialog was found; deleteLater, because the timer is
    // still inside its own signal then.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before `act`, which may run events of its own and would otherwise be entered
            // a second time.
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    // Returns at once: the timer fires only when the caller goes on to open its dialog, whose
    // event loop runs it. So this has to be called before the blocking call, and what `act` refers
    // to must live until that returns.
    poll->start(10);
}

TEST_F(ProgramUpdate, TheRealDialogsGiveWhatWasTypedOnlyWhenAcceptedAndMarkFaults) {
    const UpdateHooks real = updateDialogs();
    for (const bool accept : {true, false}) {
        QString title, label;
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            label = dialog->labelText();
            EXPECT_EQ(dialog->textValue(), "") << "the address field opens filled";
            // Blanks on both sides, to be cut off when accepted; on rejection the text typed must
            // not come through.
            dialog->setTextValue("  https://results.example/draws.csv ");
            accept ? dialog->accept() : dialog->reject();
        });
        const QString given = real.askAddress(&host, "THE ADVICE");
        EXPECT_EQ(given, accept ? "https://results.example/draws.csv" : "") << accept;
        EXPECT_EQ(title, "Update Results");
        EXPECT_TRUE(label.endsWith("THE ADVICE")) << label.toStdString();
    }
    for (const bool fault : {true, false}) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title, text;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
        // Does not return until the box is closed, by which time the locals above are filled.
        real.tell(&host, "The Title", "The text.", fault);
        EXPECT_EQ(icon, fault ? QMessageBox::Warning : QMessageBox::Information) << fault;
        EXPECT_EQ(title, "The Title");
        EXPECT_EQ(text, "The text.");
    }
}

}  // namespace
}  // namespace quorvane
