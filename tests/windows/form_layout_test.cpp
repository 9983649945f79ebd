// SPDX-License-Identifier: GPL-3.0-or-later
// Every calculator window against its designed control list, in every mode:
// each control at its laid-out place with its caption, colour and kind;
// the window's states at start and after each mode button; no two visible
// controls overlapping (save a designed overlap, with its reason); no caption
// cut off; Tab reaching the checked mode button and the enabled fields in the
// designed order. The expected values are the windows' control lists, written out by
// hand rather than read from the program's own tables, so a slip in those
// tables shows.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <set>
#include <vector>

#include "app/program_windows.h"
#include "windows/window_test_support.h"

using namespace quillmark;

namespace {

// The role decides which checks a control gets. Input is editable, framed and not aqua; Result is
// read-only, aqua and frameless; TypedResult looks like Result but still accepts typing. Title and
// Caption are checked alike, and what sets a title apart is carried by its look flags.
enum class Role { Title, Caption, Input, Result, TypedResult, Mode };
// The look flags are separate bits joined with |, so kNavy | kOneLine is 1 + 4 = 5 and each can be
// tested alone with &. This one is checked both ways: a label without it fails if it turns out
// navy.
constexpr unsigned kNavy = 1;     // a caption in navy
// Also checked both ways: a field without this flag must not have had a font set on it.
constexpr unsigned kOwnFont = 2;  // a field whose font and colour are its own, not the window's
// A title designed on one line that widens instead of wrapping (the others
// wrap in their designed width where this font is wider, into free room).
constexpr unsigned kOneLine = 4;
// A mode button that moves right, where needed, to clear the one before it:
// at the designed places a caption wider in this font would run into it.
constexpr unsigned kMovesRight = 8;

// One control as designed. It is compared with the widget of the same name on the window's panel.
struct Control {
    const char* name;
    Role role;
    // Left, top, width and height within the panel, which starts at the window's own corner.
    // Fields must match all four numbers, while labels and mode buttons are held to their
    // position, because their size depends on the font.
    QRect designed;
    // Written in UTF-8, since captions hold signs such as Δ and χ, and decoded as such before
    // comparing. Spaces count, including leading, trailing and doubled ones.
    const char* caption;  // at start; empty for fields
    unsigned look = 0;
};

// One mode button and the state the window must be in while it is checked.
struct Mode {
    const char* button;
    // The list is exact: a control not named here must be enabled. It names captions as well as
    // fields, so Form2's first mode lists Label10 and Label11 beside Edit9 and Edit10.
    std::vector<const char*> disabled;  // what is disabled once the button is chosen
};

// Two controls whose rectangles may meet, and why.
struct AllowedOverlap {
    // The two names may be given in either order, since the overlap check tries both.
    const char* first;
    const char* second;
    const char* reason;
};

// Everything expected of one calculator window. Both tests draw their rows from these entries and
// find the entry again by its component name.
struct Window {
    // Names the test rows. It is not the text of the title bar, which is expected to be empty.
    const char* title;
    // The object name of the window and the key into this table, so it has to be unique here.
    const char* component;
    // The size without the frame that the desktop puts around the window. The panel must fill it
    // completely.
    QSize client;
    std::vector<Control> controls;
    // Holds the disabled fields and the result fields too, because they stay in the chain even
    // when Tab passes them by. The order need not follow the layout: Form6 goes from Edit1 to the
    // result Edit4 and only then to Edit2 and Edit3. It must not be empty, since the test starts
    // from its first name.
    std::vector<const char*> tabOrder;  // the whole focus chain, every mode button included
    // The position in this list is the mode number used in the test rows, so moving an entry
    // changes which mode is taken for the start state.
    std::vector<Mode> modes;            // the first is checked at start; none without modes
    // The table's entries leave this out and get the empty list, so as they stand any two visible
    // controls that overlap fail the test.
    std::vector<AllowedOverlap> allowedOverlaps = {};
};

// The windows' control lists, in the launcher's order.
const std::vector<Window> kWindows = {
    // clang-format off
    {"Two independent groups", "Form2", QSize(484, 556),
     {
      {"Label1", Role::Title, {32, 24, 305, 13}, "Effect sizes for difference comparison of two independent groups", kNavy},
      {"RadioButton1", Role::Mode, {32, 56, 305, 17}, "With equal sample size (Cohen's d, Glass Δ, and CLES)"},
      {"RadioButton2", Role::Mode, {32, 88, 321, 17}, "With different sample size (Cohen's d, Hedges' g and CLES)"},
      {"Label4", Role::Caption, {232, 136, 38, 13}, "Group 1"},
      {"Label5", Role::Caption, {360, 136, 38, 13}, "Group 2"},
      {"Label2", Role::Caption, {32, 152, 50, 13}, "Mean (m): "},
      {"Edit1", Role::Input, {184, 152, 121, 21}, ""},
      {"Edit3", Role::Input, {320, 152, 121, 21}, ""},
      {"Label3", Role::Caption, {32, 184, 106, 13}, "Standard deviation (s):"},
      {"Edit2", Role::Input, {184, 184, 121, 21}, ""},
      {"Edit4", Role::Input, {320, 184, 121, 21}, ""},
      {"Label6", Role::Caption, {32, 216, 166, 13}, "Total sample size of two groups (n):"},
      {"Edit5", Role::Input, {320, 216, 121, 21}, ""},
      {"Label10", Role::Caption, {32, 256, 136, 13}, "Sample size of groups 1 (n1):"},
      {"Edit9", Role::Input, {184, 256, 121, 21}, ""},
      {"Label11", Role::Caption, {32, 288, 136, 13}, "Sample size of groups 2 (n2):"},
      {"Edit10", Role::Input, {184, 288, 121, 21}, ""},
      {"Label7", Role::Caption, {32, 336, 101, 13}, "Cohen's effect size d:", kNavy},
      {"Edit6", Role::Result, {184, 336, 121, 19}, ""},
      {"Label12", Role::Caption, {32, 384, 137, 13}, "95% confidence interval of d:", kNavy},
      {"Edit11", Role::Result, {184, 384, 121, 19}, ""},
      {"Edit12", Role::Result, {320, 384, 121, 19}, ""},
      {"Label13", Role::Caption, {32, 424, 137, 13}, "90% confidence interval of d:", kNavy},
      {"Edit13", Role::Result, {184, 424, 121, 19}, ""},
      {"Edit14", Role::Result, {320, 424, 121, 19}, ""},
      {"Label8", Role::Caption, {32, 464, 90, 13}, "Glass effect size Δ:", kNavy},
      {"Edit7", Role::Result, {184, 464, 121, 19}, ""},
      {"Label9", Role::Caption, {32, 504, 82, 13}, "Effect size CLES:", kNavy},
      {"Edit8", Role::Result, {184, 504, 121, 19}, ""},
     },
     {"RadioButton1", "RadioButton2", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit9", "Edit10", "Edit6", "Edit11", "Edit12", "Edit13", "Edit14", "Edit7", "Edit8"},
     {{"RadioButton1", {"Label10", "Label11", "Edit9", "Edit10"}}, {"RadioButton2", {"Label6", "Edit5"}}}},
    {"Difference between two correlations", "Form3", QSize(308, 216),
     {
      {"Label4", Role::Title, {32, 28, 235, 13}, "Effect size for difference between two correlations", kNavy},
      {"Label1", Role::Caption, {32, 80, 65, 13}, "Correlation r1:"},
      {"Edit1", Role::Input, {144, 80, 121, 21}, ""},
      {"Label2", Role::Caption, {32, 120, 68, 13}, "Correlation r2: "},
      {"Edit2", Role::Input, {144, 120, 121, 21}, ""},
      {"Label3", Role::Caption, {32, 160, 104, 13}, "Cohen's effect size q: ", kNavy},
      {"Edit3", Role::Result, {144, 160, 121, 19}, ""},
     },
     {"Edit1", "Edit2", "Edit3"},
     {}},
    {"Pre-post-control design", "Form4", QSize(583, 335),
     {
      {"Label1", Role::Title, {24, 32, 489, 13}, "Effect sizes for mean differences of two groups with unequal sample size within a pre-post-control design", kNavy},
      {"Label4", Role::Caption, {152, 80, 75, 13}, "Intervention Pre"},
      {"Label5", Role::Caption, {254, 80, 80, 13}, "Intervention Post"},
      {"Label6", Role::Caption, {368, 80, 52, 13}, "Control Pre"},
      {"Label7", Role::Caption, {470, 80, 57, 13}, "Control Post"},
      {"Label2", Role::Caption, {24, 104, 47, 13}, "Mean (m):"},
      {"Edit1", Role::Input, {144, 104, 89, 21}, ""},
      {"Edit2", Role::Input, {248, 104, 89, 21}, ""},
      {"Edit3", Role::Input, {352, 104, 89, 21}, ""},
      {"Edit4", Role::Input, {456, 104, 89, 21}, ""},
      {"Label3", Role::Caption, {24, 144, 106, 13}, "Standard deviation (s):"},
      {"Edit5", Role::Input, {144, 144, 89, 21}, ""},
      {"Edit6", Role::Input, {248, 144, 89, 21}, ""},
      {"Edit7", Role::Input, {352, 144, 89, 21}, ""},
      {"Edit8", Role::Input, {456, 144, 89, 21}, ""},
      {"Label8", Role::Caption, {24, 184, 74, 13}, "Sample size (n):"},
      {"Edit9", Role::Input, {144, 184, 89, 21}, ""},
      {"Edit10", Role::Input, {248, 184, 89, 21}, ""},
      {"Edit11", Role::Input, {352, 184, 89, 21}, ""},
      {"Edit12", Role::Input, {456, 184, 89, 21}, ""},
      {"Label9", Role::Caption, {24, 232, 100, 13}, "Klauer's effect size d:"},
      {"Edit13", Role::Result, {144, 232, 193, 19}, ""},
      {"Label10", Role::Caption, {24, 272, 93, 13}, "Morris' effect size d:"},
      {"Edit14", Role::Result, {144, 272, 193, 19}, ""},
     },
     {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14"},
     {}},
    {"Repeated measures", "Form5", QSize(482, 494),
     {
      {"Label1", Role::Title, {32, 30, 201, 13}, "Effect sizes for repeated measures designs", kNavy},
      {"Label2", Role::Caption, {216, 72, 38, 13}, "Group 1"},
      {"Label3", Role::Caption, {352, 72, 38, 13}, "Group 2"},
      {"Label4", Role::Caption, {32, 88, 47, 13}, "Mean (m):"},
      {"Edit1", Role::Input, {176, 88, 121, 21}, ""},
      {"Edit2", Role::Input, {320, 88, 121, 21}, ""},
      {"Label5", Role::Caption, {32, 128, 106, 13}, "Standard deviation (s):"},
      {"Edit3", Role::Input, {176, 128, 121, 21}, ""},
      {"Edit4", Role::Input, {320, 128, 121, 21}, ""},
      {"Label6", Role::Caption, {32, 172, 139, 13}, "Between-group correlation (r):"},
      {"Edit5", Role::Input, {176, 172, 121, 21}, ""},
      {"Label11", Role::Caption, {32, 216, 108, 13}, "Pooled sample size (n):"},
      {"Edit6", Role::Input, {176, 216, 121, 21}, "", kOwnFont},
      {"Label7", Role::Caption, {32, 261, 75, 13}, "Effect size drm: ", kNavy},
      {"Edit7", Role::Result, {176, 261, 121, 19}, ""},
      {"Label8", Role::Caption, {32, 304, 107, 13}, "Effect size drm pooled:", kNavy},
      {"Edit8", Role::TypedResult, {176, 304, 121, 19}, ""},
      {"Label10", Role::Caption, {32, 352, 94, 26}, "95% Confid. Interval of drm pooled: ", kNavy},
      {"Edit9", Role::Result, {176, 352, 121, 19}, ""},
      {"Edit10", Role::Result, {320, 352, 121, 19}, ""},
      {"Label12", Role::Caption, {32, 400, 97, 26}, "90% Confid. Interval of drm pooled: ", kNavy},
      {"Edit11", Role::Result, {176, 400, 121, 19}, ""},
      {"Edit12", Role::Result, {320, 400, 121, 19}, ""},
      {"Label9", Role::Caption, {32, 448, 125, 13}, "Cumming's effect size dav:", kNavy},
      {"Edit13", Role::Result, {176, 448, 121, 19}, ""},
     },
     {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"},
     {}},
    {"F-value of a two-group ANOVA", "Form6", QSize(263, 325),
     {
      {"Label5", Role::Title, {48, 24, 183, 26}, "Effect size from the F-value of ANOVA with two distinct groups", kNavy},
      {"Label1", Role::Caption, {48, 74, 50, 13}, "F-value (f):"},
      {"Edit1", Role::Input, {48, 96, 169, 21}, ""},
      {"Label2", Role::Caption, {48, 130, 172, 13}, "Sample size of treatment group (n1): "},
      {"Edit2", Role::Input, {48, 152, 169, 21}, ""},
      {"Label3", Role::Caption, {48, 186, 157, 13}, "Sample size of control group (n2):"},
      {"Edit3", Role::Input, {48, 208, 169, 21}, ""},
      {"Label4", Role::Caption, {48, 245, 101, 13}, "Cohen's effect size d:", kNavy},
      {"Edit4", Role::Result, {48, 268, 169, 19}, ""},
     },
     {"Edit1", "Edit4", "Edit2", "Edit3"},
     {}},
    {"ANOVA with multiple groups (I)", "Form7", QSize(461, 409),
     {
      {"Label1", Role::Title, {48, 32, 229, 13}, "Effect sizes from ANOVAs with multiple groups (I)", kNavy | kOneLine},
      {"Label2", Role::Caption, {48, 72, 99, 13}, "Dstribution of means:"},
      {"RadioButton1", Role::Mode, {48, 96, 113, 17}, "Minimum variability"},
      {"RadioButton2", Role::Mode, {176, 96, 113, 17}, "Intermediate variability"},
      {"RadioButton3", Role::Mode, {304, 96, 113, 17}, "Maximum variability", kMovesRight},
      {"Label3", Role::Caption, {48, 136, 112, 13}, "Maximum mean (mmax):"},
      {"Edit1", Role::Input, {184, 136, 121, 21}, ""},
      {"Label4", Role::Caption, {48, 176, 106, 13}, "Minimum mean (mmin):"},
      {"Edit2", Role::Input, {184, 176, 121, 21}, ""},
      {"Label5", Role::Caption, {48, 224, 126, 26}, "Pooled standard deviation of all groups (s, or σpool):"},
      {"Edit3", Role::Input, {184, 224, 121, 21}, ""},
      {"Label8", Role::Caption, {48, 272, 105, 13}, "Number of groups (k): "},
      {"Edit6", Role::Input, {184, 272, 121, 21}, ""},
      {"Label6", Role::Caption, {48, 311, 58, 13}, "Effect size f:", kNavy},
      {"Edit4", Role::TypedResult, {184, 312, 121, 19}, ""},
      {"Label7", Role::Caption, {48, 352, 61, 13}, "Effect size d:", kNavy},
      {"Edit5", Role::TypedResult, {184, 352, 121, 19}, ""},
     },
     {"RadioButton1", "RadioButton2", "RadioButton3", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"},
     {{"RadioButton1", {}}, {"RadioButton2", {}}, {"RadioButton3", {}}}},
    {"ANOVA with multiple groups (II)", "Form13", QSize(378, 367),
     {
      {"Label1", Role::Title, {40, 32, 232, 13}, "Effect sizes from ANOVAs with multiple groups (II)", kNavy | kOneLine},
      {"RadioButton1", Role::Mode, {40, 72, 113, 17}, "From F-value"},
      {"RadioButton2", Role::Mode, {200, 72, 129, 17}, "From group variation"},
      {"Label2", Role::Caption, {40, 112, 53, 13}, "F-value (F):"},
      {"Edit1", Role::Input, {200, 112, 121, 21}, ""},
      {"Label3", Role::Caption, {40, 152, 102, 13}, "Number of groups (k):"},
      {"Edit2", Role::Input, {200, 152, 121, 21}, ""},
      {"Label4", Role::Caption, {40, 192, 98, 13}, "Cohen's effect size f:", kNavy},
      {"Edit3", Role::Result, {200, 192, 121, 19}, ""},
      {"Label5", Role::Caption, {40, 232, 148, 13}, "Between-group variation (SSA):"},
      {"Edit4", Role::Input, {200, 232, 121, 21}, ""},
      {"Label6", Role::Caption, {40, 272, 139, 13}, "Within-group variation (SSE): "},
      {"Edit5", Role::Input, {200, 272, 121, 21}, ""},
      {"Label7", Role::Caption, {40, 312, 104, 13}, "Effect size partial ηp2:", kNavy},
      {"Edit6", Role::Result, {200, 312, 121, 19}, ""},
     },
     {"RadioButton1", "RadioButton2", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6"},
     {{"RadioButton1", {"Label5", "Label6", "Label7", "Edit4", "Edit5", "Edit6"}}, {"RadioButton2", {"Label2", "Label3", "Label4", "Edit1", "Edit2", "Edit3"}}}},
    {"t-test statistics", "Form8", QSize(406, 397),
     {
      {"Label7", Role::Title, {48, 28, 316, 26}, "Effect sizes from the t-test statistics of dependent and independent variables", kNavy},
      {"Label6", Role::Caption, {48, 88, 81, 13}, "Student t-test for:"},
      {"RadioButton1", Role::Mode, {48, 108, 113, 17}, "Dependent groups"},
      {"RadioButton2", Role::Mode, {216, 108, 113, 17}, "Independent groups"},
      {"Label1", Role::Caption, {48, 152, 87, 13}, "Student t-value (t):"},
      {"Edit1", Role::Input, {48, 176, 137, 21}, ""},
      {"Label2", Role::Caption, {48, 208, 134, 13}, "Sample size of  group 1 (n1):"},
      {"Edit2", Role::Input, {48, 232, 137, 21}, ""},
      {"Label3", Role::Caption, {200, 208, 131, 13}, "Sample size of group 2 (n2):"},
      {"Edit3", Role::Input, {200, 232, 137, 21}, ""},
      {"Label4", Role::Caption, {48, 264, 139, 13}, "Between-group correlation (r):"},
      {"Edit4", Role::Input, {48, 288, 137, 21}, ""},
      {"Label5", Role::Caption, {48, 320, 61, 13}, "Effect size d:", kNavy},
      {"Edit5", Role::Result, {48, 343, 137, 19}, ""},
     },
     {"RadioButton1", "RadioButton2", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5"},
     {{"RadioButton1", {"Label3", "Edit3"}}, {"RadioButton2", {"Edit4"}}}},
    {"Chi-square and z statistics", "Form9", QSize(334, 358),
     {
      {"Label1", Role::Title, {32, 32, 164, 13}, "Effect sizes from χ2 and z statistics", kNavy},
      {"RadioButton1", Role::Mode, {32, 64, 169, 17}, " χ2 for 2×2 contingency tables"},
      {"RadioButton2", Role::Mode, {32, 88, 177, 17}, " χ2 for R×C contingency tables"},
      {"RadioButton3", Role::Mode, {32, 112, 113, 17}, "z-value"},
      {"Label2", Role::Caption, {32, 152, 74, 13}, " χ2 value ( χ2 ):"},
      {"Edit1", Role::Input, {136, 152, 121, 21}, ""},
      {"Label3", Role::Caption, {32, 192, 51, 13}, "z-value (z):"},
      {"Edit2", Role::Input, {136, 192, 121, 21}, ""},
      {"Label5", Role::Caption, {32, 232, 74, 13}, "Sample size (n):"},
      {"Edit4", Role::Input, {136, 232, 121, 21}, ""},
      {"Label4", Role::Caption, {32, 272, 64, 13}, "Effect size d: ", kNavy},
      {"Edit3", Role::Result, {136, 272, 121, 19}, ""},
      {"Label6", Role::Caption, {32, 304, 73, 13}, "Effect size  η2: ", kNavy},
      {"Edit5", Role::Result, {136, 304, 121, 19}, ""},
     },
     {"RadioButton1", "RadioButton2", "RadioButton3", "Edit1", "Edit2", "Edit4", "Edit3", "Edit5"},
     {{"RadioButton1", {"Label3", "Edit2"}}, {"RadioButton2", {"Label6", "Edit5"}}, {"RadioButton3", {"Label2", "Edit1"}}}},
    {"Standardized β weights", "Form10", QSize(330, 162),
     {
      {"Label1", Role::Title, {24, 16, 286, 26}, "Effect size from standardized  β weights in multiple regression analysis", kNavy},
      {"Label2", Role::Caption, {32, 64, 116, 13}, "Standardized  β weights:"},
      {"Edit1", Role::Input, {160, 64, 121, 21}, ""},
      {"Label3", Role::Caption, {32, 112, 58, 13}, "Effect size r:", kNavy},
      {"Edit2", Role::Result, {160, 112, 121, 19}, ""},
     },
     {"Edit1", "Edit2"},
     {}},
    {"Non-parametric tests", "Form11", QSize(431, 341),
     {
      {"Label1", Role::Title, {32, 24, 366, 26}, "Effect sizes for non-parametric statistical tests: Mann-Whitney U, Wilcoxon W and Kruskal-Wallis H", kNavy},
      {"RadioButton1", Role::Mode, {32, 80, 113, 17}, "Mann-Whitney U"},
      {"RadioButton2", Role::Mode, {160, 80, 97, 17}, "Wilcoxon W"},
      {"RadioButton3", Role::Mode, {272, 80, 113, 17}, "Kruskal-Wallis H"},
      {"Label2", Role::Caption, {32, 120, 102, 13}, "Test statistic U value:"},
      {"Edit1", Role::Input, {176, 120, 121, 21}, ""},
      {"Label3", Role::Caption, {32, 160, 134, 13}, "Sample size for group 1 (n1):"},
      {"Edit2", Role::Input, {176, 160, 121, 21}, ""},
      {"Label4", Role::Caption, {32, 200, 134, 13}, "Sample size for group 2 (n2):"},
      {"Edit3", Role::Input, {176, 200, 121, 21}, ""},
      {"Label6", Role::Caption, {32, 240, 104, 13}, "Cohen's effect size d: ", kNavy},
      {"Edit5", Role::Result, {176, 240, 121, 19}, ""},
      {"Label5", Role::Caption, {32, 280, 73, 13}, "Effect size  η2: ", kNavy},
      {"Edit4", Role::Result, {176, 280, 121, 19}, ""},
     },
     {"RadioButton1", "RadioButton2", "RadioButton3", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5"},
     {{"RadioButton1", {}}, {"RadioButton2", {"Label4", "Edit3"}}, {"RadioButton3", {}}}},
    {"Risk ratio, odds ratio and risk difference", "Form12", QSize(446, 379),
     {
      {"Label1", Role::Title, {32, 32, 268, 13}, " Effect sizes: Risk Ratio, Odds Ratio and Risk Difference", kNavy},
      {"Label4", Role::Caption, {184, 72, 47, 13}, "Incidence"},
      {"Label5", Role::Caption, {304, 72, 69, 13}, "Non incidence"},
      {"Label2", Role::Caption, {32, 96, 51, 13}, "Treatment:"},
      {"Edit4", Role::Input, {144, 96, 121, 21}, ""},
      {"Edit5", Role::Input, {280, 96, 121, 21}, ""},
      {"Label3", Role::Caption, {32, 136, 36, 13}, "Control:"},
      {"Edit6", Role::Input, {144, 136, 121, 21}, ""},
      {"Edit7", Role::Input, {280, 136, 121, 21}, ""},
      {"Label6", Role::Caption, {32, 192, 80, 13}, "Risk Ratio (RR): ", kNavy},
      {"Edit1", Role::Result, {144, 192, 121, 19}, ""},
      {"Label9", Role::Caption, {32, 240, 81, 13}, "Odds Ratio (OR):", kNavy},
      {"Edit2", Role::Result, {144, 240, 121, 19}, ""},
      {"Label7", Role::Caption, {32, 280, 42, 13}, "Yule's Q:", kNavy},
      {"Edit3", Role::Result, {144, 280, 121, 19}, ""},
      {"Label8", Role::Caption, {32, 324, 101, 13}, "Risk Difference (RD):", kNavy},
      {"Edit8", Role::Result, {144, 324, 121, 19}, ""},
     },
     {"Edit4", "Edit5", "Edit6", "Edit7", "Edit1", "Edit2", "Edit3", "Edit8"},
     {}},
    // clang-format on
};

// Compared for exact equality with palette colours, so a shade that is merely close does not count
// as navy.
const QColor kNavyColour(0, 0, 128);
const QColor kAquaColour(0, 255, 255);

// Finds the entry for a component by a plain search. The reference points into the constant table
// and stays valid for the whole run.
const Window& WindowNamed(const QString& component) {
    for (const Window& window : kWindows)
        if (component == window.component) return window;
    // Ends the whole test program, not just the row. It does not return, which is why no value
    // follows it.
    qFatal("no window %s in the table", qPrintable(component));
}

// Compares the characters and not the pointers, so equal names match wherever their literals are
// stored.
bool Contains(const std::vector<const char*>& names, const QString& name) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// Turns table names into the list type that the focus helpers' results are compared with, keeping
// their order.
QStringList Names(const std::vector<const char*>& names) {
    QStringList list;
    for (const char* n : names) list << n;
    return list;
}

// True for the roles that are line edits. Their size does not follow a text, so the layout test
// demands their full rectangle.
bool IsField(Role role) { return role == Role::Input || role == Role::Result || role == Role::TypedResult; }

// "A/B" for every two visible controls on `panel` whose rectangles overlap.
QStringList VisibleOverlaps(const QWidget* panel, const Window& window) {
    // Each clash is collected by name instead of stopping at the first, so a failed comparison
    // with the empty list shows them together.
    QStringList overlaps;
    // Only direct children are taken, so the rectangles share the panel's coordinates and can be
    // compared as they are. A widget counts as visible only once its window is shown, so the form
    // has to be shown before this is called; otherwise the list stays empty and no overlap is
    // found.
    QList<QWidget*> controls;
    for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) controls << w;
    // The inner loop starts one past the outer, so a control is never compared with itself and
    // each pair is met once: three controls give 0-1, 0-2 and 1-2.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            // Rectangles that merely touch do not intersect. In Form7 the second mode button is
            // designed at 176 with width 113 and so covers 176 to 288, clear of the third at 304.
            // Were its caption to need 130, it would cover 176 to 305 and run into the third,
            // unless that one moves right.
            if (!controls[i]->geometry().intersects(controls[j]->geometry())) continue;
            const QString a = controls[i]->objectName(), b = controls[j]->objectName();
            // Stays false unless one of the window's listed exceptions names exactly this pair, in
            // either order.
            bool allowed = false;
            for (const AllowedOverlap& o : window.allowedOverlaps)
                allowed = allowed || (a == o.first && b == o.second) || (a == o.second && b == o.first);
            if (!allowed) overlaps << a + "/" + b;
        }
    return overlaps;
}

// What Tab reaches from the first stop in `mode`: of the mode buttons only the
// checked one, then the enabled fields, in the designed order.
QStringList ExpectedTabStops(const Window& window, const Mode* mode) {
    // Thins the whole focus chain to what Tab can reach. For Form8 in RadioButton2 mode the chain
    // is both buttons and Edit1 to Edit5; RadioButton1 is unchecked and Edit4 disabled, which
    // leaves RadioButton2, Edit1, Edit2, Edit3 and Edit5.
    QStringList stops;
    for (const char* name : window.tabOrder) {
        // Buttons are told from fields by their name alone, so a mode button in the table has to
        // keep this prefix.
        const bool modeButton = QString(name).startsWith("RadioButton");
        // Radio buttons that exclude one another act as one stop for Tab, and the arrow keys move
        // among them. With no mode given there is no checked button to keep.
        if (modeButton && (!mode || QString(name) != mode->button)) continue;
        // The disabled list also holds captions. They do no harm here, because the tab order never
        // names them.
        if (mode && Contains(mode->disabled, name)) continue;
        stops << name;
    }
    return stops;
}

// Holds a new set of program windows for one test row, together with the calculator under test,
// and looks up its controls by name.
class Windows {
public:
    // The search for the form reads windows_, which is built first because it is declared first.
    // An unknown component leaves the form null, so a test has to check form() before it asks for
    // a control.
    explicit Windows(const QString& component) : form_(windows_.Form1->findChild<TCalculatorForm*>(component)) {}
    TCalculatorForm* form() const { return form_; }
    // Without a type argument any widget of that name is found. Asking for a type, such as
    // QRadioButton for a click, gives null if the control is of another class.
    template <class T = QWidget>
    T* control(const char* name) const {
        return form_->Panel1->findChild<T*>(name, Qt::FindDirectChildrenOnly);
    }

private:
    // Has to stay declared above form_, since members are built in the order of declaration and
    // form_ is found through this one.
    ProgramWindows windows_;
    // Not owned: it is a descendant of Form1 and lives no longer than windows_.
    TCalculatorForm* form_;
};

}  // namespace

// Two tests driven by one table. The first compares each window at start with its design; the
// second goes through the modes and checks what depends on them or on the font. Every row builds
// its own windows, so rows can run alone and in any order.
class FormLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareWindowTests(); }

    void designedControls_data() {
        QTest::addColumn<QString>("component");
        // The row is named by the readable title but carries the component name, which the test
        // needs both for the table and for finding the form.
        for (const Window& window : kWindows) QTest::newRow(window.title) << QString(window.component);
    }

    // Place, size, caption and look of every control as the window starts.
    void designedControls() {
        QFETCH(QString, component);
        const Window& window = WindowNamed(component);
        Windows windows(component);
        TCalculatorForm* form = windows.form();
        // Checked before anything else, since the control lookups go through the form's panel.
        QVERIFY(form);
        form->show();
        // Waits until the window is really on screen, so that its geometry is read after the
        // window system has had its say.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QCOMPARE(form->size(), window.client);
        // The panel starts at the window's corner and has its full size, so the designed positions
        // can be read as positions in the window too.
        QCOMPARE(form->Panel1->geometry(), QRect(QPoint(0, 0), window.client));
        // The title bar is meant to be blank; a null and an empty string compare equal.
        QCOMPARE(form->windowTitle(), QString());

        // The panel holds the designed controls and nothing else.
        QStringList built, designed;
        // Taken from the window and not from the table, so a control the design does not know is
        // noticed. One without a name would add an empty string and fail the comparison as well.
        for (QWidget* w : form->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) built << w->objectName();
        for (const Control& c : window.controls) designed << c.name;
        // Both lists are sorted because the order of the children on the panel has nothing to do
        // with the order of the table. The Tab order is checked separately.
        built.sort();
        designed.sort();
        QCOMPARE(built, designed);

        for (const Control& c : window.controls) {
            // Looked up without a type, since the entry may be a label, a button or a field. The
            // casts further down then pick the checks that fit the widget's actual class.
            QWidget* widget = windows.control(c.name);
            const QByteArray name = c.name;
            // The control's name is the failure message here and below, as the condition alone
            // would not tell which pass of the loop failed.
            QVERIFY2(widget, name);
            // A caption widens to fit its text in a wider font, and a wrapped
            // one grows downwards; neither moves.
            if (IsField(c.role))
                QVERIFY2(widget->geometry() == c.designed, name);
            else if (c.look & kMovesRight)
                QVERIFY2(widget->y() == c.designed.top() && widget->x() >= c.designed.left(), name);
            else
                QVERIFY2(widget->pos() == c.designed.topLeft(), name);
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // The caption is decoded as UTF-8 explicitly and compared exactly, so a missing
                // space is as much a failure as a wrong letter.
                QVERIFY2(label->text() == QString::fromUtf8(c.caption), name);
                // The colour is read from the active group, whatever the label's present state.
                // Form13 starts with Label7 disabled and so drawn grey, yet it must be found navy
                // here.
                const bool navy = label->palette().color(QPalette::Active, QPalette::WindowText) == kNavyColour;
                // Fails both for a navy label without the flag and for a flagged label in another
                // colour.
                QVERIFY2(navy == bool(c.look & kNavy), name);
            }
            if (auto* button = qobject_cast<QRadioButton*>(widget))
                QVERIFY2(button->text() == QString::fromUtf8(c.caption), name);
            if (auto* field = qobject_cast<QLineEdit*>(widget)) {
                // Both kinds of result share the aqua background and the missing frame; they
                // differ only in whether they can be typed into.
                const bool result = c.role == Role::Result || c.role == Role::TypedResult;
                // A TypedResult must not be read-only. Form5 has both kinds: Edit8 accepts typing
                // while its neighbour Edit7 does not.
                QVERIFY2(field->isReadOnly() == (c.role == Role::Result), name);
                // Comparing two truth values covers both directions: a result must be aqua, and an
                // input must not be.
                QVERIFY2((field->palette().color(QPalette::Base) == kAquaColour) == result, name);
                // Inputs keep their frame and results have none, in step with their designed
                // heights of 21 and 19.
                QVERIFY2(field->hasFrame() == !result, name);
                // Qt sets this attribute when a widget is given a font of its own. A field that
                // merely inherits the window's font does not have it, even if the two fonts look
                // the same.
                QVERIFY2(field->testAttribute(Qt::WA_SetFont) == bool(c.look & kOwnFont), name);
                if (c.look & kOwnFont) {
                    // The font has to be set in pixels: for one set in points pixelSize returns
                    // -1, and the comparison fails.
                    QCOMPARE(field->font().pixelSize(), 11);
                    QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));
                }
            }
        }
    }

