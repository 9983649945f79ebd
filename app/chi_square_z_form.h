// The calculator window for chi-square and z statistics.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm9 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm9(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
