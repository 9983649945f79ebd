// The calculator window for F-value of a two-group ANOVA.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm6 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
