#include "app/fields.h"

#include <QLineEdit>

#include "numtext/number_text.h"

namespace quillmark {

Extended ReadRealField(const QLineEdit* field) { return ReadRealText(field->text().toStdString()); }

std::int32_t ReadIntegerField(const QLineEdit* field) { return ReadIntegerText(field->text().toStdString()); }

void ShowResult(QLineEdit* field, Extended value) {
    const QString text = QString::fromUtf8(FormatResult(value).view());
    if (field->text() == text) return;
    field->setText(text);
    // A text longer than the field must show its leading digits, not its tail.
    field->setCursorPosition(0);
}

void ClearField(QLineEdit* field) {
    if (!field->text().isEmpty()) field->clear();
}

}  // namespace quillmark
