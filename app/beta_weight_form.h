// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window for standardized beta weights.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// The effect size r (Edit2) from a standardized β weight (Edit1). Edit2 is
// blank while β is not a number or lies outside −0.5 … 0.5; nothing is ever
// reported.
class TForm10 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm10(QWidget* parent = nullptr);

    QLabel* Label1 = Find<QLabel>("Label1");
    QLabel* Label2 = Find<QLabel>("Label2");
    QLineEdit* Edit1 = Find<QLineEdit>("Edit1");
    QLabel* Label3 = Find<QLabel>("Label3");
    QLineEdit* Edit2 = Find<QLineEdit>("Edit2");

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
