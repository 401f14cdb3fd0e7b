#include "Unit6.h"

TForm6* Form6 = nullptr;

TForm6::TForm6(QWidget* parent)
    : Form(QStringLiteral("Tamsel算命 - 姻缘注定"), QSize(464, 344), Placement::Desktop, parent) {
    setObjectName(QStringLiteral("Form6"));
}
