// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/pre_post_control.h"

#include <gtest/gtest.h>

#include "numtext/number_text.h"

namespace quillmark {
namespace {

struct Column {
    float m;
    float s;
    std::int32_t n;
};

// The four columns in the window's order: intervention pre, intervention
// post, control pre, control post.
PrePostControlInputs Table(Column iPre, Column iPost, Column cPre, Column cPost) {
    return {iPre.m, iPost.m, cPre.m, cPost.m, iPre.s, iPost.s, cPre.s, cPost.s, iPre.n, iPost.n, cPre.n, cPost.n};
}

const PrePostControlInputs kFirstExample = Table({50, 10, 30}, {60, 12, 28}, {51, 9, 32}, {53, 11, 30});

TEST(PrePostControlTest, WorkedExamples) {
    struct Case {
        const char* name;
        PrePostControlInputs in;
        const char* dKlauer;
        const char* dMorris;
    };
    const Case cases[] = {
        {"unequal sizes", kFirstExample, "0.714367866516113", "0.831842184066772"},
        // The pre-test difference is 0; the gains differ by exactly one pooled
        // pre-test SD, so Morris' d is c = 1 − 3/151 itself.
        {"equal pre-tests", Table({20, 4, 20}, {25, 5, 20}, {20, 4, 20}, {21, 4, 20}), "0.883452236652374",
         "0.980132460594177"},
        {"all SDs 15", Table({100, 15, 25}, {110, 15, 25}, {102, 15, 25}, {104, 15, 25}), "0.533333361148834",
         "0.524956405162811"},
        {"no effect", Table({10, 2, 10}, {10, 2, 10}, {10, 2, 10}, {10, 2, 10}), "0", "0"},
        // nIPre + nCPre = 3: the correction factor is exactly 0.
        {"c = 0", Table({50, 10, 1}, {60, 12, 28}, {51, 9, 2}, {53, 11, 30}), "0.720176935195923", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrePostControlResults r = ComputePrePostControl(c.in);
        EXPECT_EQ(FormatResult(r.dKlauer), c.dKlauer);
        EXPECT_EQ(FormatResult(r.dMorris), c.dMorris);
    }
}

// Klauer's dPre divides by the extended pooled pre-test SD, Morris' d by its
// single rounding. With these inputs either rounding taken the other way
// changes the last shown digits (dKlauer "0.556766211986542", dMorris
// "0.542730033397675").
TEST(PrePostControlTest, PooledPreSdIsRoundedOnlyForMorris) {
    const PrePostControlResults r = ComputePrePostControl(Table({13, 5, 20}, {16, 5, 20}, {10, 6, 12}, {10, 6, 12}));
    EXPECT_EQ(FormatResult(r.dKlauer), "0.556766152381897");
    EXPECT_EQ(FormatResult(r.dMorris), "0.54272997379303");
}

TEST(PrePostControlTest, PostTestColumnsEnterKlauersDAlone) {
    PrePostControlInputs changed = kFirstExample;
    changed.sIPost = 20;
    changed.sCPost = 3;
    changed.nIPost = 5;
    changed.nCPost = 400;
    const PrePostControlResults before = ComputePrePostControl(kFirstExample);
    const PrePostControlResults after = ComputePrePostControl(changed);
    EXPECT_NE(after.dKlauer, before.dKlauer);
    EXPECT_EQ(after.dMorris, before.dMorris);
}

// Sizes whose sums leave the 32-bit range give the values of small sizes
// with the same pooled SD, not a wrapped-around sum's fault or wrong digits.
TEST(PrePostControlTest, SizesBeyondThe32BitSumsStayExact) {
    const std::int32_t big = 2'000'000'000;
    const PrePostControlResults r =
        ComputePrePostControl(Table({20, 4, big}, {25, 5, big}, {20, 4, big}, {21, 4, big}));
    EXPECT_EQ(FormatResult(r.dKlauer), "0.883452236652374");
    EXPECT_EQ(FormatResult(r.dMorris), "1");  // c = 1 − 3/15999999991 rounds to 1

    const std::int32_t most = 2'147'483'647;
    const PrePostControlResults edge =
        ComputePrePostControl(Table({50, 10, most}, {60, 12, most}, {51, 9, most}, {53, 11, most}));
    EXPECT_EQ(FormatResult(edge.dKlauer), "0.713238835334778");
    EXPECT_EQ(FormatResult(edge.dMorris), "0.840941309928894");
}

TEST(PrePostControlTest, Faults) {
    struct Case {
        const char* name;
        PrePostControlInputs in;
        enum { kZeroDivide, kInvalidOp, kOverflow } fault;
    };
    const Case cases[] = {
        {"pre sizes 1 and 1", Table({50, 10, 1}, {60, 12, 28}, {51, 9, 1}, {53, 11, 30}), Case::kInvalidOp},
        {"pre sizes 0 and 2", Table({50, 10, 0}, {60, 12, 28}, {51, 9, 2}, {53, 11, 30}), Case::kZeroDivide},
        {"negative pre variance", Table({50, 100, 0}, {60, 12, 28}, {51, 9, 4}, {53, 11, 30}), Case::kInvalidOp},
        {"pre SDs 0", Table({50, 0, 30}, {60, 12, 28}, {51, 0, 32}, {53, 11, 30}), Case::kZeroDivide},
        {"pre SDs 0, equal means", Table({50, 0, 30}, {60, 12, 28}, {50, 0, 32}, {53, 11, 30}), Case::kInvalidOp},
        {"post sizes 1 and 1", Table({50, 10, 30}, {60, 12, 1}, {51, 9, 32}, {53, 11, 1}), Case::kInvalidOp},
        {"post SDs 0", Table({50, 10, 30}, {60, 0, 28}, {51, 9, 32}, {53, 0, 30}), Case::kZeroDivide},
        {"post SDs 0, equal means", Table({50, 10, 30}, {53, 0, 28}, {51, 9, 32}, {53, 0, 30}), Case::kInvalidOp},
        {"dPre beyond single", Table({3e38f, 1e-10f, 30}, {60, 12, 28}, {-3e38f, 1e-10f, 32}, {53, 11, 30}),
         Case::kOverflow},
        // Each d fits single, their difference does not.
        {"dKlauer beyond single", Table({-3e38f, 1, 30}, {3e38f, 1, 28}, {0, 1, 32}, {0, 1, 30}), Case::kOverflow},
        // Pre-test sizes 0 and 3 make spPre = √(2 · (3e38)²), about 4.2e38:
        // dPre stays tiny, but rounding spPre for Morris' d overflows.
        {"single(spPre) beyond single", Table({50, 0, 0}, {60, 12, 28}, {51, 3e38f, 3}, {53, 11, 30}), Case::kOverflow},
        // Klauer's d fits; Morris' d, from a gain difference of 6e38 over an
        // SD of 1, does not.
        {"dMorris beyond single", Table({0, 1, 30}, {3e38f, 10, 28}, {0, 1, 32}, {-3e38f, 10, 30}), Case::kOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.fault) {
        case Case::kZeroDivide:
            EXPECT_THROW(ComputePrePostControl(c.in), EZeroDivide);
            break;
        case Case::kInvalidOp:
            EXPECT_THROW(ComputePrePostControl(c.in), EInvalidOp);
            break;
        case Case::kOverflow:
            EXPECT_THROW(ComputePrePostControl(c.in), EOverflow);
            break;
        }
    }
}

}  // namespace
}  // namespace quillmark
