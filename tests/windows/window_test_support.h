// Helpers for driving windows through their real widgets.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "app/calculator_form.h"
#include "app/error_report.h"
#include "numtext/number_text.h"

namespace quillmark {

// Captures error reports instead of opening a box, for as long as it lives.
class ReportCapture {
public:
    ReportCapture() {
        SetErrorReporter([this](const QString& title, const QString& message) {
            titles << title;
            messages << message;
        });
    }
    ~ReportCapture() { SetErrorReporter({}); }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    QStringList titles;
    QStringList messages;
};

// Replaces a field's text the way a user does: select all, then type.
inline void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// The object names of the widgets that Tab reaches from `start` on, as many
// as `count`, in order (labels and other widgets that take no focus skipped).
inline QStringList TabOrderFrom(QWidget* start, int count) {
    QStringList names{start->objectName()};
    for (QWidget* w = start->nextInFocusChain(); names.size() < count && w != start; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) names << w->objectName();
    return names;
}

// The focus chain from `start`: unlike Tab itself this lists every mode
// button and disabled fields, since Tab enters a mode group only at its
// checked button.
inline QStringList FocusChainFrom(QWidget* start, int count) {
    QStringList names{start->objectName()};
    for (QWidget* w = start->nextInFocusChain(); names.size() < count && w != start; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus) names << w->objectName();
    return names;
}

// The environment every window test starts from: the program's look, the
// title a program file named "quillmark" gets, and the "." separator.
inline void PrepareWindowTests() {
    QApplication::setApplicationName(ApplicationTitleFromProgramPath("quillmark"));
    ApplyQuillmarkLook();
    SetDecimalSeparator(".");
}

}  // namespace quillmark
