// SPDX-License-Identifier: GPL-2.0-or-later
// Ctrl+C, Ctrl+S and Ctrl+P on the real widgets, offscreen: the clipboard, the saved file
// and the printed page hold the picture render paints for the state the user reached, and
// a write that fails says why and leaves nothing behind. The page layout by hand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "data/ProgramState.h"
#include "figures/ScreenFigures.h"
#include "shell/PictureOut.h"
#include "pictures/PngPicture.h"
#include "pictures/ScreenRender.h"
#include "shell/ShellFixture.h"
#include "support/PictureDifferences.h"
#include "support/ModalDialog.h"
#include "support/EntryGrid.h"
#include "support/FileContents.h"

namespace quorvane {
namespace {

// A button press, a menu item, or a click on the client area of the screen in front.
struct Step {
    enum Kind { Button, Item, Click } kind;
    int id = 0;
    QPoint at{};
};
Step button(int id) { return {Step::Button, id}; }
Step item(int id) { return {Step::Item, id}; }
// A number of the data-entry grid, where its screen takes a click on it.
Step number(int n) { return {Step::Click, 0, testing::entryBoxCentre(n)}; }

std::string differences(const QImage& got, const QImage& want) { return testing::differences(got, want, true); }

// `picture` enlarged `scale` times with square pixels, pixel by pixel.
QImage enlarged(const QImage& picture, int scale) {
    QImage large(picture.size() * scale, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) large.setPixel(x, y, picture.pixel(x / scale, y / scale));
    }
    return large;
}

class Pictures : public testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        pictures = new PictureOut(host);
    }

    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            switch (s.kind) {
            case Step::Button: press(s.id); break;
            case Step::Item: choose(s.id); break;
            case Step::Click:
                QTest::mouseClick(host.top()->clientArea(), Qt::LeftButton, {}, s.at);
                QApplication::processEvents();
                break;
            }
        }
    }
    // The keys as the user presses them, on the window.
    void keys(Qt::Key key) {
        // A window shortcut needs its window active, which a closed dialog may have left not.
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        QTest::keyClick(&host, key, Qt::ControlModifier);
        QApplication::processEvents();
    }

    // The state render starts from: the fixture's draws and clock, number 1 tested; then
    // the screen opened with `chosen`, as render opens it.
    ProgramState renderState(const char* name, const ScreenSettings& chosen) {
        ProgramState s;
        s.Draws = state.Draws;
        s.Clock = [] { return std::uint64_t{42}; };
        s.GenerateRandomSet();
        s.TestedNumber = 1;
        const RenderedScreen* screen = findRenderedScreen(name);
        EXPECT_NE(screen, nullptr) << name;
        if (screen != nullptr) {
            EXPECT_EQ(openRenderedScreen(*screen, chosen, s), &host.top()->table()) << name;
        }
        return s;
    }
    QImage rendered(const char* name, const ScreenSettings& chosen) {
        ProgramState s = renderState(name, chosen);
        return paintClientArea(host.top()->table(), s);
    }

    PictureOut* pictures = nullptr;
};

// render's --number, --span and --draw.
ScreenSettings settings(std::optional<int> tested, std::optional<int> span = {}, std::optional<int> draw = {}) {
    return {tested, span, draw};
}

// The screens as the user reaches them, and the same screen and state as render sets it.
struct Reached {
    const char* name;
    std::vector<Step> steps;
    ScreenSettings chosen;
};

void PrintTo(const Reached& r, std::ostream* out) { *out << r.name; }

const std::vector<Reached>& reachedScreens() {
    static const std::vector<Reached> screens{
        {"main", {}, settings({})},
        // The number changed on the open screen: the window repaints only (3, 3)-(637, 394).
        {"regression", {button(1001), item(612)}, settings(12)},
        // Number and span changed on the open table: only its body is drawn again.
        {"skipping", {button(1008), item(605), item(106)}, settings(5, 6)},
        // From the last draw, 662: back 1, 1 and 8.
        {"chart-date", {button(1004), button(1021), button(1021), button(1023)}, settings({}, {}, 652)},
        {"frequency-chart", {button(1004), button(1021), button(1020)}, settings({}, {}, 661)},
    };
    return screens;
}

