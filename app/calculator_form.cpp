// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/calculator_form.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QStringEncoder>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>

#include "app/copy_results.h"
#include "app/error_report.h"
#include "app/input_field.h"
#include "app/launcher_form.h"
#include "app/shell.h"
#include "app/standard_effect_sizes_form.h"
#include "catalogue/catalogue.h"
#include "forms/form_bindings.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// Builds a calculator window from a stored control table and keeps its results current. The
// constructor makes the controls, widens captions, sets the tab order, binds the catalogue's modes
// to the fields and then starts a one-second timer. Each tick calls the derived class's
// Timer1Timer, which can use RunCalculator to evaluate the checked mode and write or blank its
// results. Mode buttons change the controls through the same table. Captions are paired with
// fields by geometry to give accessible names, and a mode's inputs can be handed out or loaded as
// a case.
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kAqua(0x00, 0xFF, 0xFF);

// A row caption is designed at its field's top, a pixel or two off at most;
// a word-wrapped caption starts there too and runs on below.
constexpr int kRowTolerance = 8;
// How far above its field a caption of a one-column layout may sit.
constexpr int kCaptionAboveGap = 30;

// Tops at 100 and 108 share a row, 100 and 109 do not; heights play no part.
bool OnSameRow(const QRect& label, const QRect& field) { return std::abs(label.top() - field.top()) <= kRowTolerance; }

// A label may reach two pixels into the field: one with top 20 and height 16 ends at 36 and still
// counts as above a field whose top is 34.
bool Above(const QRect& label, const QRect& field) { return label.top() + label.height() <= field.top() + 2; }

// The caption on the field's row, to its left: the nearest such label.
QLabel* RowCaption(const QRect& field, const QList<QLabel*>& labels) {
    QLabel* nearest = nullptr;
    for (QLabel* label : labels) {
        const QRect g = label->geometry();
        // The greatest left edge wins: of captions at x 10 and 120 before a field at 200, the
        // second is taken.
        if (g.left() < field.left() && OnSameRow(g, field) && (!nearest || g.left() > nearest->x())) nearest = label;
    }
    return nearest;
}

// The caption just above the field, starting within its width.
QLabel* CaptionAbove(const QRect& field, const QList<QLabel*>& labels) {
    QLabel* nearest = nullptr;
    for (QLabel* label : labels) {
        const QRect g = label->geometry();
        const bool inColumn = g.left() >= field.left() - kRowTolerance && g.left() < field.right();
        // A label beside or below the field gives a small or negative gap and passes this test;
        // the call to Above is what rules it out.
        const bool close = field.top() - (g.top() + g.height()) <= kCaptionAboveGap;
        if (Above(g, field) && inColumn && close && (!nearest || g.top() > nearest->y())) nearest = label;
    }
    return nearest;
}

bool OverlapsColumn(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

// Only the enabled groups take the colour: a caption disabled with its mode
// must grey like any other disabled control.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // A label draws its text with WindowText and an edit field with Text, so setting both
        // serves either kind.
        palette.setColor(group, QPalette::WindowText, colour);
        palette.setColor(group, QPalette::Text, colour);
    }
    widget->setPalette(palette);
}

