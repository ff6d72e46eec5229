// SPDX-License-Identifier: GPL-2.0-or-later
// Test entry point for tests that need a QApplication. Widgets are made on the offscreen
// platform unless the caller chose one (the end-to-end tests run under Xvfb).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
