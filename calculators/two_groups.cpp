// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculators/two_groups.h"

namespace quillmark {
namespace {

// The sizes as exact extended values of 64-bit integers: 2n, n1·n2, n1 + n2
// and 4·(n1 + n2 − 2) − 1 leave the 32-bit range for samples of realistic
// size (n1 = n2 = 50,000 already), and any 32-bit wrap would give a wrong
// standard error or a spurious fault.
Extended Exact(std::int64_t value) { return Extended(value); }

// The plain mean of the two variances, not the pooled one: d is the same in
// both modes.
Single CohensD(Extended difference, Single s1, Single s2) {
    return ToSingle(difference / Sqrt((Extended(s1) * s1 + Extended(s2) * s2) / 2));
}

// x is never negative; for equal means (x = 0) CLES is the tail itself.
Single Cles(Single x) {
    const Single tail = NormalTail(x);
    if (x > 0) return ToSingle(1 - Extended(tail));
    return tail;
}

struct PerMode {
    Single d;
    Single e2;
    Single se;
    Single x;
};

PerMode EqualSizes(Single m1, Single s1, Single m2, Single s2, std::int64_t n) {
    const Extended difference = Extended(m2) - m1;
    PerMode r{};
    r.d = CohensD(difference, s1, s2);
    // Divided by s2 itself, so a negative s2 turns Δ round.
    r.e2 = ToSingle(difference / s2);
    const Extended d = r.d;
    // Named terms fix the order of the two divisions, and so which fault
    // comes first (4/0 before 0/0 when n = 0 and d = 0).
    const Extended sizeTerm = Extended(4) / Exact(n);
    const Extended effectTerm = (d * d) / Exact(2 * n);
    r.se = ToSingle(Sqrt(sizeTerm + effectTerm));
    // From the inputs, not from d.
    r.x = ToSingle(Abs(difference) / Sqrt(Extended(s1) * s1 + Extended(s2) * s2));
    return r;
}

PerMode DifferentSizes(Single m1, Single s1, Single m2, Single s2, std::int64_t n1, std::int64_t n2) {
    const Extended difference = Extended(m2) - m1;
    const Single sp = ToSingle(Sqrt((Exact(n1 - 1) * s1 * s1 + Exact(n2 - 1) * s2 * s2) / Exact(n1 + n2 - 2)));
    PerMode r{};
    r.d = CohensD(difference, s1, s2);
    // 4·(n1 + n2 − 2) − 1 is odd, so never 0.
    r.e2 = ToSingle((difference / sp) * (1 - Extended(3) / Exact(4 * (n1 + n2 - 2) - 1)));
    const Extended d = r.d;
    const Extended sizeTerm = Exact(n1 + n2) / Exact(n1 * n2);  // first: 0/0 when both sizes are 0
    const Extended effectTerm = (0.5_ext * d * d) / Exact(n1 + n2);
    r.se = ToSingle(Sqrt(sizeTerm + effectTerm));
    // 1.4142 as written, not √2: CLES differs from the equal mode's in the
    // sixth digit, and that difference is the shown behaviour.
    r.x = ToSingle(Abs(d) / 1.4142_ext);
    return r;
}

// The intervals and CLES, the same for both modes.
TwoGroupsResults WithIntervals(const PerMode& r) {
    const Extended d = r.d;
    const Extended se = r.se;
    // The 90% factor is 1.65, not 1.645.
    return TwoGroupsResults{
        .d = r.d,
        .lo95 = d - 1.96_ext * se,
        .hi95 = 1.96_ext * se + d,
        .lo90 = d - 1.65_ext * se,
        .hi90 = 1.65_ext * se + d,
        .e2 = r.e2,
        .cles = Cles(r.x),
    };
}

}  // namespace

TwoGroupsResults ComputeTwoGroups(const TwoGroupsEqualInputs& in) {
    return WithIntervals(EqualSizes(in.m1, in.s1, in.m2, in.s2, in.n));
}

TwoGroupsResults ComputeTwoGroups(const TwoGroupsDifferentInputs& in) {
    return WithIntervals(DifferentSizes(in.m1, in.s1, in.m2, in.s2, in.n1, in.n2));
}

Single NormalTail(Single x) {
    const Extended xe = x;
    const Single z = ToSingle(0.3989423_ext * Exp(-(xe * xe) / 2));
    const Single t = ToSingle(1 / (1 + 0.2316419_ext * Abs(xe)));
    const Extended te = t;
    const Extended p =
        (((1.330274_ext * te - 1.821256_ext) * te + 1.781478_ext) * te - 0.3565638_ext) * te + 0.3193815_ext;
    return ToSingle((Extended(z) * te) * p);
}

}  // namespace quillmark
