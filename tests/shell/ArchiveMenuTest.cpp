// SPDX-License-Identifier: GPL-2.0-or-later
// The main window's Archive menu and Help > Keyboard in the running program: undo of each
// kind of change, the backups restored, which archive is shown, the keys shown beside
// the items. The dialogs are answered through the hooks.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <cerrno>
#include <cstring>

#include "data/ProgramState.h"
#include "platform/windows/HostWindow.h"
#include "resources/KeyTable.h"
#include "resources/Menus.h"
#include "shell/ArchiveHold.h"
#include "shell/ArchiveMenu.h"
#include "shell/ImportCommand.h"
#include "shell/ViewCommand.h"
#include "store/ArchiveUndo.h"
#include "store/InstanceLock.h"
#include "store/SettingsFile.h"
#include "support/FaultyFiles.h"
#include "support/Fixtures.h"
#include "support/HostClicks.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::historyText;
using testing::sequentialDraws;

std::vector<DrawRecord> shipped() { return readArchive(testing::shippedArchiveText()).draws; }

struct Told {
    QString title;
    QString text;
    bool fault = false;
};

class ArchiveMenuTest : public testing::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // The question onto the sample remembers its answer there.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        lock = takeInstanceLock();
        ASSERT_TRUE(lock.held());
    }

    void start() {
        ArchiveLoad load = loadArchive();
        ASSERT_FALSE(load.fault);
        holdArchive(state, load, lock);
        state.Draws = std::move(load.draws);
        state.Clock = [] { return std::uint64_t{42}; };
        state.GenerateRandomSet();
        main = commands.openMainWindow();
        ImportHooks imports;
        imports.chooseFile = [this](QWidget*, const QString&) {
            ++chooserOpened;
            return QString();
        };
        imports.confirmImport = [](QWidget*, const ImportOffer&) { return true; };
        imports.confirmReplace = [](QWidget*, const QString&) { return true; };
        imports.tell = [this](QWidget*, const QString& title, const QString& text, bool fault) {
            told.push_back({title, text, fault});
        };
        imports.keepEntered = [this](QWidget*, const QString& question) {
            asked.push_back({"keep", question});
            return keepAnswer;
        };
        importer = new ImportCommand(state, host, lock, imports);
        commands.onMenuItem(ImportResultsItem, [this] { importer->chooseAndImport(); });
        ArchiveHooks hooks;
        hooks.ask = [this](QWidget*, const QString& title, const QString& text, const QString& yes) {
            asked.push_back({title, text + " [" + yes + "]"});
            return answer;
        };
        hooks.tell = [this](QWidget*, const QString& title, const QString& text, bool fault) {
            told.push_back({title, text, fault});
        };
        hooks.chooseBackup = [this](QWidget*, const std::vector<BackupEntry>& list) -> std::optional<QString> {
            listed = list;
            if (list.empty()) return std::nullopt;
            return list.back().name;  // the newest
        };
        hooks.openFolder = [this](const QUrl& folder) {
            opened.push_back(folder);
            return true;
        };
        hooks.choose = [this](QWidget*, const QString& title, const QString& text, const QStringList& answers) {
            asked.push_back({title, text + " [" + answers.join("|") + "]"});
            return sampleAnswer;
        };
        menu = new ArchiveMenu(state, host, commands, lock, hooks);
        host.show();
        QApplication::processEvents();
    }

    void press(int id) { testing::pressButton(host, id); }
    // A draw typed on "Enter New Data" as the next draw and "Save New Data and Exit"
    // pressed, as the mouse does it; back at the main window once it is saved.
    void typeDraw(const std::vector<int>& numbers) {
        press(1006);
        press(1022);
        press(1020);
        ASSERT_EQ(state.ScreenId, 13);
        for (int n : numbers) {
            QTest::mouseClick(host.top()->clientArea(), Qt::LeftButton, {},
                              QPoint(41 * ((n - 1) / 7) + 92, 39 * ((n - 1) % 7) + 158));
        }
        press(1000);
    }
    void enterDraw(const std::vector<int>& numbers) {
        typeDraw(numbers);
        ASSERT_EQ(state.ScreenId, 7);
        press(1013);
        ASSERT_EQ(state.ScreenId, 0);
    }
    std::string archive() const { return bytesOf(userArchivePath()); }
    void undoRoundTrip(const QString& says, const std::function<void()>& change);
    void saveOntoSample(int choice, bool saved, int screenAfter, int choosers);
    void importOverEntered(bool keep);
    std::string shown() const { return writeArchive(state.Draws.DrawArchive); }

    void TearDown() override {
        qunsetenv("XDG_CONFIG_HOME");
        ToolTest::TearDown();
    }

    QTemporaryDir config;
    InstanceLock lock;
    ProgramState state;
    HostWindow host;
    ViewCommand commands{state, host};
    ScreenWidget* main = nullptr;
    ImportCommand* importer = nullptr;
    ArchiveMenu* menu = nullptr;

    bool answer = true;
    int sampleAnswer = 0;  // "Add to the Sample"
    bool keepAnswer = true;
    int chooserOpened = 0;
    std::vector<Told> asked, told;
    std::vector<BackupEntry> listed;
    std::vector<QUrl> opened;
};

