// SPDX-License-Identifier: GPL-3.0-or-later
// What every calculator window does when a case fails, after a case that
// computed: a reading failure (or a failure its calculator blanks) empties
// the results and reports nothing; a fault its calculator reports goes to
// the error report once, however many ticks it lasts, and every result keeps
// the text it had.
#include <QLineEdit>
#include <QRadioButton>
#include <utility>
#include <vector>

#include "app/program_windows.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// Texts put into the named fields, in order.
using Entries = std::vector<std::pair<const char*, const char*>>;

// A null message serves as the marker for a failure that reports nothing. The test reads it twice,
// once to expect an empty report list and once to expect emptied fields, so the two outcomes can't
// be mixed in one row.
constexpr const char* kBlanks = nullptr;
// These three texts are compared whole with what was reported, so wording, capitals and the final
// full stop all count.
constexpr const char kDivision[] = "Floating point division by zero.";
constexpr const char kInvalid[] = "Invalid floating point operation.";
constexpr const char kOverflow[] = "Floating point overflow.";

// One way to make a computing case fail. The changes go over the group's entries, so a field not
// named here keeps its good value: Form2's "s2 = 0 in the equal mode" sets Edit4 to 0 and leaves
// the other four entries as they were.
struct Failure {
    // Ends the name of the test row, so it has to tell this failure from the others of the same
    // window and mode.
    const char* name;
    Entries changes;      // put over the case that computed
    const char* message;  // the fault reported, or kBlanks
};

// A computing case and the failures tried on it. Each failure starts again from this case in newly
// made windows, so none depends on the order of the list or on what an earlier one left behind.
struct FailureGroup {
    // The object name by which the calculator window is looked up beneath Form1.
    const char* component;
    const char* mode;  // the mode button chosen first; nullptr keeps the start mode
    // Written after the mode is chosen. The case has to compute without a report, because the list
    // of reports checked at the end also covers this stage.
    Entries computes;  // a case that computes
    // Compared as text, to the last digit. Form12 with 30, 10, 10 and 30 has an odds ratio of 9,
    // so Yule's Q is (9 - 1) / (9 + 1) = 0.8, and the expected text is 0.800000011920929, the
    // single nearest to 0.8 in 15 digits. An empty text is allowed too: Form9 in RadioButton2 mode
    // computes and still leaves Edit5 blank.
    Entries shown;     // what it shows, in the fields a failure blanks and a fault leaves
    std::vector<Failure> failures;
};

