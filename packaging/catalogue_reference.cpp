// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what quillmark-calc's manual page and shell completion know of the
// calculators, from the catalogue itself, so neither can drift from the
// program. Run by the build:
//   quillmark_catalogue_reference man|bash TEMPLATE OUTPUT
// copies TEMPLATE to OUTPUT with its line "@CATALOGUE@" replaced by the roff
// of every calculator, mode, input and result (man), or by the shell
// functions that name them (bash). Exit status 1 when a file cannot be read
// or written or the template has no such line.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "cli/help.h"
#include "cli/sheet_command.h"
#include "cli/text.h"
#include "sheet/pool_report.h"
#include "sheet/sheet_forms.h"
#include "sheet/sheet_options.h"
#include "sheet/sheet_writers.h"

namespace quillmark::cli {
namespace {

constexpr std::string_view kMarker = "@CATALOGUE@";

// Text as roff shows it verbatim: a backslash is the escape character, a
// leading dot or quote would start a request, and a plain '-' may be set as a
// hyphen, which a name copied from the page must not get.
std::string Roff(std::string_view text) {
    std::string roff;
    if (!text.empty() && (text.front() == '.' || text.front() == '\'')) roff += "\\&";
    for (const char c : text) {
        if (c == '\\')
            roff += "\\e";
        else if (c == '-')
            roff += "\\-";
        else
            roff += c;
    }
    return roff;
}

void ManTerm(std::ostream& out, std::string_view name, std::string_view text) {
    out << ".TP\n.B " << Roff(name) << '\n' << Roff(text) << '\n';
}

void WriteManPage(std::ostream& out) {
    for (const CalculatorEntry& calculator : Calculators()) {
        out << ".SS " << Roff(calculator.name) << '\n' << Roff(calculator.title) << '\n';
        if (HasModes(calculator)) {
            out << ".PP\nModes (\\fB\\-\\-mode\\fR; the first is the default):\n.RS\n.PD 0\n";
            for (const ModeEntry& mode : calculator.modes) ManTerm(out, mode.name, mode.help);
            out << ".PD\n.RE\n";
        }
        out << ".PP\nInputs:\n.RS\n.PD 0\n";
        for (const InputEntry& input : AllInputs(calculator)) ManTerm(out, input.name, Describe(calculator, input));
        out << ".PD\n.RE\n.PP\nResults, in this order:\n.RS\n.PD 0\n";
        for (const ResultEntry& result : AllResults(calculator))
            ManTerm(out, result.name, Describe(calculator, result));
        out << ".PD\n.RE\n";
    }
    out << ".SS sheet\nThe study sheet's forms (the calculator and mode cells of a row), each with its inputs and "
           "what a positive yi means; see\n.B quillmark\\-calc sheet \\-\\-help\nfor the routes and flags.\n"
           ".RS\n.PD 0\n";
    for (const SheetForm& form : SheetForms()) {
        std::string inputs;
        for (const SheetInput& input : form.inputs)
            inputs += (inputs.empty() ? "" : ", ") + std::string(input.name) + (input.required ? "" : " (or)");
        ManTerm(out, std::string(form.calculator) + (form.mode.empty() ? "" : " " + std::string(form.mode)),
                inputs + "; positive: " + std::string(form.positiveMeans) +
                    (form.sign == SignRule::Required ? "; sign required" : ""));
    }
    out << ".PD\n.RE\n";
}

// Catalogue names are plain words, safe unquoted in a case pattern and in a
// word list; the check keeps a future name from breaking the script.
bool ShellWord(std::string_view name) {
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return !name.empty();
}

struct Option {
    std::string name;  // "--mode"
    bool takesValue;   // written "--mode MODE" in the usage
};

// The options a help text names ("--mode MODE" takes a value), and --help.
std::vector<Option> OptionsIn(const std::string& help) {
    std::vector<Option> options{{"--help", false}};
    for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
        std::size_t end = at + 2;
        while (end < help.size() && (std::islower(static_cast<unsigned char>(help[end])) || help[end] == '-')) ++end;
        Option option{help.substr(at, end - at), false};
        if (option.name.size() == 2) continue;
        option.takesValue =
            end + 1 < help.size() && help[end] == ' ' && std::isupper(static_cast<unsigned char>(help[end + 1]));
        const bool known =
            std::any_of(options.begin(), options.end(), [&](const Option& seen) { return seen.name == option.name; });
        if (!known) options.push_back(option);
    }
    return options;
}

template <typename Print>
std::string HelpText(Print print) {
    std::string help;
    std::FILE* text = std::tmpfile();
    if (!text) return help;
    print(text);
    std::rewind(text);
    for (int c; (c = std::fgetc(text)) != EOF;) help += static_cast<char>(c);
    std::fclose(text);
    return help;
}

// The options a calculator takes, read off the usage lines of every
// calculator's --help, so the completion offers what the program names; and
// --help itself.
std::vector<Option> CalculatorOptions() {
    std::string help;
    for (const CalculatorEntry& calculator : Calculators())
        help += HelpText([&](std::FILE* text) { PrintCalculatorHelp(text, calculator); });
    return OptionsIn(help);
}

// sheet's options, from its usage lines (the text before the first blank
// line after them), and the values of those that take a word of a list.
void WriteSheetCompletion(std::ostream& out) {
    std::string help = HelpText(PrintSheetHelp);
    help = help.substr(0, help.find("\n\n", help.find("Usage:")));
    out << "_quillmark_calc_sheet_options() {\n    echo";
    for (const Option& option : OptionsIn(help)) out << ' ' << option.name;
    out << "\n}\n\n_quillmark_calc_sheet_values() {\n    case $1 in\n    --metric) echo";
    for (const Metric metric : Metrics()) out << ' ' << MetricName(metric);
    out << " ;;\n    --or-method) echo";
    for (const OrMethod method : OrMethods()) out << ' ' << OrMethodName(method);
    out << " ;;\n    --export) echo";
    for (const SheetExport kind : {SheetExport::Metafor, SheetExport::RevMan}) out << ' ' << ExportName(kind);
    out << " ;;\n    --method) echo";
    for (const PoolMethod method : PoolMethods()) out << ' ' << PoolMethodName(method);
    out << " ;;\n    --test) echo";
    for (const PoolTest test : {PoolTest::Z, PoolTest::KnappHartung}) out << ' ' << PoolTestName(test);
    out << " ;;\n    esac\n}\n\n";
}

// Five lookups: the calculators; a calculator's modes, default first; the
// inputs of a calculator's mode (the default for an empty mode), each as
// NAME=; the options after a calculator; and whether one takes a value.
// Then sheet's options and the words its list-valued options take.
void WriteCompletion(std::ostream& out) {
    const std::vector<Option> options = CalculatorOptions();
    out << "_quillmark_calc_options() {\n    echo";
    for (const Option& option : options) out << ' ' << option.name;
    out << "\n}\n\n_quillmark_calc_takes_value() {\n    case $1 in\n";
    for (const Option& option : options)
        if (option.takesValue) out << "    " << option.name << ") return 0 ;;\n";
    out << "    esac\n    return 1\n}\n\n";
    out << "_quillmark_calc_calculators() {\n    echo " << Join(Calculators(), " ") << "\n}\n\n";
    out << "_quillmark_calc_modes() {\n    case $1 in\n";
    for (const CalculatorEntry& calculator : Calculators())
        if (HasModes(calculator))
            out << "    " << calculator.name << ") echo " << Join(calculator.modes, " ") << " ;;\n";
    out << "    esac\n}\n\n";
    out << "_quillmark_calc_inputs() {\n    case $1/$2 in\n";
    for (const CalculatorEntry& calculator : Calculators())
        for (const ModeEntry& mode : calculator.modes) {
            std::string names;
            for (const InputEntry& input : mode.inputs) names += " " + std::string(input.name) + "=";
            out << "    " << calculator.name << '/' << mode.name;
            if (&mode == &calculator.modes.front() && !mode.name.empty()) out << " | " << calculator.name << '/';
            out << ") echo" << names << " ;;\n";
        }
    out << "    esac\n}\n\n";
    WriteSheetCompletion(out);
}

bool AllShellWords() {
    for (const CalculatorEntry& calculator : Calculators()) {
        if (!ShellWord(calculator.name)) return false;
        for (const ModeEntry& mode : calculator.modes) {
            if (!mode.name.empty() && !ShellWord(mode.name)) return false;
            for (const InputEntry& input : mode.inputs)
                if (!ShellWord(input.name)) return false;
        }
    }
    return true;
}

int Run(std::string_view kind, const char* templatePath, const char* outputPath) {
    std::ifstream in(templatePath);
    if (!in) {
        std::cerr << "cannot read " << templatePath << '\n';
        return 1;
    }
    std::ostringstream text;
    bool replaced = false;
    for (std::string line; std::getline(in, line);) {
        if (line != kMarker) {
            text << line << '\n';
        } else if (kind == "man") {
            WriteManPage(text);
            replaced = true;
        } else {
            WriteCompletion(text);
            replaced = true;
        }
    }
    if (!replaced) {
        std::cerr << templatePath << " has no line " << kMarker << '\n';
        return 1;
    }
    std::ofstream out(outputPath);
    out << text.str();
    out.close();
    if (!out) {
        std::cerr << "cannot write " << outputPath << '\n';
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace quillmark::cli

int main(int argc, char* argv[]) {
    const std::string_view kind = argc == 4 ? argv[1] : "";
    if (kind != "man" && kind != "bash") {
        std::cerr << "Usage: quillmark_catalogue_reference man|bash TEMPLATE OUTPUT\n";
        return 2;
    }
    if (kind == "bash" && !quillmark::cli::AllShellWords()) {
        std::cerr << "a calculator, mode or input name is not a plain word of letters, digits, '-', '_' or '.'\n";
        return 1;
    }
    return quillmark::cli::Run(kind, argv[2], argv[3]);
}