    void everyMode_data() {
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("mode");  // -1 without modes
        for (const Window& window : kWindows) {
            // A window without modes still gets one row. Its mode list is empty, so the loop below
            // adds nothing more for it.
            if (window.modes.empty()) QTest::newRow(window.title) << QString(window.component) << -1;
            // One row per mode button, numbered by its place in the list. Form2 gives "Two
            // independent groups, RadioButton1" with 0 and "Two independent groups, RadioButton2"
            // with 1.
            for (std::size_t m = 0; m < window.modes.size(); ++m)
                QTest::addRow("%s, %s", window.title, window.modes[m].button)
                    << QString(window.component) << static_cast<int>(m);
        }
    }

    // Enabled states, overlaps, whole captions and Tab in each mode; the
    // first mode as the window starts, the others chosen by a click.
    void everyMode() {
        QFETCH(QString, component);
        QFETCH(int, mode);
        const Window& window = WindowNamed(component);
        // Null for a window without modes; the negative number is caught before it is cast to an
        // unsigned index. Otherwise it points at the table's own entry, which the comparison by
        // address further down relies on.
        const Mode* checked = mode < 0 ? nullptr : &window.modes[static_cast<std::size_t>(mode)];
        Windows windows(component);
        TCalculatorForm* form = windows.form();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Covers -1 and 0, the two cases in which the window is looked at as it starts, before any
        // click. The later modes need no such check, since the row for mode 0 has already made it
        // for the same window.
        if (mode <= 0) {
            for (QLineEdit* field : form->Panel1->findChildren<QLineEdit*>())
                QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
        }
        // Mode 0 is not clicked, so its row shows that the window starts in that mode by itself.
        if (mode > 0) Click(windows.control<QRadioButton>(checked->button));
        // Goes through every mode button, so the test sees that the chosen one is checked and also
        // that the others are not. Entries are compared by address, which works because checked
        // points into this same list.
        for (const Mode& m : window.modes)
            QVERIFY2(windows.control<QRadioButton>(m.button)->isChecked() == (&m == checked), m.button);

        // Starts as an invalid colour, meaning that no disabled label has been met. The first one
        // sets it and the later ones are compared with it, so no particular grey is demanded.
        QColor disabledCaption;
        for (const Control& c : window.controls) {
            QWidget* widget = windows.control(c.name);
            // Without modes nothing is expected to be disabled, so every control must then be
            // enabled.
            const bool disabled = checked && Contains(checked->disabled, c.name);
            // Checked both ways: a control that stays enabled when it should not fails, and so
            // does one disabled without being listed.
            QVERIFY2(widget->isEnabled() == !disabled, c.name);
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // Whole: a wrapped caption in all its lines.
                if (label->wordWrap())
                    QVERIFY2(label->height() >= label->heightForWidth(label->width()), c.name);
                else
                    QVERIFY2(label->width() >= label->sizeHint().width(), c.name);
                // Less than two lines high means that the title has not wrapped. With a line
                // height of 13, for example, the label must stay below 26.
                if (c.look & kOneLine) QVERIFY2(label->height() < 2 * label->fontMetrics().height(), c.name);
                // A disabled caption greys like every other, navy or not.
                if (disabled) {
                    // Read from the disabled group, which is where a label given its own navy
                    // could differ from the rest. In Form13's first mode Label5 sets the grey, and
                    // Label6 and the navy Label7 must then match it.
                    const QColor grey = label->palette().color(QPalette::Disabled, QPalette::WindowText);
                    if (!disabledCaption.isValid()) disabledCaption = grey;
                    QVERIFY2(grey == disabledCaption, c.name);
                }
            }
            // The size hint covers the round indicator as well as the text, so a button narrower
            // than this would cut its caption.
            if (auto* button = qobject_cast<QRadioButton*>(widget))
                QVERIFY2(button->width() >= button->sizeHint().width(), c.name);
        }
        // Done in every mode and after the captions have taken their real widths, since a caption
        // grown to fit its text may reach into its neighbour. Comparing with an empty list makes a
        // failure print the pairs.
        QCOMPARE(VisibleOverlaps(form->Panel1, window), QStringList());

        QWidget* first = windows.control(window.tabOrder.front());
        // Follows the chain for as many steps as the design has stops, whether or not the controls
        // are enabled, so a wrong order shows even where Tab would skip the control.
        QCOMPARE(FocusChainFrom(first, static_cast<int>(window.tabOrder.size())), Names(window.tabOrder));
        // The chain is the same in every mode; what changes is which of its members Tab stops at.
        const QStringList stops = ExpectedTabStops(window, checked);
        // Begins at the first stop that can be reached, which need not be the front of the chain:
        // in the second mode of Form8 it is RadioButton2. The temporary UTF-8 text lasts until the
        // lookup has returned.
        QCOMPARE(TabOrderFrom(windows.control(stops.front().toUtf8().constData()), static_cast<int>(stops.size())),
                 stops);
    }
};

// The tests need a running application for their widgets, which this macro creates before it runs
// the class.
QTEST_MAIN(FormLayoutTest)
#include "form_layout_test.moc"
