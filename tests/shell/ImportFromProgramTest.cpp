// SPDX-License-Identifier: GPL-2.0-or-later
// Result files imported from the running program: Ctrl+O and drops on the main window,
// the import dialog, the second question before stored draws change, and what an import
// leaves on the disk and in the state. The chooser and the dialogs are answered through
// the hooks; the dialog a hook is shown is the real one, built but not run.
#include <QApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "shell/ImportCommand.h"
#include "shell/ImportDialog.h"
#include "store/InstanceLock.h"
#include "shell/ViewCommand.h"
#include <QComboBox>
#include <QStandardItemModel>
#include <QLineEdit>

#include "support/Fixtures.h"
#include "tool/ToolFixture.h"

// Texts in failure messages as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to stand in the
// namespace QString belongs to, whether Qt was built with one or not.
QT_END_NAMESPACE

namespace quorvane {
namespace {

using testing::draw;
using testing::historyText;

std::vector<DrawRecord> slice(const std::vector<DrawRecord>& draws, int first, int end) {
    return {draws.begin() + first, draws.begin() + end};
}
bool contains(const QString& text, const QString& part) { return text.contains(part); }

// What a hook was shown of the import dialog.
struct ShownDialog {
    // A copy of the dialog's report; it has to outlast the dialog, which is gone when the hook
    // returns.
    QString text;
    QStringList buttons;   // in the order they stand
    QString defaultButton;
    ImportOffer offer;
};

// One message given through the `tell` hook. `fault` separates a failure from the report of a
// finished import.
struct Told {
    QString title;
    QString text;
    bool fault = false;
};

class ProgramImport : public testing::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // ImportCommand is handed this lock in start(). If it is not held, the fatal assertion in
        // SetUp keeps the test body from running.
        lock = takeInstanceLock();
        ASSERT_TRUE(lock.held());
    }

    // Starts as the program does, on the archive the data folder holds now.
    void start() {
        ArchiveLoad load = loadArchive();
        ASSERT_FALSE(load.fault) << load.fault->toStdString();
        state.Draws = std::move(load.draws);
        state.Clock = [] { return std::uint64_t{42}; };
        state.GenerateRandomSet();
        main = commands.openMainWindow();
        ImportHooks hooks;
        hooks.chooseFile = [this](QWidget*, const QString& folder) {
            chooserFolders << folder;
            return chosen;
        };
        hooks.confirmImport = [this](QWidget* parent, ImportOffer& offer) {
            ImportDialog dialog(offer, parent);
            if (inDialog) inDialog(dialog);
            offer = dialog.offer();
            ShownDialog d{dialog.reportText(), {}, {}, offer};
            // The dialog's answers; "Read Again" belongs to the choices.
            for (QPushButton* b : {dialog.importButton(), dialog.closeButton()}) {
                if (b == nullptr) continue;
                d.buttons << b->text();
                if (b->isDefault()) d.defaultButton = b->text();
            }
            dialogs.push_back(d);
            return answerImport;
        };
        hooks.confirmReplace = [this](QWidget*, const QString& question) {
            questions << question;
            return answerReplace;
        };
        hooks.tell = [this](QWidget*, const QString& title, const QString& text, bool fault) {
            told.push_back({title, text, fault});
        };
        importer = std::make_unique<ImportCommand>(state, host, lock, hooks);
        host.show();
        QApplication::processEvents();
    }

    static QString pathOf(const std::string& file) { return QString::fromStdString(file); }
    // The tool's dry run as the dialog shows it: without the line that says it is a dry run.
    static QString dryRunText(std::vector<std::string> args) {
        // The command goes in front of the caller's arguments: {file, "--replace"} becomes import
        // --dry-run file --replace.
        args.insert(args.begin(), {"import", "--dry-run"});
        std::string out = tool(args).out;
        const std::string last = "Dry run: nothing was written.\n";
        EXPECT_TRUE(out.ends_with(last)) << out;
        // Cuts off just the closing line; the newline that ends the line before it stays, as in
        // the dialog's text.
        return QString::fromStdString(out.substr(0, out.size() - last.size()));
    }

