// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launcher_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "app/calculator_form.h"
#include "app/help_window.h"
#include "app/sheet_window.h"
#include "app/shell.h"

namespace quillmark {
namespace {

// Builds the launcher window, whose twelve buttons each open one calculator, and ends the program
// when it is closed. The constructor places labels and buttons at fixed positions, while
// resizeEvent later adjusts only the buttons' widths. A click runs that button's own method, which
// passes a fixed index to ShowCalculator, and this looks up the form in the array given to
// SetCalculators. The forms therefore have to be handed over, in button-number order, before a
// click can show them. Closing first gives an open study sheet the chance to refuse.
constexpr int kClientWidth = 693;
constexpr int kClientHeight = 514;
constexpr int kButtonLeft = 40;
// With the left edge at 40, a button in the 693-pixel window is 693 - 40 - 41 = 612 wide.
constexpr int kButtonRightGap = 41;  // kept as the launcher is widened or narrowed

QFont BoldFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

// Where F1 reads the manual from, or where it belongs when it is missing.
QString ManualPlace() {
    // The constructor asks for this once, so the label keeps the place found at start-up even if
    // the manual is moved later.
    const QString found = FindManual();
    if (found.isEmpty()) return "Not found; it belongs at " + InstalledManualPath();
    return found;
}

}  // namespace

// CustomizeWindowHint turns off the default decorations, so the window has just those listed, and
// no maximize button.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName("Form1");
    setWindowTitle("Quillmark 1.0");
    resize(kClientWidth, kClientHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xB4, 0xB4, 0xB4));  // the active border's grey
    setPalette(palette);

    // Created in screen order; the tab order is set apart below, because
    // Button12 stands seventh but is reached last.
    Label1 = AddLabel("Label1", "Click a button to choose effect sizes:", 40, 16, 213, 13, false);
    Button1 = AddButton("Button1", "Effect sizes for comparison of two independent groups", 40, &TForm1::Button1Click);
    Button2 = AddButton("Button2", "Effect size for difference between two correlations", 72, &TForm1::Button2Click);
    Button3 = AddButton("Button3",
                        "Effect sizes for mean differences of two groups with unequal sample size within a "
                        "pre-post-control design",
                        104, &TForm1::Button3Click);
    Button4 = AddButton("Button4", " Effect sizes for repeated measures designs", 136, &TForm1::Button4Click);
    Button5 = AddButton("Button5", "Effect size from the F-value of ANOVA with two distinct groups", 168,
                        &TForm1::Button5Click);
    Button6 = AddButton("Button6", "Effect sizes from ANOVAs with multiple groups (I)", 200, &TForm1::Button6Click);
    // Its top of 232 puts it between Button6 at 200 and Button7 at 264.
    Button12 = AddButton("Button12", "Effect sizes from ANOVAs with multiple groups (II)", 232, &TForm1::Button12Click);
    Button7 = AddButton("Button7", "Effect sizes from the t-test statistics of dependent and independent variables",
                        264, &TForm1::Button7Click);
    Button8 = AddButton("Button8", "Effect sizes from Chi-square and z statistics", 296, &TForm1::Button8Click);
    Button9 = AddButton("Button9", "Effect size from standardized \u03B2 weights in multiple regression analysis", 328,
                        &TForm1::Button9Click);
    Button10 = AddButton("Button10",
                         "Effect sizes for non-parametric statistical tests: Mann-Whitney U, Wilcoxon W and "
                         "Kruskal-Wallis H",
                         360, &TForm1::Button10Click);
    Button11 =
        AddButton("Button11", "Effect sizes: Risk Ratio, Odds Ratio and Risk Difference", 392, &TForm1::Button11Click);
    Label4 = AddLabel("Label4", "User manual guide:", 40, 432, 110, 13, false);
    Label2 = AddLabel("Label2",
                      "Quillmark 1.0 User Manual (F1 in any window; the study sheet: Ctrl+Shift+L): what each "
                      "calculator computes, its inputs, formulas and precision, what blank results and error boxes "
                      "mean, with references.",
                      40, 452, 608, 26, true);
    Label3 = AddLabel("Label3", ManualPlace(), 40, 484, 514, 13, true);
    // The path is for display only: it can't be selected by mouse or keyboard.
    Label3->setTextInteractionFlags(Qt::NoTextInteraction);

    // The array runs by button number, not by screen position, and the tab order is taken from it.
    buttons_ = {Button1, Button2, Button3, Button4,  Button5,  Button6,
                Button7, Button8, Button9, Button10, Button11, Button12};
    // Each call links one neighbouring pair, so the pairs must be set in sequence to form a single
    // chain, ending with Button11 to Button12.
    for (std::size_t i = 1; i < buttons_.size(); ++i) setTabOrder(buttons_[i - 1], buttons_[i]);
    FollowLauncher(this);
    InstallHelpKey(this);
}

