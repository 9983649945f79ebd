// SPDX-License-Identifier: GPL-3.0-or-later
// The software Extended against the x87 unit, in one program: every
// operation, conversion and text rule bit for bit, Ln and Exp within an ulp,
// and every calculator's result texts on random cases.
//
// QUILLMARK_DIFFERENTIAL_CASES (cases per calculator, default 10^4),
// QUILLMARK_DIFFERENTIAL_OPERANDS (random operands per operation, default
// 10^5) and QUILLMARK_DIFFERENTIAL_SEED set the size and seed of a longer run
// (scripts/differential-long).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "numtext/float80.h"
#include "numtext/powers_of_ten.h"
#include "tests/differential/both_paths.h"

namespace {

using differential::Bits;
using differential::Operation;

// An unset or empty variable gives the fallback. A text without leading digits reads as 0, which
// skips the random loops and leaves the edge operands, so a value such as 1e5 counts as 1, not
// 100000.
std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Each test makes its own generator, so its cases depend on the seed alone and not on which other
// tests ran before it.
std::mt19937_64 Generator() { return std::mt19937_64(Setting("QUILLMARK_DIFFERENTIAL_SEED", 16)); }

// The width applies to one output only and is set again for the significand, while the fill and
// the base persist. 1.5 prints as 3FFF:C000000000000000.
std::string Hex(Bits b) {
    std::ostringstream out;
    out << std::hex << std::uppercase << std::setfill('0') << std::setw(4) << b.signExponent << ':' << std::setw(16)
        << b.significand;
    return out.str();
}

// The format is sign and magnitude, so flipping bit 15 is enough: the significand stays as it is,
// and zero becomes minus zero.
Bits Negate(Bits b) { return {static_cast<std::uint16_t>(b.signExponent ^ 0x8000), b.significand}; }

// Zeros, subnormals, the normal range's ends, powers of two and their
// neighbours, values whose sums and products round on a tie, and operands
// whose results overflow or fault.
std::vector<Bits> EdgeOperands() {
    // Each entry is the exponent, biased by 0x3FFF, and a 64-bit significand whose top bit is the
    // integer bit. {0x4002, 0xA000000000000000} is 1.25 times 2^3, or 10. Exponent 0x7FFF stays
    // out, so the list holds no infinity or NaN.
    const std::vector<Bits> positive = {
        {0x0000, 0},                   // zero
        {0x0000, 1},                   // the smallest subnormal
        {0x0000, 0x7FFFFFFFFFFFFFFF},  // the largest subnormal
        {0x0000, 0x4000000000000001},
        {0x0001, 0x8000000000000000},  // the smallest normal
        {0x0001, 0x8000000000000001},
        {0x0040, 0xC000000000000000},  // near the bottom of the range
        {0x3FBF, 0x8000000000000000},  // 2^-64: half an ulp of 1
        {0x3FBE, 0x8000000000000000},  // 2^-65
        {0x3FC0, 0x8000000000000000},  // 2^-63: an ulp of 1
        {0x3FFE, 0xFFFFFFFFFFFFFFFF},  // just below 1
        {0x3FFF, 0x8000000000000000},  // 1
        {0x3FFF, 0x8000000000000001},  // 1 + ulp
        {0x3FFF, 0x8000000000000003},
        {0x3FFF, 0xC000000000000000},  // 1.5
        {0x4000, 0x8000000000000000},  // 2
        {0x4000, 0xB504F333F9DE6484},  // about 2√2
        {0x3FFF, 0xFFFFFFFF00000000},
        {0x403E, 0xFFFFFFFFFFFFFFFF},  // 2^64 - 1
        {0x4002, 0xA000000000000000},  // 10
        {0x400C, 0xB171000000000000},  // about 11357: exp near the top
        {0x400C, 0xB17217F7D1CF79AC},
        {0x400C, 0xB18E000000000000},  // about 11363: near exp's bottom
        {0x400C, 0xC000000000000000},
        {0x4020, 0x8000000000000000},
        {0x7FFD, 0xFFFFFFFFFFFFFFFF},
        {0x7FFE, 0x8000000000000000},
        {0x7FFE, 0xFFFFFFFFFFFFFFFE},
        {0x7FFE, 0xFFFFFFFFFFFFFFFF},  // the largest
        {0x3FFD, 0xAAAAAAAAAAAAAAAB},
        {0x3FFE, 0xB17217F7D1CF79AC},  // ln 2
        {0x4000, 0xADF85458A2BB4A9A},  // e
    };
    std::vector<Bits> all = positive;
    for (const Bits& b : positive) all.push_back(Negate(b));
    return all;
}

// Random patterns: mostly exponents near each other so that sums cancel and
// carry, sometimes anywhere, sometimes subnormal; some significands short so
// that products and quotients are exact or tie.
Bits RandomOperand(std::mt19937_64& random, int centre) {
    // One draw makes most of the choices, each from a different shift of it; the significand takes
    // a second draw.
    const std::uint64_t r = random();
    Bits b;
    // A normal number needs its integer bit set. With a nonzero exponent and that bit clear, the
    // x87 unit would take the pattern for an invalid operand.
    std::uint64_t sig = random() | (1ull << 63);
    switch (r % 8) {
    case 0:
        // Two significands of 32 bits multiply to at most 64 bits, so such a product is exact.
        sig &= 0xFFFFFFFF00000000ull;
        break;
    case 1:
        sig &= 0xFFFFFFFFFFFFF800ull;
        break;  // a double's significand
    case 2:
        // A power of two, or a neighbour up to three ulps above it.
        sig = (1ull << 63) | (random() & 3);
        break;
    default:
        break;
    }
    // The offset runs from -65 to 64. Two operands drawn around one centre are thus at most 129
    // apart, which gives sums that cancel as well as sums where the smaller operand lies wholly
    // below the larger one's last bit.
    int exponent = centre + static_cast<int>((r >> 8) % 130) - 65;
    switch ((r >> 20) % 16) {
    case 0:
        // The remainder is at most 0x7FFE, which keeps clear of the exponent of infinities and
        // NaNs.
        exponent = static_cast<int>((r >> 24) % 0x7FFF);
        break;
    case 1:
        exponent = static_cast<int>((r >> 24) % 70);
        break;
    case 2:
        // The top 70 exponents, where products and sums overflow.
        exponent = 0x7FFE - static_cast<int>((r >> 24) % 70);
        break;
    default:
        break;
    }
    // Reached from a low centre or from a drawn exponent of 0. Exponent 0 marks a subnormal, so
    // the significand must give up its integer bit: the shift by at least one place below clears
    // it.
    if (exponent <= 0) {
        exponent = 0;
        // A subnormal keeps what is left of the significand after 1 to 64
        // places; all 64 leave zero (a shift by the full width is undefined).
        const unsigned places = 1 + (r >> 32) % 64;
        sig = places < 64 ? sig >> places : 0;
    }
    // A centre near the top plus an offset of up to 64 can pass 0x7FFE, and 0x7FFF would turn the
    // operand into an infinity or NaN.
    if (exponent > 0x7FFE) exponent = 0x7FFE;
    b.signExponent = static_cast<std::uint16_t>(exponent | ((r >> 40) & 1 ? 0x8000 : 0));
    b.significand = sig;
    return b;
}

std::string Describe(const differential::Outcome& o) { return o.fault.empty() ? Hex(o.bits) : o.fault; }

TEST(DifferentialTest, ArithmeticIsBitIdentical) {
    const std::vector<Bits> edges = EdgeOperands();
    // The generator is not restarted between paths or operations, so each combination gets fresh
    // random operands, while the edge operands are the same for all.
    auto random = Generator();
    const std::uint64_t count = Setting("QUILLMARK_DIFFERENTIAL_OPERANDS", 100000);
    for (const differential::Path& path : differential::kSoftwarePaths)
        for (Operation op :
             {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide, Operation::Sqrt}) {
            int mismatches = 0;
            const auto check = [&](Bits a, Bits b) {
                const auto expected = x87::Apply(op, a, b);
                const auto got = path.apply(op, a, b);
                // The counter moves only when the outcomes differ, because && stops before it
                // otherwise. Five failures are printed in full, the rest are only counted, and the
                // check after the loops reports the total.
                if (got != expected && ++mismatches <= 5)
                    ADD_FAILURE() << path.name << ": operation " << static_cast<int>(op) << " of " << Hex(a) << ", "
                                  << Hex(b) << ": x87 " << Describe(expected) << ", software " << Describe(got);
            };
            // All 64 by 64 ordered pairs, 4096 in all; both orders matter for subtraction and
            // division.
            for (Bits a : edges)
                for (Bits b : edges) check(a, b);
            for (std::uint64_t i = 0; i < count; ++i) {
                // Both operands share one centre so that their exponents lie close together, and a
                // new centre for each pair spreads the pairs over the whole range.
                const int centre = 1 + static_cast<int>(random() % 0x7FFE);
                check(RandomOperand(random, centre), RandomOperand(random, centre));
            }
            EXPECT_EQ(mismatches, 0) << "operation " << static_cast<int>(op);
        }
}

TEST(DifferentialTest, ConversionsAreBitIdentical) {
    auto random = Generator();
    const std::uint64_t count = Setting("QUILLMARK_DIFFERENTIAL_OPERANDS", 100000);
    // Among these, INT64_MIN has a magnitude of 2^63, which no int64 holds, so negating it as a
    // signed value would overflow. The last one needs 54 bits, one more than a double has.
    std::vector<std::int64_t> integers = {0, 1, -1, INT64_MAX, INT64_MIN, INT64_MAX - 1, 1ll << 62, -(1ll << 53) - 1};
    // The shift of 0 to 63 places spreads the magnitudes over all lengths. Only an unshifted draw
    // can keep bit 63 and come out negative.
    for (std::uint64_t i = 0; i < count; ++i)
        integers.push_back(static_cast<std::int64_t>(random() >> (random() % 64)));
    for (const differential::Path& path : differential::kSoftwarePaths) {
        for (std::int64_t v : integers) {
            ASSERT_EQ(path.fromInt64(v), x87::FromInt64(v)) << path.name << " " << v;
            // The cast keeps the low 32 bits, so INT64_MAX is tried here as -1 and INT64_MIN as 0.
            ASSERT_EQ(path.fromInt(static_cast<int>(v)), x87::FromInt(static_cast<int>(v))) << path.name << " " << v;
        }
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto bits = static_cast<std::uint32_t>(random());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Only NaN patterns are left out; infinities, zeros and subnormals among the drawn
        // patterns are compared.
        if (std::isnan(f)) continue;
        for (const differential::Path& path : differential::kSoftwarePaths)
            ASSERT_EQ(path.fromSingle(f), x87::FromSingle(f)) << path.name << " " << std::hex << bits;
    }
    // Of the significands added below, 0xFFFFFF7FFFFFFFFF lies just under the midpoint between two
    // singles and 0xFFFFFF8000000000 exactly on it. Rounding the latter up carries into the next
    // power of two, which at exponent 0x407E is 2^128, past the largest single.
    std::vector<Bits> operands = EdgeOperands();
    // Around the single and double ranges' ends and their subnormals.
    for (int e : {0x3F81 - 24, 0x3F81 - 1, 0x3F81, 0x407E, 0x407F, 0x3C01 - 53, 0x3C01 - 1, 0x3C01, 0x43FE, 0x43FF})
        for (std::uint64_t s :
             {0x8000000000000000ull, 0xFFFFFF7FFFFFFFFFull, 0xFFFFFF8000000000ull, 0xFFFFFFFFFFFFFFFFull,
              0x8000008000000000ull, 0x8000018000000000ull, 0xFFFFFFFFFFFFFC00ull, 0x8000000000000400ull})
            operands.push_back({static_cast<std::uint16_t>(e), s});
    for (std::uint64_t i = 0; i < count; ++i) {
        // The centre lies within 1200 of the exponent of 1, so the operands cover the double
        // range, from 2^-1074 to just under 2^1024, and go somewhat past both ends.
        Bits b = RandomOperand(random, 0x3FFF + static_cast<int>(random() % 2400) - 1200);
        // Clearing the low 40 bits leaves the 24 a normal single keeps, and bit 39 is then exactly
        // half of the last one kept.
        if (random() % 4 == 0) b.significand = (b.significand & ~0xFFFFFFFFFFull) | (1ull << 39);  // a single tie
        operands.push_back(b);
    }
    for (const differential::Path& path : differential::kSoftwarePaths) {
        for (Bits b : operands) {
            ASSERT_EQ(path.toSingle(b), x87::ToSingle(b)) << path.name << " " << Hex(b);
            ASSERT_EQ(path.toDouble(b), x87::ToDouble(b)) << path.name << " " << Hex(b);
        }
    }
}

TEST(DifferentialTest, LnAndExpAgreeWithinAnUlp) {
    auto random = Generator();
    const std::uint64_t count = Setting("QUILLMARK_DIFFERENTIAL_OPERANDS", 100000);
    for (Operation op : {Operation::Ln, Operation::Exp}) {
        std::vector<Bits> operands = EdgeOperands();
        for (std::uint64_t i = 0; i < count; ++i) {
            Bits b;
            if (op == Operation::Ln) {
                // Half of the operands lie around 1, where Ln passes through zero and its result
                // loses leading bits; the others come from the whole range.
                b = RandomOperand(random, random() % 2 ? 0x3FFF : 1 + static_cast<int>(random() % 0x7FFE));
                // Random operands for Ln are never negative; the negative ones come from the edge
                // operands.
                b.signExponent &= 0x7FFF;
            } else {
                // Arguments of every size up to the range's ends, about ±11400.
                b = RandomOperand(random, 0x3FFF - 70 + static_cast<int>(random() % 84));
                // Exponent 0x400C means 2^13, so every random argument stays below 16384 in
                // magnitude, a little beyond the point where Exp leaves the range. The sign is
                // kept.
                if ((b.signExponent & 0x7FFF) > 0x400C) b.signExponent = (b.signExponent & 0x8000) | 0x400C;
            }
            operands.push_back(b);
        }
        for (const differential::Path& path : differential::kSoftwarePaths) {
            std::uint64_t largest = 0;
            std::uint64_t differing = 0;
            // The pair path divides a bit at a time: a tenth of the operands.
            const std::size_t used = std::string_view(path.name) == "pair" ? operands.size() / 10 : operands.size();
            // The edge operands stand first in the list, so the shortened run still includes them:
            // by default it takes 10006 of 100064. With fewer than 576 random operands, a tenth no
            // longer covers all 64 edges.
            for (std::size_t i = 0; i < used; ++i) {
                const Bits b = operands[i];
                const auto expected = x87::Apply(op, b, {});
                const auto got = path.apply(op, b, {});
                // The faults must match exactly, since a faulted operation has no result to
                // measure in ulps.
                ASSERT_EQ(got.fault, expected.fault) << path.name << " " << Hex(b);
                if (!got.fault.empty()) continue;
                const std::uint64_t ulps = UlpsApart(got.bits, expected.bits);
                if (ulps != 0) ++differing;
                if (ulps > largest) largest = ulps;
                // This check does not end the test, so the summary below still covers all operands
                // used and shows the largest difference.
                EXPECT_LE(ulps, 1u) << (op == Operation::Ln ? "Ln of " : "Exp of ") << Hex(b);
            }
            std::cout << path.name << (op == Operation::Ln ? " Ln" : " Exp") << ": " << used << " operands, "
                      << differing << " differ from the x87 unit, by at most " << largest << " ulp\n";
        }
    }
}

std::string RandomDigits(std::mt19937_64& random, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + random() % 10);
    return s;
}

