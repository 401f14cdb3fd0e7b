#pragma once
// The marriage-match window: the marriage page in its browser.
// Created hidden at start; shown on demand, hidden again when closed.

#include "web/Form.h"

class TForm6 : public tamsel::web::Form {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
};

extern TForm6* Form6;