// Whatever changed the archive from the program, Undo Last Change asks what it will do,
// puts the archive before back on disk and on the screens, and a second undo undoes it;
// "Cancel" changes nothing. The archive starts as 300 draws of the user's.
void ArchiveMenuTest::undoRoundTrip(const QString& says, const std::function<void()>& change) {
    const std::string before = archive();
    change();
    const std::string changed = archive();
    ASSERT_TRUE(changed != before);
    ASSERT_TRUE(shown() == changed);

    asked.clear();
    EXPECT_EQ(menu->undo(), ArchiveOutcome::Done);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Undo Last Change");
    EXPECT_TRUE(asked[0].text.contains(says)) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.endsWith("[Undo]"));
    EXPECT_TRUE(archive() == before);
    EXPECT_TRUE(shown() == before);

    EXPECT_EQ(menu->undo(), ArchiveOutcome::Done);
    EXPECT_TRUE(archive() == changed);
    EXPECT_TRUE(shown() == changed);

    answer = false;
    EXPECT_EQ(menu->undo(), ArchiveOutcome::Cancelled);
    EXPECT_TRUE(archive() == changed);
    EXPECT_TRUE(shown() == changed);
}

TEST_F(ArchiveMenuTest, UndoTakesBackAnEntrySaved) {
    writeUserArchive(writeArchive(sequentialDraws(300)));
    start();
    undoRoundTrip("this removes 1 draw: 300, ", [this] { enterDraw({3, 9, 17, 25, 33}); });
}

TEST_F(ArchiveMenuTest, UndoTakesBackAnImport) {
    writeUserArchive(writeArchive(sequentialDraws(300)));
    start();
    undoRoundTrip("this removes 10 draws: 300..309, ", [this] {
        const std::string file = scratchFile("h.txt", historyText(sequentialDraws(310)));
        ASSERT_EQ(importer->importFile(QString::fromStdString(file)), ImportOutcome::Imported);
    });
}

// Two imports by the tool before the program starts (305 draws, then 300 again); the
// program restores the newest backup, the 305 draws.
TEST_F(ArchiveMenuTest, UndoTakesBackARestore) {
    writeUserArchive(writeArchive(sequentialDraws(300)));
    lock = InstanceLock{};
    for (int n : {305, 300}) {
        const std::string file = scratchFile("h.txt", historyText(sequentialDraws(n)));
        ASSERT_EQ(tool({"import", file, "--replace"}).code, 0);
    }
    lock = takeInstanceLock();
    start();
    undoRoundTrip("this removes 5 draws: 300..304, ", [this] {
        ASSERT_EQ(menu->backups(), ArchiveOutcome::Done);
        ASSERT_EQ(listed.size(), 2u);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, "Backups");
        EXPECT_TRUE(asked[0].text.contains("305 draws, the last draw 304")) << asked[0].text.toStdString();
        EXPECT_TRUE(asked[0].text.endsWith("[Restore]"));
    });
}

