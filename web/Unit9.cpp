#include "Unit9.h"

TForm9* Form9 = nullptr;

TForm9::TForm9(QWidget* parent)
    : Form(QStringLiteral("Tamsel起名"), QSize(425, 440), Placement::MainWindow, parent) {
    setObjectName(QStringLiteral("Form9"));
}
