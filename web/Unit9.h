#pragma once
// The name-generator window: asks the naming service for given names.
// Created hidden at start; shown on demand, hidden again when closed.

#include "web/Form.h"

class TForm9 : public tamsel::web::Form {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);
};

extern TForm9* Form9;