// The first entry saved onto the shipped sample makes the user's archive; undoing it
// removes that file, kept as a backup, and the sample is shown again.
TEST_F(ArchiveMenuTest, UndoingTheFirstEntryOntoTheSampleShowsTheSampleAgain) {
    start();
    ASSERT_FALSE(QFileInfo::exists(userArchivePath()));
    enterDraw({1, 2, 3, 4, 5});
    ASSERT_TRUE(QFileInfo::exists(userArchivePath()));
    std::vector<DrawRecord> typed = shipped();
    typed.push_back(DrawRecord{{1, 2, 3, 4, 5}});
    ASSERT_EQ(state.Draws.DrawArchive, typed);
    const std::string mine = archive();

    asked.clear();
    EXPECT_EQ(menu->undo(), ArchiveOutcome::Done);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].text.contains("the first onto the shipped sample")) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains("this removes 1 draw: 663, ")) << asked[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(userArchivePath()));
    EXPECT_EQ(state.Draws.DrawArchive, shipped());
    const QStringList kept = backupFiles();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(bytesOf(backupFolder() + "/" + kept[0]) == mine);
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(told.back().text.startsWith("Undone: the shipped sample is shown again (663 draws"))
        << told.back().text.toStdString();

    EXPECT_EQ(menu->undo(), ArchiveOutcome::Done);
    EXPECT_TRUE(archive() == mine);
    EXPECT_EQ(state.Draws.DrawArchive, typed);
}

// The first draw saved onto the shipped sample asks first, with `choice` answered: what
// is on disk and in front after it, and whether the import's chooser opened.
void ArchiveMenuTest::saveOntoSample(int choice, bool saved, int screenAfter, int choosers) {
    start();
    sampleAnswer = choice;
    typeDraw({1, 2, 3, 4, 5});
    QApplication::processEvents();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Save onto the Sample");
    EXPECT_TRUE(asked[0].text.contains("constructed sample")) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.endsWith("[Add to the Sample|Import Results First]"));
    EXPECT_EQ(QFileInfo::exists(userArchivePath()), saved);
    EXPECT_EQ(state.ScreenId, screenAfter);
    EXPECT_EQ(chooserOpened, choosers);
}

TEST_F(ArchiveMenuTest, TheFirstSaveOntoTheSampleAsksAndAddsTheDrawToTheSample) {
    saveOntoSample(0, true, 7, 0);
    std::vector<DrawRecord> typed = shipped();
    typed.push_back(DrawRecord{{1, 2, 3, 4, 5}});
    EXPECT_EQ(state.Draws.DrawArchive, typed);
    // Chosen for good: back on the sample after an undo, the next save asks nothing, in
    // this run or the next.
    press(1013);
    ASSERT_EQ(menu->undo(), ArchiveOutcome::Done);
    ASSERT_FALSE(QFileInfo::exists(userArchivePath()));
    EXPECT_TRUE(drawsOntoSampleChosen());
    asked.clear();
    enterDraw({6, 7, 8, 9, 10});
    EXPECT_TRUE(asked.empty());
}

// "Import Results First" saves nothing, leaves the entry screens and opens the import's
// chooser; the question is not asked again in the run.
TEST_F(ArchiveMenuTest, TheFirstSaveOntoTheSampleCanImportTheRealResultsFirst) {
    saveOntoSample(1, false, 0, 1);
    EXPECT_EQ(state.Draws.DrawArchive, shipped());
    typeDraw({6, 7, 8, 9, 10});
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(userArchivePath()));
}

TEST_F(ArchiveMenuTest, TheFirstSaveOntoTheSampleLeftUnansweredSavesNothing) {
    saveOntoSample(-1, false, 13, 0);
    EXPECT_EQ(state.Draws.DrawArchive, shipped());
}

