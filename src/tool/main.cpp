#include <QCoreApplication>
#include <iostream>

#include "tool/ArchiveTool.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return quorvane::runArchiveTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