TEST(DifferentialTest, TextRulesAreBitIdentical) {
    auto random = Generator();
    const std::uint64_t count = Setting("QUILLMARK_DIFFERENTIAL_OPERANDS", 100000);
    // The largest finite value is about 1.1897e4932 and the smallest subnormal about 3.6e-4951, so
    // these texts sit on both sides of each end. The one with 188 zeros has digits that alone form
    // a number near 10^4932, yet its value is about 10^-5088: digits and exponent must be weighed
    // together.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      ".",
                                      "1e4932",
                                      "1.18973149535723176502e4932",
                                      "1.2e4932",
                                      "1e-4951",
                                      "3.6e-4951",
                                      "1e-4952",
                                      "0." + std::string(188, '0') + std::string(4932, '9') + "e-4900",
                                      std::string(5000, '9'),
                                      "1e499",
                                      "123456789012345678901234567890"};
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string t = random() % 5 == 0 ? "-" : "";
        // Mostly up to 20 digits, about as many as 64 bits can hold, and in a quarter of the draws
        // up to 40, which no 64-bit integer can hold.
        t += RandomDigits(random, 1 + static_cast<int>(random() % (random() % 4 == 0 ? 40 : 20)));
        // The count may be 0, which leaves a text ending in a bare point, such as "12.".
        if (random() % 2) t += "." + RandomDigits(random, static_cast<int>(random() % 25));
        if (random() % 2) t += "e" + std::to_string(static_cast<int>(random() % 10000) - 5000);
        texts.push_back(t);
    }
    for (const differential::Path& path : differential::kSoftwarePaths)
        for (const std::string& t : texts) ASSERT_EQ(path.readReal(t), x87::ReadReal(t)) << path.name << " " << t;

    std::vector<Bits> values = EdgeOperands();
    for (std::uint64_t i = 0; i < count; ++i)
        values.push_back(RandomOperand(random, 1 + static_cast<int>(random() % 0x7FFE)));
    for (std::uint64_t i = 0; i < count; ++i) {
        // The values read from short decimal texts, whose 18th digit lies at a tie.
        const auto read =
            x87::ReadReal(RandomDigits(random, 15) + "5e" + std::to_string(static_cast<int>(random() % 600) - 300));
        if (read.fault.empty()) values.push_back(read.bits);
    }
    for (const differential::Path& path : differential::kSoftwarePaths)
        for (Bits b : values) ASSERT_EQ(path.format(b), x87::Format(b)) << path.name << " " << Hex(b);
}

