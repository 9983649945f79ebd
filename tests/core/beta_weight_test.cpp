// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/beta_weight.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "numtext/number_text.h"

namespace quillmark {
namespace {

TEST(BetaWeightTest, EffectSizeR) {
    struct Case {
        const char* beta;
        const char* r;  // nullptr: no result
    };
    const Case cases[] = {
        // From 0 up, β + 0.05 (not 0.5), rounded to single once.
        {"0.3", "0.350000023841858"},
        {"0.2", "0.25"},
        {"0.1", "0.150000005960464"},
        {"0.45", "0.5"},
        {"0", "0.0500000007450581"},
        // Below 0, the single β itself.
        {"-0.3", "-0.300000011920929"},
        {"-0.1", "-0.100000001490116"},
        // Both bounds belong to the range, compared after rounding to single.
        {"0.5", "0.550000011920929"},
        {"-0.5", "-0.5"},
        {"0.50000001", "0.550000011920929"},
        {"-0.50000002", "-0.5"},
        {"0.50000003", nullptr},
        {"0.5001", nullptr},
        {"-0.6", nullptr},
        {"3e38", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beta);
        const std::optional<Single> r = ComputeBetaWeight({ReadSingle(c.beta)}).r;
        if (c.r == nullptr) {
            EXPECT_FALSE(r.has_value());
        } else {
            ASSERT_TRUE(r.has_value());
            EXPECT_EQ(FormatResult(*r), c.r);
        }
    }
}

}  // namespace
}  // namespace quillmark
