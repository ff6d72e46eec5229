// SPDX-License-Identifier: GPL-2.0-or-later
// quorvane-archive as a process under locales that write decimals with a comma and group
// thousands (de_DE, fr_FR), carried by LANG, LC_ALL or LC_NUMERIC: everything it writes,
// and everything it reads, byte for byte as under the C locale.
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cctype>
#include <memory>

#include "data/ArchiveFormat.h"
#include "support/Fixtures.h"
#include "tool/ToolFixture.h"

namespace quorvane {
namespace {

using testing::historyText;

struct Setting {
    QString variable;
    QString locale;
    std::string name() const { return (variable + '=' + locale).toStdString(); }
};

const Setting CLocale{"LC_ALL", "C"};
const Setting CommaSettings[] = {
    {"LANG", "de_DE.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"},
    {"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"},
};

struct Output {
    int code = -1;
    std::string out;
    std::string err;
    bool operator==(const Output&) const = default;
};

struct Job {
    QString program;
    QStringList args;
    QProcessEnvironment environment;
};

// Runs the jobs, as many at a time as the machine has cores; their outputs in order.
std::vector<Output> runAll(const std::vector<Job>& jobs) {
    const std::size_t parallel = static_cast<std::size_t>(std::max(2, QThread::idealThreadCount()));
    std::vector<std::unique_ptr<QProcess>> running(jobs.size());
    std::vector<Output> outputs(jobs.size());
    auto start = [&](std::size_t i) {
        running[i] = std::make_unique<QProcess>();
        running[i]->setProcessEnvironment(jobs[i].environment);
        running[i]->start(jobs[i].program, jobs[i].args);
    };
    for (std::size_t i = 0; i < std::min(parallel, jobs.size()); ++i) start(i);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        QProcess& p = *running[i];
        const bool ended = p.waitForFinished(60000);
        EXPECT_TRUE(ended) << jobs[i].args.join(' ').toStdString();
        if (!ended) p.kill(), p.waitForFinished();
        outputs[i] = {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                      p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
        running[i].reset();
        if (i + parallel < jobs.size()) start(i + parallel);
    }
    return outputs;
}

// The first line in which two outputs differ, each in full.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t line = 1, from = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) break;
        if (a[i] == '\n') ++line, from = i + 1;
    }
    auto lineOf = [from](const std::string& s) { return s.substr(from, s.find('\n', from) - from); };
    return "line " + std::to_string(line) + ": \"" + lineOf(a) + "\" against \"" + lineOf(b) + "\"";
}

class LocaleTexts : public testing::ToolTest {
protected:
    // The test's own environment without any locale variable but the one setting, so
    // that the setting alone decides.
    QProcessEnvironment environment(const Setting& setting) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& name : env.keys()) {
            if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_")) env.remove(name);
        }
        env.insert(setting.variable, setting.locale);
        env.insert("XDG_DATA_HOME", home.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        return env;
    }

    // The C library's decimal point in a child with exactly the environment the tool gets
    // is a comma under every comma setting (and a point under C). A missing locale fails
    // here: Qt would follow LANG regardless and make every comparison pass untested.
    void expectLocalesInForce() {
        std::vector<Job> probes{{DECIMAL_POINT_PROBE, {}, environment(CLocale)}};
        for (const Setting& s : CommaSettings) probes.push_back({DECIMAL_POINT_PROBE, {}, environment(s)});
        const std::vector<Output> points = runAll(probes);
        EXPECT_EQ(points[0].out, ".\n") << "the C locale";
        for (std::size_t i = 0; i < std::size(CommaSettings); ++i) {
            const Setting& s = CommaSettings[i];
            EXPECT_EQ(points[i + 1].out, ",\n")
                << "the locale " << s.locale.toStdString() << " is not in force under " << s.name()
                << " (the C library's decimal point: " << points[i + 1].out
                << "); it must be generated first, as scripts/setup does with localedef";
        }
    }

    // Runs the tool with each set of arguments under C and under every comma setting, and
    // expects the same exit code, standard output and standard error; returns the outputs
    // under C.
    std::vector<Output> expectSameUnderEveryLocale(const std::vector<QStringList>& calls) {
        std::vector<Job> jobs;
        for (const QStringList& args : calls) {
            jobs.push_back({TOOL_BINARY, args, environment(CLocale)});
            for (const Setting& s : CommaSettings) jobs.push_back({TOOL_BINARY, args, environment(s)});
        }
        const std::vector<Output> outputs = runAll(jobs);
        std::vector<Output> underC;
        const std::size_t stride = 1 + std::size(CommaSettings);
        for (std::size_t c = 0; c < calls.size(); ++c) {
            const Output& want = outputs[c * stride];
            for (std::size_t i = 0; i < std::size(CommaSettings); ++i) {
                const Output& got = outputs[c * stride + 1 + i];
                if (got == want) continue;
                std::string how;
                if (got.code != want.code) how += "; exit " + std::to_string(got.code) + ", " + std::to_string(want.code);
                if (got.out != want.out) how += "; standard output " + firstDifference(got.out, want.out);
                if (got.err != want.err) how += "; standard error " + firstDifference(got.err, want.err);
                ADD_FAILURE() << calls[c].join(' ').toStdString() << " under " << CommaSettings[i].name()
                              << ", against C" << how;
            }
            underC.push_back(want);
        }
        return underC;
    }

    // `count` draws: the shipped ones, then their numbers again from the start, so that
    // counts and indexes pass 1000 where a locale would group them.
    void writeLongArchive(int count) {
        const std::vector<DrawRecord> shipped = readArchive(testing::shippedArchiveText()).draws;
        ASSERT_FALSE(shipped.empty());
        std::vector<DrawRecord> draws;
        for (int i = 0; i < count; ++i) draws.push_back(shipped[static_cast<std::size_t>(i) % shipped.size()]);
        writeUserArchive(writeArchive(draws));
    }

    QTemporaryDir runtime;
};

