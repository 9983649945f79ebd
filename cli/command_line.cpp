#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/calculator_table.h"
#include "numtext/number_text.h"

#ifndef QUILLMARK_VERSION
#define QUILLMARK_VERSION "unknown"
#endif

namespace quillmark::cli {
namespace {

constexpr std::string_view kProgram = "quillmark-calc";

// Thrown for anything the user has to change in the command: exit status 2.
struct UsageError {
    std::string message;
};

// Control characters of the user's own text are shown escaped, so that a
// message stays one line and cannot steer the terminal.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        shown += escaped;
    }
    return shown;
}

void PrintLine(std::FILE* stream, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
}

std::string Quoted(std::string_view text) { return "'" + Printable(text) + "'"; }

std::string ModeNames(const CalculatorDescription& calculator) {
    std::string names;
    for (const ModeDescription& mode : calculator.modes) {
        if (!names.empty()) names += ", ";
        names += mode.name;
    }
    return names;
}

std::string InputNames(const ModeDescription& mode) {
    std::string names;
    for (const InputDescription& input : mode.inputs) {
        if (!names.empty()) names += ' ';
        names += input.name;
    }
    return names;
}

bool HasModes(const CalculatorDescription& calculator) { return !calculator.modes.front().name.empty(); }

// The byte length of the UTF-8 sequence `text` starts with, 0 when it is not
// a well-formed one.
std::size_t CodePointLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    return length;
}

// One character that cannot be taken for part of a number or a blank.
void CheckDecimalSeparator(std::string_view text) {
    const std::size_t length = CodePointLength(text);
    const auto first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    const bool clashes = first <= 0x20 || first == 0x7F || (first >= '0' && first <= '9') || first == '+' ||
                         first == '-' || first == 'e' || first == 'E';
    if (length == 0 || length != text.size() || clashes)
        throw UsageError{"--decimal-separator takes one character that is not a digit, a sign, E, e or a blank; " +
                         Quoted(text) + " is not one"};
}

void PrintUsage(std::FILE* stream) {
    const char* program = kProgram.data();
    std::fprintf(stream,
                 "Usage: %s CALCULATOR [--mode MODE] [--decimal-separator C] NAME=VALUE ...\n"
                 "       %s CALCULATOR [--mode MODE] [--decimal-separator C] --csv FILE\n"
                 "       %s CALCULATOR --help\n"
                 "       %s --list | --version | --help\n",
                 program, program, program, program);
}

void PrintGeneralHelp(std::FILE* out) {
    std::fprintf(out, "%s: effect sizes from summary statistics, with the texts of the Quillmark windows.\n\n",
                 kProgram.data());
    PrintUsage(out);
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
        "\n"
        "Numbers are read and written with the decimal separator \".\", or the character given\n"
        "by --decimal-separator. Real values are rounded to single precision as they are read,\n"
        "as the windows do.\n"
        "\n"
        "Exit status: 0 done; 1 an arithmetic fault in the one case (its message on standard\n"
        "error); 2 an input that is not a number, a missing or unknown input, calculator, mode\n"
        "or option, or a file that cannot be read or lacks a column.\n"
        "\n"
        "Calculators (quillmark-calc CALCULATOR --help tells more):\n",
        out);
    for (const CalculatorDescription& calculator : Calculators())
        std::fprintf(out, "  %-18s %.*s\n", calculator.name.data(), static_cast<int>(calculator.title.size()),
                     calculator.title.data());
}

void PrintList(std::FILE* out) {
    for (const CalculatorDescription& calculator : Calculators()) {
        std::string line(calculator.name);
        line += '\t';
        line += calculator.title;
        PrintLine(out, line);
    }
}

// The modes that have an input (or result) of this name, when some but not
// all do; empty otherwise.
template <typename Item>
std::string OnlyInModes(const CalculatorDescription& calculator, std::string_view name,
                        std::span<const Item> ModeDescription::*items) {
    std::vector<std::string_view> modes;
    for (const ModeDescription& mode : calculator.modes)
        if (std::any_of((mode.*items).begin(), (mode.*items).end(), [&](const Item& i) { return i.name == name; }))
            modes.push_back(mode.name);
    if (modes.empty() || modes.size() == calculator.modes.size()) return {};
    std::string text = modes.size() == 1 ? "mode " : "modes ";
    for (std::size_t i = 0; i < modes.size(); ++i) text += (i == 0 ? "" : ", ") + std::string(modes[i]);
    return text;
}

// Every input (or result) of any mode, once, in the order of first mention.
template <typename Item>
std::vector<Item> AllOf(const CalculatorDescription& calculator, std::span<const Item> ModeDescription::*items) {
    std::vector<Item> all;
    for (const ModeDescription& mode : calculator.modes)
        for (const Item& item : mode.*items)
            if (std::none_of(all.begin(), all.end(), [&](const Item& seen) { return seen.name == item.name; }))
                all.push_back(item);
    return all;
}