// clang-format off
const std::vector<FailureGroup> kGroups = {
    {"Form2", nullptr, {{"Edit1", "10"}, {"Edit2", "2"}, {"Edit3", "12"}, {"Edit4", "2"}, {"Edit5", "40"}},
     {{"Edit6", "1"}, {"Edit11", "0.342595993280411"}, {"Edit12", "1.65740400671959"}, {"Edit13", "0.446573157608509"},
      {"Edit14", "1.55342684239149"}, {"Edit7", "1"}, {"Edit8", "0.760250091552734"}},
     {{"a mean beyond single", {{"Edit1", "1e39"}}, kBlanks},
      {"s2 = 0 in the equal mode", {{"Edit4", "0"}}, kDivision}}},
    {"Form4", nullptr,
     {{"Edit1", "50"}, {"Edit2", "60"}, {"Edit3", "51"}, {"Edit4", "53"}, {"Edit5", "10"}, {"Edit6", "12"},
      {"Edit7", "9"}, {"Edit8", "11"}, {"Edit9", "30"}, {"Edit10", "28"}, {"Edit11", "32"}, {"Edit12", "30"}},
     {{"Edit13", "0.714367866516113"}, {"Edit14", "0.831842184066772"}},
     {{"Edit1 empty", {{"Edit1", ""}}, kBlanks}, {"Edit2 empty", {{"Edit2", ""}}, kBlanks},
      {"Edit3 empty", {{"Edit3", ""}}, kBlanks}, {"Edit4 empty", {{"Edit4", ""}}, kBlanks},
      {"Edit5 empty", {{"Edit5", ""}}, kBlanks}, {"Edit6 empty", {{"Edit6", ""}}, kBlanks},
      {"Edit7 empty", {{"Edit7", ""}}, kBlanks}, {"Edit8 empty", {{"Edit8", ""}}, kBlanks},
      {"Edit9 empty", {{"Edit9", ""}}, kBlanks}, {"Edit10 empty", {{"Edit10", ""}}, kBlanks},
      {"Edit11 empty", {{"Edit11", ""}}, kBlanks}, {"Edit12 empty", {{"Edit12", ""}}, kBlanks},
      {"a mean beyond single", {{"Edit4", "1e39"}}, kBlanks},
      {"a deviation not a number", {{"Edit8", "abc"}}, kBlanks},
      {"a real where a sample size belongs", {{"Edit11", "30.5"}}, kBlanks},
      {"pre sizes 1 and 1", {{"Edit9", "1"}, {"Edit11", "1"}}, kInvalid},
      {"pre SDs 0", {{"Edit5", "0"}, {"Edit7", "0"}}, kDivision},
      {"pre SDs 0, equal pre means", {{"Edit5", "0"}, {"Edit7", "0"}, {"Edit3", "50"}}, kInvalid},
      {"post sizes 1 and 1", {{"Edit10", "1"}, {"Edit12", "1"}}, kInvalid},
      // Klauer's d alone would be new and valid, but it is not shown when
      // Morris' d overflows.
      {"Morris' d alone overflows",
       {{"Edit1", "0"}, {"Edit2", "3e38"}, {"Edit3", "0"}, {"Edit4", "-3e38"}, {"Edit5", "1"}, {"Edit7", "1"},
        {"Edit6", "10"}, {"Edit8", "10"}},
       kOverflow}}},
    // The results are all computed before the first is shown: with n = 0 the
    // new drm and pooled drm exist before se faults, yet neither is written.
    // m2 = 14 would change every result.
    {"Form5", nullptr, {{"Edit1", "10"}, {"Edit2", "12"}, {"Edit3", "4"}, {"Edit4", "5"}, {"Edit5", "0.6"}, {"Edit6", "30"}},
     {{"Edit7", "0.55901700258255"}, {"Edit8", "0.542326152324677"}, {"Edit9", "0.0264668571949005"},
      {"Edit10", "1.05818544745445"}, {"Edit11", "0.108056847751141"}, {"Edit12", "0.976595456898212"},
      {"Edit13", "0.444444447755814"}},
     {{"m1 empty", {{"Edit1", ""}}, kBlanks}, {"m2 not a number", {{"Edit2", "abc"}}, kBlanks},
      {"s1 empty", {{"Edit3", ""}}, kBlanks}, {"s2 beyond single", {{"Edit4", "1e39"}}, kBlanks},
      {"r empty", {{"Edit5", ""}}, kBlanks}, {"n empty", {{"Edit6", ""}}, kBlanks},
      {"n not whole", {{"Edit6", "30.0"}}, kBlanks},
      {"r = 1", {{"Edit2", "14"}, {"Edit5", "1"}}, kDivision},
      {"r above 1", {{"Edit2", "14"}, {"Edit5", "1.01"}}, kInvalid},
      {"s1 = 0", {{"Edit2", "14"}, {"Edit3", "0"}}, kDivision},
      {"n = 0", {{"Edit2", "14"}, {"Edit6", "0"}}, kDivision},
      {"n negative", {{"Edit2", "14"}, {"Edit6", "-5"}}, kInvalid}}},
    {"Form6", nullptr, {{"Edit1", "4"}, {"Edit2", "10"}, {"Edit3", "10"}}, {{"Edit4", "0.942809045314789"}},
     {{"F empty", {{"Edit1", ""}}, kBlanks},
      {"F not a number", {{"Edit1", "4,5"}}, kBlanks},
      {"F beyond single", {{"Edit1", "1e39"}}, kBlanks},
      {"size with a fraction", {{"Edit2", "10.0"}}, kBlanks},
      {"size beyond 32 bits", {{"Edit3", "2147483648"}}, kBlanks},
      {"sizes 1 and 1", {{"Edit1", "6.5"}, {"Edit2", "1"}, {"Edit3", "1"}}, kDivision},
      {"F negative", {{"Edit1", "-6.5"}, {"Edit2", "12"}, {"Edit3", "15"}}, kInvalid}}},
    {"Form7", nullptr, {{"Edit1", "12"}, {"Edit2", "10"}, {"Edit3", "4"}, {"Edit6", "4"}},
     {{"Edit4", "0.176776692271233"}, {"Edit5", "0.5"}},
     {{"mmax empty", {{"Edit1", ""}}, kBlanks},
      {"s not a number", {{"Edit3", "four"}}, kBlanks},
      {"mmax beyond single", {{"Edit1", "4e38"}}, kBlanks},
      {"k with a fraction", {{"Edit6", "4.0"}}, kBlanks}}},
    // d is computable here, yet neither result is written: f fails first.
    {"Form7", "RadioButton2", {{"Edit1", "12"}, {"Edit2", "10"}, {"Edit3", "4"}, {"Edit6", "4"}},
     {{"Edit4", "0.186338990926743"}, {"Edit5", "0.5"}},
     {{"one group", {{"Edit1", "14"}, {"Edit6", "1"}}, kDivision},
      {"no spread", {{"Edit2", "12"}, {"Edit3", "0"}}, kInvalid}}},
    {"Form8", nullptr, {{"Edit1", "2.5"}, {"Edit2", "20"}, {"Edit4", "0.5"}}, {{"Edit5", "0.55901700258255"}},
     {{"n1 zero", {{"Edit2", "0"}}, kBlanks},
      {"n1 zero, r one", {{"Edit2", "0"}, {"Edit4", "1"}}, kBlanks},
      {"r above one", {{"Edit4", "1.5"}}, kBlanks},
      {"n1 not whole", {{"Edit2", "20.0"}}, kBlanks},
      {"t beyond single", {{"Edit1", "1e39"}}, kBlanks},
      {"r missing", {{"Edit4", ""}}, kBlanks}}},
    {"Form8", "RadioButton2", {{"Edit1", "2.5"}, {"Edit2", "20"}, {"Edit3", "25"}}, {{"Edit5", "0.75"}},
     {{"n2 zero", {{"Edit3", "0"}}, kBlanks},
      {"negative quotient", {{"Edit2", "-3"}, {"Edit3", "5"}}, kBlanks},
      {"n2 not whole", {{"Edit3", "20.5"}}, kBlanks}}},
    {"Form9", nullptr, {{"Edit1", "3.84"}, {"Edit4", "100"}},
     {{"Edit3", "0.399667084217072"}, {"Edit5", "0.0384000018239021"}},
     {{"2x2, phi one", {{"Edit1", "50"}, {"Edit4", "50"}}, kBlanks},
      {"2x2, n zero", {{"Edit1", "5"}, {"Edit4", "0"}}, kBlanks},
      {"2x2, n not whole", {{"Edit1", "5"}, {"Edit4", "20.5"}}, kBlanks},
      {"2x2, chi square beyond single", {{"Edit1", "1e39"}, {"Edit4", "50"}}, kBlanks}}},
    {"Form9", "RadioButton2", {{"Edit1", "12"}, {"Edit2", "3"}, {"Edit4", "4"}},
     {{"Edit3", "2.44948983192444"}, {"Edit5", ""}},
     {{"RxC, one row", {{"Edit1", "5"}, {"Edit2", "1"}, {"Edit4", "4"}}, kBlanks},
      {"RxC, columns missing", {{"Edit1", "5"}, {"Edit2", "3"}, {"Edit4", ""}}, kBlanks}}},
    {"Form9", "RadioButton3", {{"Edit2", "-2.5"}, {"Edit4", "50"}},
     {{"Edit3", "-0.755928933620453"}, {"Edit5", "0.125"}},
     {{"z, r one", {{"Edit2", "10"}, {"Edit4", "100"}}, kBlanks},
      {"z, negative n", {{"Edit2", "2"}, {"Edit4", "-100"}}, kBlanks}}},
    {"Form10", nullptr, {{"Edit1", "0.2"}}, {{"Edit2", "0.25"}},
     {{"above the range", {{"Edit1", "0.5001"}}, kBlanks},
      {"below the range", {{"Edit1", "-0.6"}}, kBlanks},
      {"beyond single", {{"Edit1", "1e39"}}, kBlanks},
      {"not a number", {{"Edit1", "abc"}}, kBlanks},
      {"empty", {{"Edit1", ""}}, kBlanks}}},
    {"Form11", nullptr, {{"Edit1", "20"}, {"Edit2", "10"}, {"Edit3", "12"}},
     {{"Edit4", "0.316205561161041"}, {"Edit5", "1.36004090309143"}},
     {{"n1 not whole", {{"Edit2", "10.5"}}, kBlanks},
      {"n2 empty", {{"Edit3", ""}}, kBlanks},
      {"n1 = 0", {{"Edit2", "0"}}, kBlanks},
      {"negative variance", {{"Edit2", "-3"}, {"Edit3", "5"}}, kBlanks},
      {"U beyond single", {{"Edit1", "1e39"}}, kBlanks}}},
    {"Form11", "RadioButton2", {{"Edit1", "50"}, {"Edit2", "20"}},
     {{"Edit4", "0.210801392793655"}, {"Edit5", "1.03365015983582"}},
     {{"n = 0", {{"Edit1", "5"}, {"Edit2", "0"}}, kBlanks}}},
    {"Form11", "RadioButton3", {{"Edit1", "12"}, {"Edit2", "40"}, {"Edit3", "4"}},
     {{"Edit4", "0.25"}, {"Edit5", "1.15470051765442"}},
     {{"n = k", {{"Edit1", "5"}, {"Edit2", "3"}, {"Edit3", "3"}}, kBlanks}}},
    {"Form12", nullptr, {{"Edit4", "30"}, {"Edit5", "10"}, {"Edit6", "10"}, {"Edit7", "30"}},
     {{"Edit1", "3"}, {"Edit2", "9"}, {"Edit3", "0.800000011920929"}, {"Edit8", "0.5"}},
     {{"c = 0", {{"Edit4", "15"}, {"Edit5", "35"}, {"Edit6", "0"}, {"Edit7", "50"}}, kBlanks},
      {"b = 0", {{"Edit4", "15"}, {"Edit5", "0"}, {"Edit6", "25"}, {"Edit7", "25"}}, kBlanks},
      {"d empty", {{"Edit4", "15"}, {"Edit5", "35"}, {"Edit6", "25"}, {"Edit7", ""}}, kBlanks},
      {"a not a number", {{"Edit4", "15a"}, {"Edit5", "35"}, {"Edit6", "25"}, {"Edit7", "25"}}, kBlanks},
      {"a beyond single", {{"Edit4", "1e39"}, {"Edit5", "35"}, {"Edit6", "25"}, {"Edit7", "25"}}, kBlanks},
      {"OR = -1", {{"Edit4", "1"}, {"Edit5", "2"}, {"Edit6", "-2"}, {"Edit7", "4"}}, kBlanks}}},
};
// clang-format on

