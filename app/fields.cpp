#include "app/fields.h"

#include <QLineEdit>

#include "app/input_field.h"

#include "numtext/number_text.h"

namespace quillmark {

Extended ReadRealField(const QLineEdit* field) {
    if (const auto* input = qobject_cast<const InputField*>(field)) return input->ReadReal();
    return ReadRealText(field->text().toStdString());
}

std::int32_t ReadIntegerField(const QLineEdit* field) {
    if (const auto* input = qobject_cast<const InputField*>(field)) return input->ReadInteger();
    return ReadIntegerText(field->text().toStdString());
}

void ShowResult(QLineEdit* field, Extended value) {
    const QString text = QString::fromUtf8(FormatResult(value).view());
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
