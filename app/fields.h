// The bridge between edit boxes and the number text rules.
#pragma once

#include <cstdint>

#include "numtext/extended.h"

class QLineEdit;

namespace quillmark {

// The field's text by the real-text rule; throws EConvertError.
Extended ReadRealField(const QLineEdit* field);
// The field's text by the integer-text rule; throws EConvertError.
std::int32_t ReadIntegerField(const QLineEdit* field);
// Writes FormatResult(value). An equal text is left alone, so the field is
// not redrawn and a selection in it survives; a new text shows its beginning.
void ShowResult(QLineEdit* field, Extended value);
// Empties the field; an empty field is left alone.
void ClearField(QLineEdit* field);

}  // namespace quillmark