// Whether the texts hold a figure: a digit, a point, `decimals` digits, then `after`.
bool holdsFigure(const std::string& texts, std::size_t decimals, const std::string& after) {
    auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(texts[i])) != 0; };
    for (std::size_t at = texts.find('.'); at != std::string::npos; at = texts.find('.', at + 1)) {
        if (at == 0 || at + 1 + decimals + after.size() > texts.size() || !digit(at - 1) ||
            texts.compare(at + 1 + decimals, after.size(), after) != 0) {
            continue;
        }
        bool digits = true;
        for (std::size_t i = at + 1; i <= at + decimals; ++i) digits = digits && digit(i);
        if (digits) return true;
    }
    return false;
}

// The screens the tool's help lists after "SCREEN:", up to the full stop.
std::vector<QString> screensInHelp(const std::string& help) {
    std::vector<QString> screens;
    const std::size_t at = help.find("SCREEN:");
    if (at == std::string::npos) return screens;
    const std::string list = help.substr(at + 7, help.find('.', at) - at - 7);
    for (const QString& name : QString::fromStdString(list).split(',')) screens.push_back(name.simplified());
    return screens;
}

TEST_F(LocaleTexts, EveryScreensTextsAreTheSameUnderCommaLocales) {
    ASSERT_NO_FATAL_FAILURE(expectLocalesInForce());
    if (HasFailure()) return;
    const std::vector<QString> screens = screensInHelp(expectSameUnderEveryLocale({{"--help"}})[0].out);
    ASSERT_EQ(screens.size(), 14u);
    // The Random Numbers Generator's five numbers come from the clock, but it shows them
    // as lit cells and writes no text, so its texts compare whole like every other's.
    ASSERT_NE(std::find(screens.begin(), screens.end(), "random"), screens.end());

    // Each screen with each setting it takes, over the shipped archive of 663 draws, then
    // over one of 1234 where counts and draws pass 1000. What a screen takes is what the
    // tool accepts under C; a few refusals, whose messages carry numbers too, are compared
    // as well.
    const struct {
        int draws;
        std::vector<QStringList> settings;
        std::vector<QStringList> refusals;
    } passes[] = {
        {663,
         {{}, {"--number", "7"}, {"--span", "5"}, {"--span", "6"}, {"--draw", "0"}, {"--draw", "662"}},
         {{"render", "regression", "--texts", "--number", "35"},
          {"render", "frequency", "--texts", "--span", "6"},
          {"render", "main", "--texts", "--draw", "1"}}},
        {1234,
         {{}, {"--span", "6"}, {"--draw", "1233"}},
         {{"render", "chart-date", "--texts", "--draw", "99999"}, {"render", "entry-date", "--texts", "--draw", "0"}}},
    };
    for (const auto& pass : passes) {
        if (pass.draws != 663) {
            ASSERT_NO_FATAL_FAILURE(writeLongArchive(pass.draws));
        }
        std::vector<Job> tries;
        for (const QString& screen : screens) {
            for (const QStringList& s : pass.settings) {
                tries.push_back({TOOL_BINARY, QStringList{"render", screen, "--texts"} + s, environment(CLocale)});
            }
        }
        const std::vector<Output> tried = runAll(tries);
        std::vector<QStringList> calls;
        for (std::size_t i = 0; i < tries.size(); ++i) {
            if (tried[i].code == 0) {
                calls.push_back(tries[i].args);
            } else {  // only a setting is refused, never a screen as it opens
                EXPECT_GT(tries[i].args.size(), 3) << tries[i].args.join(' ').toStdString() << ": " << tried[i].err;
            }
        }
        const std::size_t accepted = calls.size();
        calls.insert(calls.end(), pass.refusals.begin(), pass.refusals.end());
        const std::vector<Output> underC = expectSameUnderEveryLocale(calls);
        for (std::size_t i = accepted; i < calls.size(); ++i) {
            EXPECT_EQ(underC[i].code, 2) << calls[i].join(' ').toStdString();
        }
        // The comparison covers figures with decimals: the Regression Analyzer's
        // correlations (4 decimals) and frequencies (2 decimals, then "%").
        const auto regression = std::find(calls.begin(), calls.end(), QStringList{"render", "regression", "--texts"});
        ASSERT_NE(regression, calls.end());
        const std::string& figures = underC[static_cast<std::size_t>(regression - calls.begin())].out;
        EXPECT_TRUE(holdsFigure(figures, 4, "\"")) << figures;
        EXPECT_TRUE(holdsFigure(figures, 2, "%\"")) << figures;
    }
}

