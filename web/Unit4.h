#pragma once
// The almanac window: today's almanac page in its browser.
// Created hidden at start; shown on demand, hidden again when closed.

#include "web/Form.h"

class TForm4 : public tamsel::web::Form {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
};

extern TForm4* Form4;
