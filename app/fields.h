// SPDX-License-Identifier: GPL-3.0-or-later
// How the program writes its fields.
#pragma once

#include "numtext/number_text.h"

class QLineEdit;

namespace quillmark {

// Writes a result's text. An equal text is left alone, so the field is not
// redrawn and a selection in it survives; a new text shows its beginning.
void ShowResult(QLineEdit* field, const ResultText& text);
// Empties the field; an empty field is left alone.
void ClearField(QLineEdit* field);

}  // namespace quillmark
