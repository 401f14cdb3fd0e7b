#include "Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent)
    : Form(QStringLiteral("Tamsel算命今日黄历"), QSize(383, 408), Placement::Desktop, parent) {
    setObjectName(QStringLiteral("Form4"));
}
