// The calculator window for t-test statistics.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm8 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm8(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
