// SPDX-License-Identifier: GPL-3.0-or-later
// quillmark-calc: the Quillmark calculators from the command line.
#include <string_view>
#include <vector>

#include "cli/command_line.h"

int main(int argc, char* argv[]) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return quillmark::cli::RunCommandLine(args, stdout, stderr);
}
