#include "cli/command_line.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calculators/catalogue.h"
#include "cli/batch.h"
#include "cli/help.h"
#include "cli/one_case.h"
#include "cli/text.h"
#include "numtext/number_text.h"

#ifndef QUILLMARK_VERSION
#define QUILLMARK_VERSION "unknown"
#endif

namespace quillmark::cli {
namespace {

// One character that cannot be taken for part of a number or a blank.
void CheckDecimalSeparator(std::string_view text) {
    const std::size_t length = Utf8SequenceLength(text);
    const auto first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
    const bool clashes = first <= 0x20 || first == 0x7F || (first >= '0' && first <= '9') || first == '+' ||
                         first == '-' || first == 'e' || first == 'E';
    if (length == 0 || length != text.size() || clashes)
        throw UsageError{"--decimal-separator takes one character that is not a digit, a sign, E, e or a blank; " +
                         Quoted(text) + " is not one"};
}

struct Command {
    const CalculatorEntry* calculator = nullptr;
    std::optional<std::string_view> mode;
    std::optional<std::string_view> decimalSeparator;
    std::optional<std::string_view> csvFile;
    std::vector<NamedText> values;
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

const ModeEntry& ChooseMode(const Command& command) {
    const CalculatorEntry& calculator = *command.calculator;
    if (!command.mode) return *FindMode(calculator, {});
    if (!HasModes(calculator)) throw UsageError{std::string(calculator.name) + " has no modes"};
    const ModeEntry* mode = command.mode->empty() ? nullptr : FindMode(calculator, *command.mode);
    if (!mode)
        throw UsageError{"unknown mode " + Quoted(*command.mode) + " of " + std::string(calculator.name) +
                         " (modes: " + Join(calculator.modes, ", ") + ")"};
    return *mode;
}

int RunBatchFile(const ModeEntry& mode, std::string_view fileName, std::FILE* out, std::FILE* err) {
    if (fileName == "-") return RunBatch(mode, stdin, out, err);
    const std::string name(fileName);
    std::FILE* in = std::fopen(name.c_str(), "rb");
    if (!in) throw UsageError{"cannot open " + Quoted(fileName) + ": " + std::strerror(errno)};
    const int status = RunBatch(mode, in, out, err);
    std::fclose(in);
    return status;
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
    const ModeEntry& mode = ChooseMode(command);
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
    return RunOneCase(*command.calculator, mode, command.values, out, err);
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