// Only the pointers are copied, so the forms must outlive their use here. Entry 0 belongs to
// Button1 and entry 11 to Button12; a null entry is allowed.
void TForm1::SetCalculators(const std::array<TCalculatorForm*, 12>& calculators) { calculators_ = calculators; }

// The button becomes a child of the window, which deletes it. The width set here is for the
// initial window size; resizeEvent takes over from there.
QPushButton* TForm1::AddButton(const char* name, const QString& caption, int top, void (TForm1::*onClick)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setFont(BoldFont());
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::blue);
    button->setPalette(palette);
    button->setAutoDefault(false);
    ClickOnReturn(button);
    button->setGeometry(kButtonLeft, top, kClientWidth - kButtonLeft - kButtonRightGap, 25);
    connect(button, &QPushButton::clicked, this, onClick);
    return button;
}

QLabel* TForm1::AddLabel(const char* name, const QString& caption, int left, int top, int width, int height,
                         bool wordWrap) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setFont(BoldFont());
    label->setWordWrap(wordWrap);
    // A single-line caption may widen its label when the font needs more room than planned. A
    // wrapped one keeps its width and grows in height instead, so the given size is a minimum in
    // the direction that can grow.
    const int fittedWidth = wordWrap ? width : std::max(width, label->sizeHint().width());
    label->setGeometry(left, top, fittedWidth, std::max(height, label->heightForWidth(fittedWidth)));
    return label;
}

// Only the width changes, keeping the right gap: a window 800 wide gives buttons of 719. Below 81
// the result would be negative, so it is held at 0. The null test covers entries of the array that
// are not filled in.
void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QPushButton* button : buttons_)
        if (button) button->resize(std::max(0, width() - kButtonLeft - kButtonRightGap), button->height());
}

// Only a direct child is looked for, so the sheet window must be parented to the launcher to be
// asked. With no sheet window, closing goes straight ahead.
void TForm1::closeEvent(QCloseEvent* event) {
    // The program ends here, so the study sheet's unsaved rows are asked for.
    if (auto* sheet = findChild<SheetWindow*>(QString(), Qt::FindDirectChildrenOnly);
        sheet && !sheet->ConfirmDiscard()) {
        // A refusal leaves the launcher open and the program running, so this has to be settled
        // before the event is accepted and quit is called.
        event->ignore();
        return;
    }
    event->accept();
    // Other windows may still be open, and closing the launcher alone would then not end the
    // program.
    QApplication::quit();
}

// The index must be 0 to 11, since the array access is unchecked. If the slot is null, the click
// does nothing.
void TForm1::ShowCalculator(int index) {
    if (TCalculatorForm* form = calculators_[static_cast<std::size_t>(index)]) form->ShowFromLauncher();
}

// Each button has a method of its own because AddButton connects a member function without
// arguments, leaving no room to pass an index. The index is the button's number less one.
void TForm1::Button1Click() { ShowCalculator(0); }
void TForm1::Button2Click() { ShowCalculator(1); }
void TForm1::Button3Click() { ShowCalculator(2); }
void TForm1::Button4Click() { ShowCalculator(3); }
void TForm1::Button5Click() { ShowCalculator(4); }
void TForm1::Button6Click() { ShowCalculator(5); }
void TForm1::Button7Click() { ShowCalculator(6); }
void TForm1::Button8Click() { ShowCalculator(7); }
void TForm1::Button9Click() { ShowCalculator(8); }
void TForm1::Button10Click() { ShowCalculator(9); }
void TForm1::Button11Click() { ShowCalculator(10); }
// Index 11 follows the button's number, although it stands seventh on the screen.
void TForm1::Button12Click() { ShowCalculator(11); }

}  // namespace quillmark
