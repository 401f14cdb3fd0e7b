#include "Unit8.h"

TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent)
    : Form(QStringLiteral("命造简批"), QSize(585, 385), Placement::MainWindow, parent) {
    setObjectName(QStringLiteral("Form8"));
}
