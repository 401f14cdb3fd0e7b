#pragma once
// The perpetual-calendar window: its browser shows the calendar page.
// Created hidden at start; shown on demand, hidden again when closed.

#include "web/Form.h"

class TForm3 : public tamsel::web::Form {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

extern TForm3* Form3;
