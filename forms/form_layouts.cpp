// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/form_layouts.h"

namespace quillmark {
namespace {

using Names = std::string_view[];
using W = CaptionWrap;

// The builders from here to Mode fill the leading fields of a ControlLayout by position and leave
// the rest at their defaults, which the chained calls such as .Checked() or .Disabled() then
// adjust. Left, top, width and height are all plain ints, so swapping two of them still compiles
// and shows up only as a misplaced control.
constexpr ControlLayout Title(std::string_view name, std::string_view caption, int left, int top, int width,
                              int height) {
    return {name, ControlKind::Title, caption, left, top, width, height};
}
constexpr ControlLayout Caption(std::string_view name, std::string_view caption, int left, int top, int width,
                                int height) {
    return {name, ControlKind::Caption, caption, left, top, width, height};
}
// Differs from Caption only in its kind. It marks most result captions and also the titles that
// stay on one line, so a navy caption is not always the label of a result.
constexpr ControlLayout Navy(std::string_view name, std::string_view caption, int left, int top, int width,
                             int height) {
    return {name, ControlKind::NavyCaption, caption, left, top, width, height};
}
// Fields carry no caption of their own; a separate Caption or Navy entry labels them. The default
// width suits most windows, while Form4, Form6 and Form8 pass a narrower or wider one.
constexpr ControlLayout Input(std::string_view name, int left, int top, int width = 121, int height = 21) {
    return {name, ControlKind::InputField, {}, left, top, width, height};
}
// Two less in height than an input by default (19 against 21), so a result and an input that share
// a top do not share a bottom edge.
constexpr ControlLayout Result(std::string_view name, int left, int top, int width = 121, int height = 19) {
    return {name, ControlKind::ResultField, {}, left, top, width, height};
}
// The name given here must match the button named in the window's ModeEffect row, since the name
// is all that ties the two together. In each window with modes RadioButton1 is the one built with
// .Checked().
constexpr ControlLayout Mode(std::string_view name, std::string_view caption, int left, int top, int width,
                             int height) {
    return {name, ControlKind::ModeButton, caption, left, top, width, height};
}

// Two independent groups.
constexpr std::string_view kGlassCaption = "Glass effect size \u0394:";
// Shares Label8 with kGlassCaption: the two modes show a different effect size in the same result
// field, Edit7, so the caption has to change with the mode.
constexpr std::string_view kHedgesCaption = "Hedges' effect size g:";
// Fields stand in two columns at 184 and 320, 15 apart (184 + 121 = 305). Edit5 is in the right
// column because its caption runs from 32 to 198, past the left column's edge. The four
// .Disabled() entries are the state RadioButton1 sets, so they must agree with kForm2SizesOfTwo or
// the window would open in a state that no mode gives.
constexpr ControlLayout kForm2Controls[] = {
    Title("Label1", "Effect sizes for difference comparison of two independent groups", 32, 24, 305, 13),
    Mode("RadioButton1", "With equal sample size (Cohen's d, Glass \u0394, and CLES)", 32, 56, 305, 17).Checked(),
    Mode("RadioButton2", "With different sample size (Cohen's d, Hedges' g and CLES)", 32, 88, 321, 17),
    Caption("Label4", "Group 1", 232, 136, 38, 13),
    Caption("Label5", "Group 2", 360, 136, 38, 13),
    Caption("Label2", "Mean (m): ", 32, 152, 50, 13),
    Input("Edit1", 184, 152),
    Input("Edit3", 320, 152),
    Caption("Label3", "Standard deviation (s):", 32, 184, 106, 13),
    Input("Edit2", 184, 184),
    Input("Edit4", 320, 184),
    Caption("Label6", "Total sample size of two groups (n):", 32, 216, 166, 13),
    Input("Edit5", 320, 216),
    Caption("Label10", "Sample size of groups 1 (n1):", 32, 256, 136, 13).Disabled(),
    Input("Edit9", 184, 256).Disabled(),
    Caption("Label11", "Sample size of groups 2 (n2):", 32, 288, 136, 13).Disabled(),
    Input("Edit10", 184, 288).Disabled(),
    Navy("Label7", "Cohen's effect size d:", 32, 336, 101, 13),
    Result("Edit6", 184, 336),
    Navy("Label12", "95% confidence interval of d:", 32, 384, 137, 13),
    Result("Edit11", 184, 384),
    Result("Edit12", 320, 384),
    Navy("Label13", "90% confidence interval of d:", 32, 424, 137, 13),
    Result("Edit13", 184, 424),
    Result("Edit14", 320, 424),
    Navy("Label8", kGlassCaption, 32, 464, 90, 13),
    Result("Edit7", 184, 464),
    Navy("Label9", "Effect size CLES:", 32, 504, 82, 13),
    Result("Edit8", 184, 504),
};
// Not the order of the control table: tabbing goes down group 1 (mean Edit1, deviation Edit2) and
// then down group 2 (Edit3, Edit4), while the table lists the fields row by row. The array takes
// its length from the braces, so a name can be added without changing a count.
constexpr Names kForm2TabOrder = {"RadioButton1", "RadioButton2", "Edit1",  "Edit2", "Edit3",  "Edit4",
                                  "Edit5",        "Edit9",        "Edit10", "Edit6", "Edit11", "Edit12",
                                  "Edit13",       "Edit14",       "Edit7",  "Edit8"};
// This list and kForm2TotalSize swap roles between the modes: what one mode disables the other
// enables, captions included. A control added to one role only would stay greyed, or stay live,
// after a switch back.
constexpr Names kForm2SizesOfTwo = {"Label10", "Label11", "Edit9", "Edit10"};
constexpr Names kForm2TotalSize = {"Label6", "Edit5"};
constexpr CaptionChange kForm2Glass[] = {{"Label8", kGlassCaption}};
constexpr CaptionChange kForm2Hedges[] = {{"Label8", kHedgesCaption}};
// Empties the four shared inputs and the two sizes this mode disables. Edit5, which it enables,
// needs no entry, because kForm2ClearDifferent already emptied it when the other mode was chosen.
constexpr Names kForm2ClearEqual = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit9", "Edit10"};
constexpr Names kForm2ClearDifferent = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
// Each row reads: button, controls to disable, controls to enable, captions to set, fields to
// empty. Disable and enable have the same type, so exchanging them compiles and inverts the mode.
// Here, as in the other windows' mode tables, the two lists of a row share no name, so the outcome
// does not depend on which is applied first.
constexpr ModeEffect kForm2Modes[] = {
    {"RadioButton1", kForm2SizesOfTwo, kForm2TotalSize, kForm2Glass, kForm2ClearEqual},
    {"RadioButton2", kForm2TotalSize, kForm2SizesOfTwo, kForm2Hedges, kForm2ClearDifferent},
};

// Two correlations.
constexpr ControlLayout kForm3Controls[] = {
    Title("Label4", "Effect size for difference between two correlations", 32, 28, 235, 13),
    Caption("Label1", "Correlation r1:", 32, 80, 65, 13),
    Input("Edit1", 144, 80),
    Caption("Label2", "Correlation r2: ", 32, 120, 68, 13),
    Input("Edit2", 144, 120),
    Navy("Label3", "Cohen's effect size q: ", 32, 160, 104, 13),
    Result("Edit3", 144, 160),
};
constexpr Names kForm3TabOrder = {"Edit1", "Edit2", "Edit3"};

// Pre-post-control design. Only the title is navy: the two result captions
// keep the window's colour. The title is one line, not word-wrapped.
constexpr int kForm4Input = 89;
// Spans two input columns: the columns are 104 apart, and 104 + 89 = 193, so a result starting at
// 144 ends at 337, level with the right edge of the second column (248 + 89).
constexpr int kForm4Result = 193;
// Columns start at 144, 248, 352 and 456, and the fields are numbered across the rows. Adding 4 to
// a field's number gives the one below it: Edit2 is the mean, Edit6 the deviation and Edit10 the
// sample size of the intervention group after treatment.
constexpr ControlLayout kForm4Controls[] = {
    Navy("Label1",
         "Effect sizes for mean differences of two groups with unequal sample size within a pre-post-control design",
         24, 32, 489, 13),
    Caption("Label4", "Intervention Pre", 152, 80, 75, 13),
    Caption("Label5", "Intervention Post", 254, 80, 80, 13),
    Caption("Label6", "Control Pre", 368, 80, 52, 13),
    Caption("Label7", "Control Post", 470, 80, 57, 13),
    Caption("Label2", "Mean (m):", 24, 104, 47, 13),
    Input("Edit1", 144, 104, kForm4Input),
    Input("Edit2", 248, 104, kForm4Input),
    Input("Edit3", 352, 104, kForm4Input),
    Input("Edit4", 456, 104, kForm4Input),
    Caption("Label3", "Standard deviation (s):", 24, 144, 106, 13),
    Input("Edit5", 144, 144, kForm4Input),
    Input("Edit6", 248, 144, kForm4Input),
    Input("Edit7", 352, 144, kForm4Input),
    Input("Edit8", 456, 144, kForm4Input),
    Caption("Label8", "Sample size (n):", 24, 184, 74, 13),
    Input("Edit9", 144, 184, kForm4Input),
    Input("Edit10", 248, 184, kForm4Input),
    Input("Edit11", 352, 184, kForm4Input),
    Input("Edit12", 456, 184, kForm4Input),
    Caption("Label9", "Klauer's effect size d:", 24, 232, 100, 13),
    Result("Edit13", 144, 232, kForm4Result),
    Caption("Label10", "Morris' effect size d:", 24, 272, 93, 13),
    Result("Edit14", 144, 272, kForm4Result),
};
// Tabbing crosses each row of four before going down, unlike Form2, where it finishes one group
// first.
constexpr Names kForm4TabOrder = {"Edit1", "Edit2", "Edit3",  "Edit4",  "Edit5",  "Edit6",  "Edit7",
                                  "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14"};

// Repeated measures. The title is one line. Three captions wrap rather than
// run into the fields at x = 176: they widen up to a small gap before them.
constexpr int kForm5CaptionRoom = 176 - 4 - 32;
// The caption room comes to 140, so a caption at 32 can reach 172. Label6 is already 139 wide and
// gains only 1, while Label10 and Label12 grow from 94 and 97. Edit8 is of the result kind yet
// takes typing, so the kind alone does not say whether a field can be edited.
constexpr ControlLayout kForm5Controls[] = {
    Navy("Label1", "Effect sizes for repeated measures designs", 32, 30, 201, 13),
    Caption("Label2", "Group 1", 216, 72, 38, 13),
    Caption("Label3", "Group 2", 352, 72, 38, 13),
    Caption("Label4", "Mean (m):", 32, 88, 47, 13),
    Input("Edit1", 176, 88),
    Input("Edit2", 320, 88),
    Caption("Label5", "Standard deviation (s):", 32, 128, 106, 13),
    Input("Edit3", 176, 128),
    Input("Edit4", 320, 128),
    Caption("Label6", "Between-group correlation (r):", 32, 172, 139, 13).Wrapped(W::Widen, kForm5CaptionRoom),
    Input("Edit5", 176, 172),
    Caption("Label11", "Pooled sample size (n):", 32, 216, 108, 13),
    Input("Edit6", 176, 216).OwnFont(),
    Navy("Label7", "Effect size drm: ", 32, 261, 75, 13),
    Result("Edit7", 176, 261),
    Navy("Label8", "Effect size drm pooled:", 32, 304, 107, 13),
    Result("Edit8", 176, 304).TakesTyping(),
    Navy("Label10", "95% Confid. Interval of drm pooled: ", 32, 352, 94, 26).Wrapped(W::Widen, kForm5CaptionRoom),
    Result("Edit9", 176, 352),
    Result("Edit10", 320, 352),
    Navy("Label12", "90% Confid. Interval of drm pooled: ", 32, 400, 97, 26).Wrapped(W::Widen, kForm5CaptionRoom),
    Result("Edit11", 176, 400),
    Result("Edit12", 320, 400),
    Navy("Label9", "Cumming's effect size dav:", 32, 448, 125, 13),
    Result("Edit13", 176, 448),
};
constexpr Names kForm5TabOrder = {"Edit1", "Edit2", "Edit3",  "Edit4",  "Edit5",  "Edit6", "Edit7",
                                  "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};

// F-value of a two-group ANOVA: one column, each caption above its field.
constexpr ControlLayout kForm6Controls[] = {
    Title("Label5", "Effect size from the F-value of ANOVA with two distinct groups", 48, 24, 183, 26),
    Caption("Label1", "F-value (f):", 48, 74, 50, 13),
    Input("Edit1", 48, 96, 169),
    Caption("Label2", "Sample size of treatment group (n1): ", 48, 130, 172, 13),
    Input("Edit2", 48, 152, 169),
    Caption("Label3", "Sample size of control group (n2):", 48, 186, 157, 13),
    Input("Edit3", 48, 208, 169),
    Navy("Label4", "Cohen's effect size d:", 48, 245, 101, 13),
    Result("Edit4", 48, 268, 169),
};
// The result comes second, right after F.
constexpr Names kForm6TabOrder = {"Edit1", "Edit4", "Edit2", "Edit3"};

// ANOVA with multiple groups (I). The title is one line. The results look
// like results but take typing.
constexpr ControlLayout kForm7Controls[] = {
    Navy("Label1", "Effect sizes from ANOVAs with multiple groups (I)", 48, 32, 229, 13),
    Caption("Label2", "Dstribution of means:", 48, 72, 99, 13),
    Mode("RadioButton1", "Minimum variability", 48, 96, 113, 17).Checked(),
    Mode("RadioButton2", "Intermediate variability", 176, 96, 113, 17),
    Mode("RadioButton3", "Maximum variability", 304, 96, 113, 17).ClearOfPrevious(),
    Caption("Label3", "Maximum mean (mmax):", 48, 136, 112, 13),
    Input("Edit1", 184, 136),
    Caption("Label4", "Minimum mean (mmin):", 48, 176, 106, 13),
    Input("Edit2", 184, 176),
    Caption("Label5", "Pooled standard deviation of all groups (s, or \u03C3pool):", 48, 224, 126, 26)
        .Wrapped(W::InWidth),
    Input("Edit3", 184, 224),
    Caption("Label8", "Number of groups (k): ", 48, 272, 105, 13),
    Input("Edit6", 184, 272),
    Navy("Label6", "Effect size f:", 48, 311, 58, 13),
    Result("Edit4", 184, 312).TakesTyping(),
    Navy("Label7", "Effect size d:", 48, 352, 61, 13),
    Result("Edit5", 184, 352).TakesTyping(),
};
// Follows the field numbers, not the screen: the results Edit4 and Edit5 come before Edit6, the
// number of groups, although that input stands above them.
constexpr Names kForm7TabOrder = {"RadioButton1", "RadioButton2", "RadioButton3", "Edit1", "Edit2",
                                  "Edit3",        "Edit4",        "Edit5",        "Edit6"};
// Choosing another pattern empties every field.
constexpr Names kForm7Clear = {"Edit1", "Edit2", "Edit3", "Edit6", "Edit4", "Edit5"};
// The three patterns use the same fields and captions, so nothing is disabled, enabled or renamed,
// and the rows differ only in their button.
constexpr ModeEffect kForm7Modes[] = {
    {"RadioButton1", {}, {}, {}, kForm7Clear},
    {"RadioButton2", {}, {}, {}, kForm7Clear},
    {"RadioButton3", {}, {}, {}, kForm7Clear},
};

// t-test statistics.
constexpr ControlLayout kForm8Controls[] = {
    Title("Label7", "Effect sizes from the t-test statistics of dependent and independent variables", 48, 28, 316, 26),
    Caption("Label6", "Student t-test for:", 48, 88, 81, 13),
    Mode("RadioButton1", "Dependent groups", 48, 108, 113, 17).Checked(),
    Mode("RadioButton2", "Independent groups", 216, 108, 113, 17),
    Caption("Label1", "Student t-value (t):", 48, 152, 87, 13),
    Input("Edit1", 48, 176, 137),
    Caption("Label2", "Sample size of  group 1 (n1):", 48, 208, 134, 13),
    Input("Edit2", 48, 232, 137),
    Caption("Label3", "Sample size of group 2 (n2):", 200, 208, 131, 13).Disabled(),
    Input("Edit3", 200, 232, 137).Disabled(),
    Caption("Label4", "Between-group correlation (r):", 48, 264, 139, 13),
    Input("Edit4", 48, 288, 137),
    Navy("Label5", "Effect size d:", 48, 320, 61, 13),
    Result("Edit5", 48, 343, 137),
};
// One order serves both modes, so it names Edit3 although that field starts disabled.
constexpr Names kForm8TabOrder = {"RadioButton1", "RadioButton2", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
// Neither mode touches Label4 or Edit5: the next tick blanks Edit5, because
// the emptied inputs no longer read.
constexpr Names kForm8SecondSize = {"Label3", "Edit3"};
constexpr Names kForm8Correlation = {"Edit4"};
constexpr Names kForm8Clear = {"Edit1", "Edit2", "Edit3", "Edit4"};
// Dependent groups need the correlation and one sample size; independent groups need two sizes and
// no correlation. Choosing RadioButton2 therefore disables Edit4 and enables Label3 with Edit3,
// and RadioButton1 reverses that.
constexpr ModeEffect kForm8Modes[] = {
    {"RadioButton1", kForm8SecondSize, kForm8Correlation, {}, kForm8Clear},
    {"RadioButton2", kForm8Correlation, kForm8SecondSize, {}, kForm8Clear},
};

// χ2 and z statistics. The handlers' captions drop the trailing blank of the
// initial "Effect size d: ".
constexpr ControlLayout kForm9Controls[] = {
    Navy("Label1", "Effect sizes from \u03C72 and z statistics", 32, 32, 164, 13),
    Mode("RadioButton1", " \u03C72 for 2\u00D72 contingency tables", 32, 64, 169, 17).Checked(),
    Mode("RadioButton2", " \u03C72 for R\u00D7C contingency tables", 32, 88, 177, 17),
    Mode("RadioButton3", "z-value", 32, 112, 113, 17),
    Caption("Label2", " \u03C72 value ( \u03C72 ):", 32, 152, 74, 13),
    Input("Edit1", 136, 152),
    Caption("Label3", "z-value (z):", 32, 192, 51, 13).Disabled(),
    Input("Edit2", 136, 192).Disabled(),
    Caption("Label5", "Sample size (n):", 32, 232, 74, 13),
    Input("Edit4", 136, 232),
    Navy("Label4", "Effect size d: ", 32, 272, 64, 13),
    Result("Edit3", 136, 272),
    Navy("Label6", "Effect size  \u03B72: ", 32, 304, 73, 13),
    Result("Edit5", 136, 304),
};
// Follows the screen rather than the numbers: Edit4, the sample size at 232, comes before the
// result Edit3 at 272.
constexpr Names kForm9TabOrder = {"RadioButton1", "RadioButton2", "RadioButton3", "Edit1",
                                  "Edit2",        "Edit4",        "Edit3",        "Edit5"};
// Must match the controls built with .Disabled() above, because RadioButton1 is the mode the
// window starts in.
constexpr Names kForm9Disable2x2 = {"Label3", "Edit2"};
// With three modes, each enable list has to cover what both other modes disable, since the user
// can arrive from either. R×C greys Label6 and Edit5, z greys Label2 and Edit1, so all four are
// here. Dropping Edit1, for instance, would leave it greyed after a switch from z to 2×2.
constexpr Names kForm9Enable2x2 = {"Label2", "Edit1", "Label6", "Edit5"};
constexpr Names kForm9DisableRxC = {"Label6", "Edit5"};
// Edit2 and Edit4 take the numbers of rows and columns in this mode, so both must be live. Label5
// and Edit4 are in no disable list, so naming them changes nothing when coming from the other
// modes.
constexpr Names kForm9EnableRxC = {"Label2", "Edit1", "Label3", "Edit2", "Label5", "Edit4"};
constexpr Names kForm9DisableZ = {"Label2", "Edit1"};
constexpr Names kForm9EnableZ = {"Edit4", "Edit5", "Label6", "Label3", "Edit2"};
// Serves both the 2×2 and the z mode. In 2×2 Label3 is greyed, but its caption is still set, so it
// does not keep "No. rows (R):" after a switch from R×C.
constexpr CaptionChange kForm9CaptionsZAndN[] = {
    {"Label3", "z-value (z):"}, {"Label5", "Sample size (n):"}, {"Label4", "Effect size d:"}};
// Names the same three labels as kForm9CaptionsZAndN, so either set fully replaces the other.
// Label4 changes too, because Edit3 shows r in this mode and d in the others.
constexpr CaptionChange kForm9CaptionsRxC[] = {
    {"Label3", "No. rows (R):"}, {"Label5", "No. columns (C):"}, {"Label4", "Effect size r:"}};
// Results are emptied along with the inputs, and every mode uses this list, because fields change
// meaning: a z-value left in Edit2 would otherwise stand there as a number of rows.
constexpr Names kForm9Clear = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
constexpr ModeEffect kForm9Modes[] = {
    {"RadioButton1", kForm9Disable2x2, kForm9Enable2x2, kForm9CaptionsZAndN, kForm9Clear},
    {"RadioButton2", kForm9DisableRxC, kForm9EnableRxC, kForm9CaptionsRxC, kForm9Clear},
    {"RadioButton3", kForm9DisableZ, kForm9EnableZ, kForm9CaptionsZAndN, kForm9Clear},
};

// Standardized β weight.
constexpr ControlLayout kForm10Controls[] = {
    Title("Label1", "Effect size from standardized  \u03B2 weights in multiple regression analysis", 24, 16, 286, 26),
    Caption("Label2", "Standardized  \u03B2 weights:", 32, 64, 116, 13),
    Input("Edit1", 160, 64),
    Navy("Label3", "Effect size r:", 32, 112, 58, 13),
    Result("Edit2", 160, 112),
};
constexpr Names kForm10TabOrder = {"Edit1", "Edit2"};

// Non-parametric tests.
constexpr ControlLayout kForm11Controls[] = {
    Title("Label1",
          "Effect sizes for non-parametric statistical tests: Mann-Whitney U, Wilcoxon W and Kruskal-Wallis H", 32, 24,
          366, 26),
    Mode("RadioButton1", "Mann-Whitney U", 32, 80, 113, 17).Checked(),
    Mode("RadioButton2", "Wilcoxon W", 160, 80, 97, 17),
    Mode("RadioButton3", "Kruskal-Wallis H", 272, 80, 113, 17),
    Caption("Label2", "Test statistic U value:", 32, 120, 102, 13),
    Input("Edit1", 176, 120),
    Caption("Label3", "Sample size for group 1 (n1):", 32, 160, 134, 13),
    Input("Edit2", 176, 160),
    Caption("Label4", "Sample size for group 2 (n2):", 32, 200, 134, 13),
    Input("Edit3", 176, 200),
    Navy("Label6", "Cohen's effect size d: ", 32, 240, 104, 13),
    Result("Edit5", 176, 240),
    Navy("Label5", "Effect size  \u03B72: ", 32, 280, 73, 13),
    Result("Edit4", 176, 280),
};
// Edit4 comes before Edit5 although Edit5, the d result, stands above it on the screen (240
// against 280).
constexpr Names kForm11TabOrder = {"RadioButton1", "RadioButton2", "RadioButton3", "Edit1",
                                   "Edit2",        "Edit3",        "Edit4",        "Edit5"};
// Only Wilcoxon W does without a third input. The other two modes both enable it, since either can
// be chosen straight after W; it holds n2 for U and the number of groups for H.
constexpr Names kForm11ThirdInput = {"Label4", "Edit3"};
// Sets all three labels, because W and H both rename Label2 and Label3, and H renames Label4 as
// well.
constexpr CaptionChange kForm11CaptionsU[] = {{"Label2", "Test statistic U value:"},
                                              {"Label3", "Sample size for group 1 (n1):"},
                                              {"Label4", "Sample size for group 2 (n2):"}};
// Label4 keeps the caption of the mode before; greyed, it is not read.
constexpr CaptionChange kForm11CaptionsW[] = {{"Label2", "Test statistic W value:"},
                                              {"Label3", "Total sample size (n):"}};
// Label4 must be set here even when coming from W, which leaves it as it was: going U, W, H, it
// would otherwise still ask for the size of group 2.
constexpr CaptionChange kForm11CaptionsH[] = {
    {"Label2", "Test statistic H value:"}, {"Label3", "Total sample size (n):"}, {"Label4", "Number of groups (k):"}};
// The same fields take different quantities from mode to mode. An n2 of 20 typed for U would, if
// kept, be standing under "Number of groups (k):" once H is chosen.
constexpr Names kForm11Clear = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
constexpr ModeEffect kForm11Modes[] = {
    {"RadioButton1", {}, kForm11ThirdInput, kForm11CaptionsU, kForm11Clear},
    {"RadioButton2", kForm11ThirdInput, {}, kForm11CaptionsW, kForm11Clear},
    {"RadioButton3", {}, kForm11ThirdInput, kForm11CaptionsH, kForm11Clear},
};

// Risk ratios. The title is one line.
constexpr ControlLayout kForm12Controls[] = {
    Navy("Label1", " Effect sizes: Risk Ratio, Odds Ratio and Risk Difference", 32, 32, 268, 13),
    Caption("Label4", "Incidence", 184, 72, 47, 13),
    Caption("Label5", "Non incidence", 304, 72, 69, 13),
    Caption("Label2", "Treatment:", 32, 96, 51, 13),
    Input("Edit4", 144, 96),
    Input("Edit5", 280, 96),
    Caption("Label3", "Control:", 32, 136, 36, 13),
    Input("Edit6", 144, 136),
    Input("Edit7", 280, 136),
    Navy("Label6", "Risk Ratio (RR): ", 32, 192, 80, 13),
    Result("Edit1", 144, 192),
    Navy("Label9", "Odds Ratio (OR):", 32, 240, 81, 13),
    Result("Edit2", 144, 240),
    Navy("Label7", "Yule's Q:", 32, 280, 42, 13),
    Result("Edit3", 144, 280),
    Navy("Label8", "Risk Difference (RD):", 32, 324, 101, 13),
    Result("Edit8", 144, 324),
};
// The four inputs come first, row by row through the table, and then the results from top to
// bottom. The numbers mislead here: Edit1 to Edit3 are results and Edit4 to Edit7 are inputs.
constexpr Names kForm12TabOrder = {"Edit4", "Edit5", "Edit6", "Edit7", "Edit1", "Edit2", "Edit3", "Edit8"};

// ANOVA with multiple groups (II). The title is one line.
constexpr ControlLayout kForm13Controls[] = {
    Navy("Label1", "Effect sizes from ANOVAs with multiple groups (II)", 40, 32, 232, 13),
    Mode("RadioButton1", "From F-value", 40, 72, 113, 17).Checked(),
    Mode("RadioButton2", "From group variation", 200, 72, 129, 17),
    Caption("Label2", "F-value (F):", 40, 112, 53, 13),
    Input("Edit1", 200, 112),
    Caption("Label3", "Number of groups (k):", 40, 152, 102, 13),
    Input("Edit2", 200, 152),
    Navy("Label4", "Cohen's effect size f:", 40, 192, 98, 13),
    Result("Edit3", 200, 192),
    Caption("Label5", "Between-group variation (SSA):", 40, 232, 148, 13).Disabled(),
    Input("Edit4", 200, 232).Disabled(),
    Caption("Label6", "Within-group variation (SSE): ", 40, 272, 139, 13).Disabled(),
    Input("Edit5", 200, 272).Disabled(),
    Navy("Label7", "Effect size partial \u03B7p2:", 40, 312, 104, 13).Disabled(),
    Result("Edit6", 200, 312).Disabled(),
};
constexpr Names kForm13TabOrder = {"RadioButton1", "RadioButton2", "Edit1", "Edit2",
                                   "Edit3",        "Edit4",        "Edit5", "Edit6"};
// Each mode has its own inputs and its own result, so this list and kForm13FromVariation together
// hold every control but the title and the two buttons. The result and its caption are switched
// along with the inputs.
constexpr Names kForm13FromF = {"Label2", "Label3", "Label4", "Edit1", "Edit2", "Edit3"};
constexpr Names kForm13FromVariation = {"Label5", "Label6", "Label7", "Edit4", "Edit5", "Edit6"};
// Named after the mode being chosen, not after the fields it empties: choosing "From F-value"
// empties the variation fields, the ones it disables. An F typed earlier was already emptied by
// kForm13ClearFromVariation when the other mode was chosen.
constexpr Names kForm13ClearFromF = {"Edit4", "Edit5", "Edit6"};
constexpr Names kForm13ClearFromVariation = {"Edit1", "Edit2", "Edit3"};
constexpr ModeEffect kForm13Modes[] = {
    {"RadioButton1", kForm13FromVariation, kForm13FromF, {}, kForm13ClearFromF},
    {"RadioButton2", kForm13FromF, kForm13FromVariation, {}, kForm13ClearFromVariation},
};

// Each row gives component, width, height, controls, tab order and mode effects, with {} for a
// window without modes. The order is not numeric: Form13 follows Form7, as the second of the two
// multiple-group ANOVA windows. The size has to leave room for the lowest and rightmost controls;
// in Form2 these end at 523 and 441, within 556 and 484.
constexpr FormLayout kLayouts[] = {
    {"Form2", 484, 556, kForm2Controls, kForm2TabOrder, kForm2Modes},
    {"Form3", 308, 216, kForm3Controls, kForm3TabOrder, {}},
    {"Form4", 583, 335, kForm4Controls, kForm4TabOrder, {}},
    {"Form5", 482, 494, kForm5Controls, kForm5TabOrder, {}},
    {"Form6", 263, 325, kForm6Controls, kForm6TabOrder, {}},
    {"Form7", 461, 409, kForm7Controls, kForm7TabOrder, kForm7Modes},
    {"Form13", 378, 367, kForm13Controls, kForm13TabOrder, kForm13Modes},
    {"Form8", 406, 397, kForm8Controls, kForm8TabOrder, kForm8Modes},
    {"Form9", 334, 358, kForm9Controls, kForm9TabOrder, kForm9Modes},
    {"Form10", 330, 162, kForm10Controls, kForm10TabOrder, {}},
    {"Form11", 431, 341, kForm11Controls, kForm11TabOrder, kForm11Modes},
    {"Form12", 446, 379, kForm12Controls, kForm12TabOrder, {}},
};

}  // namespace

// The span views a constant table with static storage, so it stays valid for the whole run and the
// caller owns nothing. Callers get the layouts in the order of the table.
std::span<const FormLayout> FormLayouts() { return kLayouts; }

// Matches the component name exactly, case included. A class name such as "TForm2" finds nothing
// here, unlike in FindCalculatorByComponent, so callers must be ready for nullptr.
const FormLayout* FindFormLayout(std::string_view component) {
    for (const FormLayout& layout : kLayouts)
        if (layout.component == component) return &layout;
    return nullptr;
}

// Needs the layout as well as the name, because control names repeat from window to window:
// "Edit1" is in every one of them, as a result in Form12 and an input elsewhere. The pointer
// refers to the layout's own control table, not to a copy, and is nullptr for an unknown name.
const ControlLayout* FindControl(const FormLayout& layout, std::string_view name) {
    for (const ControlLayout& control : layout.controls)
        if (control.name == name) return &control;
    return nullptr;
}

}  // namespace quillmark
