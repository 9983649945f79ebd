// The calculator window for repeated measures.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm5 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
