// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the calculator tests: reading inputs as the windows do and
// naming the fault a computation raises, so fault tables can list it as text.
#pragma once

#include <string>

#include "numtext/extended.h"
#include "numtext/number_text.h"

namespace quillmark {

inline Single ReadSingle(const char* text) { return ToSingle(ReadRealText(text)); }

// "EZeroDivide", "EInvalidOp", "EOverflow", or "none" when `run` returns.
template <class Run>
std::string FaultOf(Run&& run) {
    try {
        run();
    } catch (const EZeroDivide&) {
        return "EZeroDivide";
    } catch (const EInvalidOp&) {
        return "EInvalidOp";
    } catch (const EOverflow&) {
        return "EOverflow";
    }
    return "none";
}

}  // namespace quillmark
