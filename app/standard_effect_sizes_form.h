// SPDX-License-Identifier: GPL-3.0-or-later
// The companion window "Standard effect sizes" of a calculator: the
// literature's indices for the values typed into the calculator, beside its
// own results, never in place of them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

#include "app/effect_picture_panel.h"
#include "catalogue/catalogue.h"
#include "standard/standard_reading.h"

namespace quillmark {

class TCalculatorForm;

// Opened from a result field's context menu or with Ctrl+I in the calculator
// (TCalculatorForm::ShowStandardEffectSizes). Refreshed by the calculator's
// own tick from the calculator's fields, whatever the calculator's results do:
// a fault or blank there leaves these values alone.
//
// A table, one row per index: the index, its value, its 95% interval, its
// variance and its reference, values to two decimals as APA style asks (no
// leading zero where the value cannot exceed 1), the full value in each
// cell's tooltip. Fields of its own take inputs the calculator lacks (the
// sample sizes of two correlations, the total N of an F or an R×C χ²); a
// one-line note says which values wait for them.
//
//   two-correlations r1 = 0.5, r2 = 0.3, n1 = 50, n2 = 60 -> row "Cohen's q":
//     value "0.24", interval "[-0.15, 0.63]"; Copy as text "q = 0.24, 95% CI [-0.15, 0.63]"
class TStandardEffectSizesForm : public QWidget {
    Q_OBJECT

public:
    // A window of the calculator's (destroyed with it); starts hidden.
    explicit TStandardEffectSizesForm(TCalculatorForm* calculator);

    enum Column { IndexColumn, ValueColumn, IntervalColumn, VarianceColumn, ReferenceColumn, ColumnCount };

    QLabel* Title;
    QLabel* Note;  // which values wait for an input; empty when none do
    QTableWidget* Table;
    QPushButton* CopyButton;
    QPushButton* CopyTextButton;
    // Below the table: the effect picture of the calculator's d (or the note
    // why it has none), refreshed with the table.
    QVBoxLayout* PanelLayout;
    EffectPicturePanel* PicturePanel;

    // The field of an optional input by its name ("n1", "N"), or nullptr.
    QLineEdit* OptionalField(const std::string& name) const;

    // Reads the calculator's fields and this window's own, computes and shows.
    // Never throws.
    void Refresh();

    // What the buttons put on the clipboard.
    QString TableText() const;
    QString ApaText() const;

private:
    const ModeEntry* CurrentMode() const;
    void ShowRows();
    void ShowPicture(const ModeEntry* mode, const InputTexts* texts);

    TCalculatorForm* calculator_;
    const CalculatorEntry* entry_;
    std::map<std::string, QLineEdit*> optionalFields_;
    std::map<std::string, QLabel*> optionalCaptions_;
    const StandardSet* set_ = nullptr;
    StandardValues values_{};
    std::vector<std::string> shownFor_;  // what the shown values follow from
};

}  // namespace quillmark
