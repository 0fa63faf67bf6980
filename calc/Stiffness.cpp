#include "calc/Stiffness.h"

#include "calc/FormulaConstants.h"
#include "calc/X87Environment.h"

#include <cmath>

namespace {

// Each operation is one rounding to a 64-bit significand. The inputs are always
// finite, so an infinite result can only be an overflow and a NaN only 0/0.
long double Checked(long double result)
{
    if (std::isinf(result))
        throw EOverflow();
    return result;
}

long double Mul(long double x, long double y) { return Checked(x * y); }
long double Add(long double x, long double y) { return Checked(x + y); }
long double Sub(long double x, long double y) { return Checked(x - y); }

long double Div(long double dividend, long double divisor)
{
    if (divisor == 0) {
        if (dividend == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    return Checked(dividend / divisor);
}

} // namespace

StiffnessTerms SpindleStiffnessTerms(long double a, long double b, long double j1, long double j2,
                                     long double d1, long double do_)
{
    X87Environment fpu;

    // I = pi * (d1^4 - do^4) / 64, the second moment of area of the hollow section.
    long double p = Mul(d1, d1);
    p = Mul(p, d1);
    p = Mul(p, d1);
    long double q = Mul(do_, do_);
    q = Mul(q, do_);
    q = Mul(q, do_);
    long double I = Sub(p, q);
    I = Mul(I, kPi);
    I = Div(I, kSixtyFour);

    // T1 = (a + b)^2 / (j1 * a^2): compliance of the front support.
    const long double s = Add(a, b);
    long double n = Mul(s, s);
    long double m = Mul(j1, a);
    m = Mul(m, a);
    const long double T1 = Div(n, m);

    // T2 = b^2 / (j2 * a^2): compliance of the rear support.
    n = Mul(b, b);
    m = Mul(j2, a);
    m = Mul(m, a);
    const long double T2 = Div(n, m);

    // T3 = b^2 * (a + b) / (I * 60000): bending of the spindle itself.
    n = Mul(b, b);
    n = Mul(n, s);
    m = Mul(I, kSixtyThousand);
    const long double T3 = Div(n, m);

    long double S = Add(T1, T2);
    S = Add(S, T3);
    return {T1, T2, T3, S};
}

long double SpindleStiffness(long double a, long double b, long double j1, long double j2, long double d1,
                             long double do_)
{
    return SpindleStiffnessTerms(a, b, j1, j2, d1, do_).S;
}

long double SpindleStiffness(const SpindleParameters& p)
{
    return SpindleStiffnessTerms(p.a, p.b, p.j1, p.j2, p.d1, p.do_).S;
}
