// SPDX-License-Identifier: GPL-3.0-or-later
// What every calculator window shares: the frame and Panel1 with the controls
// of the window's control table, Timer1 and the one tick that runs the
// window's catalogue entry, the mode buttons' effects, and the report of a
// fault that escapes a tick.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/fields.h"
#include "catalogue/catalogue.h"
#include "forms/form_layouts.h"

class QMenu;

namespace quillmark {

class TStandardEffectSizesForm;

class TCalculatorForm : public QWidget {
    Q_OBJECT

public:
    // The window of `component` ("Form2"), built from its control table
    // (FindFormLayout) and bound to its catalogue entry by the designed field
    // names. It starts hidden and its Timer1 ticks every 1000 ms from now on.
    explicit TCalculatorForm(std::string_view component, QWidget* parent = nullptr);

    QFrame* Panel1;
    QTimer* Timer1;

    // One tick as Timer1 runs it: Timer1Timer, with a fault that escapes it
    // sent to the error report. A fault is reported once; the window reports
    // again only after a tick that ends without that same fault.
    void Tick();

    // Shows the companion window of standard effect sizes (Ctrl+I, or a
    // result field's context menu), created the first time it is asked for.
    void ShowStandardEffectSizes();
    // The companion window, or nullptr before it was first shown.
    TStandardEffectSizesForm* StandardEffectSizes() const { return standardForm_; }
    // A result field's context menu: the field's own entries, then the
    // standard effect sizes. The caller owns it.
    QMenu* CreateResultFieldMenu(QLineEdit* field);

    // The checked mode's inputs as the study sheet keeps them: each text
    // trimmed, with "." for the decimal separator whatever the locale, and
    // an integer input as its decimal value. When an input does not read,
    // returns nothing and says why in `reason` ("m1: 'x' is not a valid
    // floating point value.").
    //   two-groups "different", m1 "5,2" under "," -> {"different", {{"m1", "5.2"}, ...}}
    struct SheetCase {
        std::string calculator;                                   // the command line's name, "two-groups"
        std::string mode;                                         // empty for a calculator without modes
        std::vector<std::pair<std::string, std::string>> inputs;  // name, text
        friend bool operator==(const SheetCase&, const SheetCase&) = default;
    };
    std::optional<SheetCase> CaseForSheet(std::string& reason) const;
    // Checks the mode named `mode` (running its handler as a click would) and
    // types the given inputs into their fields with the locale's separator;
    // inputs this mode lacks are ignored, and a field not given is emptied.
    // False for a mode this calculator does not have.
    bool LoadCase(std::string_view mode, const std::vector<std::pair<std::string, std::string>>& inputs);
    // The line below the fields that says what the study sheet did with this
    // window ("Editing row 3 of the study sheet", a refused addition). Empty
    // hides it and gives the window back its designed height.
    void SetStatusLine(const QString& text);
    QString StatusLine() const;

    // A launcher button: shows a hidden window (centred the first time, where
    // it was left after that), restores a minimised one; does nothing to a
    // shown one.
    void ShowFromLauncher();

    // The checked mode's catalogue entry (the one mode of a calculator
    // without mode buttons), and the text of its input `input` in the
    // catalogue's reading order (std::out_of_range past its inputs).
    //   TForm2 with "With different sample size" checked, Edit1 "5.2":
    //   CheckedModeEntry().name -> "different", InputText(0) -> "5.2"
    const ModeEntry& CheckedModeEntry() const;
    QString InputText(std::size_t input) const;

    // A result field with its catalogue entry.
    struct BoundResult {
        const ResultEntry* entry;
        QLineEdit* field;
    };
    // The checked mode's results in showing order.
    std::vector<BoundResult> ShownResults() const;
    // Every result field of the window, of whichever mode.
    std::vector<QLineEdit*> ResultFields() const;

signals:
    // Ctrl+Return, or "Add to sheet" in a result field's context menu.
    void AddToSheetRequested();
    // After every tick, whatever it did.
    void Ticked();

protected:
    // The calculator's refresh tick. Reads, computes, shows; may throw.
    virtual void Timer1Timer() = 0;

    // When the window is first polished, every field is paired with its
    // caption (see PairCaptionsWithFields); when it is shown, the names are
    // brought up to date with the captions.
    bool event(QEvent* event) override;

    // The one calculator tick: reads the checked mode's inputs from their
    // fields in the catalogue's reading order, computes, and shows the results
    // in showing order (an equal text left alone). A failure that blanks
    // empties the mode's listed fields in order; a fault that is reported
    // throws, with every result keeping its text.
    void RunCalculator();

    // The control of the table named `name`, as built; a name the table
    // lacks, or a control of another kind, ends the program.
    template <class Control>
    Control* Find(std::string_view name) const {
        auto* control = qobject_cast<Control*>(FindControl(name));
        if (!control) MissingControl(name);
        return control;
    }
    // `handler` runs only when `button` goes from not checked to checked by
    // the user, never at creation and never when the checked one is clicked.
    void OnModeClick(QRadioButton* button, std::function<void()> handler);
    // Does what the table says choosing `button` does: disables, enables,
    // changes captions, empties fields in order.
    void ApplyModeEffect(const QRadioButton* button);

private:
    // Builds one control of the table on Panel1 at its designed place, with
    // its name as object name so tests and tools find it.
    QWidget* AddControl(const ControlLayout& control, const QWidget* previous);
    QLabel* AddCaption(const ControlLayout& control, bool navy);
    QLineEdit* AddField(const ControlLayout& control);
    QRadioButton* AddModeButton(const ControlLayout& control);
    // A caption that a mode changes gets the width of the widest text it can
    // hold, so no mode cuts it off.
    void FitCaptionsModesChange();
    void SetTabOrder();
    void BindCatalogue();
    QWidget* FindControl(std::string_view name) const;
    [[noreturn]] void MissingControl(std::string_view name) const;

    // Runs an event handler so no exception leaves it into Qt's event loop.
    void RunHandler(const std::function<void()>& handler);

    // A screen reader announces a field by its caption, so each edit box is
    // paired by geometry with the caption label on its row to its left (or,
    // in windows laid out in one column, the label just above it); the label
    // becomes the field's buddy and its text the field's accessible name.
    // Where two fields share a row caption, the column head above them is
    // added ("Mean (m): Group 2"), or else their place ("(2 of 2)").
    void PairCaptionsWithFields();
    // Ctrl+I and the result fields' context menus open the standard effect
    // sizes; set up once, when the window is first polished.
    void OfferStandardEffectSizes();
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

    // A catalogue mode with its fields, found once by their names.
    struct BoundMode {
        const ModeEntry* mode;
        const QRadioButton* button;  // nullptr without modes
        std::vector<QLineEdit*> inputs;
        std::vector<QLineEdit*> results;
        std::vector<QLineEdit*> clearOnFailure;
    };
    const BoundMode& CheckedMode() const;

    const FormLayout& layout_;
    std::vector<BoundMode> modes_;
    // Kept from tick to tick, so a tick allocates nothing for them.
    Evaluation evaluation_;
    std::string fieldText_;
    QLabel* title_ = nullptr;
    std::vector<CaptionedField> captionedFields_;
    TStandardEffectSizesForm* standardForm_ = nullptr;
    std::optional<std::string> reportedFault_;
    QLabel* statusLine_ = nullptr;
};

// The one look of the program: Fusion style and an 8-point (11-pixel)
// sans-serif with Arial-like metrics, so 19-character results fit 121 pixels.
void ApplyQuillmarkLook();

}  // namespace quillmark