void PrintEntry(std::FILE* out, std::string_view name, const std::string& text) {
    std::fprintf(out, "  %-16.*s %s\n", static_cast<int>(name.size()), name.data(), text.c_str());
}

void PrintCalculatorHelp(std::FILE* out, const CalculatorDescription& calculator) {
    const std::string name(calculator.name);
    const std::string mode = HasModes(calculator) ? " [--mode MODE]" : "";
    std::fprintf(out, "%s: %.*s\n\n", name.c_str(), static_cast<int>(calculator.title.size()),
                 calculator.title.data());
    std::fprintf(out, "Usage: %s %s%s [--decimal-separator C] NAME=VALUE ...\n", kProgram.data(), name.c_str(),
                 mode.c_str());
    std::fprintf(out, "       %s %s%s [--decimal-separator C] --csv FILE\n", kProgram.data(), name.c_str(),
                 mode.c_str());
    if (HasModes(calculator)) {
        std::fputs("\nModes (the first is the default):\n", out);
        for (const ModeDescription& m : calculator.modes) PrintEntry(out, m.name, std::string(m.meaning));
    }
    std::fputs("\nInputs (NAME=VALUE, or CSV columns of these names):\n", out);
    for (const InputDescription& input : AllOf(calculator, &ModeDescription::inputs)) {
        std::string text(input.meaning);
        text += input.kind == InputKind::Integer ? "; a whole number" : "; a number";
        const std::string modes = OnlyInModes(calculator, input.name, &ModeDescription::inputs);
        if (!modes.empty()) text += "; " + modes;
        PrintEntry(out, input.name, text);
    }
    std::fputs("\nResults (NAME<TAB>TEXT, or CSV columns of these names):\n", out);
    for (const ResultDescription& result : AllOf(calculator, &ModeDescription::results)) {
        std::string text(result.meaning);
        const std::string modes = OnlyInModes(calculator, result.name, &ModeDescription::results);
        if (!modes.empty()) text += "; " + modes;
        PrintEntry(out, result.name, text);
    }
}

struct Command {
    const CalculatorDescription* calculator = nullptr;
    std::optional<std::string_view> mode;
    std::optional<std::string_view> decimalSeparator;
    std::optional<std::string_view> csvFile;
    std::vector<std::pair<std::string_view, std::string_view>> values;  // NAME=VALUE, as given
    bool help = false;
};

// "--name value" or "--name=value"; nullopt when `args[at]` is another option.
std::optional<std::string_view> OptionValue(std::span<const std::string_view> args, std::size_t& at,
                                            std::string_view option) {
    const std::string_view arg = args[at];
    if (arg == option) {
        if (at + 1 == args.size()) throw UsageError{std::string(option) + " needs a value"};
        return args[++at];
    }
    if (arg.size() > option.size() && arg.starts_with(option) && arg[option.size()] == '=')
        return arg.substr(option.size() + 1);
    return std::nullopt;
}

void SetOnce(std::optional<std::string_view>& slot, std::string_view value, std::string_view option) {
    if (slot) throw UsageError{std::string(option) + " is given twice"};
    slot = value;
}

Command Parse(std::span<const std::string_view> args) {
    Command command;
    command.calculator = FindCalculator(args[0]);
    if (!command.calculator) {
        if (args[0].starts_with("-")) throw UsageError{"unknown option " + Quoted(args[0])};
        throw UsageError{"unknown calculator " + Quoted(args[0]) + " (" + std::string(kProgram) +
                         " --list shows the calculators)"};
    }
    for (std::size_t at = 1; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        if (arg == "--help" || arg == "-h") {
            command.help = true;
        } else if (auto mode = OptionValue(args, at, "--mode")) {
            SetOnce(command.mode, *mode, "--mode");
        } else if (auto separator = OptionValue(args, at, "--decimal-separator")) {
            SetOnce(command.decimalSeparator, *separator, "--decimal-separator");
        } else if (auto file = OptionValue(args, at, "--csv")) {
            SetOnce(command.csvFile, *file, "--csv");
        } else if (arg.starts_with("-")) {
            throw UsageError{"unknown option " + Quoted(arg)};
        } else if (const std::size_t equals = arg.find('='); equals != std::string_view::npos && equals > 0) {
            command.values.emplace_back(arg.substr(0, equals), arg.substr(equals + 1));
        } else {
            throw UsageError{Quoted(arg) + " is not NAME=VALUE"};
        }
    }
    return command;
}

