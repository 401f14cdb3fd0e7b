#pragma once
// The window of the two traditional gender methods.
// Created hidden at start; shown on demand, hidden again when closed.

#include "web/Form.h"

class TForm7 : public tamsel::web::Form {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
};

extern TForm7* Form7;
