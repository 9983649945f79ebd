// SPDX-License-Identifier: GPL-3.0-or-later
// Every worked example typed into its window, as a user would: the window
// shows the texts quillmark-calc prints, blanks after a text that does not
// read, and reports a fault, or blanks, as its calculator's entry says.
#include <QLineEdit>
#include <QRadioButton>

#include "app/program_windows.h"
#include "catalogue/catalogue.h"
#include "forms/form_bindings.h"
#include "windows/window_test_support.h"
#include "worked_examples.h"

using namespace quillmark;
using test::Expect;
using test::kWorkedExamples;

namespace {

// Runs the table of worked examples against the real windows, one test row per example. The
// calculator and mode names lead through the catalogue to the names of the controls, and Named
// turns those into widgets. The test then picks the mode, marks the results, types the inputs and
// ticks once. Last it compares the captured reports and the result fields with what the example
// and the mode's fault policy call for.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Searches by object name and type, and gives null if no child has both, so the bindings must
// spell the names as the form does.
template <class Control>
Control* Named(const QWidget* window, std::string_view name) {
    return window->findChild<Control*>(FromView(name));
}

}  // namespace

class WorkedExamplesFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void windowShowsTheExample_data() {
        // The row carries an index, since a WorkedExample column would need a registered metatype.
        QTest::addColumn<int>("example");
        for (std::size_t i = 0; i < kWorkedExamples.size(); ++i)
            QTest::newRow(kWorkedExamples[i].title) << static_cast<int>(i);
    }

    void windowShowsTheExample() {
        QFETCH(int, example);
        const test::WorkedExample& c = kWorkedExamples[static_cast<std::size_t>(example)];
        const CalculatorEntry* calculator = FindCalculator(c.calculator);
        QVERIFY(calculator);
        const ModeEntry* mode = FindMode(*calculator, c.mode);
        QVERIFY(mode);

        // Declared before the windows, so it is destroyed after them and captures for their whole
        // life.
        ReportCapture reports;
        ProgramWindows windows;
        const ModeControls& controls = ControlsOf(*calculator, *mode);
        auto* form = Named<TCalculatorForm>(windows.Form1.get(), ControlsOf(*calculator).component);
        QVERIFY(form);
        // The mode comes before the typing, because switching modes clears input fields.
        if (!controls.button.empty()) Click(Named<QRadioButton>(form, controls.button));
        // Texts the results held before: a reported fault must leave them.
        for (std::string_view result : controls.results) Named<QLineEdit>(form, result)->setText("before");
        // An example may list its inputs in any order; the index found by name also selects the
        // field.
        for (const test::NamedText& input : c.inputs) {
            const int index = InputIndex(*mode, input.name);
            QVERIFY2(index >= 0, input.name.data());
            Type(Named<QLineEdit>(form, controls.inputs[static_cast<std::size_t>(index)]), FromView(input.text));
        }
        form->Tick();

        // Only a fault under the Report policy gives a message; input failures and other faults
        // blank the results quietly.
        const bool reported = c.expect == Expect::Fault && mode->faultPolicy == FaultPolicy::Report;
        QCOMPARE(reports.messages, reported ? QStringList{FromView(c.message)} : QStringList());
        for (std::size_t r = 0; r < mode->results.size(); ++r) {
            const ResultEntry& result = mode->results[r];
            if (c.expect == Expect::Computed) QVERIFY(c.results[r].name == result.name);
            // A failed example has no results to index, so c.results is read only when Computed.
            const QString expected = c.expect == Expect::Computed ? FromView(c.results[r].text)
                                     : reported                   ? QString("before")
                                                                  : QString();
            QCOMPARE(Named<QLineEdit>(form, controls.results[r])->text(), expected);
        }
    }
};

QTEST_MAIN(WorkedExamplesFormTest)
#include "worked_examples_form_test.moc"
