// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for driving windows through their real widgets.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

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

// A click on a mode button's indicator, as a user makes it.
inline void Click(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// "A/B" for every two controls on `panel` whose rectangles overlap, so a
// caption grown to fit its text cannot silently cover a field or a button.
inline QStringList OverlappingControls(const QWidget* panel) {
    QStringList overlaps;
    const QList<QWidget*> controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                overlaps << controls[i]->objectName() + "/" + controls[j]->objectName();
    return overlaps;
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
