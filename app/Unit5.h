#pragma once
// The parenting-knowledge window: six knowledge pages in its browser.
// Created hidden at start; shown on demand, hidden again when closed.

#include "web/Form.h"

class TForm5 : public tamsel::web::Form {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
};

extern TForm5* Form5;
