// The calculator window for two independent groups.
#pragma once

#include "app/calculator_form.h"

namespace quillmark {

// Not built yet: the common frame, empty.
class TForm2 : public TCalculatorForm {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

protected:
    void Timer1Timer() override;
};

}  // namespace quillmark