class CopyOf : public Pictures, public ::testing::WithParamInterface<Reached> {};

TEST_P(CopyOf, PutsTheRenderOfTheStateAndItsTextsOnTheClipboard) {
    const Reached& r = GetParam();
    run(r.steps);
    QGuiApplication::clipboard()->clear();
    keys(Qt::Key_C);

    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    ASSERT_TRUE(copied->hasImage());
    EXPECT_EQ(differences(qvariant_cast<QImage>(copied->imageData()), rendered(r.name, r.chosen)), "");

    ProgramState s = renderState(r.name, r.chosen);
    const std::string texts = paintedTexts(host.top()->table(), s);
    EXPECT_EQ(texts.empty(), r.steps.empty()) << "the main window writes no text; every other screen does";
    EXPECT_EQ(copied->hasText(), !texts.empty());
    EXPECT_EQ(copied->text().toStdString(), texts);
}

INSTANTIATE_TEST_SUITE_P(Screens, CopyOf, ::testing::ValuesIn(reachedScreens()),
                         [](const ::testing::TestParamInfo<Reached>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Ctrl+Shift+C: the CSV of quorvane-archive figures for the screen as the user set it; the
// counts of 50 draws add up to 250.
TEST_F(Pictures, CopyOfTheFiguresIsTheirCsv) {
    run({button(1000), button(719)});  // Frequency Analyzer, "50 Draws": the third span
    ASSERT_EQ(state.DrawsToTest, 3);
    QGuiApplication::clipboard()->clear();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QTest::keyClick(&host, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const std::string csv = copied->text().toStdString();
    EXPECT_EQ(copied->data("text/csv").toStdString(), csv);
    EXPECT_EQ(csv, figuresCsv(renderState("frequency", settings({}, 3))));
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.substr(0, std::string_view("number,count,").size()), "number,count,");
    int rows = 0, total = 0;
    while (std::getline(lines, line)) {
        ++rows;
        const std::size_t comma = line.find(',');
        EXPECT_EQ(line.substr(0, comma), std::to_string(rows));
        total += std::stoi(line.substr(comma + 1, line.find(',', comma + 1) - comma - 1));
    }
    EXPECT_EQ(rows, 34);
    EXPECT_EQ(total, 250);
    EXPECT_FALSE(copied->hasImage());

    // A screen without figures leaves the clipboard alone.
    press(1013);  // "Exit"
    ASSERT_EQ(host.depth(), 1);
    host.activateWindow();
    QTest::keyClick(&host, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), csv);
}

TEST_F(Pictures, CopyOfDataEntryShowsTheNumbersPicked) {
    // Draw 661 of the shipped archive, opened from the entry date screen one draw back.
    run({button(1006), button(1021), button(1020)});
    const FiveNumbers drawn = state.Draws.DrawArchive[661].numbers;
    // Its lowest number deselected, then the lowest one it does not hold picked.
    int picked = 1;
    while (std::find(drawn.begin(), drawn.end(), picked) != drawn.end()) ++picked;
    run({number(drawn[0]), number(picked)});
    ASSERT_EQ(host.windowTitle(), "Enter New Data");

    // The entered are kept in ascending order.
    FiveNumbers entered{static_cast<std::uint8_t>(picked), drawn[1], drawn[2], drawn[3], drawn[4]};
    std::sort(entered.begin(), entered.end());
    ASSERT_EQ(state.EntryNumbers, entered);
    ASSERT_NE(entered, drawn);

    keys(Qt::Key_C);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    ProgramState expected = renderState("data-entry", settings({}, {}, 661));
    expected.EntryNumbers = entered;
    ProgramState forTexts = expected;
    EXPECT_EQ(differences(qvariant_cast<QImage>(copied->imageData()), paintClientArea(host.top()->table(), expected)),
              "");
    EXPECT_EQ(copied->text().toStdString(), paintedTexts(host.top()->table(), forTexts));
    // What the screen shows now, too.
    host.top()->flushPaint();
    EXPECT_EQ(differences(qvariant_cast<QImage>(copied->imageData()), host.top()->image()), "");
}

TEST_F(Pictures, CopyLeavesTheStateAsItWas) {
    run({button(1006), button(1021), button(1020), number(1), number(2)});
    const ProgramState before = state;
    keys(Qt::Key_C);
    EXPECT_EQ(state.EntryNumbers, before.EntryNumbers);
    EXPECT_EQ(state.EntryClickX, before.EntryClickX);
    EXPECT_EQ(state.EntryClickY, before.EntryClickY);
    EXPECT_EQ(state.SelectedDateText, before.SelectedDateText);
    EXPECT_EQ(state.ScreenId, before.ScreenId);
}

TEST_F(Pictures, SaveWritesThePictureAtTheChosenScale) {
    QTemporaryDir folder;
    run({button(1000), button(719)});  // "Frequency Analyzer", the past 50 draws
    const QImage picture = rendered("frequency", settings({}, 3));
    std::vector<SaveChoice> proposed;
    for (int scale : {3, 1}) {
        SCOPED_TRACE(scale);
        const QString path = folder.filePath(QStringLiteral("at%1.png").arg(scale));
        pictures->chooseFile = [&](QWidget*, const SaveChoice& offer) -> std::optional<SaveChoice> {
            proposed.push_back(offer);
            return SaveChoice{path, scale};
        };
        keys(Qt::Key_S);
        const QByteArray png = testing::fileBytes(path);
        ASSERT_FALSE(png.isEmpty());
        EXPECT_EQ(png, pngPicture(picture, scale)) << "the bytes render --scale writes";
        const QImage read = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(read.size(), QSize(640 * scale, 440 * scale));
        EXPECT_EQ(differences(read, enlarged(picture, scale)), "");
    }
    // Named as render names the screen; the folder and scale of the last save kept.
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(QFileInfo(proposed[0].path).fileName(), "frequency.png");
    EXPECT_EQ(proposed[0].scale, 1);
    EXPECT_EQ(proposed[1].path, folder.filePath("frequency.png"));
    EXPECT_EQ(proposed[1].scale, 3);
}

// The program's own chooser, answered as a user answers it: the fourth size, a name typed
// without its extension, over a file that is there.
TEST_F(Pictures, TheChooserOffersTheSizesAndAsksBeforeReplacingAFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("chosen.png"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the picture saved before");
    }
    run({button(1003)});  // "'OVERDUE' Chart"
    QStringList filters, offered;
    QString asked;
    QTimer poll;
    poll.setInterval(5);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && clock.elapsed() > 10000) {
            ADD_FAILURE() << "still up after 10 s: " << modal->windowTitle().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
            return;
        }
        if (auto* chooser = qobject_cast<QFileDialog*>(modal); chooser != nullptr && filters.isEmpty()) {
            filters = chooser->nameFilters();
            offered = chooser->selectedFiles();
            chooser->selectNameFilter(filters.value(3));
            chooser->selectFile(folder.filePath(QStringLiteral("chosen")));
            // Its own accept, as its Save button calls it; later, since the question it asks
            // runs a loop of its own, in which this timer must still fire.
            QTimer::singleShot(0, chooser, [chooser] { static_cast<QDialog*>(chooser)->accept(); });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && asked.isEmpty()) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        } else if (modal != nullptr && !filters.isEmpty() && !asked.isEmpty()) {
            ADD_FAILURE() << "a third dialog: " << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    poll.start();
    keys(Qt::Key_S);
    poll.stop();

    EXPECT_EQ(filters, (QStringList{"PNG picture, 640 by 440 pixels (*.png)",
                                    "PNG picture enlarged 2 times, 1280 by 880 pixels (*.png)",
                                    "PNG picture enlarged 3 times, 1920 by 1320 pixels (*.png)",
                                    "PNG picture enlarged 4 times, 2560 by 1760 pixels (*.png)"}));
    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(QFileInfo(offered[0]).fileName(), "overdue.png");
    EXPECT_TRUE(asked.contains("chosen.png")) << asked.toStdString();
    const QImage read = QImage(path).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(differences(read, enlarged(rendered("overdue", settings({})), 4)), "");
}

