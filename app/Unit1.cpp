#include "Unit1.h"

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Tamsel算命 V2005 build 11.01"));
    resize(640, 480);
}