// Rethrows the stored exception, as an exception_ptr gives no direct access to what it holds; it
// must not be null. Exceptions not derived from std::exception share one text, so Tick takes two
// different ones in a row for the same fault.
std::string MessageOf(std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

// The length is passed along because a string_view need not end in a null byte.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// qFatal ends the program, so the dereference is reached only with a table that was found.
const FormLayout& LayoutOf(std::string_view component) {
    const FormLayout* layout = FindFormLayout(component);
    if (!layout) qFatal("No control table for %.*s", static_cast<int>(component.size()), component.data());
    return *layout;
}

// A window's fields as the catalogue reads them: each text is converted to
// UTF-8 when it is asked for, into one buffer kept from tick to tick, as
// Evaluate is done with a text before it asks for the next.
class FieldTexts final : public InputTexts {
public:
    // Keeps references only, so the field list and the buffer must outlive this object. A view
    // returned by Text points into the buffer and is invalid after the next call.
    FieldTexts(const std::vector<QLineEdit*>& fields, std::string& buffer) : fields_(fields), buffer_(buffer) {}
    std::string_view Text(std::size_t input) const override {
        const QString text = fields_[input]->text();
        // Stateless: a lone surrogate at the end is converted as toUtf8 does,
        // not held back for a next text.
        QStringEncoder toUtf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        // requiredSpace gives an upper bound, so the buffer may be longer than the text; the view
        // ends where the encoder stopped.
        buffer_.resize(static_cast<std::size_t>(toUtf8.requiredSpace(text.size())));
        const char* end = toUtf8.appendToBuffer(buffer_.data(), text);
        return {buffer_.data(), static_cast<std::size_t>(end - buffer_.data())};
    }

    // A long text in an input field is read once, not on every tick.
    Extended ReadReal(std::size_t input) const override {
        if (const auto* field = qobject_cast<const InputField*>(fields_[input])) return field->ReadReal();
        return InputTexts::ReadReal(input);
    }
    std::int32_t ReadInteger(std::size_t input) const override {
        if (const auto* field = qobject_cast<const InputField*>(fields_[input])) return field->ReadInteger();
        return InputTexts::ReadInteger(input);
    }

private:
    const std::vector<QLineEdit*>& fields_;
    std::string& buffer_;
};

}  // namespace

// Derived classes fill their members with Find, which works because this constructor has made all
// the controls before those members are initialized.
TCalculatorForm::TCalculatorForm(std::string_view component, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Panel1(new QFrame(this)),
      Timer1(new QTimer(this)),
      layout_(LayoutOf(component)) {
    // Set first, since BindCatalogue finds the catalogue entry by this name.
    setObjectName(FromView(component));
    resize(layout_.clientWidth, layout_.clientHeight);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setGeometry(0, 0, layout_.clientWidth, layout_.clientHeight);

    const QWidget* previous = nullptr;
    for (const ControlLayout& control : layout_.controls) previous = AddControl(control, previous);
    // These three steps look controls up by name, so the whole table must have been turned into
    // widgets by now.
    FitCaptionsModesChange();
    SetTabOrder();
    BindCatalogue();

    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TCalculatorForm::Tick);
    // Timeouts arrive through the event loop, not during construction, so the derived object is
    // normally complete when Tick calls the virtual Timer1Timer.
    Timer1->start();
    MakeSecondaryWindow(this);
    OfferCopyAllResults(this);

    auto* addToSheet = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    addToSheet->setObjectName("AddToSheetShortcut");
    connect(addToSheet, &QShortcut::activated, this, &TCalculatorForm::AddToSheetRequested);
    // Qt tells the keypad's Enter from the main Return key, so it needs a shortcut of its own.
    auto* addToSheetKeypad =
        new QShortcut(QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Enter), this);
    connect(addToSheetKeypad, &QShortcut::activated, this, &TCalculatorForm::AddToSheetRequested);
}

// The companion is created and placed on the first call and kept for later ones, which only
// refresh it and bring it forward. It has this window as its parent and is deleted with it.
void TCalculatorForm::ShowStandardEffectSizes() {
    if (!standardForm_) {
        standardForm_ = new TStandardEffectSizesForm(this);
        // Neither hides the other's values.
        MakeSecondaryWindow(standardForm_);
        PlaceBeside(standardForm_, this);
    }
    standardForm_->Refresh();
    BringForward(standardForm_);
}

