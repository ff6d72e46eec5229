// SPDX-License-Identifier: GPL-2.0-or-later
// A data folder of its own for each test of quorvane-archive, and the tool run in-process.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "data/ArchiveFormat.h"
#include "data/DrawCalendar.h"
#include "store/ArchiveBackups.h"
#include "store/ArchiveStore.h"
#include "store/InstanceLock.h"
#include "support/Fixtures.h"
#include "support/UserArchive.h"
#include "tool/ArchiveTool.h"

namespace quorvane::testing {

// The lines of a text, each without its '\n'; a last line without one is left out.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// A draw entered as the data-entry screen saves it: empty, or why it was not saved.
inline std::string saveEntered(const std::vector<DrawRecord>& draws, const InstanceLock& lock) {
    // Over the archive the program read: the file as it is now.
    std::optional<QString> fault;
    rememberArchive(archiveIdentityNow(fault));
    const ArchiveWrite written = saveEntry(draws, lock);
    return written.failure ? written.failure->toStdString() : std::string();
}

class ToolTest : public DataHomeTest {
protected:

    static ToolRun tool(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        ToolRun r;
        r.code = runArchiveTool(args, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }

    // The tool writing to a standard output that takes nothing, as a full disk or a closed
    // pipe would: its error output and exit code.
    static ToolRun toolIntoFailedOutput(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        out.setstate(std::ios::badbit);
        ToolRun r;
        r.code = runArchiveTool(args, out, err);
        r.err = err.str();
        return r;
    }

    // A file in the test's scratch folder (not the data folder).
    std::string scratchFile(const std::string& name, const std::string& text) {
        const QString path = scratch.filePath(QString::fromStdString(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), static_cast<qint64>(text.size()));
        return path.toStdString();
    }

    static std::string bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(none)");
    }

    static void writeUserArchive(const std::string& text) { ASSERT_TRUE(testing::writeUserArchive(text)); }

    // Every file in the backups folder, in the order of their names.
    static QStringList backupFiles() { return QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Their texts, in the same order.
    static std::vector<std::string> backupTexts() {
        std::vector<std::string> texts;
        for (const QString& name : backupFiles()) texts.push_back(bytesOf(backupFolder() + "/" + name));
        return texts;
    }

    QTemporaryDir scratch;
};

// A history as a results page gives it: semicolons, M/D/YYYY dates first, newest first.
// `first`: the draw index of draws[0].
inline std::string historyText(const std::vector<DrawRecord>& draws, int first = 0) {
    std::string text = "Draw date;Winning numbers\n";
    for (int i = static_cast<int>(draws.size()) - 1; i >= 0; --i) {
        const DrawDateResult d = DrawDate(first + i);
        text += std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
        // Highest number first, as some pages list them.
        for (int k = 4; k >= 0; --k) {
            text += ';';
            text += std::to_string(draws[static_cast<std::size_t>(i)].numbers[k]);
        }
        text += "\n";
    }
    return text;
}

// The numbers alone, a draw a line, oldest first: readable only with --oldest-first.
inline std::string undatedText(const std::vector<DrawRecord>& draws) {
    std::string text;
    for (const DrawRecord& d : draws) {
        for (int k = 0; k < 5; ++k) text += std::to_string(d.numbers[k]) + (k < 4 ? "," : "\n");
    }
    return text;
}

// For update: a settings folder of the test's own (the source is kept there), a short stall
// timeout, and an archive of draws 0..299 with the latest results, draws 290..309, as a
// page gives them. Draw 309 is Monday 1995-06-12 (see the import's tests).
class UpdateTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ASSERT_TRUE(config.isValid());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("QUORVANE_TEST_STALL_MS", "400");
        before = writeArchive(std::vector<DrawRecord>(all.begin(), all.begin() + 300));
        writeUserArchive(before);
        latest = QByteArray::fromStdString(historyText(std::vector<DrawRecord>(all.begin() + 290, all.end()), 290));
    }
    void TearDown() override {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("QUORVANE_TEST_STALL_MS");
        ToolTest::TearDown();
    }

    QTemporaryDir config;
    const std::vector<DrawRecord> all = sequentialDraws(310);
    std::string before;
    QByteArray latest;
};

}  // namespace quorvane::testing