TEST_F(Pictures, SaveProposesTheNameOfEachScreen) {
    QString offered;
    pictures->chooseFile = [&](QWidget*, const SaveChoice& offer) -> std::optional<SaveChoice> {
        offered = QFileInfo(offer.path).fileName();
        return std::nullopt;  // cancelled: nothing is written
    };
    // From the main window to a view and back, then to a date screen and the view over it.
    const std::pair<std::vector<Step>, const char*> path[] = {
        {{}, "main.png"},
        {{button(1003)}, "overdue.png"},
        {{button(1013), button(1007)}, "graph-date.png"},
        {{button(1020)}, "trend-graph.png"},
    };
    for (const auto& [steps, file] : path) {
        run(steps);
        offered.clear();
        keys(Qt::Key_S);
        EXPECT_EQ(offered.toStdString(), file);
    }
    EXPECT_EQ(host.windowTitle(), "Trend Graph");
}

TEST_F(Pictures, AFailedSaveSaysWhyAndWritesNothing) {
    // /proc refuses new files even to root, which a permission bit would not.
    const int refused = testing::errnoOfMakingATemporaryFileIn(QStringLiteral("/proc/self"));
    ASSERT_NE(refused, 0);
    run({button(1001)});
    pictures->chooseFile = [](QWidget*, const SaveChoice&) -> std::optional<SaveChoice> {
        return SaveChoice{QStringLiteral("/proc/self/regression.png"), 2};
    };
    const testing::ShownDialog said = testing::dialogOpenedBy("the failed save", [&] { keys(Qt::Key_S); });
    EXPECT_EQ(said.caption, "Save Picture");
    EXPECT_EQ(said.text, "The picture was not saved: /proc/self/regression.png could not be written: " +
                             QString::fromLocal8Bit(std::strerror(refused)));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/self/regression.png")));

    // A folder in the way of the file: it stays as it was, and nothing is left beside it.
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken.png")));
    pictures->chooseFile = [&](QWidget*, const SaveChoice&) -> std::optional<SaveChoice> {
        return SaveChoice{folder.filePath(QStringLiteral("taken.png")), 1};
    };
    const testing::ShownDialog inTheWay = testing::dialogOpenedBy("the save over a folder", [&] { keys(Qt::Key_S); });
    EXPECT_TRUE(inTheWay.text.startsWith("The picture was not saved: " + folder.filePath("taken.png") +
                                         " could not be written: "))
        << inTheWay.text.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"taken.png"});
    EXPECT_TRUE(QDir(folder.filePath("taken.png")).isEmpty());
}

