// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"
#include "cli/batch.h"
#include "cli/help.h"
#include "cli/one_case.h"
#include "cli/plot.h"
#include "cli/sheet_command.h"
#include "cli/text.h"
#include "numtext/number_text.h"
#include "standard/standard_reading.h"

#ifndef QUILLMARK_VERSION
// The value --version prints when the build does not define QUILLMARK_VERSION, giving the line
// "quillmark-calc unknown".
#define QUILLMARK_VERSION "unknown"
#endif

namespace quillmark::cli {
namespace {

// Unicode's format characters (category Cf): invisible, and some reorder or
// join the text around them.
bool IsFormatCharacter(char32_t c) {
    // The ranges leave gaps for U+2028, U+2029, U+202F and U+205F, which IsSpace takes.
    return c == 0xAD || (c >= 0x600 && c <= 0x605) || c == 0x61C || c == 0x6DD || c == 0x70F || c == 0x890 ||
           c == 0x891 || c == 0x8E2 || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB) || c == 0x110BD || c == 0x110CD || (c >= 0x13430 && c <= 0x1343F) ||
           (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) || c == 0xE0001 ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Tab, line feed and the other control characters are not listed, because WhyUnfitForSeparator
// refuses them before it asks here.
bool IsSpace(char32_t c) {
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

// Why `c` cannot stand between a number's digits, or "" when it can: it would
// be read as part of the number, taken for a blank or trimmed away, be
// invisible, steer the terminal or reorder the text around it.
std::string_view WhyUnfitForSeparator(char32_t c) {
    // The tested sets do not overlap, so the order of the tests does not change the reason given.
    // A comma, a full stop or U+066B passes them all and gives "".
    if (c >= '0' && c <= '9') return "a digit is part of the number";
    if (c == '+' || c == '-') return "a sign is part of the number";
    if (c == 'e' || c == 'E') return "E and e start a number's exponent";
    if (c == 'x' || c == 'X' || c == '$') return "x, X and $ start a hexadecimal number";
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return "a control character steers the terminal";
    if (IsSpace(c)) return "a space is trimmed from a number or read as a gap between texts";
    if (IsFormatCharacter(c)) return "a format character is invisible and may reorder the text around it";
    return "";
}

// Exactly one well-formed UTF-8 character fit to stand between digits: it is
// written into every result, so nothing that could harm the output passes.
void CheckDecimalSeparator(std::string_view text) {
    // Comparing the decoded length with the whole size refuses trailing bytes: "," decodes to 1
    // byte of 1 and goes on to the second test, while ",," decodes to 1 of 2 and is refused. A
    // length of 0 stands for text that does not start with a well-formed character.
    const CodePoint c = DecodeUtf8(text);
    std::string_view why = c.length == 0 || c.length != text.size() ? "it is not one well-formed UTF-8 character"
                                                                    : WhyUnfitForSeparator(c.value);
    if (!why.empty())
        throw UsageError{"--decimal-separator takes one visible character that a number gives no other meaning; " +
                         Quoted(text) + " is refused: " + std::string(why)};
}

// The parsed arguments, not yet checked against each other. The views point into the argument
// texts, which must outlive the command. An optional tells an option that was left out from one
// given with an empty value, and ChooseMode relies on that difference.
struct Command {
    const CalculatorEntry* calculator = nullptr;
    std::optional<std::string_view> mode;
    std::optional<std::string_view> decimalSeparator;
    std::optional<std::string_view> csvFile;
    std::optional<std::string_view> prefix;
    std::optional<std::string_view> plotFile;
    // In the order given, with repeated and unknown names kept; RunOneCase refuses those once the
    // mode is known.
    std::vector<NamedText> values;
    bool help = false;
    bool quiet = false;
    bool standard = false;
};

// An empty value still fills the slot, so a second use is refused even then. The flags without a
// value do not pass through here and may be repeated.
void SetOnce(std::optional<std::string_view>& slot, std::string_view value, std::string_view option) {
    if (slot) throw UsageError{std::string(option) + " is given twice"};
    slot = value;
}

// Needs at least one argument, the calculator's name; Run has dealt with an empty list before.
// Only the form of the arguments is checked here, and which options go together is left to Run.
Command Parse(std::span<const std::string_view> args) {
    Command command;
    command.calculator = FindCalculator(args[0]);
    if (!command.calculator) {
        // --help, --list and --version are recognised by Run only when they stand alone, so
        // "--list extra" ends here as an unknown option.
        if (args[0].starts_with("-")) throw UsageError{"unknown option " + Quoted(args[0])};
        throw UsageError{"unknown calculator " + Quoted(args[0]) + " (" + std::string(kProgram) +
                         " --list shows the calculators)"};
    }
    for (std::size_t at = 1; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so an unknown option later on the line is still an
            // error.
            command.help = true;
        } else if (arg == "--quiet" || arg == "-q") {
            command.quiet = true;
        } else if (auto prefix = OptionValue(args, at, "--prefix")) {
            SetOnce(command.prefix, *prefix, "--prefix");
        } else if (arg == "--standard") {
            command.standard = true;
        } else if (auto mode = OptionValue(args, at, "--mode")) {
            SetOnce(command.mode, *mode, "--mode");
        } else if (auto separator = OptionValue(args, at, "--decimal-separator")) {
            SetOnce(command.decimalSeparator, *separator, "--decimal-separator");
        } else if (auto file = OptionValue(args, at, "--csv")) {
            SetOnce(command.csvFile, *file, "--csv");
        } else if (auto plot = OptionValue(args, at, "--plot")) {
            SetOnce(command.plotFile, *plot, "--plot");
        } else if (arg.starts_with("-")) {
            // Tested before the search for "=", so "-x=1" is an unknown option and not an input
            // named "-x".
            throw UsageError{"unknown option " + Quoted(arg)};
        } else if (const std::size_t equals = arg.find('='); equals != std::string_view::npos && equals > 0) {
            // Only the first "=" splits: "a=b=c" gives the name "a" and the text "b=c", and "m1="
            // gives an empty text. "=5" has no name and falls through to the error.
            command.values.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
        } else {
            throw UsageError{Quoted(arg) + " is not NAME=VALUE"};
        }
    }
    return command;
}

const ModeEntry& ChooseMode(const Command& command) {
    const CalculatorEntry& calculator = *command.calculator;
    // An empty name asks FindMode for the default mode. The result is dereferenced unchecked, so
    // every calculator in the catalogue must have at least one mode.
    if (!command.mode) return *FindMode(calculator, {});
    if (!HasModes(calculator)) throw UsageError{std::string(calculator.name) + " has no modes"};
    // An empty --mode must not reach FindMode, which would take it for the default mode; it is
    // reported as unknown instead.
    const ModeEntry* mode = command.mode->empty() ? nullptr : FindMode(calculator, *command.mode);
    if (!mode)
        throw UsageError{"unknown mode " + Quoted(*command.mode) + " of " + std::string(calculator.name) +
                         " (modes: " + Join(calculator.modes, ", ") + ")"};
    return *mode;
}

int RunBatchFile(const ModeEntry& mode, const StandardSet* standard, std::string_view fileName, const Command& command,
                 std::FILE* out, std::FILE* err) {
    BatchOptions options;
    options.prefix = command.prefix.value_or(std::string_view());
    options.quiet = command.quiet;
    // ReadFrom supplies both the stream and the name to show for it, so sourceName can be filled
    // in only inside the callback. The callback's status becomes the status of the batch.
    return ReadFrom(fileName, [&](std::FILE* in, std::string shownName) {
        options.sourceName = std::move(shownName);
        return RunBatch(mode, standard, in, out, err, options);
    });
}

int Run(std::span<const std::string_view> args, std::FILE* out, std::FILE* err) {
    if (args.empty()) {
        // A call without arguments is an error, so the usage goes to `err` with status 2, while a
        // requested --help goes to `out`.
        PrintUsage(err);
        return 2;
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintGeneralHelp(out);
        return FinishOutput(out, err);
    }
    if (args.size() == 1 && args[0] == "--list") {
        PrintList(out);
        return FinishOutput(out, err);
    }
    if (args.size() == 1 && args[0] == "--version") {
        // Printing kProgram with %s relies on it viewing a whole string literal, which ends in a
        // null character; a view of part of a text would not do here.
        std::fprintf(out, "%s %s\n", kProgram.data(), QUILLMARK_VERSION);
        return FinishOutput(out, err);
    }
    // Taken before Parse, which would look "sheet" up as a calculator. The separator check is
    // handed over so that both commands accept the same characters.
    if (args[0] == "sheet") return RunSheet(args.subspan(1), out, err, CheckDecimalSeparator);
    const Command command = Parse(args);
    // Help comes before ChooseMode, so it is printed even when --mode names no mode of the
    // calculator.
    if (command.help) {
        PrintCalculatorHelp(out, *command.calculator);
        return FinishOutput(out, err);
    }
    const ModeEntry& mode = ChooseMode(command);
    if (command.decimalSeparator) {
        // Checked before it is set, and set before any input is read or result written, since the
        // separator is not passed on to the calls below.
        CheckDecimalSeparator(*command.decimalSeparator);
        SetDecimalSeparator(*command.decimalSeparator);
    }
    // With --standard and no standard set, nothing is added.
    const StandardSet* standard = command.standard ? StandardSetOf(*command.calculator, mode) : nullptr;
    // All conflicts of --plot are settled before the case is computed, so a refused command prints
    // no results and leaves the plot file untouched.
    if (command.plotFile) {
        if (!command.standard) throw UsageError{"--plot draws from the standard effect sizes: add --standard"};
        if (command.csvFile) throw UsageError{"--plot draws one case and does not go with --csv"};
        if (command.plotFile->empty()) throw UsageError{"--plot needs a file name"};
        if (const std::string why = NoPictureMessage(*command.calculator, mode); !why.empty()) throw UsageError{why};
    }
    if (command.csvFile) {
        // The message quotes only the first such argument, as in 'm1=...'.
        if (!command.values.empty())
            throw UsageError{"--csv takes the inputs from the file's columns; leave out " +
                             Quoted(std::string(command.values.front().first) + "=...")};
        return RunBatchFile(mode, standard, *command.csvFile, command, out, err);
    }
    // Reached only without --csv, so a prefix here has no columns to name.
    if (command.prefix) throw UsageError{"--prefix names the columns a --csv batch adds; one case has none"};
    return RunOneCase(*command.calculator, mode, standard, command.values, out, err, command.plotFile);
}

}  // namespace

// A UsageError thrown at any depth, by the parsers, the sheet command or RunOneCase, becomes one
// line on `err` and status 2. Other statuses are returned by Run.
int RunCommandLine(std::span<const std::string_view> args, std::FILE* out, std::FILE* err) {
    try {
        return Run(args, out, err);
    } catch (const UsageError& error) {
        PrintLine(err, error.message);
        return 2;
    }
}

}  // namespace quillmark::cli
