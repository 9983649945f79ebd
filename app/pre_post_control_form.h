// The calculator window for pre-post-control design.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm4 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
