// Checks of a calculator window's layout shared by the ANOVA window tests.
#pragma once

#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace quillmark {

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

// A click on the button's indicator, as a user makes it.
inline void Click(QRadioButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

}  // namespace quillmark
