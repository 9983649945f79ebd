// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-calc's usage, --help and --list, read from the catalogue.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"

namespace quillmark::cli {

inline constexpr std::string_view kProgram = "quillmark-calc";

void PrintUsage(std::FILE* out);
// The program's --help: usage, the rules of one case and of a batch, the exit
// statuses and the calculators.
void PrintGeneralHelp(std::FILE* out);
// --list: one line per calculator, NAME<TAB>TITLE, in the launcher's order.
void PrintList(std::FILE* out);
// CALCULATOR --help: its modes, and every input and result of any mode with
// the modes that have it when not all do.
void PrintCalculatorHelp(std::FILE* out, const CalculatorEntry& calculator);

bool HasModes(const CalculatorEntry& calculator);

// Every input (or result) of any of the calculator's modes, once, in the order
// of first mention; what --help and the manual page list.
std::vector<InputEntry> AllInputs(const CalculatorEntry& calculator);
std::vector<ResultEntry> AllResults(const CalculatorEntry& calculator);
// The one line --help gives an input or result of the calculator: its help,
// the kind of number an input takes, and the modes that have it when not all
// do.
//   two-groups n -> "total sample size of the two groups; a whole number; mode equal"
std::string Describe(const CalculatorEntry& calculator, const InputEntry& input);
std::string Describe(const CalculatorEntry& calculator, const ResultEntry& result);

enum class Part { Inputs, Results };

// "mode X" or "modes X, Y": the modes that have an input (or a result) of this
// name, when some but not all do; empty otherwise.
std::string OnlyInModes(const CalculatorEntry& calculator, std::string_view name, Part part);

}  // namespace quillmark::cli