TEST_F(ArchiveMenuTest, ASaveOntoTheUsersOwnArchiveAsksNothing) {
    writeUserArchive(writeArchive(sequentialDraws(300)));
    start();
    enterDraw({1, 2, 3, 4, 5});
    EXPECT_TRUE(asked.empty());
}

// An import of a whole history (664 draws) over the sample with two draws entered onto it
// asks whether to keep the entered draw after the file's last draw (664), and keeps it or
// leaves it out as answered.
void ArchiveMenuTest::importOverEntered(bool keep) {
    std::vector<DrawRecord> entered = shipped();
    entered.push_back(DrawRecord{{1, 2, 3, 4, 5}});
    entered.push_back(DrawRecord{{30, 31, 32, 33, 34}});
    writeUserArchive(writeArchive(entered));
    start();
    keepAnswer = keep;
    const std::vector<DrawRecord> real = sequentialDraws(664);
    const std::string file = scratchFile("real.txt", historyText(real));
    ASSERT_EQ(importer->importFile(QString::fromStdString(file)), ImportOutcome::Imported);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "keep");
    EXPECT_TRUE(asked[0].text.contains("with 2 draws entered onto it")) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains("up to draw 663")) << asked[0].text.toStdString();
    EXPECT_TRUE(asked[0].text.contains("The 1 draw entered after that draw (664)")) << asked[0].text.toStdString();
    std::vector<DrawRecord> want = real;
    if (keep) want.push_back(entered.back());
    EXPECT_EQ(state.Draws.DrawArchive, want);
    EXPECT_TRUE(archive() == writeArchive(want));
}

TEST_F(ArchiveMenuTest, AWholeHistoryOverDrawsEnteredOntoTheSampleKeepsThoseAfterItWhenAsked) { importOverEntered(true); }

TEST_F(ArchiveMenuTest, AWholeHistoryOverDrawsEnteredOntoTheSampleLeavesThemOutWhenAsked) { importOverEntered(false); }

// Nothing to undo, and a view in front: nothing happens but what is said.
TEST_F(ArchiveMenuTest, UndoWithNothingToUndoOrAViewInFrontChangesNothing) {
    start();
    EXPECT_EQ(menu->undo(), ArchiveOutcome::Nothing);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "There is no change to undo.");
    enterDraw({1, 2, 3, 4, 5});
    asked.clear();  // the question before the first save onto the sample
    press(1000);  // the Frequency Analyzer in front
    QTest::keyClick(&host, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(menu->undo(), ArchiveOutcome::NotInFront);
    EXPECT_TRUE(QFileInfo::exists(userArchivePath()));
    press(1013);
    // Ctrl+Z at the main window asks.
    answer = false;
    QTest::keyClick(&host, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(asked.size(), 1u);
}

// About This Archive: the sample, the user's typed onto the sample, the user's own.
TEST_F(ArchiveMenuTest, AboutThisArchiveSaysWhichArchiveIsShown) {
    const QString path = userArchivePath();
    const QString folder = backupFolder();
    const struct {
        const char* what;
        std::optional<std::vector<DrawRecord>> file;
        QStringList lines;
    } cases[] = {
        {"the sample",
         std::nullopt,
         {"Shown: the constructed sample that comes with Quorvane, not the real results of the game.",
          "File: none of yours yet; it will be " + path + " once you import results or save a draw.",
          "Draws: 663", "First draw: 0, 1993-02-05", "Last draw: 662, 1997-02-19",
          "Last change: none, the sample is as it is shipped", "Backups kept: 0, in " + folder}},
        {"typed onto the sample",
         [] {
             std::vector<DrawRecord> d = shipped();
             d.push_back(DrawRecord{{1, 2, 3, 4, 5}});
             d.push_back(DrawRecord{{6, 7, 8, 9, 10}});
             return d;
         }(),
         {"Shown: your own archive.",
          "It starts as the constructed sample does: its first 663 draws are the sample's, with 2 of your own after "
          "them.",
          "File: " + path, "Draws: 665", "First draw: 0, 1993-02-05", "Last draw: 664, 1997-02-22"}},
        {"the user's own",
         sequentialDraws(300),
         {"Shown: your own archive.", "It does not start as the constructed sample does.", "File: " + path,
          "Draws: 300", "First draw: 0, 1993-02-05", "Last draw: 299, 1995-05-26"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file) writeUserArchive(writeArchive(*c.file));
        start();
        told.clear();
        host.top()->menuAction(AboutArchiveItem)->trigger();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].title, "About This Archive");
        const QStringList lines = told[0].text.split('\n');
        for (const QString& line : c.lines) EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\n" << told[0].text.toStdString();
        if (c.file) {
            const QString change = QFileInfo(path).lastModified().toString("yyyy-MM-dd HH:mm:ss");
            EXPECT_TRUE(lines.contains("Last change: " + change)) << told[0].text.toStdString();
        }
        delete menu;
        delete importer;
        host.pop();
    }
}