// While it lives, no file of the process grows past `bytes`: a write beyond fails with
// EFBIG, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        ignored_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, ignored_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*ignored_)(int) = nullptr;
};

TEST_F(Pictures, AWriteCutShortKeepsTheFileItWasToReplace) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("frequency.png"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the picture saved before");
    }
    run({button(1000)});
    constexpr rlim_t Limit = 1000;
    ASSERT_GT(pngPicture(rendered("frequency", settings({})), 2).size(), 2 * static_cast<qsizetype>(Limit));
    pictures->chooseFile = [&](QWidget*, const SaveChoice&) -> std::optional<SaveChoice> { return SaveChoice{path, 2}; };
    testing::ShownDialog said;
    {
        const FileSizeLimit limit(Limit);
        said = testing::dialogOpenedBy("the save cut short", [&] { keys(Qt::Key_S); });
    }
    EXPECT_EQ(said.text, "The picture was not saved: " + path + " could not be written: " +
                             QString::fromLocal8Bit(std::strerror(EFBIG)));
    EXPECT_EQ(testing::fileBytes(path), "the picture saved before");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"frequency.png"});
}

TEST(PageLayout, EnlargesByTheLargestWholeFactorAndCentres) {
    struct Case {
        QSize image, page;
        QRect target;
    };
    const Case cases[] = {
        // A4 portrait at 1200 dpi, less margins: 9917 / 640 = 15, 14033 / 440 = 31; 15 times
        // is 9600 by 6600, leaving 317 and 7433, halved (rounded down).
        {{640, 440}, {9917, 14033}, {158, 3716, 9600, 6600}},
        // Landscape: 14033 / 640 = 21, 9917 / 440 = 22; 21 times is 13440 by 9240.
        {{640, 440}, {14033, 9917}, {296, 338, 13440, 9240}},
        // Twice the picture exactly, and one pixel short of it.
        {{640, 440}, {1280, 880}, {0, 0, 1280, 880}},
        {{640, 440}, {1279, 880}, {319, 220, 640, 440}},
        {{640, 440}, {640, 440}, {0, 0, 640, 440}},
        // Smaller than the picture: shrunk to fit, 2 by 3 kept as 320 by 220.
        {{640, 440}, {320, 400}, {0, 90, 320, 220}},
        {{640, 440}, {0, 400}, {}},
        {{0, 0}, {800, 600}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pageLayout(c.image, c.page), c.target) << c.page.width() << "x" << c.page.height();
    }
}

