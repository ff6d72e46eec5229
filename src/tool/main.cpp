// SPDX-License-Identifier: GPL-2.0-or-later
#include <QCoreApplication>
#include <QGuiApplication>
#include <iostream>
#include <memory>

#include "tool/ArchiveTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Qt sees only the program name: the tool's own arguments are not Qt's to take.
    static int qtArgc = 1;
    std::unique_ptr<QCoreApplication> app;
    if (quorvane::archiveToolPaints(args)) {
        // Painting needs no display; a caller who chose a platform keeps it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(qtArgc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
    }
    return quorvane::runArchiveTool(args, std::cout, std::cerr);
}