void TCalculatorForm::OfferStandardEffectSizes() {
    // The named shortcut marks the work as done, should Polish come again. Two shortcuts on the
    // same keys would be ambiguous to Qt, and neither would be activated.
    if (findChild<QShortcut*>("StandardEffectSizesShortcut")) return;
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    shortcut->setObjectName("StandardEffectSizesShortcut");
    connect(shortcut, &QShortcut::activated, this, [this] { RunHandler([this] { ShowStandardEffectSizes(); }); });
    // Every result field of every mode, by the designed names in the catalogue.
    const CalculatorEntry* entry = FindCalculatorByComponent(objectName().toStdString());
    if (!entry) return;
    for (const ModeControls& mode : ControlsOf(*entry).modes) {
        for (std::string_view result : mode.results) {
            auto* field =
                Panel1->findChild<QLineEdit*>(QString::fromUtf8(result.data(), static_cast<qsizetype>(result.size())));
            // Modes can share a result field. The policy set on the first pass keeps it from being
            // connected twice, which would open a second menu after the first.
            if (!field || field->contextMenuPolicy() == Qt::CustomContextMenu) continue;
            field->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(field, &QWidget::customContextMenuRequested, this, [this, field](const QPoint& at) {
                // exec returns once the menu has closed, so the menu can be deleted at the end of
                // this scope.
                const std::unique_ptr<QMenu> menu(CreateResultFieldMenu(field));
                menu->exec(field->mapToGlobal(at));
            });
        }
    }
}

// The caller owns the returned menu. The field supplies only Qt's standard part; the added actions
// concern the whole calculator, whichever result was clicked.
QMenu* TCalculatorForm::CreateResultFieldMenu(QLineEdit* field) {
    QMenu* menu = field->createStandardContextMenu();
    menu->addSeparator();
    AddCopyAllResults(menu, *this);
    QAction* standard = menu->addAction("Standard effect sizes\u2026");
    standard->setObjectName("StandardEffectSizesAction");
    standard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(standard, &QAction::triggered, this, [this] { RunHandler([this] { ShowStandardEffectSizes(); }); });
    QAction* addToSheet = menu->addAction("Add to sheet");
    addToSheet->setObjectName("AddToSheetAction");
    addToSheet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    connect(addToSheet, &QAction::triggered, this, &TCalculatorForm::AddToSheetRequested);
    return menu;
}

// Polish normally comes before the first show and after the derived constructor, when the controls
// have their places. Names are built again on each Show, as captions may have changed since.
bool TCalculatorForm::event(QEvent* event) {
    if (event->type() == QEvent::Polish) {
        PairCaptionsWithFields();
        OfferStandardEffectSizes();
    }
    if (event->type() == QEvent::Show) UpdateAccessibleNames();
    return QWidget::event(event);
}