TEST(PrintPicture, EveryPixelBecomesTheSameSquareInTheMiddleOfThePage) {
    // Three colours in a pattern of single pixels, so that smoothing or an uneven step shows.
    QImage picture(640, 440, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(192, 192, 192)};
    for (int y = 0; y < 440; ++y) {
        for (int x = 0; x < 640; ++x) picture.setPixel(x, y, colours[(x * 7 + y * 3 + x / 5) % 3]);
    }
    // 1300 / 640 = 2, 900 / 440 = 2: blocks of 2 by 2 from (10, 10).
    QImage page(1300, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        drawOnPage(painter, page.size(), picture);
    }
    int wrong = 0;
    for (int y = 0; y < 900; ++y) {
        for (int x = 0; x < 1300; ++x) {
            const bool inside = x >= 10 && x < 1290 && y >= 10 && y < 890;
            const QRgb want = inside ? picture.pixel((x - 10) / 2, (y - 10) / 2) : qRgb(255, 255, 255);
            wrong += page.pixel(x, y) != want;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PrintPicture, WritesOnePdfPageWithThePictureWhole) {
    QImage picture(640, 440, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 640; x += 2) picture.setPixel(x, x % 440, qRgb(255, 0, 0));
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("screen.pdf")));
    EXPECT_EQ(printPicture(printer, picture), std::nullopt);
    const QByteArray pdf = testing::fileBytes(folder.filePath(QStringLiteral("screen.pdf")));
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdf.count("/Type /Page") - pdf.count("/Type /Pages"), 1);
    // The picture goes in at its own size, to be enlarged on the page, and never smoothed.
    EXPECT_TRUE(pdf.contains("/Width 640")) << pdf.left(2000).toStdString();
    EXPECT_TRUE(pdf.contains("/Height 440"));
    EXPECT_FALSE(pdf.contains("/Interpolate true"));
}

