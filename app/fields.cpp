// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fields.h"

#include <QLineEdit>

namespace quillmark {

void ShowResult(QLineEdit* field, const ResultText& result) {
    const std::string_view text = result.view();
    // Compared as UTF-8: the text of an unchanged result, the usual case, is
    // then never converted.
    if (QAnyStringView::equal(field->text(), QUtf8StringView(text.data(), static_cast<qsizetype>(text.size())))) return;
    field->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // A text longer than the field must show its leading digits, not its tail.
    field->setCursorPosition(0);
}

void ClearField(QLineEdit* field) {
    // Not clear(): that is a user's edit, kept in the undo list one step per
    // character, so Ctrl+Z would bring back what the program emptied and the
    // list of a field emptied again and again only ever grows.
    if (!field->text().isEmpty()) field->setText(QString());
}

}  // namespace quillmark
