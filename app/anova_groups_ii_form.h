// The calculator window for ANOVA with multiple groups (II).
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm13 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm13(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