TEST_F(LocaleTexts, ArchiveCommandsWriteAndReadTheSameUnderCommaLocales) {
    ASSERT_NO_FATAL_FAILURE(expectLocalesInForce());
    if (HasFailure()) return;
    ASSERT_NO_FATAL_FAILURE(writeLongArchive(1234));
    std::vector<DrawRecord> longer = readArchive(testing::shippedArchiveText()).draws;
    while (longer.size() < 1300) {
        const DrawRecord again = longer[longer.size() - 663];
        longer.push_back(again);
    }
    const std::string history = scratchFile("history.txt", historyText(longer));
    // A fault past line 1000 of a comma-separated file: draw 1300 with a 35.
    const std::string faulty = writeArchive(longer) + "1300," + isoDate(1300) + ",1,2,3,4,35\n";
    const std::string bad = scratchFile("bad.csv", faulty);

    const std::vector<Output> underC = expectSameUnderEveryLocale({
        {"--help"},
        {"--version"},
        {"check"},
        {"export"},
        {"import", QString::fromStdString(history), "--dry-run"},
        {"import", QString::fromStdString(bad), "--dry-run"},
        {"render", "skipping", "--texts", "--number", "12", "--span", "6"},
    });
    // What was compared holds numbers past 1000.
    EXPECT_NE(underC[2].out.find("1234 draws"), std::string::npos) << underC[2].out;
    EXPECT_NE(underC[4].out.find("draws: 1300"), std::string::npos) << underC[4].out;
    EXPECT_NE(underC[5].err.find("line 1302"), std::string::npos) << underC[5].err;
}

TEST_F(LocaleTexts, FiguresAndHitsAreTheSameUnderCommaLocales) {
    ASSERT_NO_FATAL_FAILURE(expectLocalesInForce());
    if (HasFailure()) return;
    // Indexes and counts past 1000, where a locale would group them.
    ASSERT_NO_FATAL_FAILURE(writeLongArchive(1234));
    const std::vector<QStringList> calls{
        {"figures", "frequency"},
        {"figures", "regression", "--number", "7"},
        {"figures", "regression", "--number", "7", "--json"},
        {"figures", "conjunction", "--span", "2"},
        {"figures", "overdue"},
        {"figures", "overdue", "--json"},
        {"figures", "patterns"},
        {"figures", "skipping", "--span", "6"},
        {"figures", "frequency-chart"},
        {"figures", "trend-graph", "--draw", "1000", "--json"},
        {"hits", "1", "2", "3", "4", "5", "--at-least", "2"},
        {"figures", "frequency", "--summary"},
        {"figures", "skipping", "--span", "6", "--json"},
    };
    const std::vector<Output> underC = expectSameUnderEveryLocale(calls);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(underC[i].code, 0) << calls[i].join(' ').toStdString();
    // What was compared holds decimals (correlations, ratings, the walk) and large numbers.
    EXPECT_TRUE(holdsFigure(underC[1].out, 1, "")) << underC[1].out;
    EXPECT_TRUE(holdsFigure(underC[5].out, 1, "")) << underC[5].out;
    EXPECT_TRUE(holdsFigure(underC[9].out, 1, "}")) << underC[9].out;
    EXPECT_NE(underC[6].out.find("\n1233,"), std::string::npos) << underC[6].out;
    EXPECT_NE(underC[10].out.find("against the 1234 draws"), std::string::npos) << underC[10].out;
    // The sentences and the tests hold decimals too.
    EXPECT_TRUE(holdsFigure(underC[11].out, 1, " on 33 degrees")) << underC[11].out;
    EXPECT_TRUE(holdsFigure(underC[12].out, 1, "")) << underC[12].out;
}

}  // namespace
}  // namespace quorvane