TEST(PrintPicture, AFileThatCannotBeWrittenSaysWhy) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/proc/self/screen.pdf"));
    QImage picture(640, 440, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const std::optional<QString> why = printPicture(printer, picture);
    ASSERT_TRUE(why);
    EXPECT_TRUE(why->startsWith("/proc/self/screen.pdf could not be written: ")) << why->toStdString();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/self/screen.pdf")));
}

// The area `at` of a PDF page printed at `dpi`, as poppler's pdftoppm draws it: drawn ten
// times as fine and read at the middle of each block, so that what is compared is the
// page's picture, not how pdftoppm meets pixel edges. A null image when it cannot be read.
QImage readPdfArea(const QString& pdf, int dpi, const QRect& at) {
    constexpr int Fine = 10;
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("page"));
    QProcess pdftoppm;
    const auto number = [](int n) { return QString::number(n); };
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {"-r", number(dpi * Fine), "-x", number(at.x() * Fine), "-y", number(at.y() * Fine), "-W",
                    number(at.width() * Fine), "-H", number(at.height() * Fine), "-png", "-singlefile", pdf, out});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm: " << pdftoppm.readAllStandardError().toStdString();
        return {};
    }
    const QImage fine(out + QStringLiteral(".png"));
    if (fine.size() != at.size() * Fine) return {};
    QImage area(at.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) area.setPixel(x, y, fine.pixel(x * Fine + Fine / 2, y * Fine + Fine / 2));
    }
    return area;
}

// The printer a test prints on: a PDF file at 144 dots an inch (two a point, so that the
// page reads back on whole pixels), the whole page its own.
void printToPdf(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setResolution(144);
    printer.setFullPage(true);
}

// Ctrl+P prints the screen in front, every pixel as render paints it, read back from the
// printed page: the Frequency Analyzer after "50 Draws", not the main window under it.
TEST_F(Pictures, PrintPrintsTheFrontScreenEveryPixelAsRenderPaintsIt) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("printed.pdf"));
    run({button(1000), button(719)});
    QSize page;
    pictures->choosePrinter = [&](QWidget*, QPrinter& printer) {
        printToPdf(printer, file);
        page = QSize(printer.width(), printer.height());
        return true;
    };
    keys(Qt::Key_P);
    const QImage want = rendered("frequency", settings(std::nullopt, 3));
    // At 144 dpi the page holds the picture once, where pageLayout puts it.
    const QRect at = pageLayout(want.size(), page);
    ASSERT_EQ(at.size(), want.size());
    const QImage printed = readPdfArea(file, 144, at);
    ASSERT_FALSE(printed.isNull());
    EXPECT_EQ(differences(printed, want), "");
}

// The printer chosen, with its settings, is the one the next print starts from; the file
// of a print to a file takes the name of the screen printed, in the folder chosen, as a
// saved picture does.
TEST_F(Pictures, PrintRemembersThePrinterChosenAndNamesThePdfAfterTheScreen) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("chosen.pdf"));
    run({button(1009)});  // "Random Numbers Generator"
    int asked = 0;
    pictures->choosePrinter = [&](QWidget*, QPrinter& printer) {
        ++asked;
        if (asked == 1) {
            EXPECT_EQ(printer.docName(), "random");
            printToPdf(printer, file);
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setCopyCount(2);
            return true;
        }
        // As chosen the first time, with the new screen's name.
        EXPECT_EQ(printer.docName(), "frequency");
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.outputFileName(), folder.filePath(QStringLiteral("frequency.pdf")));
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(printer.copyCount(), 2);
        return asked == 2;  // the third time, cancelled
    };
    keys(Qt::Key_P);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(testing::fileBytes(file).startsWith("%PDF-"));

    press(1013);
    press(1000);
    keys(Qt::Key_P);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(testing::fileBytes(folder.filePath(QStringLiteral("frequency.pdf"))).startsWith("%PDF-"));

    QFile::remove(folder.filePath(QStringLiteral("frequency.pdf")));
    keys(Qt::Key_P);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("frequency.pdf"))));
}

}  // namespace
}  // namespace quorvane