// One random input text: mostly values a user would type, some zeros, blanks,
// texts that are not numbers and values beyond single precision.
std::string RandomInput(std::mt19937_64& random, bool real) {
    // The kinds are tested in ascending order, so each one's share is the distance between its
    // bound and the previous one. For reals that gives 15% fractions below 1, 55% plain numbers,
    // 15% integers up to 10, and 5% each for zeros, exponents and odd texts.
    const std::uint64_t r = random() % 100;
    if (!real) {
        if (r < 80) return std::to_string(2 + random() % 199);
        if (r < 90) return std::to_string(static_cast<int>(random() % 11) - 5);
        // The full signed 32-bit range, worked out in 64 bits so that the subtraction cannot
        // overflow.
        if (r < 95) return std::to_string(static_cast<std::int64_t>(random() % 4294967296ull) - 2147483648ll);
        const char* odd[] = {"", "x", "12.5", "$7F", "99999999999", " 30 "};
        return odd[random() % 6];
    }
    if (r < 15) return (random() % 3 == 0 ? "-0." : "0.") + RandomDigits(random, 1 + static_cast<int>(random() % 7));
    if (r < 70) {
        std::string t = random() % 5 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 8);
        const std::string d = RandomDigits(random, digits);
        // The range goes three past the last digit so that some texts have no point. For "1234", 2
        // gives "12.34", 0 gives ".1234", and 4, 5 or 6 leave it whole.
        const int point = static_cast<int>(random() % (digits + 3));
        if (point >= digits) return t + d;
        return t + d.substr(0, point) + "." + d.substr(point);
    }
    if (r < 85) return std::to_string(random() % 11);
    if (r < 90) return random() % 2 ? "0" : "-0";
    if (r < 95)
        return "0." + RandomDigits(random, 1 + static_cast<int>(random() % 4)) + "e" +
               std::to_string(static_cast<int>(random() % 90) - 45);
    // The largest single is about 3.4028235e38 and its smallest subnormal about 1.4e-45. So 1e39
    // and -4e38 are too large, 1e-46 is too small, and 1e-40 is a subnormal.
    const char* odd[] = {"", "abc", "1e39", "-4e38", "1e-46", "1e-40", "3.4028235e38", ",5"};
    return odd[random() % 8];
}

