// The calculator window for ANOVA with multiple groups (I).
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm7 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm7(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
