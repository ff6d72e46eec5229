// SPDX-License-Identifier: GPL-2.0-or-later
// Test entry point for tests that need a Qt application object: a QApplication for those
// that make widgets, or only as much of one as the code under test links (Qt Core for the
// archive store, Qt Gui for the pictures), so that a test links no more of Qt than its code
// does. Widgets are made on the offscreen platform unless the caller chose one (the
// end-to-end tests run under Xvfb).
#include <gtest/gtest.h>

#if defined(QUORVANE_TEST_CORE)
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#elif defined(QUORVANE_TEST_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