    // What the user does in the dialog before answering it.
    std::function<void(ImportDialog&)> inDialog;
    InstanceLock lock;
    ProgramState state;
    HostWindow host;
    ViewCommand commands{state, host};
    ScreenWidget* main = nullptr;
    std::unique_ptr<ImportCommand> importer;

    QString chosen;
    bool answerImport = true;
    bool answerReplace = true;
    QStringList chooserFolders;
    std::vector<ShownDialog> dialogs;
    QStringList questions;
    std::vector<Told> told;
};

// Draws 290..309 over an archive of 0..299. Dates by hand from the calendar: draw 300
// is Saturday 1995-05-27, draw 309 Monday 1995-06-12 (ArchiveToolTest).
TEST_F(ProgramImport, ASoundFileShowsTheToolsDryRunAndImportWritesItAndTheStateShowsIt) {
    const std::vector<DrawRecord> all = testing::sequentialDraws(310);
    const std::string before = writeArchive(slice(all, 0, 300));
    writeUserArchive(before);
    start();
    const std::string file = scratchFile("latest.txt", historyText(slice(all, 290, 310), 290));
    const int paintsBefore = main->paintCount();
    const QString dryRun = dryRunText({file});

    EXPECT_EQ(importer->importFile(pathOf(file)), ImportOutcome::Imported);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, dryRun);
    EXPECT_TRUE(contains(dialogs[0].text, "  adds 10 draws: 300..309, 1995-05-27 to 1995-06-12\n"))
        << dialogs[0].text.toStdString();
    EXPECT_EQ(dialogs[0].buttons, (QStringList{"Import", "Cancel"}));
    EXPECT_EQ(dialogs[0].defaultButton, "Import");
    EXPECT_EQ(questions, QStringList{});

    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(all));
    ASSERT_EQ(backupTexts(), std::vector<std::string>{before});
    ASSERT_EQ(told.size(), 1u);
    EXPECT_FALSE(told[0].fault);
    // What changed, in the dates of the dry run above.
    EXPECT_EQ(told[0].text, "Added 10 draws: 300..309, 1995-05-27 to 1995-06-12; the archive before is kept as "
                            "backup " + backupFiles()[0] + "; Undo Last Change puts it back.\n\nThe archive is " +
                                userArchivePath() + " (310 draws, the last draw 309 on 1995-06-12).");

    // As at start-up: the ring and the recent table of the 200 newest, 110..309.
    EXPECT_EQ(state.Draws.DrawArchive, all);
    EXPECT_EQ(state.Draws.DrawCount, 310);
    EXPECT_EQ(state.Draws.RecentDraws[1], all[110]);
    EXPECT_EQ(state.Draws.RecentDraws[200], all[309]);
    QApplication::processEvents();
    EXPECT_GT(main->paintCount(), paintsBefore);
}

// The file is the one that imports soundly above, so the answer alone makes the difference. Not
// even a backup is made, and no message follows, since the user knows what they chose.
TEST_F(ProgramImport, CancelChangesNothing) {
    const std::vector<DrawRecord> all = testing::sequentialDraws(310);
    const std::string before = writeArchive(slice(all, 0, 300));
    writeUserArchive(before);
    start();
    answerImport = false;
    const std::string file = scratchFile("latest.txt", historyText(slice(all, 290, 310), 290));

    EXPECT_EQ(importer->importFile(pathOf(file)), ImportOutcome::Cancelled);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(bytesOf(userArchivePath()), before);
    EXPECT_EQ(backupFiles(), QStringList{});
    EXPECT_EQ(state.Draws.DrawArchive, slice(all, 0, 300));
    EXPECT_TRUE(told.empty());
}

