// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/standard_effect_sizes_form.h"

#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "app/calculator_form.h"
#include "forms/form_bindings.h"
#include "numtext/number_text.h"
#include "picture/picture_plan.h"
#include "standard/standard_texts.h"

namespace quillmark {

namespace {

// The calculator's texts of its checked mode, as texts that live as long as
// one computation.
class FieldTexts final : public InputTexts {
public:
    // Copies every input text of the mode once, so the views Text hands out stay valid for as long
    // as this object lives. The mode may have at most kMaxInputs inputs; slots past its own stay
    // empty strings.
    FieldTexts(const TCalculatorForm& calculator, const ModeEntry& mode) {
        for (std::size_t i = 0; i < mode.inputs.size(); ++i) texts_[i] = calculator.InputText(i).toStdString();
    }
    std::string_view Text(std::size_t input) const override { return texts_[input]; }

private:
    std::array<std::string, kMaxInputs> texts_;
};

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "Sample size of the first correlation (n1):"
QString OptionalCaption(const StandardOptionalInput& input) {
    QString meaning = Q(input.meaning);
    // An empty meaning has no first character to raise, so it is left alone.
    if (!meaning.isEmpty()) meaning[0] = meaning[0].toUpper();
    return meaning + " (" + Q(input.name) + "):";
}

// The calculator's name in a title: its --list title up to the colon.
QString CalculatorName(const CalculatorEntry& entry) {
    const std::string_view title = entry.title;
    const std::size_t colon = title.find(':');
    // Without a colon, find gives npos and substr returns the whole title; "A: b" gives "A".
    return Q(title.substr(0, colon));
}

// Makes the cell's item on first use, read-only by its flags and owned by the table from setItem
// on. Later calls write only what differs, so a refresh with the same content does not make the
// table update.
void SetCell(QTableWidget* table, int row, int column, const QString& text, const QString& tip) {
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table->setItem(row, column, item);
    }
    if (item->text() != text) item->setText(text);
    if (item->toolTip() != tip) item->setToolTip(tip);
}

}  // namespace

// Qt::Window gives a child of the calculator a window of its own while the parent still destroys
// it. The catalogue entry is found by the calculator's object name, which must therefore be set
// before this runs; entry_ is null if the lookup finds nothing, and the other methods check for
// that.
TStandardEffectSizesForm::TStandardEffectSizesForm(TCalculatorForm* calculator)
    : QWidget(calculator, Qt::Window),
      Title(new QLabel(this)),
      Note(new QLabel(this)),
      Table(new QTableWidget(0, ColumnCount, this)),
      CopyButton(new QPushButton("Copy", this)),
      CopyTextButton(new QPushButton("Copy as text", this)),
      PanelLayout(new QVBoxLayout),
      PicturePanel(new EffectPicturePanel(this)),
      calculator_(calculator),
      entry_(FindCalculatorByComponent(calculator->objectName().toStdString())) {
    setObjectName(calculator->objectName() + "StandardEffectSizes");
    // Each calculator has its own, told apart by the calculator's name as
    // the heading shows it.
    const QString title = entry_ ? "Standard effect sizes: " + CalculatorName(*entry_) : "Standard effect sizes";
    setWindowTitle(title);
    setAccessibleName(title);
    Title->setObjectName("Title");
    Note->setObjectName("Note");
    Table->setObjectName("Table");
    CopyButton->setObjectName("CopyButton");
    CopyTextButton->setObjectName("CopyTextButton");
    PanelLayout->setObjectName("PanelLayout");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title);

    // One field per optional input of any mode; a mode shows its own.
    auto* inputs = new QFormLayout;
    if (entry_) {
        for (const ModeEntry& mode : entry_->modes) {
            const StandardSet* set = StandardSetOf(*entry_, mode);
            if (!set) continue;
            for (const StandardOptionalInput& input : set->optionalInputs) {
                const std::string name(input.name);
                // An input that several modes share gets one field, with the caption of the first
                // mode that lists it, so its text carries over between those modes.
                if (optionalFields_.count(name)) continue;
                auto* caption = new QLabel(OptionalCaption(input), this);
                auto* field = new QLineEdit(this);
                field->setObjectName(Q(input.name));
                field->setAccessibleName(caption->text());
                caption->setBuddy(field);
                inputs->addRow(caption, field);
                optionalFields_[name] = field;
                optionalCaptions_[name] = caption;
            }
        }
    }
    layout->addLayout(inputs);
    layout->addWidget(Note);

    Table->setHorizontalHeaderLabels({"Index", "Value", "95% interval", "Variance", "Reference"});
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setAccessibleName("Standard effect sizes");
    Table->setColumnWidth(IndexColumn, 190);
    Table->setColumnWidth(ValueColumn, 60);
    Table->setColumnWidth(IntervalColumn, 110);
    Table->setColumnWidth(VarianceColumn, 60);
    // The table asks for the height of its rows, so the picture below gets the rest.
    Table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    layout->addWidget(Table, 1);

    auto* buttons = new QHBoxLayout;
    CopyButton->setToolTip("The table as tab-separated text with the full values, for a spreadsheet");
    CopyTextButton->setToolTip("The values as an APA-style sentence");
    buttons->addWidget(CopyButton);
    buttons->addWidget(CopyTextButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Stretch 2 against the table's 1 favours the picture when the window grows.
    layout->addLayout(PanelLayout, 2);
    PanelLayout->addWidget(PicturePanel);

    // The text is built at the click, so the clipboard gets the values of the latest Refresh.
    connect(CopyButton, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(TableText()); });
    connect(CopyTextButton, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(ApaText()); });
    resize(640, 640);
}

