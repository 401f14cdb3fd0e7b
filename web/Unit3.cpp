#include "Unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent)
    : Form(QStringLiteral("查看万年历"), QSize(319, 258), Placement::Desktop, parent) {
    setObjectName(QStringLiteral("Form3"));
}
