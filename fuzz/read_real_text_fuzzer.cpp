// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a field text for the real-text rule, read with each separator.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/number_text_oracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmark;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* separator : fuzzing::kSeparators) {
        SetDecimalSeparator(separator);
        fuzzing::AbortOn(fuzzing::CheckReadRealText(text));
    }
    SetDecimalSeparator(".");
    return 0;
}