TEST(DifferentialTest, CalculatorsShowTheSameTexts) {
    auto random = Generator();
    const std::uint64_t perCalculator = Setting("QUILLMARK_DIFFERENTIAL_CASES", 10000);
    // The loops use one index for the calculators of all paths, so the lists must be equally long
    // before any case is compared.
    ASSERT_EQ(portable::CalculatorCount(), x87::CalculatorCount());
    for (std::size_t c = 0; c < x87::CalculatorCount(); ++c) {
        const std::size_t modes = x87::ModeCount(c);
        std::uint64_t mismatches = 0;
        std::uint64_t computed = 0;
        for (std::uint64_t i = 0; i < perCalculator; ++i) {
            // The modes take turns, so each gets an equal share of the cases, give or take one.
            const std::size_t m = i % modes;
            std::vector<std::string> texts;
            // There is one flag for each input of this mode, so the flags decide both how many
            // texts are made and of which kind.
            for (bool real : x87::RealInputs(c, m)) texts.push_back(RandomInput(random, real));
            const std::string expected = x87::EvaluateCase(c, m, texts);
            if (expected.starts_with("0|")) ++computed;
            for (const differential::Path& path : differential::kSoftwarePaths) {
                const std::string got = path.evaluateCase(c, m, texts);
                // The count is shared by the software paths, so a case that both get wrong adds
                // two.
                if (got != expected && ++mismatches <= 5) {
                    std::string inputs;
                    for (const std::string& t : texts) inputs += " '" + t + "'";
                    ADD_FAILURE() << path.name << ": " << x87::Name(c, m) << inputs << ": x87 " << expected
                                  << ", software " << got;
                }
            }
        }
        EXPECT_EQ(mismatches, 0u) << x87::Name(c, 0);
        std::cout << x87::Name(c, 0) << ": " << perCalculator << " cases (" << computed << " computed), " << mismatches
                  << " differ on either software path\n";
    }
}