// Number 35 in draws 100..129 of a whole history, newest first: draw i stands on line
// 664 - i, so the faulty lines are 535..564, thirty of them.
TEST_F(ProgramImport, ARefusedFileListsItsFirstTwentyFaultsOffersOnlyCloseAndChangesNothing) {
    std::string text = "Draw date;Winning numbers\n";
    for (int i = 662; i >= 0; --i) {
        const DrawDateResult d = DrawDate(i);
        text += std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year) +
                (i >= 100 && i < 130 ? ";1;2;3;4;35\n" : ";1;2;3;4;5\n");
    }
    start();
    const std::string file = scratchFile("faulty.txt", text);

    EXPECT_EQ(importer->importFile(pathOf(file)), ImportOutcome::Refused);
    ASSERT_EQ(dialogs.size(), 1u);
    const QString shown = dialogs[0].text;
    QString faults;
    for (int line = 535; line < 555; ++line) faults += QString("line %1: number 35 is outside 1..34\n").arg(line);
    EXPECT_TRUE(shown.endsWith(faults + "and 10 more faults\n" + pathOf(file) +
                               " was not imported; the archive is unchanged.\n"))
        << shown.toStdString();
    // The same list the tool prints, cut short.
    const testing::ToolRun r = tool({"import", "--dry-run", file});
    EXPECT_TRUE(r.err.starts_with(faults.toStdString() + "line 555: ")) << r.err.substr(0, 200);
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(r.out))) << shown.toStdString();
    EXPECT_EQ(dialogs[0].buttons, QStringList{"Close"});

    EXPECT_FALSE(QFile::exists(userArchivePath()));
    EXPECT_EQ(state.Draws.DrawArchive, testing::shippedDraws());
    EXPECT_TRUE(told.empty());
}

// Draw 5 is Monday 1993-02-22; draw 600 Saturday 1996-11-02 (104 weeks and two draws
// after Wednesday 1994-11-02, draw 182); draw 400 Saturday 1995-11-18 (54 weeks and two
// draws after it); draw 662 Wednesday 1997-02-19.
TEST_F(ProgramImport, AFileThatChangesStoredDrawsAsksASecondTimeSayingWhatWouldBeLost) {
    const std::vector<DrawRecord> stored = testing::shippedDraws();
    std::vector<DrawRecord> changed = stored;
    changed[5] = draw(1, 2, 3, 4, 5);
    changed[600] = draw(30, 31, 32, 33, 34);
    const auto numbers = [](const DrawRecord& d) {
        QStringList n;
        for (int k : d.numbers) n << QString::number(k);
        return n.join(' ');
    };
    const QString draw5 = "draw 5, 1993-02-22: stored " + numbers(stored[5]) + ", in the file 1 2 3 4 5";
    const QString draw600 = "draw 600, 1996-11-02: stored " + numbers(stored[600]) + ", in the file 30 31 32 33 34";
    const struct {
        const char* what;
        std::vector<DrawRecord> file;
        bool replace;
        QString summary;
        QStringList lost;
    } cases[] = {
        {"two draws changed, kept", changed, false, "replaces the archive: 2 draws changed",
         {"the file would change 2 stored draws:\n" + draw5 + "\n" + draw600}},
        {"two draws changed, replaced", changed, true, "replaces the archive: 2 draws changed",
         {"the file would change 2 stored draws:\n" + draw5 + "\n" + draw600}},
        {"one changed and the newest removed", slice(changed, 0, 400), true,
         "replaces the archive: 1 draw changed, 263 removed",
         {"the file would change 1 stored draw:\n" + draw5,
          "the file would remove 263 stored draws: 400..662, 1995-11-18 to 1997-02-19"}},
        {"two changed and the newest alone removed", slice(changed, 0, 662), true,
         "replaces the archive: 2 draws changed, 1 removed",
         {"the file would change 2 stored draws:\n" + draw5 + "\n" + draw600,
          "the file would remove 1 stored draw: 662, 1997-02-19"}},
    };
    const std::string before = writeArchive(stored);
    writeUserArchive(before);
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeUserArchive(before);
        QDir(backupFolder()).removeRecursively();
        state.Draws = DrawData::fromArchive(stored);
        dialogs.clear();
        questions.clear();
        told.clear();
        answerReplace = c.replace;
        const std::string file = scratchFile("history.txt", historyText(c.file));
        const QString dryRun = dryRunText({file, "--replace"});

        EXPECT_EQ(importer->importFile(pathOf(file)), c.replace ? ImportOutcome::Imported : ImportOutcome::Cancelled);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].text, dryRun);
        EXPECT_TRUE(contains(dialogs[0].text, "  " + c.summary + "\n")) << dialogs[0].text.toStdString();
        EXPECT_EQ(dialogs[0].buttons, (QStringList{"Import", "Cancel"}));
        ASSERT_EQ(questions.size(), 1);
        const std::string question = questions[0].toStdString();
        EXPECT_TRUE(questions[0].startsWith("Importing " + pathOf(file) + " " + c.summary + ".")) << question;
        for (const QString& lost : c.lost) {
            EXPECT_TRUE(contains(questions[0], lost)) << lost.toStdString() << "\n" << question;
        }
        if (c.replace) {
            EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(c.file));
            EXPECT_EQ(backupTexts(), std::vector<std::string>{before});
            EXPECT_EQ(state.Draws.DrawArchive, c.file);
        } else {
            EXPECT_EQ(bytesOf(userArchivePath()), before);
            EXPECT_EQ(backupFiles(), QStringList{});
            EXPECT_EQ(state.Draws.DrawArchive, stored);
            EXPECT_TRUE(told.empty());
        }
    }
}

