// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a field text for the integer-text rule.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/number_text_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    quillmark::fuzzing::AbortOn(quillmark::fuzzing::CheckReadIntegerText(text));
    return 0;
}