// Every item of the Archive menu and Help's Keyboard does its own thing, and an item with a
// key shows it beside its text.
TEST_F(ArchiveMenuTest, EveryItemDoesItsOwnAndShowsItsKey) {
    start();
    const struct {
        int id;
        QString text;
    } items[] = {
        {ImportResultsItem, "Import Results\u2026\tCtrl+O"}, {UndoLastChangeItem, "Undo Last Change\tCtrl+Z"},
        {BackupsItem, "Backups\u2026"},                      {AboutArchiveItem, "About This Archive\u2026"},
        {ShowArchiveFolderItem, "Show the Archive Folder"},  {CopyPictureItem, "Copy Picture\tCtrl+C"},
        {SavePictureItem, "Save Picture\u2026\tCtrl+S"},     {PrintPictureItem, "Print Picture\u2026\tCtrl+P"},
        {KeyboardItem, "Keyboard"},
    };
    for (const auto& item : items) {
        QAction* a = main->menuAction(item.id);
        ASSERT_NE(a, nullptr) << item.id;
        EXPECT_EQ(a->text(), item.text);
    }
    const auto choose = [this](int id) {
        told.clear();
        main->menuAction(id)->trigger();
        QApplication::processEvents();
    };
    choose(ImportResultsItem);
    EXPECT_EQ(chooserOpened, 1);
    choose(UndoLastChangeItem);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text, "There is no change to undo.");
    choose(BackupsItem);
    EXPECT_TRUE(listed.empty());
    choose(ShowArchiveFolderItem);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(dataFolder()));
    choose(KeyboardItem);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, "Keyboard");
    EXPECT_EQ(told[0].text, keyboardText());
}

// Help > Keyboard lists every row of the README's table of keys, in its order.
TEST(KeyboardHelp, ListsEveryRowOfTheReadmesTableOfKeys) {
    QFile readme(QStringLiteral(README_FILE));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype table = text.indexOf("| Key | Where | What it does |");
    ASSERT_GE(table, 0);
    QStringList rows = text.mid(table).section("\n\n", 0, 0).split('\n').mid(2);
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(keyTable().size()));
    const QStringList shown = keyboardText().split('\n');
    ASSERT_EQ(shown.size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList cells = rows[i].mid(2, rows[i].size() - 4).split(" | ");
        ASSERT_EQ(cells.size(), 3) << rows[i].toStdString();
        QString what = cells[2];
        what.remove('`');
        EXPECT_EQ(shown[i], cells[0] + " (" + cells[1] + "): " + what);
    }
}

