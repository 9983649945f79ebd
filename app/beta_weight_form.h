// The calculator window for standardized beta weights.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm10 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm10(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
