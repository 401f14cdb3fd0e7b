#include "Unit5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent)
    : Form(QStringLiteral("Tamsel算命-科学育儿"), QSize(382, 285), Placement::Desktop, parent) {
    setObjectName(QStringLiteral("Form5"));
}