// Started without its lock (read-only), the program changes no file from the Archive menu:
// undo and restore are refused with the reason, after the question, and the archive and
// its backups stay as they are.
TEST_F(ArchiveMenuTest, WithoutTheLockNeitherUndoNorRestoreWritesAnything) {
    writeUserArchive(writeArchive(sequentialDraws(300)));
    start();
    enterDraw({3, 9, 17, 25, 33});
    const std::string before = archive();
    const std::vector<BackupEntry> backupsBefore = listBackups();
    ASSERT_FALSE(backupsBefore.empty());

    lock = InstanceLock{};
    lock.why = "The lock file " + instanceLockPath() + " could not be made: Read-only file system.";
    const struct {
        const char* title;
        std::function<ArchiveOutcome()> change;
    } changes[] = {{"Undo Last Change", [this] { return menu->undo(); }}, {"Backups", [this] { return menu->backups(); }}};
    for (const auto& [title, change] : changes) {
        told.clear();
        EXPECT_EQ(change(), ArchiveOutcome::Failed);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].title, title);
        EXPECT_TRUE(told[0].fault);
        EXPECT_EQ(told[0].text, lock.why + " The archive is unchanged.");
        EXPECT_EQ(archive(), before);
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(listBackups().size(), backupsBefore.size());
    }
}

// A change the disk does not confirm (the folder's sync fails once the new archive is in
// place) stands, and is said so with the warning sign, for undo as for a restore.
TEST_F(ArchiveMenuTest, AChangeNotConfirmedOnDiskStandsAndIsSaidSoWithAWarning) {
    writeUserArchive(writeArchive(sequentialDraws(300)));
    start();
    enterDraw({3, 9, 17, 25, 33});
    const std::string entered = archive();
    const std::string eio = std::strerror(EIO);
    testing::FaultyFiles faults;
    faults.folderSyncErrno = EIO;
    faults.onlyFolder = dataFolder();
    const struct {
        const char* title;
        std::function<ArchiveOutcome()> change;
        std::string after;
    } changes[] = {{"Undo Last Change", [this] { return menu->undo(); }, writeArchive(sequentialDraws(300))},
                   {"Backups", [this] { return menu->backups(); }, entered}};
    for (const auto& c : changes) {
        told.clear();
        EXPECT_EQ(c.change(), ArchiveOutcome::Done) << c.title;
        ASSERT_EQ(told.size(), 1u) << c.title;
        EXPECT_EQ(told[0].title, c.title);
        EXPECT_TRUE(told[0].fault) << c.title;
        const std::string text = told[0].text.toStdString();
        EXPECT_NE(text.find("The archive was written, but not confirmed on disk: " + eio +
                            ". It is the archive now; if the computer loses power soon, the change may be lost."),
                  std::string::npos)
            << text;
        EXPECT_EQ(archive(), c.after) << c.title;
        EXPECT_EQ(shown(), c.after) << c.title;
    }
}

// The folder is shown even before anything was written to it: it is made first.
TEST_F(ArchiveMenuTest, ShowTheArchiveFolderMakesItBeforeItIsOpened) {
    const QString folder = dataFolder();
    ASSERT_TRUE(folder.startsWith(home.path())) << folder.toStdString();
    ASSERT_TRUE(!QDir(folder).exists() || QDir(folder).removeRecursively());
    start();
    ASSERT_TRUE(menu->showFolder());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(folder));
    EXPECT_TRUE(QDir(folder).exists());
}

// Where the answer cannot be remembered on disk (a settings folder that cannot be made),
// it still holds for the rest of the run: the question is asked once.
TEST_F(ArchiveMenuTest, AnAnswerOntoTheSampleThatCannotBeKeptOnDiskHoldsForTheRun) {
    qputenv("XDG_CONFIG_HOME", "/proc/self");
    saveOntoSample(0, true, 7, 0);
    press(1013);
    ASSERT_EQ(menu->undo(), ArchiveOutcome::Done);
    ASSERT_FALSE(QFileInfo::exists(userArchivePath()));
    EXPECT_FALSE(drawsOntoSampleChosen());
    asked.clear();
    enterDraw({6, 7, 8, 9, 10});
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(QFileInfo::exists(userArchivePath()));
}

}  // namespace
}  // namespace quorvane