struct Row {
    // Both pointers lead into kGroups, which is constant and outlives the tests, so a Row can be
    // copied freely and owns nothing.
    const FailureGroup* group;
    const Failure* failure;
};

}  // namespace

// Lets a Row travel through a Qt Test data column. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace that holds Row.
Q_DECLARE_METATYPE(Row)

class FormFailuresTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first data row of any test in the class.
    void initTestCase() { PrepareWindowTests(); }

    // Qt Test pairs this with the test by the _data suffix and then runs the test once for each
    // row added here.
    void aFailureBlanksAndAFaultIsReported_data() {
        QTest::addColumn<Row>("row");
        // One row per failure, named by window, mode and failure, as in "Form7 RadioButton2: one
        // group". A group in its start mode puts an empty text where the button's name would be.
        for (const FailureGroup& group : kGroups)
            for (const Failure& failure : group.failures)
                QTest::addRow("%s %s: %s", group.component, group.mode ? group.mode : "", failure.name)
                    << Row{&group, &failure};
    }

    // Brings a window to a known good result, spoils the input, and compares both the reports and
    // the fields. The good result has to come first: blank fields prove nothing if they were never
    // filled, and kept text can only be seen where there was text.
    void aFailureBlanksAndAFaultIsReported() {
        QFETCH(Row, row);
        const FailureGroup& group = *row.group;
        // Declared before the windows, so it is destroyed after them.
        ReportCapture reports;
        // New windows for each row, so no text, mode or fault is carried over from the row before.
        ProgramWindows windows;
        auto* form = windows.Form1->findChild<TCalculatorForm*>(group.component);
        // Ends the row here if no such window exists, since the lambdas below use the pointer
        // unchecked.
        QVERIFY(form);
        // Finds a field by name among the direct children of Panel1. The result is used at once by
        // the callers, so every name in the table must be that of a line edit placed there.
        const auto field = [form](const char* name) {
            return form->Panel1->findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
        };
        // Reads the fields in the table's order, so that position i here matches position i in the
        // lists of expected texts.
        const auto shown = [&] {
            QStringList texts;
            for (const auto& [name, text] : group.shown) texts << field(name)->text();
            return texts;
        };
        QStringList computed, blank;
        for (const auto& [name, text] : group.shown) computed << text;
        // Resizing adds null strings, which compare equal to the empty text of a cleared field.
        // The list is as long as the computed one because QCOMPARE also compares lengths.
        blank.resize(computed.size());
        // The mode is chosen before the entries are written, so the first tick finds the chosen
        // mode with exactly these entries. A null mode skips the click and keeps the start mode.
        if (group.mode) Click(form->Panel1->findChild<QRadioButton*>(group.mode, Qt::FindDirectChildrenOnly));
        for (const auto& [name, text] : group.computes) field(name)->setText(text);
        // The tick is called directly, so the test has no need to wait for one.
        form->Tick();
        // Guards the rest of the test: a wrong starting result stops the row here instead of
        // passing later as a blanked or kept field.
        QCOMPARE(shown(), computed);

        for (const auto& [name, text] : row.failure->changes) field(name)->setText(text);
        form->Tick();
        // The second tick meets the same unchanged input. A fault reported on each tick would
        // leave two messages in the list, and the comparison with a list of one would fail.
        form->Tick();
        // The whole list is compared, so an extra message fails the row as surely as a missing or
        // different one.
        QCOMPARE(reports.messages, row.failure->message ? QStringList{row.failure->message} : QStringList());
        // After a fault the old results must still stand although the input has changed: with
        // Form2's Edit4 at 0, Edit6 still shows "1". After a failure that blanks, the same field
        // must be empty.
        QCOMPARE(shown(), row.failure->message ? computed : blank);
    }
};

// Supplies main with an application object. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(FormFailuresTest)
#include "form_failures_test.moc"