// Works from geometry in steps that build on each other: a caption for each field, the number and
// order of fields sharing it, column heads for shared rows, then buddies and names. A field
// without a caption is left out and gets no name here. A second run starts the list afresh.
void TCalculatorForm::PairCaptionsWithFields() {
    const QList<QLabel*> labels = Panel1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const QList<QLineEdit*> fields = Panel1->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    if (!title_ && !labels.isEmpty())
        title_ = *std::min_element(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QList<QLabel*> captions = labels;
    // Left in the list, the title could be taken for the caption or column head of fields below
    // it.
    captions.removeAll(title_);

    captionedFields_.clear();
    for (QLineEdit* field : fields) {
        QLabel* caption = RowCaption(field->geometry(), captions);
        if (!caption) caption = CaptionAbove(field->geometry(), captions);
        if (caption) captionedFields_.push_back({field, caption, nullptr, 1, 0});
    }

    // Each entry also meets itself in the inner loop, so sharing counts every field of the
    // caption. Fields at x 100, 160 and 220 with one caption become places 1, 2 and 3 of 3.
    for (CaptionedField& entry : captionedFields_) {
        for (const CaptionedField& other : captionedFields_) {
            if (other.caption != entry.caption) continue;
            ++entry.sharing;
            if (other.field->x() < entry.field->x()) ++entry.place;
        }
    }

    // Column heads: labels that caption no field. A head names the fields
    // of a table below it, that is, of shared rows reached from it without
    // passing a row that holds a single field in the same column.
    QList<QLabel*> heads = captions;
    for (const CaptionedField& entry : captionedFields_) heads.removeAll(entry.caption);
    for (CaptionedField& entry : captionedFields_) {
        if (entry.sharing < 2) continue;
        const QRect f = entry.field->geometry();
        for (QLabel* head : heads) {
            const QRect h = head->geometry();
            // Only the head's centre must lie within the field's width, so a head wider than its
            // column still matches.
            if (!Above(h, f) || h.center().x() < f.left() || h.center().x() > f.right()) continue;
            // The lowest head above the field wins, being the nearest.
            if (entry.columnHead && entry.columnHead->y() > h.y()) continue;
            entry.columnHead = head;
        }
        if (!entry.columnHead) continue;
        const int headBottom = entry.columnHead->y() + entry.columnHead->height();
        // Looks between the head and this row for a field in the same column that has no caption
        // or does not share one; such a field cuts the row off from the head. With a head ending
        // at 60 and this field at 120, a single field at 90 drops the head, while a shared one at
        // 90 leaves it.
        for (QLineEdit* field : fields) {
            const QRect g = field->geometry();
            if (g.top() <= headBottom || g.top() >= f.top() || !OverlapsColumn(g, f)) continue;
            const auto paired = std::find_if(captionedFields_.begin(), captionedFields_.end(),
                                             [field](const CaptionedField& e) { return e.field == field; });
            if (paired == captionedFields_.end() || paired->sharing < 2) {
                entry.columnHead = nullptr;
                break;
            }
        }
    }

    // A label has one buddy, so a shared caption points to the leftmost of its fields.
    for (const CaptionedField& entry : captionedFields_)
        if (entry.place == 1) entry.caption->setBuddy(entry.field);
    UpdateAccessibleNames();
}

// Reads the captions as they stand, so it must run again whenever they change. Caption "n" over
// two fields gives "n Group 1" where a head says "Group 1", and "n (1 of 2)" without a head.
void TCalculatorForm::UpdateAccessibleNames() {
    for (const CaptionedField& entry : captionedFields_) {
        QString name = entry.caption->text().simplified();
        if (entry.columnHead)
            name += ' ' + entry.columnHead->text().simplified();
        else if (entry.sharing > 1)
            name += QString(" (%1 of %2)").arg(entry.place).arg(entry.sharing);
        if (entry.field->accessibleName() != name) entry.field->setAccessibleName(name);
    }
    // The window has no title of its own; a screen reader names it by its
    // title label instead.
    if (title_ && accessibleName() != title_->text().simplified()) setAccessibleName(title_->text().simplified());
}

// Holds a fault until the companion is refreshed and Ticked is sent, and keeps it from escaping
// into Qt's event loop. As a lasting fault returns every second, reportedFault_ remembers its
// message: the first tick reports it, later ones with the same message stay silent, and a
// different message is reported anew.
void TCalculatorForm::Tick() {
    std::exception_ptr fault;
    try {
        Timer1Timer();
    } catch (...) {
        fault = std::current_exception();
    }
    // The companion follows the calculator's fields whatever the tick did.
    if (standardForm_ && standardForm_->isVisible()) standardForm_->Refresh();
    emit Ticked();
    if (!fault) {
        // A tick without a fault forgets the last one, so the same fault is reported again if it
        // comes back.
        reportedFault_.reset();
        return;
    }
    const std::string message = MessageOf(fault);
    if (reportedFault_ == message) return;  // the same fault again: reported once is enough
    if (ErrorReportOpen()) {
        // Another box is up; report this one when it has closed.
        reportedFault_.reset();
        return;
    }
    // Marked before the box opens: ticks run on under the modal box.
    reportedFault_ = message;
    ShowErrorReport(QString::fromStdString(message));
}

// Reads the inputs afresh, as the last tick may lag behind the fields. If a reading fails, the
// result is empty and reason holds the message; otherwise reason is left untouched.
std::optional<TCalculatorForm::SheetCase> TCalculatorForm::CaseForSheet(std::string& reason) const {
    const BoundMode& bound = CheckedMode();
    std::string buffer;
    const FieldTexts texts(bound.inputs, buffer);
    InputValues values;
    Evaluation failure;
    if (!ReadInputs(*bound.mode, texts, values, failure)) {
        reason = failure.message;
        return std::nullopt;
    }
    // Needs no null check: BindCatalogue ends the program for a window without an entry.
    const CalculatorEntry* calculator = FindCalculatorByComponent(objectName().toStdString());
    SheetCase sheetCase{std::string(calculator->name), std::string(bound.mode->name), {}};
    const std::string& separator = DecimalSeparator();
    for (std::size_t i = 0; i < bound.inputs.size(); ++i) {
        const InputEntry& input = bound.mode->inputs[i];
        std::string text;
        if (input.kind == InputKind::Integer) {
            // "$1F" reads as 31 here; the sheet reads decimal texts only.
            text = std::to_string(values.Integer(i));
        } else {
            // A real number goes out as typed, not as read, so no digits change; only the
            // separator becomes a point, as in "0,25" to "0.25".
            const std::string typed = bound.inputs[i]->text().toStdString();
            const std::string_view trimmed = TrimText(typed);
            // A text that reads holds the separator once at most.
            const std::size_t at = separator == "." ? std::string_view::npos : trimmed.find(separator);
            text = at == std::string_view::npos
                       ? std::string(trimmed)
                       : std::string(trimmed.substr(0, at)) + "." + std::string(trimmed.substr(at + separator.size()));
        }
        sheetCase.inputs.emplace_back(std::string(input.name), std::move(text));
    }
    return sheetCase;
}

// The counterpart of CaseForSheet. An unknown mode returns false with nothing changed. An input
// missing from the list empties its field, and names the mode does not have are ignored.
bool TCalculatorForm::LoadCase(std::string_view mode, const std::vector<std::pair<std::string, std::string>>& inputs) {
    const CalculatorEntry* calculator = FindCalculatorByComponent(objectName().toStdString());
    const ModeEntry* entry = FindMode(*calculator, mode);
    if (!entry) return false;
    // Compares addresses, so FindMode must return the same catalogue object that BindCatalogue
    // stored; the result is used without a check for the end.
    const auto bound =
        std::find_if(modes_.begin(), modes_.end(), [entry](const BoundMode& b) { return b.mode == entry; });
    // Must precede the filling of the fields: click runs the mode's handler, which can clear
    // fields and would wipe the loaded texts.
    if (bound->button && !bound->button->isChecked()) const_cast<QRadioButton*>(bound->button)->click();
    const QString separator = QString::fromStdString(DecimalSeparator());
    for (std::size_t i = 0; i < bound->inputs.size(); ++i) {
        const std::string_view name = entry->inputs[i].name;
        const auto given =
            std::find_if(inputs.begin(), inputs.end(), [name](const auto& p) { return p.first == name; });
        QString text = given == inputs.end() ? QString() : QString::fromStdString(given->second);
        // Given texts use a point, which becomes the window's separator: "0.25" turns into "0,25"
        // where that is a comma.
        if (separator != ".") text.replace('.', separator);
        // An equal text is left alone, because setText would move the cursor and drop the undo
        // history.
        if (bound->inputs[i]->text() != text) bound->inputs[i]->setText(text);
    }
    return true;
}

// The label is made for the first text that is not empty and lies below the designed area. With a
// client height of 300 it fills 300 to 320 and the window grows to 322; an empty text hides it and
// restores 300.
void TCalculatorForm::SetStatusLine(const QString& text) {
    if (!statusLine_) {
        if (text.isEmpty()) return;
        statusLine_ = new QLabel(this);
        statusLine_->setObjectName("SheetStatusLine");
        statusLine_->setGeometry(8, layout_.clientHeight, layout_.clientWidth - 16, 20);
        statusLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    if (statusLine_->text() == text) return;
    statusLine_->setText(text);
    statusLine_->setAccessibleName(text);
    statusLine_->setVisible(!text.isEmpty());
    resize(layout_.clientWidth, layout_.clientHeight + (text.isEmpty() ? 0 : 22));
}

QString TCalculatorForm::StatusLine() const { return statusLine_ ? statusLine_->text() : QString(); }

// The qualified name picks the free function; without it the call would find this member.
void TCalculatorForm::ShowFromLauncher() { quillmark::ShowFromLauncher(this); }

QWidget* TCalculatorForm::AddControl(const ControlLayout& control, const QWidget* previous) {
    // There is no default case, so compilers can warn when a new ControlKind is not handled here.
    switch (control.kind) {
    case ControlKind::Title:
        title_ = AddCaption(control, true);
        return title_;
    case ControlKind::Caption:
        return AddCaption(control, false);
    case ControlKind::NavyCaption:
        return AddCaption(control, true);
    case ControlKind::InputField:
    case ControlKind::ResultField:
        return AddField(control);
    case ControlKind::ModeButton: {
        // A button designed at 90 after one whose last pixel is 100 moves to 102 if the table asks
        // for clearance; designed at 110, it stays.
        QRadioButton* button = AddModeButton(control);
        // Where our font makes the button before it wider than its place.
        if (control.clearOfPrevious && previous)
            button->move(std::max(control.left, previous->geometry().right() + 2), control.top);
        return button;
    }
    }
    return nullptr;
}

QLabel* TCalculatorForm::AddCaption(const ControlLayout& control, bool navy) {
    auto* label = new QLabel(FromView(control.caption), Panel1);
    label->setObjectName(FromView(control.name));
    if (!control.enabled) label->setEnabled(false);
    if (navy) SetTextColour(label, kNavy);
    // The designed size fits the designed font; grow where ours needs more,
    // so no caption is ever cut.
    const QSize hint = label->sizeHint();
    label->setGeometry(control.left, control.top, std::max(control.width, hint.width()),
                       std::max(control.height, hint.height()));
    // A title wraps within its designed width, whatever its own wrap entry says.
    const CaptionWrap wrap = control.kind == ControlKind::Title ? CaptionWrap::InWidth : control.wrap;
    // An unwrapped caption keeps the size just set. A wrapped one starts again from the designed
    // width, so its one-line hint does not widen it.
    if (wrap == CaptionWrap::None) return label;
    label->setWordWrap(true);
    int width = control.width;
    // Widens pixel by pixel until the text fits the designed height or maxWidth is reached; the
    // label then grows taller for what still does not fit. From 120 with a limit of 150, a text
    // that first fits at 135 stops there.
    if (wrap == CaptionWrap::Widen)
        while (width < control.maxWidth && label->heightForWidth(width) > control.height) ++width;
    label->setGeometry(control.left, control.top, width, std::max(control.height, label->heightForWidth(width)));
    return label;
}

QLineEdit* TCalculatorForm::AddField(const ControlLayout& control) {
    // An input field keeps its reading while its text is unchanged and
    // refuses a text past its bound whole.
    QLineEdit* field = control.kind == ControlKind::InputField ? new InputField(Panel1) : new QLineEdit(Panel1);
    field->setObjectName(FromView(control.name));
    field->setGeometry(control.left, control.top, control.width, control.height);
    if (!control.enabled) field->setEnabled(false);
    if (control.kind != ControlKind::InputField) {
        // Read-only, unlike disabled, leaves the text selectable for copying.
        field->setReadOnly(!control.takesTyping);
        field->setFrame(false);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, kAqua);
        field->setPalette(palette);
    }
    if (control.ownFont) {
        // The window's face and size, no style, in black rather than the
        // window text colour; each attribute is set so the font no longer
        // follows the window's.
        QFont own = field->font();
        own.setFamily(own.family());
        own.setPixelSize(own.pixelSize());
        own.setWeight(QFont::Normal);
        own.setItalic(false);
        field->setFont(own);
        QPalette black = field->palette();
        black.setColor(QPalette::Text, Qt::black);
        field->setPalette(black);
    }
    return field;
}

QRadioButton* TCalculatorForm::AddModeButton(const ControlLayout& control) {
    auto* button = new QRadioButton(FromView(control.caption), Panel1);
    button->setObjectName(FromView(control.name));
    button->setGeometry(control.left, control.top, std::max(control.width, button->sizeHint().width()), control.height);
    // Radio buttons with one parent exclude each other, so checking this one unchecks any other on
    // Panel1.
    button->setChecked(control.checked);
    return button;
}

void TCalculatorForm::OnModeClick(QRadioButton* button, std::function<void()> handler) {
    // Connected only after the stored state is set: creation runs no handler,
    // and toggled(true) never fires for a click on the checked button.
    connect(button, &QRadioButton::toggled, this, [this, handler = std::move(handler)](bool on) {
        // A change of mode toggles two buttons, one off and one on; only the newly checked one may
        // run its handler.
        if (!on) return;
        RunHandler(handler);
        UpdateAccessibleNames();  // the handler may have changed captions
    });
}

// Enabling follows disabling, so a control in both lists ends up enabled. A button without an
// entry in the table changes nothing.
void TCalculatorForm::ApplyModeEffect(const QRadioButton* button) {
    const QString name = button->objectName();
    for (const ModeEffect& effect : layout_.modes) {
        if (FromView(effect.button) != name) continue;
        for (std::string_view control : effect.disable) Find<QWidget>(control)->setEnabled(false);
        for (std::string_view control : effect.enable) Find<QWidget>(control)->setEnabled(true);
        for (const CaptionChange& change : effect.captions)
            Find<QLabel>(change.control)->setText(FromView(change.caption));
        for (std::string_view field : effect.clear) ClearField(Find<QLineEdit>(field));
    }
}

// Tries each caption a mode can set and keeps the greatest width, then restores the text.
// ApplyModeEffect changes only the text, so a longer caption would otherwise be cut. A label 80
// wide with hints of 95 and 70 ends at 95.
void TCalculatorForm::FitCaptionsModesChange() {
    for (const ModeEffect& effect : layout_.modes) {
        for (const CaptionChange& change : effect.captions) {
            QLabel* label = Find<QLabel>(change.control);
            const QString stored = label->text();
            label->setText(FromView(change.caption));
            const int width = std::max(label->width(), label->sizeHint().width());
            label->setText(stored);
            label->resize(width, label->height());
        }
    }
}

// Links neighbours in pairs: names A, B, C give (A, B), then (B, C). The pairs must run in this
// order, since each call puts its second widget right after its first.
void TCalculatorForm::SetTabOrder() {
    QWidget* previous = nullptr;
    for (std::string_view name : layout_.tabOrder) {
        QWidget* widget = Find<QWidget>(name);
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// Returns null if no direct child of Panel1 has the name. The status line is a child of the window
// itself and is not found here.
QWidget* TCalculatorForm::FindControl(std::string_view name) const {
    return Panel1->findChild<QWidget*>(FromView(name), Qt::FindDirectChildrenOnly);
}

void TCalculatorForm::MissingControl(std::string_view name) const {
    qFatal("%s has no control %.*s of that kind", qPrintable(objectName()), static_cast<int>(name.size()), name.data());
}

// Resolves control names once, so ticks follow pointers instead of searching. The order is kept:
// field i of a bound mode belongs to input or result i of its catalogue entry, and other methods
// index both in step. The entries are held by address and must outlive the window.
void TCalculatorForm::BindCatalogue() {
    const CalculatorEntry* calculator = FindCalculatorByComponent(objectName().toStdString());
    if (!calculator) qFatal("No catalogue entry for %s", qPrintable(objectName()));
    for (const ModeEntry& mode : calculator->modes) {
        const ModeControls& controls = ControlsOf(*calculator, mode);
        // An empty button name becomes a null pointer, which CheckedMode takes as a mode that
        // needs no choosing.
        BoundMode bound{&mode, controls.button.empty() ? nullptr : Find<QRadioButton>(controls.button), {}, {}, {}};
        for (std::string_view input : controls.inputs) bound.inputs.push_back(Find<QLineEdit>(input));
        for (std::string_view result : controls.results) bound.results.push_back(Find<QLineEdit>(result));
        for (std::string_view field : controls.clearOnFailure) bound.clearOnFailure.push_back(Find<QLineEdit>(field));
        modes_.push_back(std::move(bound));
    }
}

// Falls back to the first mode when no button is checked, so modes_ must not be empty.
const TCalculatorForm::BoundMode& TCalculatorForm::CheckedMode() const {
    for (const BoundMode& bound : modes_)
        if (!bound.button || bound.button->isChecked()) return bound;
    return modes_.front();
}

const ModeEntry& TCalculatorForm::CheckedModeEntry() const { return *CheckedMode().mode; }

// at throws std::out_of_range for an index past the checked mode's inputs.
QString TCalculatorForm::InputText(std::size_t input) const { return CheckedMode().inputs.at(input)->text(); }

std::vector<TCalculatorForm::BoundResult> TCalculatorForm::ShownResults() const {
    const BoundMode& bound = CheckedMode();
    std::vector<BoundResult> shown;
    for (std::size_t r = 0; r < bound.results.size(); ++r) shown.push_back({&bound.mode->results[r], bound.results[r]});
    return shown;
}

// Modes can share a field, so each is listed once, where it first appears: Edit4, Edit5 and then
// Edit5, Edit6 give Edit4, Edit5, Edit6.
std::vector<QLineEdit*> TCalculatorForm::ResultFields() const {
    std::vector<QLineEdit*> fields;
    for (const BoundMode& bound : modes_)
        for (QLineEdit* field : bound.results)
            if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
    return fields;
}

// Ends in one of three ways: a failure that blanks the mode's clearOnFailure fields, a fault
// thrown for Tick to report, or results written one by one.
void TCalculatorForm::RunCalculator() {
    const BoundMode& bound = CheckedMode();
    Evaluate(*bound.mode, FieldTexts(bound.inputs, fieldText_), evaluation_);
    if (evaluation_.BlanksFields()) {
        for (QLineEdit* field : bound.clearOnFailure) ClearField(field);
        return;
    }
    // Nothing is shown before the whole computation has ended, so a reported
    // fault leaves every result with its text.
    if (evaluation_.Reports()) throw std::runtime_error(evaluation_.message);
    for (std::size_t r = 0; r < bound.results.size(); ++r) {
        // One result can lack a value while others have theirs; clearing it keeps an old number
        // from standing beside new ones.
        if (evaluation_.states[r] == ResultState::Shown)
            ShowResult(bound.results[r], evaluation_.texts[r]);
        else
            ClearField(bound.results[r]);
    }
}

// Keeps exceptions from leaving a Qt slot. Unlike Tick it reports every fault, repeated or not, as
// handlers run on a user's action and not each second.
void TCalculatorForm::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ShowErrorReport(QString::fromStdString(MessageOf(std::current_exception())));
    }
}

// Must run before any calculator window is made, since captions are measured with the current font
// at construction and not again later.
void ApplyQuillmarkLook() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    // Layout places are in pixels, so the font is too; a size in points would vary with the
    // screen's resolution.
    font.setPixelSize(11);
    QApplication::setFont(font);
}

}  // namespace quillmark
