// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QShortcut>

#include "app/sheet_recovery.h"
#include "app/shell.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

// Builds the launcher and the calculator windows, and connects them to a study sheet made only on
// demand. The launcher comes first because it is the parent of the others; requests from the
// calculators and the shortcut then reach the sheet through Sheet(), which makes it if need be.
// Separately, WatchDecimalSeparator reads the system's separator and installs a filter to read it
// again later, so the application object must exist before that call.
void ReadDecimalSeparator() {
    // A character beyond U+FFFF takes two UTF-16 units, so the first one is cut from UCS-4;
    // cutting the QString could leave half a character.
    const QList<uint> codePoints = QLocale::system().decimalPoint().toUcs4();
    const QString first = codePoints.isEmpty()
                              ? QString(".")
                              : QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), 1);
    SetDecimalSeparator(first.toStdString());
}

class LocaleWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application object sees the events of other objects too, so the second
        // test keeps one locale change from being read again for each widget told of it.
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) ReadDecimalSeparator();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

ProgramWindows::ProgramWindows()
    : Form1(std::make_unique<TForm1>()),
      Form2(new TForm2(Form1.get())),
      Form3(new TForm3(Form1.get())),
      Form4(new TForm4(Form1.get())),
      Form5(new TForm5(Form1.get())),
      Form6(new TForm6(Form1.get())),
      Form7(new TForm7(Form1.get())),
      Form8(new TForm8(Form1.get())),
      Form9(new TForm9(Form1.get())),
      Form10(new TForm10(Form1.get())),
      Form11(new TForm11(Form1.get())),
      Form12(new TForm12(Form1.get())),
      Form13(new TForm13(Form1.get())) {
    Form1->SetCalculators(Calculators());
    for (TCalculatorForm* form : Calculators())
        QObject::connect(form, &TCalculatorForm::AddToSheetRequested, form, [this, form] { Sheet()->AddCase(form); });
    // For the launcher and every other window of the program.
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), Form1.get());
    key->setObjectName("SheetShortcut");
    key->setContext(Qt::ApplicationShortcut);
    QObject::connect(key, &QShortcut::activated, Form1.get(), [this] { BringForward(Sheet()); });
}

std::array<TCalculatorForm*, 12> ProgramWindows::Calculators() const {
    return {Form2, Form3, Form4, Form5, Form6, Form7, Form8, Form9, Form10, Form11, Form12, Form13};
}

SheetWindow* ProgramWindows::Sheet() {
    if (sheet_) return sheet_;
    sheet_ = new SheetWindow(Form1.get());
    for (TCalculatorForm* form : Calculators()) sheet_->AttachCalculator(form);
    return sheet_;
}

bool ProgramWindows::OfferSheetRecovery(const std::function<bool(const QString&)>& ask) {
    // A sheet already made skips the look at the folder.
    if (!sheet_ && !SheetRecovery::AnyKept()) return false;
    return Sheet()->OfferRecovery(ask);
}

void WatchDecimalSeparator() {
    ReadDecimalSeparator();
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new LocaleWatcher(application));
}

}  // namespace quillmark
