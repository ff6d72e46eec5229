// SPDX-License-Identifier: GPL-2.0-or-later
// Entering and correcting draws in the real program, and finding them after a restart.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "e2e/Desktop.h"
#include "e2e/ScreenText.h"
#include "support/EntryGrid.h"

namespace quorvane::e2e {
namespace {

constexpr QRgb Grey = 0xffc0c0c0;

class DataEntryEndToEnd : public ::testing::Test {
protected:
    void start() {
        program = std::make_unique<Program>(home.path());
        ASSERT_TRUE(program->waitForWindow(QStringLiteral("Quorvane")));
    }
    void open(int x, int y, const QString& title) {
        program->click(x, y);
        ASSERT_TRUE(program->waitForWindow(title, 5000)) << title.toStdString();
    }
    // The centre of number n's box on the data-entry screen (column (n − 1) div 7, row (n − 1) mod 7).
    void clickNumber(int n) { program->click(testing::entryBoxCentre(n).x(), testing::entryBoxCentre(n).y()); }

    void openEntryScreenAt(int aheadOfLast) {
        open(339 + 114, 365 + 17, QStringLiteral("Enter New or Change Old Data - Select Date"));
        for (int i = 0; i < aheadOfLast; ++i) program->click(160 + 75, 310 + 20);  // "1 Draw Ahead"
        open(318 + 155, 310 + 30, QStringLiteral("Enter New Data"));
    }
    void saveAndLeave() {
        open(353 + 139, 140 + 40, QStringLiteral("Enter New or Change Old Data - Select Date"));
        open(318 + 155, 370 + 30, QStringLiteral("Quorvane"));  // "Exit"
        program->click(259 + 60, 260 + 35);                     // "Exit Program"
        const std::optional<int> code = program->waitForExit();
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 0);
    }
    QStringList archiveLines() {
        QFile f(home.path() + QStringLiteral("/quorvane/draws.csv"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // The numbers the data-entry screen shows picked: a red frame 4 pixels wide around the
    // box, its left side on column 41 c + 80 (c = (n - 1) div 7, r = (n - 1) mod 7), read at
    // the height of the box's centre, 39 r + 158.
    static std::vector<int> pickedOnScreen(const QImage& shot) {
        std::vector<int> picked;
        for (int n = 1; n <= 34; ++n) {
            if (shot.pixel(41 * ((n - 1) / 7) + 80, 39 * ((n - 1) % 7) + 158) == qRgb(255, 0, 0)) picked.push_back(n);
        }
        return picked;
    }
    // The numbers marked in the newest column of Patterns (x = 617).
    std::vector<int> newestColumnOfPatterns(const QString& shotName) {
        open(399 + 114, 260 + 17, QStringLiteral("Patterns"));
        const QImage shot = program->screenshot(shotName);
        std::vector<int> marked;
        for (int n = 1; n <= 34; ++n) {
            if (shot.pixel(617, 9 * n + 30) != Grey) marked.push_back(n);
        }
        open(7 + 312, 395 + 20, QStringLiteral("Quorvane"));  // "Exit"
        return marked;
    }

    QTemporaryDir home;
    std::unique_ptr<Program> program;
};

TEST_F(DataEntryEndToEnd, ANewDrawIsSavedAndFoundAfterARestart) {
    start();
    openEntryScreenAt(1);  // position 201: the next draw
    for (int n : {33, 4, 17, 9, 28}) clickNumber(n);
    EXPECT_EQ(pickedOnScreen(program->screenshot(QStringLiteral("data-entry-next"))),
              (std::vector<int>{4, 9, 17, 28, 33}));
    saveAndLeave();

    const QStringList lines = archiveLines();
    ASSERT_EQ(lines.size(), 1 + 664);
    EXPECT_EQ(lines.last(), "663,1997-02-21,4,9,17,28,33");

    start();
    EXPECT_EQ(newestColumnOfPatterns(QStringLiteral("patterns-after-new-draw")), (std::vector<int>{4, 9, 17, 28, 33}));
    // The entry date screen opens on the new draw: Friday February 21, 1997, the 21st in
    // row 4, column 6 of the February sheet (February 1, 1997 was a Saturday: 7·4 + 6 − 7 − 6 = 21).
    open(339 + 114, 365 + 17, QStringLiteral("Enter New or Change Old Data - Select Date"));
    const QImage shot = program->screenshot(QStringLiteral("entry-date-after-restart"));
    const int c = 6, r = 4;
    EXPECT_EQ(shot.pixel(40 * c - 15, 36 * r + 70), qRgb(255, 0, 0));  // the left side of its frame
}

// A folder where the lock file goes: the lock cannot be taken. The program says why and
// offers read-only or quit; read-only, a save is refused with the reason and writes nothing.
TEST_F(DataEntryEndToEnd, WithoutItsLockTheProgramOffersReadOnlyAndRefusesEverySave) {
    ASSERT_TRUE(QDir().mkpath(home.path() + QStringLiteral("/quorvane/quorvane.lock")));
    const QString refusal = QStringLiteral(
        "could not be made: a folder of that name is in the way. Without its lock Quorvane cannot keep another "
        "program from writing the archive at the same time, so it can go on read-only: every screen can be seen, "
        "but no draw can be saved or imported until it is started again with the lock. Go On Read-Only Quit");
    {
        Program quitting(home.path());
        ASSERT_TRUE(quitting.waitForWindow(QStringLiteral("Quorvane")));
        EXPECT_EQ(wordsNotShown(quitting.wholeScreen(QStringLiteral("no-lock")), refusal).join(' ').toStdString(), "");
        quitting.key(QStringLiteral("Escape"));
        const std::optional<int> code = quitting.waitForExit();
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, 1);
    }

    start();
    program->key(QStringLiteral("Return"));  // "Go On Read-Only"
    ASSERT_TRUE(settle());
    ASSERT_TRUE(program->waitForWindow(QStringLiteral("Quorvane")));
    openEntryScreenAt(1);
    for (int n : {33, 4, 17, 9, 28}) clickNumber(n);
    program->click(353 + 139, 140 + 40);  // "Save New Data and Exit"
    ASSERT_TRUE(program->waitForWindow(QStringLiteral("Quorvane"), 5000));
    EXPECT_EQ(wordsNotShown(program->wholeScreen(QStringLiteral("read-only-save")),
                            QStringLiteral("The draw was not saved: Quorvane runs read-only, as it was started "
                                           "without its lock (The lock file"))
                  .join(' ')
                  .toStdString(),
              "");
    program->key(QStringLiteral("Return"));
    ASSERT_TRUE(program->waitForWindow(QStringLiteral("Enter New Data"), 5000)) << "the entry screen stays";
    EXPECT_FALSE(QFile::exists(home.path() + QStringLiteral("/quorvane/draws.csv")));
}

TEST_F(DataEntryEndToEnd, ACorrectedDrawIsFoundAfterARestart) {
    start();
    openEntryScreenAt(0);  // position 200: draw 662, 2 5 6 20 21
    clickNumber(21);       // deselect
    clickNumber(22);
    EXPECT_EQ(pickedOnScreen(program->screenshot(QStringLiteral("data-entry-corrected"))),
              (std::vector<int>{2, 5, 6, 20, 22}));
    saveAndLeave();

    const QStringList lines = archiveLines();
    ASSERT_EQ(lines.size(), 1 + 663);
    EXPECT_EQ(lines.last(), "662,1997-02-19,2,5,6,20,22");

    start();
    EXPECT_EQ(newestColumnOfPatterns(QStringLiteral("patterns-after-correction")), (std::vector<int>{2, 5, 6, 20, 22}));
}

TEST_F(DataEntryEndToEnd, LeavingWithoutSavingChangesNothing) {
    start();
    openEntryScreenAt(1);
    for (int n : {1, 2, 3, 4, 5}) clickNumber(n);
    open(353 + 139, 356 + 40, QStringLiteral("Enter New or Change Old Data - Select Date"));
    EXPECT_TRUE(archiveLines().isEmpty());  // no file was written
}

}  // namespace
}  // namespace quorvane::e2e
