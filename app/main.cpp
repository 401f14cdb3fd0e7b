#include "Unit1.h"

#include <QApplication>

#include <unistd.h>

int main(int argc, char** argv) {
    // Chromium refuses to start its sandbox as root; a root session would
    // otherwise get no browser at all.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tamsel"));
    QApplication::setApplicationDisplayName(QStringLiteral("rozTamsel"));

    TForm1 form1;
    form1.show();
    return QApplication::exec();
}