// Real results never join the constructed sample, and a file that adds nothing has
// nothing to import: neither asks, and neither offers "Import" for nothing.
TEST_F(ProgramImport, OverTheSampleAWholeHistoryIsImportedWithoutASecondQuestion) {
    std::vector<DrawRecord> draws = testing::shippedDraws();
    draws[5] = draw(1, 2, 3, 4, 5);
    start();
    const std::string file = scratchFile("history.txt", historyText(draws));
    EXPECT_EQ(importer->importFile(pathOf(file)), ImportOutcome::Imported);
    EXPECT_EQ(questions, QStringList{});
    EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(draws));
    EXPECT_EQ(backupFiles(), QStringList{});  // the sample lives inside the program
    EXPECT_EQ(state.Draws.DrawArchive, draws);

    // The same file again: the archive holds it all.
    EXPECT_EQ(importer->importFile(pathOf(file)), ImportOutcome::NothingToImport);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(contains(dialogs[1].text, "  changes nothing\n")) << dialogs[1].text.toStdString();
    EXPECT_EQ(dialogs[1].buttons, QStringList{"Close"});
    EXPECT_EQ(backupFiles(), QStringList{});
}

// Where the tool would ask for an option, the dialog offers the same choice, shows what it
// makes of the file before anything is written, and imports with it.
TEST_F(ProgramImport, TheDialogOffersTheToolsChoicesAndImportsWithThem) {
    const std::vector<DrawRecord> draws = testing::shippedDraws();
    std::string undated, named;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        std::string numbers;
        for (const std::uint8_t n : draws[i].numbers) {
            if (!numbers.empty()) numbers += ',';
            numbers += std::to_string(n);
        }
        undated += numbers + "\n";
        const DrawDateResult d = DrawDate(static_cast<int>(i));
        // Year, month's name and day between slashes: a form the reader does not know.
        named += std::to_string(d.year) + "/" + std::string(MonthNames[d.month].substr(0, 3)) + "/" +
                 std::to_string(d.day) + "," + numbers + "\n";
    }
    struct Case {
        const char* what;
        std::string text;
        std::function<void(ImportDialog&)> choose;
        const char* shown;  // in the report read with the choice
    };
    const Case cases[] = {
        {"no dates: the order", undated, [](ImportDialog& d) { d.orderChoice()->setCurrentIndex(1); },
         "the newest line becomes draw 662, 1997-02-19, a Wednesday"},
        {"dates of no known form: the date format", named, [](ImportDialog& d) { d.dateFormatChoice()->setText("%Y/%b/%d"); },
         "as --date-format tells"},
    };
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = scratchFile("results.txt", c.text);
        QStringList before, after;
        QString first;
        inDialog = [&](ImportDialog& d) {
            before = {d.importButton() ? d.importButton()->text() : QString(), d.closeButton()->text()};
            first = QString::fromStdString(d.offer().firstLines.at(0));
            c.choose(d);
            d.readAgain();
            after = {d.importButton() ? d.importButton()->text() : QString(), d.closeButton()->text()};
            EXPECT_TRUE(contains(d.reportText(), c.shown)) << d.reportText().toStdString();
            // Read again, nothing is written yet.
            EXPECT_FALSE(QFile::exists(userArchivePath()));
        };
        EXPECT_EQ(importer->importFile(pathOf(file)), ImportOutcome::Imported);
        EXPECT_EQ(before, (QStringList{QString(), "Close"}));
        EXPECT_EQ(after, (QStringList{"Import", "Cancel"}));
        EXPECT_EQ(first, QString::fromStdString("1: " + c.text.substr(0, c.text.find('\n'))));
        EXPECT_EQ(bytesOf(userArchivePath()), writeArchive(draws));
        EXPECT_EQ(state.Draws.DrawArchive, draws);
        QFile::remove(userArchivePath());
        dialogs.clear();
        told.clear();
    }
}

