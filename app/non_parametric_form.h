// The calculator window for non-parametric tests.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm11 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm11(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
