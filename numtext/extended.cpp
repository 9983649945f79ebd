// SPDX-License-Identifier: GPL-3.0-or-later
#include "numtext/extended.h"

#include <cmath>

namespace quillmark {
namespace {

#if QUILLMARK_PORTABLE_EXTENDED

Float80 SquareRoot(Float80 v) { return v.Sqrt(); }
Float80 Fyl2x(Float80 y, Float80 x) { return Log2Times(y, x); }
Float80 F2xm1(Float80 f) { return TwoToThePowerMinusOne(f); }
// The x87 unit's ln 2 and log2 e, rounded to nearest.
Float80 Fldln2() { return Float80::FromBits(0x3FFE, 0xB17217F7D1CF79ACull); }
Float80 Fldl2e() { return Float80::FromBits(0x3FFF, 0xB8AA3B295C17F0BCull); }
Float80 NearestIntegral(Float80 v) { return v.RoundToIntegral(); }
int ToInt(Float80 v) { return static_cast<int>(v.RoundToInt64()); }
Float80 ScaleByTwo(Float80 v, int n) { return v.Scale(n); }
Single ToSingleValue(Float80 v) { return v.ToFloat(); }
double ToDoubleValue(Float80 v) { return v.ToDouble(); }

#else

long double SquareRoot(long double v) { return std::sqrt(v); }

long double Fyl2x(long double y, long double x) {
    long double r;
    // ST(1) * log2(ST(0)); pops one, leaving the result in ST(0).
    asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

long double F2xm1(long double f) {
    long double r;
    asm("f2xm1" : "=t"(r) : "0"(f));
    return r;
}

long double Fldln2() {
    long double r;
    asm("fldln2" : "=t"(r));
    return r;
}

long double Fldl2e() {
    long double r;
    asm("fldl2e" : "=t"(r));
    return r;
}

long double NearestIntegral(long double v) { return std::nearbyint(v); }
int ToInt(long double v) { return static_cast<int>(v); }
long double ScaleByTwo(long double v, int n) { return std::scalbn(v, n); }
Single ToSingleValue(long double v) { return static_cast<Single>(v); }
double ToDoubleValue(long double v) { return static_cast<double>(v); }

#endif

// Overflow shows as an infinite result from finite operands; no infinity or
// not-a-number ever enters, because every operation that would make one faults.
Extended Checked(ExtendedValue r) {
    if (IsInf(r)) throw EOverflow();
    if (IsNaN(r)) throw EInvalidOp();
    return Extended(r);
}

}  // namespace

Extended operator+(Extended a, Extended b) { return Checked(a.v_ + b.v_); }
Extended operator-(Extended a, Extended b) { return Checked(a.v_ - b.v_); }
Extended operator*(Extended a, Extended b) { return Checked(a.v_ * b.v_); }

Extended operator/(Extended a, Extended b) {
    if (b.v_ == 0) {
        if (a.v_ == 0) throw EInvalidOp();  // 0/0 is invalid, not a division by zero
        throw EZeroDivide();
    }
    return Checked(a.v_ / b.v_);
}

Extended Sqrt(Extended x) {
    if (x.value() < 0) throw EInvalidOp();  // -0 passes and gives -0
    return Extended(SquareRoot(x.value()));
}

Extended Ln(Extended x) {
    if (x.value() == 0) throw EZeroDivide();
    if (x.value() < 0) throw EInvalidOp();
    return Checked(Fyl2x(Fldln2(), x.value()));
}

Extended Exp(Extended x) {
    const ExtendedValue t = x.value() * Fldl2e();
    // Far beyond ±16446 the result is surely out of range or zero; clamping
    // keeps the split below from meeting an infinity.
    if (t > 20000) throw EOverflow();
    if (t < -20000) return Extended(0);
    const ExtendedValue i = NearestIntegral(t);
    const ExtendedValue f = t - i;  // |f| <= 1/2, inside F2XM1's domain
    return Checked(ScaleByTwo(F2xm1(f) + 1, ToInt(i)));
}

Single ToSingle(Extended x) {
    const Single s = ToSingleValue(x.value());
    if (std::isinf(s)) throw EOverflow();
    return s;
}

double ToDouble(Extended x) { return ToDoubleValue(x.value()); }

}  // namespace quillmark
