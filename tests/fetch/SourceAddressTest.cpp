// SPDX-License-Identifier: GPL-2.0-or-later
// The addresses a source may have: http, https, a file: URL or a local path, and nothing else.
#include <gtest/gtest.h>

#include <QDir>

#include "fetch/SourceAddress.h"

namespace quorvane {
namespace {

TEST(SourceAddress, TakesWebAddressesAndLocalFilesOnly) {
    struct Case {
        const char* given;
        const char* text;  // as kept ("./" for the current folder); empty when refused
        bool local;
        const char* why;   // part of the refusal
    };
    const QString here = QDir::currentPath();
    const Case cases[] = {
        {"https://results.example/draws.csv", "https://results.example/draws.csv", false, ""},
        {"  HTTP://results.example/a?x=1  ", "http://results.example/a?x=1", false, ""},
        {"file:///tmp/draws.csv", "/tmp/draws.csv", true, ""},
        {"/tmp/../tmp/draws.csv", "/tmp/draws.csv", true, ""},
        {"file:///tmp/../tmp/./draws.csv", "/tmp/draws.csv", true, ""},
        {"FILE:///tmp/draws.csv", "/tmp/draws.csv", true, ""},
        {"draws.csv", "./draws.csv", true, ""},
        {"sub/../draws.csv", "./draws.csv", true, ""},
        {"/tmp/draws:1995.csv", "/tmp/draws:1995.csv", true, ""},  // a colon inside a path is no scheme
        {"results/x:y.csv", "./results/x:y.csv", true, ""},
        {"C:\\results\\draws.csv", "./C:\\results\\draws.csv", true, ""},  // a Windows drive is no scheme: a relative name here
        {"ftp://results.example/draws.csv", "", false, "ftp address"},
        {"mailto:someone@results.example", "", false, "mailto address"},
        {"https:///draws.csv", "", false, "no host"},
        {"http:///draws.csv", "", false, "no host"},
        {"http://results example/draws.csv", "", false, "is not a valid address: "},  // and why
        {"", "", false, "empty"},
        {" \t ", "", false, "empty"},
        {"file:", "", false, "names no local file"},
        {"FTP://results.example/draws.csv", "", false, "is a ftp address"},
    };
    for (const Case& c : cases) {
        QString why;
        const std::optional<SourceAddress> address = readSourceAddress(QString::fromUtf8(c.given), why);
        const QString text = QString::fromUtf8(c.text);
        const bool taken = !text.isEmpty();
        ASSERT_EQ(address.has_value(), taken) << c.given << ": " << why.toStdString();
        if (!address) {
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << c.given << ": " << why.toStdString();
            continue;
        }
        EXPECT_EQ(address->isLocal(), c.local) << c.given;
        const QString expected = text.startsWith("./") ? here + text.mid(1) : text;
        EXPECT_EQ(address->text(), expected) << c.given;
    }
}

}  // namespace
}  // namespace quorvane
