// SPDX-License-Identifier: GPL-3.0-or-later
// The shape of the golden table that scripts/standard-goldens.R writes.
#pragma once

#include <limits>
#include <vector>

namespace quillmark {

// Closed forms are compared within 1e-12 relative; bounds of exact intervals
// within 1e-7 of their interval's width (root finding stops at its own
// tolerance, and R's stops at another).
enum StandardGoldenKind { kClosed, kExact };

inline constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();  // an input absent or not a number
inline constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();   // a value shown empty

struct StandardGoldenValue {
    const char* name;
    double value;
    StandardGoldenKind kind;
    double width;  // of the interval an exact bound belongs to
};

struct StandardGoldenCase {
    const char* calculator;
    const char* mode;
    const char* name;
    std::vector<double> inputs;
    std::vector<StandardGoldenValue> values;  // every value of the set, by name
};

}  // namespace quillmark
