// SPDX-License-Identifier: GPL-3.0-or-later
// The text rules on the software Extended against the x87 unit on fuzzed
// texts: ReadRealText gives the same bits or the same refusal, and
// FormatResult the same text, for what was read and for the input's first
// ten bytes as an 80-bit pattern.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tests/differential/both_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto expected = x87::ReadReal(text);
    if (portable::ReadReal(text) != expected) std::abort();
    if (expected.fault.empty() && portable::Format(expected.bits) != x87::Format(expected.bits)) std::abort();
    if (size >= 10) {
        differential::Bits b;
        std::memcpy(&b.significand, data, 8);
        std::memcpy(&b.signExponent, data + 8, 2);
        if ((b.signExponent & 0x7FFF) == 0x7FFF) return 0;  // never a value of the program
        if ((b.signExponent & 0x7FFF) != 0)
            b.significand |= 1ull << 63;
        else
            b.significand &= ~(1ull << 63);
        if (portable::Format(b) != x87::Format(b)) std::abort();
    }
    return 0;
}
