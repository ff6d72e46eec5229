// SPDX-License-Identifier: GPL-2.0-or-later
// The real program under Xvfb in the C locale and in locales that write decimals with a
// comma: one start per locale walks through every screen (and the About and a help
// dialog) with the same clicks, and every screenshot is the same, pixel for pixel.
// The Random Numbers Generator is left out: its five numbers come from the clock.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "e2e/Desktop.h"

namespace quorvane::e2e {
namespace {

// "NAME=value" settings that leave `variable` the only locale variable the program sees:
// the others are emptied, which the C library and Qt take as unset.
QStringList localeSettings(const QString& variable, const QString& locale) {
    QStringList settings{QStringLiteral("LANG="), QStringLiteral("LANGUAGE="), QStringLiteral("LC_ALL=")};
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
        if (name.startsWith(QLatin1String("LC_"))) settings << name + QLatin1Char('=');
    }
    return settings << variable + QLatin1Char('=') + locale;
}

// The C library's decimal point in a child started as Program starts the program, with
// the same settings.
QString decimalPoint(const QString& dataHome, const QStringList& settings) {
    QProcess probe;
    probe.setProcessEnvironment(programEnvironment(dataHome, settings));
    probe.start(QStringLiteral(DECIMAL_POINT_PROBE), {});
    if (!probe.waitForFinished(10000)) return QStringLiteral("(no answer)");
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

// The whole screen: the window with its menu bar and buttons, and any dialog over it.
QImage grabRoot() {
    QProcess p;
    p.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!p.waitForFinished(20000)) return {};
    return QImage::fromData(p.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

void xdotool(const QStringList& args) { run(QStringLiteral("xdotool"), args); }

struct Step {
    const char* shot;
    std::function<void(Program&)> act;  // what the user does to get there
    QString window;                     // the window then in front
};

// The centre of a push button given by its place and size.
std::function<void(Program&)> press(int x, int y, int width, int height) {
    return [=](Program& p) { p.clickNow(x + width / 2, y + height / 2); };
}

// The n-th item (1..) of the menu-bar popup whose title is at x.
std::function<void(Program&)> menuItem(int titleX, int n) {
    return [=](Program& p) {
        p.clickNow(titleX, -p.clientOrigin().y() / 2);
        QThread::msleep(150);
        QStringList keys{QStringLiteral("key")};
        for (int i = 0; i < n; ++i) keys << QStringLiteral("Down");
        xdotool(keys << QStringLiteral("Return"));
    };
}

std::function<void(Program&)> key(const char* name) {
    return [=](Program&) { xdotool({QStringLiteral("key"), QString::fromLatin1(name)}); };
}

const QString Main = QStringLiteral("Quorvane");

const std::vector<Step>& walk() {
    static const std::vector<Step> steps{
        {"main", {}, Main},
        {"about", menuItem(20, 1), QStringLiteral("About ")},
        {"about-closed", key("Return"), Main},
        {"frequency", press(10, 260, 229, 35), QStringLiteral("Frequency Analyzer")},
        {"frequency-50", press(215, 395, 104, 40), QStringLiteral("Frequency Analyzer")},
        {"frequency-exit", press(527, 395, 105, 40), Main},
        // The figures of every span have decimals for numbers 1 and 2 of the shipped archive.
        {"regression-1", press(30, 295, 229, 35), QStringLiteral("Regression Analyzer")},
        {"regression-2", press(215, 395, 208, 40), QStringLiteral("Regression Analyzer")},
        {"regression-help", menuItem(610, 1), QStringLiteral("Regression Analyses Help")},
        {"regression-help-closed", key("Return"), QStringLiteral("Regression Analyzer")},
        {"regression-exit", press(423, 395, 209, 40), Main},
        {"conjunction", press(50, 330, 229, 35), QStringLiteral("Conjunction Analyzer")},
        {"conjunction-exit", press(527, 395, 105, 40), Main},
        {"overdue", press(70, 365, 229, 35), QStringLiteral("'OVERDUE' Chart")},
        {"overdue-exit", press(7, 395, 625, 40), Main},
        {"chart-date", press(90, 400, 229, 35), QStringLiteral("Frequency Chart - Select Date")},
        {"frequency-chart", press(318, 310, 310, 60), QStringLiteral("Frequency Chart")},
        {"frequency-chart-exit", press(403, 396, 230, 40), QStringLiteral("Frequency Chart - Select Date")},
        {"chart-date-exit", press(318, 370, 310, 60), Main},
        {"patterns", press(399, 260, 229, 35), QStringLiteral("Patterns")},
        {"patterns-exit", press(7, 395, 625, 40), Main},
        {"skipping", press(379, 295, 229, 35), QStringLiteral("Skipping Habit Table")},
        {"skipping-exit", press(423, 395, 209, 40), Main},
        {"graph-date", press(359, 330, 229, 35), QStringLiteral("Archives - Trend Graph Select Date")},
        {"trend-graph", press(318, 310, 310, 60), QStringLiteral("Trend Graph")},
        {"trend-graph-exit", press(423, 395, 209, 40), QStringLiteral("Archives - Trend Graph Select Date")},
        {"graph-date-exit", press(318, 370, 310, 60), Main},
        {"entry-date", press(339, 365, 229, 35), QStringLiteral("Enter New or Change Old Data - Select Date")},
        {"data-entry", press(318, 310, 310, 60), QStringLiteral("Enter New Data")},
        {"data-entry-exit", press(353, 356, 279, 80), QStringLiteral("Enter New or Change Old Data - Select Date")},
        {"entry-date-exit", press(318, 370, 310, 60), Main},
    };
    return steps;
}

void save(const QImage& image, const std::string& name) {
    const QString dir = qEnvironmentVariable("QUORVANE_SHOTS", QDir::tempPath());
    QDir().mkpath(dir);
    image.save(dir + QStringLiteral("/locale-") + QString::fromStdString(name) + QStringLiteral(".png"));
}

// Starts the program with the settings and takes the walk's screenshots; an empty list
// when the walk went astray (which is reported).
std::vector<QImage> walkThrough(const QStringList& settings) {
    QTemporaryDir home;
    Program program(home.path(), qEnvironmentVariable("QUORVANE_BINARY"), {}, settings);
    std::vector<QImage> shots;
    for (const Step& step : walk()) {
        if (step.act) step.act(program);
        // The pointer rests off the window, so that no button shows it hovering.
        xdotool({QStringLiteral("mousemove"), QStringLiteral("1000"), QStringLiteral("750")});
        QThread::msleep(150);
        if (!program.waitForWindow(step.window, 10000)) {
            ADD_FAILURE() << settings.last().toStdString() << ": no window \"" << step.window.toStdString()
                          << "\" after " << step.shot;
            return {};
        }
        shots.push_back(grabRoot());
    }
    return shots;
}

// Every pixel of the screen alike; a window (640 by 480 at the top left) that shows little
// but its grey background cannot pass.
void expectSame(const QImage& comma, const QImage& c, const std::string& what, const std::string& locale) {
    ASSERT_FALSE(c.isNull()) << what;
    ASSERT_EQ(comma.size(), c.size()) << what;
    int differ = 0, drawn = 0;
    QRect where;
    const QRect window(0, 0, 640, 480);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (comma.pixel(x, y) != c.pixel(x, y)) ++differ, where |= QRect(x, y, 1, 1);
            drawn += window.contains(x, y) && c.pixel(x, y) != 0xffc0c0c0u;
        }
    }
    EXPECT_GT(drawn, 2000) << what;
    EXPECT_EQ(differ, 0) << what << " under " << locale << ": " << differ << " pixels differ within (" << where.left()
                         << ", " << where.top() << ")-(" << where.right() << ", " << where.bottom() << ")";
    if (differ > 0) {
        save(c, what + "-C");
        save(comma, what + "-" + locale);
    }
}

TEST(LocaleScreensEndToEnd, EveryScreenLooksTheSameUnderCommaLocales) {
    const struct {
        QString variable, locale;
    } commas[] = {{"LANG", "de_DE.UTF-8"}};

    // Each locale in force first: Qt follows LANG even where the C library lacks the
    // locale, so a missing one would compare the C locale with itself.
    QTemporaryDir probeHome;
    ASSERT_EQ(decimalPoint(probeHome.path(), localeSettings("LC_ALL", "C")), ".");
    for (const auto& comma : commas) {
        ASSERT_EQ(decimalPoint(probeHome.path(), localeSettings(comma.variable, comma.locale)), ",")
            << "the locale " << comma.locale.toStdString() << " is not in force under " << comma.variable.toStdString()
            << "; it must be generated first, as scripts/setup does with localedef";
    }

    const std::vector<QImage> underC = walkThrough(localeSettings("LC_ALL", "C"));
    ASSERT_EQ(underC.size(), walk().size());
    for (const auto& comma : commas) {
        const std::string name = (comma.variable + '=' + comma.locale).toStdString();
        const std::vector<QImage> shots = walkThrough(localeSettings(comma.variable, comma.locale));
        ASSERT_EQ(shots.size(), walk().size()) << name;
        for (std::size_t i = 0; i < shots.size(); ++i) expectSame(shots[i], underC[i], walk()[i].shot, name);
    }
}

}  // namespace
}  // namespace quorvane::e2e