// Every constant of the calculations and every factor of the text rules has
// the bits the x87 compiler gives its long double literal.
TEST(DifferentialTest, ConstantsHaveTheX87Bits) {
    // An x87 long double keeps its significand in the first 8 bytes and its sign and exponent in
    // the next 2. The rest of the object is padding with no defined content, so it is never read.
    const auto bitsOf = [](long double v) {
        std::uint64_t s;
        std::uint16_t e;
        std::memcpy(&s, &v, 8);
        std::memcpy(&e, reinterpret_cast<const char*>(&v) + 8, 2);
        return quillmark::ExtendedBits{e, s};
    };
    // The group leaves out the suffix, so 2.5e-3_ext yields "2.5e-3". A literal needs a point or
    // an exponent to match: 5_ext is passed over.
    const std::regex literal(R"(\b([0-9]+\.[0-9]*(?:[eE][-+]?[0-9]+)?|[0-9]+[eE][-+]?[0-9]+)_ext\b)");
    int found = 0;
    for (const char* file : QUILLMARK_CONSTANT_SOURCES) {
        std::ifstream in(file);
        // Without this, an unreadable source would look like one that has no constants.
        ASSERT_TRUE(in) << file;
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
            const std::string decimal = (*it)[1];
            const quillmark::Float80 soft = quillmark::Float80::FromDecimal(decimal.c_str());
            EXPECT_EQ((quillmark::ExtendedBits{soft.SignExponent(), soft.Significand()}),
                      bitsOf(std::strtold(decimal.c_str(), nullptr)))
                << decimal << " in " << file;
            ++found;
        }
    }
    // If the suffix or the way literals are written changed so that the pattern matched nothing,
    // the loop would compare nothing and still pass.
    EXPECT_GT(found, 0);
    // Entry k must be 10 to the power k times step: with a step of 32, entry 3 is compared with
    // 1e96.
    const auto checkTable = [&](const auto& table, int step) {
        for (std::size_t k = 0; k < std::size(table); ++k) {
            const std::string power = "1e" + std::to_string(static_cast<int>(k) * step);
            EXPECT_EQ(table[k], bitsOf(std::strtold(power.c_str(), nullptr))) << power;
        }
    };
    checkTable(quillmark::kPowersOfTenOnes, 1);
    checkTable(quillmark::kPowersOfTenThirtyTwos, 32);
    checkTable(quillmark::kPowersOfTenFiveTwelves, 512);
}

}  // namespace
