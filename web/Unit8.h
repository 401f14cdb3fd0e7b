#pragma once
// The birth-chart window: asks the birth-chart service and shows its reading.
// Created hidden at start; shown on demand, hidden again when closed.

#include "web/Form.h"

class TForm8 : public tamsel::web::Form {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
};

extern TForm8* Form8;