// The date orders offered are those the file's dates allow: M/D/YYYY with days past 12 is
// month first only, ISO dates year first only; a file without dates leaves all to choose.
TEST_F(ProgramImport, TheDialogOffersTheDateOrdersTheDatesAllow) {
    const std::vector<DrawRecord> draws = testing::shippedDraws();
    std::string iso, undated;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        std::string numbers;
        for (const std::uint8_t n : draws[i].numbers) {
            numbers += ',';
            numbers += std::to_string(n);
        }
        iso += isoDate(static_cast<int>(i)) + numbers + "\n";
        undated += numbers.substr(1) + "\n";
    }
    start();
    const std::pair<std::string, std::vector<bool>> cases[] = {
        {historyText(draws), {true, false, false}}, {iso, {false, false, true}}, {undated, {true, true, true}}};
    for (const auto& [text, offered] : cases) {
        std::vector<bool> enabled;
        inDialog = [&](ImportDialog& d) {
            auto* items = qobject_cast<QStandardItemModel*>(d.dateOrderChoice()->model());
            for (int k = 1; k <= 3; ++k) enabled.push_back(items->item(k)->isEnabled());
        };
        answerImport = false;
        importer->importFile(pathOf(scratchFile("orders.txt", text)));
        EXPECT_EQ(enabled, offered) << text.substr(0, 40);
    }
}

// The backup comes before the replacement, so a backup that fails must stop the import with both
// the disk and the state as they were.
TEST_F(ProgramImport, AFailedWriteSaysWhatHappenedInTheToolsWordsAndLeavesTheArchive) {
    const std::vector<DrawRecord> all = testing::sequentialDraws(310);
    const std::string before = writeArchive(slice(all, 0, 300));
    writeUserArchive(before);
    // A file where the backups folder must be: the archive cannot be kept, so it is not
    // replaced.
    {
        // Opening for writing creates the file, and the inner block closes it again before the
        // import runs.
        QFile blocker(backupFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    start();
    const std::string file = scratchFile("latest.txt", historyText(slice(all, 290, 310), 290));

    EXPECT_EQ(importer->importFile(pathOf(file)), ImportOutcome::WriteFailed);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].fault);
    EXPECT_EQ(told[0].title, "Import Failed");
    // The system's reason stands between the two fixed parts and is left unchecked, as its wording
    // is not the program's.
    EXPECT_TRUE(told[0].text.startsWith("The archive could not be kept as a backup: ")) << told[0].text.toStdString();
    EXPECT_TRUE(told[0].text.endsWith("; it is unchanged.")) << told[0].text.toStdString();
    EXPECT_EQ(bytesOf(userArchivePath()), before);
    EXPECT_EQ(state.Draws.DrawArchive, slice(all, 0, 300));
}

TEST_F(ProgramImport, AFileThatCannotBeReadIsSaidSo) {
    start();
    // A path in the scratch folder at which nothing is created. With no content there is nothing
    // to offer, so the message comes through `tell` and the import dialog stays away.
    const QString missing = scratch.filePath("gone.csv");
    EXPECT_EQ(importer->importFile(missing), ImportOutcome::Unreadable);
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].fault);
    EXPECT_TRUE(told[0].text.startsWith("Cannot read " + missing + ": ")) << told[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(userArchivePath()));
}

