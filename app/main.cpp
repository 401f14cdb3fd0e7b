#include "Application.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    tamsel::app::PrepareProcess();
    QApplication app(argc, argv);
    tamsel::app::PrepareApplication(app);
    tamsel::app::Windows windows;
    windows.main().show();
    const int status = QApplication::exec();
    // The secondary windows end with the main window.
    return status;
}
