// SPDX-License-Identifier: GPL-3.0-or-later
// sheet --help, read from the sheet's tables in the core.
#include <string>

#include "cli/help.h"
#include "cli/sheet_command.h"
#include "sheet/pool_report.h"
#include "sheet/sheet_forms.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_routes.h"

namespace quillmark::cli {
namespace {

// Prints the help text of the sheet command by mixing fixed paragraphs with lists built from the
// tables of metrics, forms, routes, flags and report lines. The lists follow their tables without
// a change here, but the fixed paragraphs name options, defaults and exit statuses by hand and
// have to be kept in step with the code that reads them. All list lines go through one helper that
// sets a name and its text in two columns. Nothing here checks for write errors; RunSheet does
// that afterwards with FinishOutput.
void Entry(std::FILE* out, std::string_view name, std::string_view text, int width = 18) {
    // The precision arguments give printf the lengths, since a string_view need not end in NUL.
    // The width is only a minimum: at 18 the text starts after 2 + 18 + 1 = 21 characters, and a
    // longer name pushes it to the right. printf counts bytes, so a name beyond ASCII would be
    // padded too little.
    std::fprintf(out, "  %-*.*s %.*s\n", width, static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
}

// Gives a form's name as the help shows it: "t-test" with the mode "dependent" becomes "t-test
// dependent", and a calculator without a mode stands alone with no trailing space.
std::string FormName(const SheetForm& form) {
    return std::string(form.calculator) + (form.mode.empty() ? "" : " " + std::string(form.mode));
}

// Prints the pooling part, which closes the help. The methods, the tests and their defaults are
// written out here, so a change to ParsePoolMethod, ParsePoolTest or the defaults of PoolOptions
// needs a change here too.
void PrintPoolHelp(std::FILE* out) {
    std::fputs(
        "\nPooling (--pool): the rows with a yi and vi pooled as metafor's rma() does; only the analysis\n"
        "is printed, one name<TAB>value line a value (an empty value: none exists). Rows with an error are\n"
        "left out and named on standard error. Exit status 1 when fewer than two rows can be pooled or\n"
        "an estimator does not converge.\n"
        "  --method  reml (restricted maximum likelihood, the default), dl (DerSimonian-Laird),\n"
        "            pm (Paule-Mandel), ee (equal effects)\n"
        "  --test    z (normal, the default) or knha (Knapp-Hartung: t with k - 1 df)\n"
        "  --by      pool each group of rows with the same value in COLUMN as well; its lines start with\n"
        "            the group's name and a colon; then Q_between, Q_between_df, Q_between_p\n"
        "  --forest  write the forest plot as an SVG file, 17 cm wide\n"
        "References: REML Viechtbauer (2005); DL DerSimonian & Laird (1986); PM Paule & Mandel (1982);\n"
        "knha Knapp & Hartung (2003); the Q-profile tau^2 interval Viechtbauer (2007); I^2 and H^2 Higgins &\n"
        "Thompson (2002). The manual's chapter says what the numbers mean and do not.\n"
        "Lines:\n",
        out);
    // The narrower column of 12 starts the meanings after 15 characters.
    for (const PoolReportEntry& entry : PoolReportEntries()) Entry(out, entry.name, entry.meaning, 12);
}

}  // namespace

// Prints the sections in reading order: usage, columns, metrics, forms, signs, routes, flags, the
// p check, exports and pooling. The forms are walked twice, once for their inputs and once for
// their signs.
void PrintSheetHelp(std::FILE* out) {
    // Passed to %s below, which reads up to a NUL, so the text behind kProgram has to end in one.
    const char* program = kProgram.data();
    std::fprintf(out, "sheet: every study's effect on one metric with its sampling variance, ready for metafor\n\n");
    // Each of the three usage forms takes the program name once, so a form added here needs one
    // more argument.
    std::fprintf(
        out,
        "Usage: %s sheet [--metric M] [--or-method logit|cox] [--prefix TEXT] [--decimal-separator C]\n"
        "             [--quiet] --csv FILE\n"
        "       %s sheet [--metric M] [--or-method logit|cox] --export metafor|revman --csv FILE\n"
        "       %s sheet [--metric M] [--or-method logit|cox] --pool [--method reml|dl|pm|ee] [--test z|knha]\n"
        "             [--by COLUMN] [--forest FILE.svg] [--decimal-separator C] --csv FILE\n\n",
        program, program, program);
    // fputs takes the text as it is, so the percent sign in "95%" stands single; in a printf
    // format it would have to be doubled.
    std::fputs(
        "The sheet is CSV (UTF-8, numbers with \".\"), one row per effect; FILE - is standard input.\n"
        "Columns, in any order: study (required), outcome and note (optional), calculator and mode\n"
        "(a calculator's mode by this program's names, or a sheet form below; mode empty where there\n"
        "is none), sign (+, - or empty), p_reported (optional), and the inputs of each row's form.\n"
        "An empty cell is not given; other forms' columns are ignored on a row; any other column\n"
        "is passed through. Each row gets yi, vi, sei, ci_lb, ci_ub (normal 95%), measure, route,\n"
        "flags, p_recomputed (when the sheet has p_reported) and error; a failed row keeps its line\n"
        "with its message in error. Exit status 0 when the whole sheet was read, 2 otherwise.\n\n",
        out);

    // The heading calls the first metric the default, so the order of Metrics() has to agree with
    // the default in SheetOptions.
    std::fputs("Metrics (--metric; the first is the default):\n", out);
    for (const Metric metric : Metrics())
        Entry(out, MetricName(metric),
              std::string(MetricCaption(metric)) + "; measure " + std::string(MeasureName(metric)));
    // The two factors differ by about a tenth: a d of 0.5 becomes a ln OR of about 0.907 by logit
    // and 0.825 by cox.
    std::fputs("--or-method: logit (d·π/√3, the default) or cox (d·1.65) between d and ln OR.\n\n", out);

    std::fputs("Forms and their inputs:\n", out);
    for (const SheetForm& form : SheetForms()) {
        // Builds the list of inputs afresh for each form. A required input "a" and an optional "b"
        // give "a, b?"; the line after the list explains the question mark.
        std::string inputs;
        for (const SheetInput& input : form.inputs)
            inputs += (inputs.empty() ? "" : ", ") + std::string(input.name) + (input.required ? "" : "?");
        Entry(out, FormName(form), std::string(form.caption) + ": " + inputs, 30);
        // The empty name leaves the first column blank, so the note stands under the caption.
        if (!form.inputNote.empty()) Entry(out, "", "(" + std::string(form.inputNote) + ")", 30);
    }
    std::fputs(
        "  (? an input of which one set is enough; beta-weight, pre-post-control and t-test dependent\n"
        "   take n or r beside the calculator's inputs)\n"
        "No common metric: anova-groups-i, anova-groups-ii, chi-square-z rxc, non-parametric wilcoxon\n"
        "and kruskal-wallis, two-correlations.\n\n",
        out);

    std::fputs("Signs: a positive yi means, before a \"-\" in sign flips it:\n", out);
    // Only forms whose rule is SignRule::Required get the suffix; the others are printed without a
    // remark on the sign.
    for (const SheetForm& form : SheetForms())
        Entry(out, FormName(form),
              std::string(form.positiveMeans) + (form.sign == SignRule::Required ? " (sign required)" : ""), 30);
    std::fputs("\n", out);

    std::fputs("Routes (the route column; conversions follow a form's route after \">\"):\n", out);
    // Each route takes two lines, the formula beside its id and the reference below it in the same
    // column.
    for (const SheetRouteDescription& route : SheetRoutes()) {
        Entry(out, route.id, route.formula);
        Entry(out, "", std::string("— ") + std::string(route.reference));
    }
    std::fputs("\nFlags (the flags column, joined by \";\"):\n", out);
    for (const SheetFlagDescription& flag : SheetFlagDescriptions()) Entry(out, flag.name, flag.meaning);

    // By the rule in this text, a t typed as 2.10 stands for anything from 2.095 to 2.105, and the
    // reported p is compared with the p values of that range.
    std::fputs(
        "\nThe p check: a t-test, anova-two-groups or chi-square-z 2x2 or z row may carry p_reported\n"
        "(\".032\", \"0.03\", \"< .001\"). p_recomputed is the two-sided p of the statistic as typed\n"
        "(df n1 + n2 - 2 for the independent t and F(1, df), n1 - 1 for the paired t, 1 for χ²,\n"
        "the normal for z); p_mismatch is set when the reported p, at its own decimals or its bound,\n"
        "lies outside the p of the statistic give or take half a unit of its last typed digit.\n"
        "A Welch df or a one-sided test flags a correct p.\n\n"
        "Exports (numbers always with \".\", CR LF line ends):\n"
        "  metafor  study, outcome, yi, vi, measure, then the passed-through columns:\n"
        "           dat <- read.csv(\"FILE\"); metafor::rma(yi, vi, data = dat)\n"
        "  revman   Study, Estimate, SE: RevMan's generic inverse-variance data (ratios as natural logs),\n"
        "           laid out after RevMan's published import description (RevMan itself was not run)\n",
        out);
    PrintPoolHelp(out);
}

}  // namespace quillmark::cli
