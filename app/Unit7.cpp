#include "Unit7.h"

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent)
    : Form(QStringLiteral("中国古代胎儿性别鉴定"), QSize(331, 251), Placement::MainWindow, parent) {
    setObjectName(QStringLiteral("Form7"));
}
