#include "calc/OptimalSpan.h"

#include "calc/FloatingPointKeeper.h"
#include "calc/FormulaConstants.h"
#include "calc/X87Environment.h"

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>

namespace {

// A positive number m * 2^e with m in [0.5, 1) and a wide exponent: d1^4, the
// section's I and the cubic's coefficients are formed without overflow or
// underflow whatever the magnitudes of the inputs, each operation still one
// rounding of the significand.
struct Scaled {
    long double m;
    long e;
};

Scaled Normalised(long double m, long e)
{
    int k = 0;
    m = std::frexp(m, &k);
    return {m, e + k};
}

Scaled Of(long double x) { return Normalised(x, 0); }

Scaled operator*(Scaled x, Scaled y) { return Normalised(x.m * y.m, x.e + y.e); }
Scaled operator/(Scaled x, Scaled y) { return Normalised(x.m / y.m, x.e - y.e); }

// The smaller significand shifted to the larger one's exponent; past 100 places
// it is far below half a unit in the last place, and ldexp's argument stays small.
long double Aligned(Scaled smaller, long toExponent)
{
    return std::ldexp(smaller.m, static_cast<int>(-std::min(toExponent - smaller.e, 100L)));
}

Scaled operator+(Scaled x, Scaled y)
{
    if (x.e < y.e)
        std::swap(x, y);
    return Normalised(x.m + Aligned(y, x.e), x.e);
}

// x - y for x > y.
Scaled Minus(Scaled x, Scaled y) { return Normalised(x.m - Aligned(y, x.e), x.e); }

// The value as an ordinary number scaled by 2^-shift; zero when far below the range.
long double Unscaled(Scaled x, long shift)
{
    return std::ldexp(x.m, static_cast<int>(std::clamp(x.e - shift, -20000L, 20000L)));
}

long FloorDiv(long n, long d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

bool Finite(std::initializer_list<long double> values)
{
    return std::all_of(values.begin(), values.end(), [](long double v) { return std::isfinite(v); });
}

} // namespace

bool HasSpanCurve(long double a, long double b, long double j1, long double j2, long double d1,
                  long double do_)
{
    return Finite({a, b, j1, j2, d1, do_}) && a > 0 && b >= 0 && j1 > 0 && j2 > 0 &&
           std::fabs(d1) > std::fabs(do_);
}

std::optional<long double> OptimalSpan(long double b, long double j1, long double j2, long double d1,
                                       long double do_)
{
    if (!Finite({b, j1, j2, d1, do_}) || !(b > 0 && j1 > 0 && j2 > 0))
        return std::nullopt;
    const long double D = std::fabs(d1);
    const long double O = std::fabs(do_);
    if (!(D > O))
        return std::nullopt;

    FloatingPointKeeper keeper;
    X87Environment fpu;

    // d1^4 - do^4 = (d1 - do)(d1 + do)(d1^2 + do^2): no cancellation when the
    // bore is nearly as wide as the spindle.
    Scaled section = Of(D) * Of(D);
    Scaled squares = Of(D) * Of(D);
    if (O > 0) {
        section = Minus(Of(D), Of(O)) * (Of(D) + Of(O));
        squares = squares + Of(O) * Of(O);
    }
    const Scaled I = section * squares * Of(kPi) / Of(kSixtyFour);

    // Divided by its leading coefficient, the cubic is a^3 - p a - q = 0 with
    // p = 120000 I / (j1 b) and q = 120000 I (1/j1 + 1/j2), both positive: one
    // positive root r, with r^2 > p and r^3 > q.
    const Scaled k = Of(2 * kSixtyThousand) * I;
    const Scaled p = k / (Of(j1) * Of(b));
    const Scaled q = k * (Of(1) / Of(j1) + Of(1) / Of(j2));

    // a = t 2^K, with K chosen so that the larger of t's coefficients is near 1.
    const long K = std::max(FloorDiv(p.e, 2), FloorDiv(q.e, 3));
    const long double ps = Unscaled(p, 2 * K);
    const long double qs = Unscaled(q, 3 * K);

    // Newton's method on the convex t^3 - ps t - qs from above the root, where it
    // falls monotonically; it stops when rounding ends the fall.
    long double t = std::sqrt(2 * ps) + std::cbrt(2 * qs);
    for (int step = 0; step < 200; ++step) {
        const long double g = t * (t * t - ps) - qs;
        const long double slope = 3 * t * t - ps;
        const long double next = t - g / slope;
        if (!(next < t))
            break;
        t = next;
    }

    const Scaled root = Normalised(t, K);
    if (root.e > LDBL_MAX_EXP || root.e < LDBL_MIN_EXP)
        return std::nullopt; // the optimum exists but is outside the format's normal range
    return std::ldexp(root.m, static_cast<int>(root.e));
}
