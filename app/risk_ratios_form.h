// The calculator window for risk ratio, odds ratio and risk difference.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm12 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm12(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
