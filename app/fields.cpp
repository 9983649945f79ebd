#include "app/fields.h"

#include <QLineEdit>

namespace quillmark {

void ShowResult(QLineEdit* field, const ResultText& result) {
    const QString text = QString::fromUtf8(result.view());
    if (field->text() == text) return;
    field->setText(text);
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
