#include "Cli.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // The SQLite driver is a plugin: loading it needs the application object.
    QCoreApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int rc = tamsel::cli::Run(args, {std::cin, std::cout, std::cerr});
    std::cout.flush();
    return rc;
}