QLineEdit* TStandardEffectSizesForm::OptionalField(const std::string& name) const {
    // A lookup with find leaves the map as it is for an unknown name; OptionalField is const and
    // could not insert one.
    const auto found = optionalFields_.find(name);
    return found == optionalFields_.end() ? nullptr : found->second;
}

const ModeEntry* TStandardEffectSizesForm::CurrentMode() const {
    // Null tells Refresh that there is nothing to compute; the calculator is asked for its checked
    // mode only when it has a catalogue entry.
    return entry_ ? &calculator_->CheckedModeEntry() : nullptr;
}

// Gathers all texts the display depends on into a key and stops if the key is the one already
// shown. Otherwise it picks the set, shows the fields that set uses, computes values_ and only
// then fills the rows and the picture, which both read set_ and values_.
void TStandardEffectSizesForm::Refresh() {
    try {
        const ModeEntry* mode = CurrentMode();
        std::optional<FieldTexts> texts;
        if (mode) texts.emplace(*calculator_, *mode);
        // All this window shows follows from the mode and these texts. The
        // tick asks every second, and an exact interval is found by a search,
        // so the same ones are not worked out again.
        std::vector<std::string> shownFor = {std::to_string(reinterpret_cast<std::uintptr_t>(mode)),
                                             DecimalSeparator()};
        // With r1 = 0.5, r2 = 0.3, n1 = 50 and n2 = 60 the key is the mode's address, the decimal
        // separator, "0.5", "0.3", "50", "60". The address comes first, so equal texts in another
        // mode still count as a change.
        if (mode)
            for (std::size_t i = 0; i < mode->inputs.size(); ++i) shownFor.emplace_back(texts->Text(i));
        // Fields hidden in this mode are part of the key too; the map keeps them in the same order
        // on each call.
        for (const auto& entry : optionalFields_) shownFor.push_back(entry.second->text().toStdString());
        if (shownFor == shownFor_) return;
        // Stored before the computation; the handler below clears it after a failure, so the next
        // tick tries again. A key has at least two entries and so never equals the empty one,
        // which also makes the first call compute.
        shownFor_ = std::move(shownFor);

        set_ = mode ? StandardSetOf(*entry_, *mode) : nullptr;
        QString title = "Standard effect sizes";
        if (entry_) title += ": " + CalculatorName(*entry_);
        if (mode && !mode->name.empty()) title += " (" + Q(mode->name) + ")";
        if (Title->text() != title) Title->setText(title);

        // A field the current set does not list is hidden but keeps its text, which is there again
        // when the user returns to a mode that uses it.
        for (const auto& [name, field] : optionalFields_) {
            bool used = false;
            if (set_)
                for (const StandardOptionalInput& input : set_->optionalInputs) used = used || input.name == name;
            field->setVisible(used);
            optionalCaptions_.at(name)->setVisible(used);
        }
        if (!set_) {
            Table->setRowCount(0);
            // Tells a calculator with no set in any mode from one where only the checked mode
            // lacks it, since the note differs.
            bool anyMode = false;
            if (entry_)
                for (const ModeEntry& other : entry_->modes) anyMode = anyMode || StandardSetOf(*entry_, other);
            Note->setVisible(true);
            Note->setText(anyMode ? "This mode has no standard effect sizes."
                                  : "This calculator has no standard "
                                    "effect sizes.");
            // The picture can come from the calculator's own results, so it is asked for even
            // without a set. The texts exist exactly when the mode does.
            ShowPicture(mode, texts ? &*texts : nullptr);
            return;
        }

        // Owns the strings that the views in the next vector point into. Both vectors get their
        // full size here and never grow, so no view is left dangling.
        std::vector<std::string> optionalTexts(set_->optionalInputs.size());
        std::vector<std::optional<std::string_view>> optional(set_->optionalInputs.size());
        for (std::size_t i = 0; i < optional.size(); ++i) {
            const QLineEdit* field = OptionalField(std::string(set_->optionalInputs[i].name));
            optionalTexts[i] = field ? field->text().toStdString() : std::string();
            // A blank field, or one with spaces only, stays nullopt and so counts as not given;
            // "50" is passed on as typed.
            if (!TrimText(optionalTexts[i]).empty()) optional[i] = optionalTexts[i];
        }
        // Fills values_ as well as giving the note, so it has to run before ShowRows and
        // ShowPicture.
        const QString note = Q(ComputeStandardFromTexts(*set_, *mode, *texts, optional, values_).note);
        if (Note->text() != note) Note->setText(note);
        Note->setVisible(!note.isEmpty());
        ShowRows();
        ShowPicture(mode, &*texts);
    } catch (...) {
        // Nothing of the companion may disturb the calculator's tick.
        shownFor_.clear();
        // Rows and picture are emptied so that none from earlier inputs stays on view.
        Table->setRowCount(0);
        PicturePanel->Show(std::nullopt, QString());
    }
}

