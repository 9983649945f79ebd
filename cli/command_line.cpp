// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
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
#define QUILLMARK_VERSION "unknown"
#endif

namespace quillmark::cli {
namespace {

// Characters a separator must not be: read as part of a number, taken for a
// blank or trimmed away, invisible, steering the terminal, or reordering the
// text around them.
bool UnfitForSeparator(char32_t c) {
    const bool number = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E';
    const bool control = c <= 0x20 || (c >= 0x7F && c <= 0xA0);
    const bool blank = c == 0x1680 || (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
                       c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
    const bool bidirectional =
        c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return number || control || blank || bidirectional;
}

// Exactly one well-formed UTF-8 character fit to stand between digits: it is
// written into every result, so nothing that could harm the output passes.
void CheckDecimalSeparator(std::string_view text) {
    const CodePoint c = DecodeUtf8(text);
    if (c.length == 0 || c.length != text.size() || UnfitForSeparator(c.value))
        throw UsageError{
            "--decimal-separator takes one character that is not a digit, a sign, E, e, a blank or a control "
            "character; " +
            Quoted(text) + " is not one"};
}

struct Command {
    const CalculatorEntry* calculator = nullptr;
    std::optional<std::string_view> mode;
    std::optional<std::string_view> decimalSeparator;
    std::optional<std::string_view> csvFile;
    std::optional<std::string_view> prefix;
    std::optional<std::string_view> plotFile;
    std::vector<NamedText> values;
    bool help = false;
    bool quiet = false;
    bool standard = false;
};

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

int RunBatchFile(const ModeEntry& mode, const StandardSet* standard, std::string_view fileName, const Command& command,
                 std::FILE* out, std::FILE* err) {
    BatchOptions options;
    options.prefix = command.prefix.value_or(std::string_view());
    options.quiet = command.quiet;
    if (fileName == "-") {
        options.sourceName = "standard input";
        return RunBatch(mode, standard, stdin, out, err, options);
    }
    options.sourceName = Quoted(fileName);
    const std::string name(fileName);
    std::FILE* in = std::fopen(name.c_str(), "rb");
    if (!in) throw UsageError{"cannot open " + Quoted(fileName) + ": " + std::strerror(errno)};
    const int status = RunBatch(mode, standard, in, out, err, options);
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
        return FinishOutput(out, err);
    }
    if (args.size() == 1 && args[0] == "--list") {
        PrintList(out);
        return FinishOutput(out, err);
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::fprintf(out, "%s %s\n", kProgram.data(), QUILLMARK_VERSION);
        return FinishOutput(out, err);
    }
    if (args[0] == "sheet") return RunSheet(args.subspan(1), out, err, CheckDecimalSeparator);
    const Command command = Parse(args);
    if (command.help) {
        PrintCalculatorHelp(out, *command.calculator);
        return FinishOutput(out, err);
    }
    const ModeEntry& mode = ChooseMode(command);
    if (command.decimalSeparator) {
        CheckDecimalSeparator(*command.decimalSeparator);
        SetDecimalSeparator(*command.decimalSeparator);
    }
    // With --standard and no standard set, nothing is added.
    const StandardSet* standard = command.standard ? StandardSetOf(*command.calculator, mode) : nullptr;
    if (command.plotFile) {
        if (!command.standard) throw UsageError{"--plot draws from the standard effect sizes: add --standard"};
        if (command.csvFile) throw UsageError{"--plot draws one case and does not go with --csv"};
        if (command.plotFile->empty()) throw UsageError{"--plot needs a file name"};
        if (const std::string why = NoPictureMessage(*command.calculator, mode); !why.empty()) throw UsageError{why};
    }
    if (command.csvFile) {
        if (!command.values.empty())
            throw UsageError{"--csv takes the inputs from the file's columns; leave out " +
                             Quoted(std::string(command.values.front().first) + "=...")};
        return RunBatchFile(mode, standard, *command.csvFile, command, out, err);
    }
    if (command.prefix) throw UsageError{"--prefix names the columns a --csv batch adds; one case has none"};
    return RunOneCase(*command.calculator, mode, standard, command.values, out, err, command.plotFile);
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
