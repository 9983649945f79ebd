// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/help.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "cli/text.h"
#include "standard/standard_reading.h"

namespace quillmark::cli {
namespace {

// A mode's inputs or results, by the entry type.
template <typename Entry>
std::span<const Entry> ItemsOf(const ModeEntry& mode) {
    // The choice is made at compile time because the two spans have different types; a plain if
    // would have to compile both returns. An Entry other than InputEntry selects the results.
    if constexpr (std::is_same_v<Entry, InputEntry>)
        return mode.inputs;
    else
        return mode.results;
}

template <typename Entry>
bool ModeHas(const ModeEntry& mode, std::string_view name) {
    // Entry has to be named by the caller, as the arguments give the compiler nothing to deduce it
    // from.
    const std::span<const Entry> items = ItemsOf<Entry>(mode);
    return std::any_of(items.begin(), items.end(), [&](const Entry& item) { return item.name == name; });
}

// Every input (or result) of any mode, once, in the order of first mention.
template <typename Entry>
std::vector<Entry> AllOf(const CalculatorEntry& calculator) {
    // Names alone decide what is a repeat, so the first mode's entry supplies the help text and
    // kind for later modes too. Modes with inputs a, b and b, c give a, b, c. The entries are
    // copied into the result.
    std::vector<Entry> all;
    for (const ModeEntry& mode : calculator.modes)
        for (const Entry& item : ItemsOf<Entry>(mode))
            if (std::none_of(all.begin(), all.end(), [&](const Entry& seen) { return seen.name == item.name; }))
                all.push_back(item);
    return all;
}

// The precision limits the name to its own length, so it needs no terminating zero byte. Names are
// padded to 16 columns; a longer one is printed whole and pushes its text to the right.
void PrintEntry(std::FILE* out, std::string_view name, const std::string& text) {
    std::fprintf(out, "  %-16.*s %s\n", static_cast<int>(name.size()), name.data(), text.c_str());
}

// The standard values of each mode, modes that share their values together.
void PrintStandardHelp(std::FILE* out, const CalculatorEntry& calculator) {
    // One set per group of modes already described. Two sets count as the same when their values
    // start at the same address; equal values stored in two arrays are printed twice.
    std::vector<const StandardSet*> printed;
    for (const ModeEntry& mode : calculator.modes) {
        const StandardSet* set = StandardSetOf(calculator, mode);
        // Skips a mode without a standard set, and one whose values were printed under an earlier
        // mode.
        if (!set || std::any_of(printed.begin(), printed.end(),
                                [&](const StandardSet* seen) { return seen->values.data() == set->values.data(); }))
            continue;
        printed.push_back(set);
        std::vector<std::string_view> modes;
        // Gathers the whole group for the heading, the current mode included, so `modes` has at
        // least one name.
        for (const ModeEntry& other : calculator.modes) {
            const StandardSet* otherSet = StandardSetOf(calculator, other);
            if (otherSet && otherSet->values.data() == set->values.data()) modes.push_back(other.name);
        }
        // The heading names modes only when some of them differ: with three modes, two of which
        // share a set, it reads " of modes a, b". It stays bare when the calculator has no modes
        // or when all of them share the set.
        const std::string where = !HasModes(calculator) ? std::string()
                                  : modes.size() == calculator.modes.size()
                                      ? std::string()
                                      : (modes.size() == 1 ? " of mode " : " of modes ") + Join(modes, ", ");
        std::fprintf(out, "\nStandard effect sizes%s (with --standard; empty where undefined):\n", where.c_str());
        // Values not marked as printed are left out of the help.
        for (const StandardValueDescription& value : set->values)
            if (value.printed)
                PrintEntry(out, value.name,
                           std::string(value.caption) + ": " + std::string(value.formula) + "; " +
                               std::string(value.reference));
        // The optional inputs come from the first set of the group, as the later ones are skipped
        // above.
        if (!set->optionalInputs.empty()) {
            std::fputs("Their own inputs (NAME=VALUE or CSV columns, with --standard only; may be left out):\n", out);
            for (const StandardOptionalInput& input : set->optionalInputs)
                PrintEntry(out, input.name,
                           std::string(input.meaning) + "; a whole number, " + std::string(input.range));
        }
    }
}

}  // namespace

// A calculator without modes still has one entry, whose name is empty, so only the first needs a
// look. The mode list must not be empty, since front() on an empty span is undefined.
bool HasModes(const CalculatorEntry& calculator) { return !calculator.modes.front().name.empty(); }

// Merged over the modes; a caller that needs the inputs of one mode in their reading order must
// use that mode's own list.
std::vector<InputEntry> AllInputs(const CalculatorEntry& calculator) { return AllOf<InputEntry>(calculator); }
std::vector<ResultEntry> AllResults(const CalculatorEntry& calculator) { return AllOf<ResultEntry>(calculator); }

// Joins the help, the number kind and, for an input that some modes lack, the modes that have it,
// as in "HELP; a whole number; modes a, b".
std::string Describe(const CalculatorEntry& calculator, const InputEntry& input) {
    std::string text(input.help);
    text += input.kind == InputKind::Integer ? "; a whole number" : "; a number";
    const std::string modes = OnlyInModes(calculator, input.name, Part::Inputs);
    if (!modes.empty()) text += "; " + modes;
    return text;
}

// Works as for an input but without a number kind, since a result is a text.
std::string Describe(const CalculatorEntry& calculator, const ResultEntry& result) {
    std::string text(result.help);
    const std::string modes = OnlyInModes(calculator, result.name, Part::Results);
    if (!modes.empty()) text += "; " + modes;
    return text;
}

// Empty both when every mode has the name and when none has, so callers add a note only for a real
// restriction. With three modes, a name found in two gives "modes a, b". A calculator without
// modes has one entry, so a name it has matches one of one and gives an empty text.
std::string OnlyInModes(const CalculatorEntry& calculator, std::string_view name, Part part) {
    std::vector<std::string_view> modes;
    for (const ModeEntry& mode : calculator.modes)
        if (part == Part::Inputs ? ModeHas<InputEntry>(mode, name) : ModeHas<ResultEntry>(mode, name))
            modes.push_back(mode.name);
    // This return also keeps the empty name of a calculator without modes out of the text below.
    if (modes.empty() || modes.size() == calculator.modes.size()) return {};
    return (modes.size() == 1 ? "mode " : "modes ") + Join(modes, ", ");
}

// Run sends this to the error stream when there are no arguments; PrintGeneralHelp puts it in the
// normal output.
void PrintUsage(std::FILE* out) {
    const char* program = kProgram.data();
    // Each %s takes one `program` from the end of the call: five usage lines name the program, so
    // five arguments follow. Adding such a line needs another argument.
    std::fprintf(out,
                 "Usage: %s CALCULATOR [--mode MODE] [--standard [--plot FILE.svg]] [--decimal-separator C] "
                 "NAME=VALUE ...\n"
                 "       %s CALCULATOR [--mode MODE] [--standard] [--decimal-separator C] --csv FILE\n"
                 "             [--prefix TEXT] [--quiet]\n"
                 "       %s CALCULATOR --help\n"
                 "       %s sheet --help\n"
                 "       %s --list | --version | --help\n",
                 program, program, program, program, program);
}

// Ends with a newline after each calculator and leaves flushing and the check for write errors to
// FinishOutput, which Run calls next.
void PrintGeneralHelp(std::FILE* out) {
    std::fprintf(out, "%s: effect sizes from summary statistics, with the texts of the Quillmark windows.\n\n",
                 kProgram.data());
    PrintUsage(out);
    // Written with fputs, so a percent sign in this text would need no doubling. The program name
    // and the record limit are spelled out here and do not follow kProgram or a changed limit.
    std::fputs(
        "\n"
        "One case: give every input of the calculator's mode as NAME=VALUE; the results are\n"
        "printed one a line as NAME<TAB>TEXT, in the order the window shows them. A result the\n"
        "window leaves blank is printed with an empty text.\n"
        "\n"
        "A batch: --csv FILE reads comma-separated values (FILE may be - for standard input)\n"
        "whose header row names the inputs, in any order; other columns are passed through.\n"
        "Each row is written back with one column per result and an \"error\" column; a row\n"
        "whose inputs or arithmetic fail has empty results and the message in \"error\".\n"
        "Every input line has its output line: an empty line gives an empty line. A header\n"
        "that already has a column named like a result or \"error\" is refused; --prefix TEXT\n"
        "puts TEXT before the name of every added column. A record longer than 1048576 bytes\n"
        "(1 MiB) becomes an error row with its fields cut, and the batch goes on.\n"
        "To a pipe or a terminal each row is written as soon as it is read; to a file, in\n"
        "large blocks. A batch running over a second shows its progress on standard error\n"
        "when that is a terminal and standard output is not; --quiet turns it off.\n"
        "\n"
        "Numbers are read and written with the decimal separator \".\", or the character given\n"
        "by --decimal-separator. Real values are rounded to single precision as they are read,\n"
        "as the windows do.\n"
        "\n"
        "--standard adds the standard effect sizes of the literature after the results (and\n"
        "as CSV columns before \"error\"): exact intervals, Hedges' g with the exact J, variances,\n"
        "computed in double precision from the typed values and written as the shortest text\n"
        "that reads back to the same number. They are written even where the window's own\n"
        "results fail, empty where undefined; the exit status stays that of the results.\n"
        "Some need an input the calculator lacks (a sample size), given only with --standard;\n"
        "one that is given but is no whole number in its range is an input error (exit\n"
        "status 2, or the row's \"error\"), the calculator's own results still written.\n"
        "A value that cannot exceed 1 in size (phi, V, r, eta2, epsilon2, a rank-biserial r)\n"
        "but would, is left empty with its interval: such inputs cannot come from one study.\n"
        "Exact intervals are found for any t; a bound is empty only where it lies beyond\n"
        "the range of a double.\n"
        "\n"
        "--plot FILE.svg, with --standard and one case, writes the effect picture: the normal\n"
        "curves of group 1 and group 2 a d apart, U3, overlap, probability of superiority and\n"
        "Kraemer & Kupfer's NNT from d, and one sentence, as an SVG figure 8.5 cm wide. The d\n"
        "is the calculator's d_pooled, d_rm or Morris' d, or its phi, r, OR or cles_u\n"
        "converted; calculators without a d of two groups draw none. An empty d writes no\n"
        "file and gives exit status 1. FILE - is standard output, with the SVG only; a device\n"
        "or FIFO is written through; a link's target is replaced; a file is replaced only once\n"
        "the new figure is whole, keeping its mode.\n"
        "\n"
        "Exit status: 0 done; 1 an arithmetic fault in the one case (its message on standard\n"
        "error), or a picture the case cannot draw; 2 an input that is not a number, a missing\n"
        "or unknown input, calculator, mode or option, a file that cannot be read or lacks a\n"
        "column, or output or a figure that cannot be written.\n"
        "\n"
        "Calculators (quillmark-calc CALCULATOR --help tells more):\n",
        out);
    // The name is printed through a plain %s, so its text must end in a zero byte; the title is
    // given its length and need not.
    for (const CalculatorEntry& calculator : Calculators())
        std::fprintf(out, "  %-18s %.*s\n", calculator.name.data(), static_cast<int>(calculator.title.size()),
                     calculator.title.data());
}

// One line per calculator, as name, tab and title, in the order of Calculators().
void PrintList(std::FILE* out) {
    for (const CalculatorEntry& calculator : Calculators())
        PrintLine(out, std::string(calculator.name) + '\t' + std::string(calculator.title));
    // The sheet is not a calculator: Run handles it before the calculator lookup, so its line is
    // added by hand.
    PrintLine(out,
              "sheet\tthe study sheet: every study's effect on one metric, with its variance, for metafor or RevMan");
}

// Describes all modes at once, since Run calls this before a mode is chosen: inputs and results
// are merged, and Describe notes those that only some modes have.
void PrintCalculatorHelp(std::FILE* out, const CalculatorEntry& calculator) {
    // A copy, so that c_str() gives the terminating zero byte that the %s conversions need.
    const std::string name(calculator.name);
    // Empty for a calculator without modes, because ChooseMode refuses --mode there.
    const std::string mode = HasModes(calculator) ? " [--mode MODE]" : "";
    std::fprintf(out, "%s: %.*s\n\n", name.c_str(), static_cast<int>(calculator.title.size()), calculator.title.data());
    std::fprintf(out, "Usage: %s %s%s [--standard [--plot FILE.svg]] [--decimal-separator C] NAME=VALUE ...\n",
                 kProgram.data(), name.c_str(), mode.c_str());
    std::fprintf(out,
                 "       %s %s%s [--standard] [--decimal-separator C] --csv FILE\n"
                 "             [--prefix TEXT] [--quiet]\n",
                 kProgram.data(), name.c_str(), mode.c_str());
    // The entry with the empty name of a calculator without modes would print as a blank line
    // item, so the section is skipped.
    if (HasModes(calculator)) {
        std::fputs("\nModes (the first is the default):\n", out);
        for (const ModeEntry& m : calculator.modes) PrintEntry(out, m.name, std::string(m.help));
    }
    std::fputs("\nInputs (NAME=VALUE, or CSV columns of these names):\n", out);
    // The order is that of first mention across the modes, so the default mode's inputs come
    // first.
    for (const InputEntry& input : AllInputs(calculator)) PrintEntry(out, input.name, Describe(calculator, input));
    std::fputs("\nResults (NAME<TAB>TEXT, or CSV columns of these names):\n", out);
    for (const ResultEntry& result : AllResults(calculator)) PrintEntry(out, result.name, Describe(calculator, result));
    // Prints nothing for a calculator whose modes have no standard set.
    PrintStandardHelp(out, calculator);
}

}  // namespace quillmark::cli