// Expects set_ and values_ to belong to the mode and texts passed in, as Refresh arranges. Lacking
// an entry, a mode or texts, it clears the panel.
void TStandardEffectSizesForm::ShowPicture(const ModeEntry* mode, const InputTexts* texts) {
    if (!entry_ || !mode || !texts) {
        PicturePanel->Show(std::nullopt, QString());
        return;
    }
    // values_ has a fixed type for all sets, so only the leading part that this set describes is
    // passed on; without a set the span is empty.
    const std::span<const double> values =
        set_ ? std::span<const double>(values_).first(set_->values.size()) : std::span<const double>();
    // The calculator's own results of these texts, for a picture drawn from one
    // of them (Morris' d); the window's tick shows the same evaluation.
    Evaluation own;
    Evaluate(*mode, *texts, own);
    const PictureCase picture = PictureOfCase(*mode, own, values);
    PicturePanel->Show(picture.picture, Q(picture.note), Q(picture.benchmark));
}

// Needs a non-null set_, which Refresh has checked, and values_ computed for it. The row count is
// touched only when it differs, so existing items are reused.
void TStandardEffectSizesForm::ShowRows() {
    const auto rows = static_cast<int>(set_->rows.size());
    if (Table->rowCount() != rows) Table->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const StandardIndexRow& row = set_->rows[static_cast<std::size_t>(r)];
        // A row holds indexes into the set's values, not numbers. kNoValue marks an index with
        // nothing behind it, and then the formula tip and the reference stay blank.
        const StandardValueDescription* about =
            row.value == kNoValue ? nullptr : &set_->values[static_cast<std::size_t>(row.value)];
        const double value = StandardValueAt(values_, row.value);
        const double lower = StandardValueAt(values_, row.lower);
        const double upper = StandardValueAt(values_, row.upper);
        const double variance = StandardValueAt(values_, row.variance);
        const QString formula = about ? Q(about->caption) + ": " + Q(about->formula) : QString();
        SetCell(Table, r, IndexColumn, Q(row.caption), formula);
        // The cell shows the rounded form and the tip the full one: Cohen's q for r1 = 0.5 and r2
        // = 0.3 is about 0.2398, shown as "0.24".
        SetCell(Table, r, ValueColumn, Q(FormatApaValue(value, row.atMostOne)), Q(FormatStandardValue(value)));
        SetCell(Table, r, IntervalColumn, Q(FormatApaInterval(lower, upper, row.atMostOne)),
                Q(FormatFullInterval(lower, upper)));
        // A variance is not bound to stay below 1, so false keeps its leading zero.
        SetCell(Table, r, VarianceColumn, Q(FormatApaValue(variance, false)),
                row.variance == kNoValue ? QString()
                                         : Q(FormatStandardValue(variance)) + " — " +
                                               Q(set_->values[static_cast<std::size_t>(row.variance)].caption));
        SetCell(Table, r, ReferenceColumn, about ? Q(about->reference) : QString(), QString());
    }
}

// Empty when the mode has no set; otherwise built from the values of the last Refresh, not from
// the fields as they stand now.
QString TStandardEffectSizesForm::TableText() const {
    return set_ ? Q(StandardTabSeparated(*set_, values_)) : QString();
}

QString TStandardEffectSizesForm::ApaText() const { return set_ ? Q(StandardApaText(*set_, values_)) : QString(); }

}  // namespace quillmark