const ModeDescription& ChooseMode(const Command& command) {
    const CalculatorDescription& calculator = *command.calculator;
    if (!command.mode) return *FindMode(calculator, {});
    if (!HasModes(calculator)) throw UsageError{std::string(calculator.name) + " has no modes"};
    const ModeDescription* mode = command.mode->empty() ? nullptr : FindMode(calculator, *command.mode);
    if (!mode)
        throw UsageError{"unknown mode " + Quoted(*command.mode) + " of " + std::string(calculator.name) +
                         " (modes: " + ModeNames(calculator) + ")"};
    return *mode;
}

// The input texts of the one case, in the order of the mode's inputs.
std::array<std::string_view, kMaxInputs> CaseTexts(const Command& command, const ModeDescription& mode) {
    std::array<std::string_view, kMaxInputs> texts{};
    std::array<bool, kMaxInputs> given{};
    for (const auto& [name, value] : command.values) {
        const int index = InputIndex(mode, name);
        if (index < 0) {
            // Empty when no mode has it: an input of this mode is never unknown.
            const std::string owners = OnlyInModes(*command.calculator, name, &ModeDescription::inputs);
            const std::string calculator(command.calculator->name);
            if (!owners.empty())
                throw UsageError{Quoted(name) + " is an input of " + calculator + " in " + owners + ", not in mode " +
                                 std::string(mode.name)};
            throw UsageError{"unknown input " + Quoted(name) + " of " + calculator + " (inputs: " +
                             InputNames(mode) + ")"};
        }
        if (given[index]) throw UsageError{"the input " + Quoted(name) + " is given twice"};
        given[index] = true;
        texts[index] = value;
    }
    std::string missing;
    int missingCount = 0;
    for (std::size_t i = 0; i < mode.inputs.size(); ++i) {
        if (given[i]) continue;
        missing += (missingCount++ == 0 ? "" : " ") + std::string(mode.inputs[i].name);
    }
    if (missingCount > 0)
        throw UsageError{(missingCount == 1 ? "missing input " : "missing inputs ") + missing + " (the inputs are " +
                         InputNames(mode) + ")"};
    return texts;
}

int RunBatchFile(const ModeDescription& mode, std::string_view fileName, std::FILE* out, std::FILE* err) {
    if (fileName == "-") return RunBatch(mode, stdin, out, err);
    const std::string name(fileName);
    std::FILE* in = std::fopen(name.c_str(), "rb");
    if (!in) throw UsageError{"cannot open " + Quoted(fileName) + ": " + std::strerror(errno)};
    const int status = RunBatch(mode, in, out, err);
    std::fclose(in);
    return status;
}

int RunOneCase(const Command& command, const ModeDescription& mode, std::FILE* out, std::FILE* err) {
    const std::array<std::string_view, kMaxInputs> texts = CaseTexts(command, mode);
    CaseOutcome outcome;
    EvaluateCase(mode, std::span(texts.data(), mode.inputs.size()), outcome);
    if (outcome.kind != CaseOutcome::Kind::Computed) {
        PrintLine(err, Printable(outcome.message));
        return outcome.kind == CaseOutcome::Kind::Fault ? 1 : 2;
    }
    std::string lines;
    for (std::size_t r = 0; r < mode.results.size(); ++r) {
        lines += mode.results[r].name;
        lines += '\t';
        lines += outcome.results[r].view();
        lines += '\n';
    }
    std::fwrite(lines.data(), 1, lines.size(), out);
    if (std::fflush(out) != 0) {
        PrintLine(err, "the results could not be written");
        return 2;
    }
    return 0;
}

int Run(std::span<const std::string_view> args, std::FILE* out, std::FILE* err) {
    if (args.empty()) {
        PrintUsage(err);
        return 2;
    }
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        PrintGeneralHelp(out);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--list") {
        PrintList(out);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::fprintf(out, "%s %s\n", kProgram.data(), QUILLMARK_VERSION);
        return 0;
    }
    const Command command = Parse(args);
    if (command.help) {
        PrintCalculatorHelp(out, *command.calculator);
        return 0;
    }
    const ModeDescription& mode = ChooseMode(command);
    if (command.decimalSeparator) {
        CheckDecimalSeparator(*command.decimalSeparator);
        SetDecimalSeparator(*command.decimalSeparator);
    }
    if (command.csvFile) {
        if (!command.values.empty())
            throw UsageError{"--csv takes the inputs from the file's columns; leave out " +
                             Quoted(std::string(command.values.front().first) + "=...")};
        return RunBatchFile(mode, *command.csvFile, out, err);
    }
    return RunOneCase(command, mode, out, err);
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> args, std::FILE* out, std::FILE* err) {
    try {
        return Run(args, out, err);
    } catch (const UsageError& error) {
        PrintLine(err, error.message);
        return 2;
    }
}

}  // namespace quillmark::cli
