// SPDX-License-Identifier: GPL-2.0-or-later
// A data folder of the test's own, and the user's archive file written there as it stands,
// for tests that start from a file of their own (sound or not).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "store/ArchiveStore.h"
#include "support/FileContents.h"

namespace quorvane::testing {

// Points XDG_DATA_HOME at a temporary folder for the test, and back when it ends; reads the
// files the test leaves there.
class DataHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
    }
    void TearDown() override { qunsetenv("XDG_DATA_HOME"); }

    // The file's bytes, or none when it cannot be read.
    static QByteArray fileBytes(const QString& path) { return testing::fileBytes(path); }

    QTemporaryDir home;
};

// Whether the whole text was written.
inline bool writeUserArchive(const std::string& text) {
    return writeWholeFile(userArchivePath(), text);
}

}  // namespace quorvane::testing
