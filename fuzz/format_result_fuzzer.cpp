// SPDX-License-Identifier: GPL-3.0-or-later
// Extended values for FormatResult, each written with every separator and
// read back.
//
// Input: a first byte whose low bit picks the form of the rest. Even: the
// ten bytes of an x87 extended value (little-endian; the integer bit is set
// from the exponent, as the program's arithmetic only ever forms such
// values), so every exponent is reached. Odd: a decimal text read by
// strtold, so that mutations stay near the texts of the seed corpus, such as
// values whose 16th to 18th digits are about 500. Each value is checked with
// its neighbours one unit away and its rounding to single precision, which
// is how most results reach the screen.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/number_text_oracle.h"

namespace {

long double FromBits(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[10] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    const bool exponentIsZero = bytes[8] == 0 && (bytes[9] & 0x7F) == 0;
    bytes[7] = static_cast<unsigned char>(exponentIsZero ? bytes[7] & 0x7F : bytes[7] | 0x80);
    long double value = 0.0L;
    std::memcpy(&value, bytes, sizeof bytes);
    return value;
}

void Check(long double value) {
    using namespace quillmark;
    for (const char* separator : fuzzing::kSeparators) {
        SetDecimalSeparator(separator);
        fuzzing::AbortOn(fuzzing::CheckFormatResult(value));
    }
    SetDecimalSeparator(".");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    long double value = 0.0L;
    if (data[0] & 1) {
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        value = std::strtold(text.c_str(), nullptr);
    } else {
        value = FromBits(data + 1, size - 1);
    }
    Check(value);
    if (std::isfinite(value)) {
        Check(std::nextafter(value, HUGE_VALL));
        Check(std::nextafter(value, -HUGE_VALL));
        Check(static_cast<float>(value));
    }
    return 0;
}
