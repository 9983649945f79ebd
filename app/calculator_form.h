// What every calculator window shares: the frame, Panel1, the field roles,
// Timer1 and its tick with the guarded reading step, mode buttons, and the
// report of a fault that escapes a tick.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/fields.h"

namespace quillmark {

class TCalculatorForm : public QWidget {
    Q_OBJECT

public:
    // clientWidth × clientHeight is the designed client area; the window
    // starts hidden and its Timer1 ticks every 1000 ms from now on.
    TCalculatorForm(const char* componentName, int clientWidth, int clientHeight, QWidget* parent = nullptr);

    QFrame* Panel1;
    QTimer* Timer1;

    // One tick as Timer1 runs it: Timer1Timer, with a fault that escapes it
    // sent to the error report. A fault is reported once; the window reports
    // again only after a tick that ends without that same fault.
    void Tick();

    // A launcher button: shows a hidden window (centred the first time, where
    // it was left after that), restores a minimised one; does nothing to a
    // shown one.
    void ShowFromLauncher();

protected:
    // The calculator's refresh tick. Reads, computes, shows; may throw.
    virtual void Timer1Timer() = 0;

    // When the window is first polished, every field is paired with its
    // caption (see PairCaptionsWithFields); when it is shown, the names are
    // brought up to date with the captions.
    bool event(QEvent* event) override;

    // Controls on Panel1 at their designed places; each gets `name` as its
    // object name so tests and tools find it. Captions of results are navy.
    QLabel* AddTitle(const char* name, const QString& caption, int left, int top, int width, int height);
    QLabel* AddCaption(const char* name, const QString& caption, int left, int top, int width, int height,
                       bool navy = false);
    QLineEdit* AddInputField(const char* name, int left, int top, int width = 121, int height = 21);
    QLineEdit* AddResultField(const char* name, int left, int top, int width = 121, int height = 19);
    // `onClick` runs only when the button goes from not checked to checked by
    // the user, never at creation and never when the checked one is clicked.
    QRadioButton* AddModeButton(const char* name, const QString& caption, int left, int top, int width,
                                int height, bool checked, std::function<void()> onClick);

    // Sets the tab order to the given sequence.
    static void SetTabOrder(std::initializer_list<QWidget*> widgets);
    // Mode handlers enable and disable captions and fields in groups.
    static void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled);
    // A caption that a mode handler changes gets the width of the widest text
    // it can hold, so no mode cuts it off.
    static void FitWidestCaption(QLabel* label, std::initializer_list<const char*> captions);

    // The guarded region: runs `body`; when it throws anything, clears the
    // listed fields in order and returns false. Nothing is reported.
    template <class Body>
    bool Guarded(Body&& body, std::initializer_list<QLineEdit*> clearOnFailure) {
        try {
            body();
            return true;
        } catch (...) {
            for (QLineEdit* field : clearOnFailure) ClearField(field);
            return false;
        }
    }

private:
    // Runs an event handler so no exception leaves it into Qt's event loop.
    void RunHandler(const std::function<void()>& handler);

    // A screen reader announces a field by its caption, so each edit box is
    // paired by geometry with the caption label on its row to its left (or,
    // in windows laid out in one column, the label just above it); the label
    // becomes the field's buddy and its text the field's accessible name.
    // Where two fields share a row caption, the column head above them is
    // added ("Mean (m): Group 2"), or else their place ("(2 of 2)").
    void PairCaptionsWithFields();
    // Sets each paired field's accessible name from its caption's current
    // text, so a caption changed by a mode handler renames its field too.
    void UpdateAccessibleNames();

    struct CaptionedField {
        QLineEdit* field;
        QLabel* caption;
        QLabel* columnHead;  // or nullptr
        int place;           // 1-based place among the fields sharing the caption
        int sharing;         // how many fields share the caption on this row
    };

    QLabel* title_ = nullptr;
    std::vector<CaptionedField> captionedFields_;
    std::optional<std::string> reportedFault_;
};

// The one look of the program: Fusion style and an 8-point (11-pixel)
// sans-serif with Arial-like metrics, so 19-character results fit 121 pixels.
void ApplyQuillmarkLook();

}  // namespace quillmark
