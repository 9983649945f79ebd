#include "numtext/extended.h"

#include <cmath>

namespace quillmark {
namespace {

// Overflow shows as an infinite result from finite operands; no infinity or
// not-a-number ever enters, because every operation that would make one faults.
Extended Checked(long double r) {
    if (std::isinf(r)) throw EOverflow();
    if (std::isnan(r)) throw EInvalidOp();
    return Extended(r);
}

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
    return Extended(std::sqrt(x.value()));
}

Extended Ln(Extended x) {
    if (x.value() == 0) throw EZeroDivide();
    if (x.value() < 0) throw EInvalidOp();
    return Checked(Fyl2x(Fldln2(), x.value()));
}

Extended Exp(Extended x) {
    const long double t = x.value() * Fldl2e();
    // Far beyond ±16446 the result is surely out of range or zero; clamping
    // keeps the split below from meeting an infinity.
    if (t > 20000.0L) throw EOverflow();
    if (t < -20000.0L) return Extended(0.0L);
    const long double i = std::nearbyint(t);
    const long double f = t - i;  // |f| <= 1/2, inside F2XM1's domain
    return Checked(std::scalbn(F2xm1(f) + 1.0L, static_cast<int>(i)));
}

Single ToSingle(Extended x) {
    const Single s = static_cast<Single>(x.value());
    if (std::isinf(s)) throw EOverflow();
    return s;
}

double ToDouble(Extended x) { return static_cast<double>(x.value()); }

}  // namespace quillmark