TEST_F(ProgramImport, CtrlOOpensTheChooserOnlyWhileTheMainWindowIsInFront) {
    start();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    const auto ctrlO = [this] {
        QTest::keyClick(host.focusWidget() ? host.focusWidget() : &host, Qt::Key_O, Qt::ControlModifier);
        QApplication::processEvents();
    };

    ctrlO();  // nothing chosen
    EXPECT_EQ(chooserFolders, QStringList{QDir::homePath()});
    EXPECT_TRUE(dialogs.empty());

    answerImport = false;
    chosen = pathOf(scratchFile("history.txt", historyText(testing::shippedDraws())));
    ctrlO();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].offer.report.name, chosen.toStdString());
    // The chooser opens where the file before was chosen.
    ctrlO();
    EXPECT_EQ(chooserFolders, (QStringList{QDir::homePath(), QDir::homePath(), scratch.path()}));
    EXPECT_EQ(dialogs.size(), 2u);

    QPushButton* frequency = main->button(1000);
    frequency->click();
    QApplication::processEvents();
    ASSERT_EQ(host.depth(), 2);
    ctrlO();
    EXPECT_EQ(chooserFolders.size(), 3);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(importer->chooseAndImport(), ImportOutcome::NotInFront);
}

TEST_F(ProgramImport, AFileDroppedOnTheMainWindowIsTakenAsChosen) {
    start();
    answerImport = false;
    const QString file = pathOf(scratchFile("history.txt", historyText(testing::shippedDraws())));
    const QString other = pathOf(scratchFile("other.txt", historyText(testing::shippedDraws())));
    const auto urls = [](const QStringList& paths) {
        auto* mime = new QMimeData;
        QList<QUrl> list;
        for (const QString& p : paths) list << QUrl::fromLocalFile(p);
        mime->setUrls(list);
        return std::unique_ptr<QMimeData>(mime);
    };
    // Whether the host takes the drag, and, when it drops, what it does.
    const auto drop = [this](const QMimeData& mime) {
        const QPoint at(320, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(&host, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        dropped.ignore();
        QApplication::sendEvent(&host, &dropped);
        QApplication::processEvents();
        return enter.isAccepted() && dropped.isAccepted();
    };

    EXPECT_TRUE(drop(*urls({file})));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].offer.report.name, file.toStdString());
    EXPECT_EQ(chooserFolders, QStringList{});

    // Two files are not one result file.
    EXPECT_FALSE(drop(*urls({file, other})));
    auto text = std::make_unique<QMimeData>();
    text->setText(file);
    EXPECT_FALSE(drop(*text));
    EXPECT_EQ(dialogs.size(), 1u);

    main->button(1000)->click();
    QApplication::processEvents();
    ASSERT_EQ(host.depth(), 2);
    EXPECT_FALSE(drop(*urls({file})));
    EXPECT_EQ(dialogs.size(), 1u);
}

// The dialogs the program shows, run as the user meets them: Return takes the default.
TEST(ImportDialogs, ReturnImportsButNeverReplacesStoredDraws) {
    // Built by hand, without a file or an archive. The plan is optional and has to be set before
    // its join can be filled in.
    ImportOffer sound;
    sound.report.name = "latest.txt";
    sound.report.plan = ImportPlan{};
    sound.report.plan->join.added = 1;
    sound.report.plan->join.summary = "adds 1 draw: 663, 1997-02-21";
    // The same offer, marked as refused: its dialog has no import to confirm, so Return must yield
    // false.
    ImportOffer refused = sound;
    refused.report.plan->join.refused = true;

    const ImportHooks real = importDialogs();
    // Presses Return, as the keyboard does, in the modal window that comes up next.
    const auto returnInModal = [] {
        // On the heap, because the lambda returns before the dialog is up; the timer deletes
        // itself after its one key press.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            // Stopped before the key is sent, so that events run while the key is handled cannot
            // fire it a second time.
            poll->stop();
            poll->deleteLater();
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr && modal->isAncestorOf(focus) ? focus : modal, Qt::Key_Return);
        });
        poll->start();
    };
    // Armed before the call, since confirmImport blocks in its own event loop until the dialog
    // closes. One call serves one dialog, so it is repeated for the next.
    returnInModal();
    EXPECT_TRUE(real.confirmImport(nullptr, sound));
    returnInModal();
    EXPECT_FALSE(real.confirmImport(nullptr, refused));
    returnInModal();
    // Here the default is the refusal: a hasty Return must not cost stored draws.
    EXPECT_FALSE(real.confirmReplace(nullptr, replaceQuestion(sound)));
}

}  // namespace
}  // namespace quorvane
