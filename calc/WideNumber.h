#pragma once
// A number with about 128 significant bits and an exponent of its own, built
// from x87 operations only: (hi + lo) * 2^e, hi rounded from hi + lo. The
// tilts, shares and elasticities are formed in it, so that no intermediate
// (a^2 of a large span, d1^4 of a thin spindle) overflows or underflows and
// the result carries one rounding, whatever the magnitudes of the inputs.
// Callers set round-to-nearest and the 64-bit precision first (X87Environment,
// FloatingPointKeeper): the error-free steps below need both.

#include "platform/Exceptions.h"

#include <cfloat>
#include <cmath>
#include <utility>

class WideNumber {
public:
    WideNumber() = default;
    explicit WideNumber(long double x) { Set(x, 0, 0); }

    bool IsZero() const { return hi_ == 0; }

    friend WideNumber operator-(WideNumber x)
    {
        x.hi_ = -x.hi_;
        x.lo_ = -x.lo_;
        return x;
    }

    friend WideNumber operator*(const WideNumber& x, const WideNumber& y)
    {
        long double p, error;
        TwoProduct(x.hi_, y.hi_, p, error);
        error += x.hi_ * y.lo_ + x.lo_ * y.hi_;
        return Made(p, error, x.e_ + y.e_);
    }

    // Throws as the formula does for a zero divisor: EInvalidOp for 0/0,
    // EZeroDivide otherwise.
    friend WideNumber operator/(const WideNumber& x, const WideNumber& y)
    {
        if (y.IsZero()) {
            if (x.IsZero())
                throw EInvalidOp();
            throw EZeroDivide();
        }
        if (x.IsZero())
            return x;
        const long double q = x.hi_ / y.hi_;
        // The remainder x - q y, its leading part exact (x.hi and q y.hi are
        // within a rounding of each other).
        long double p, error;
        TwoProduct(q, y.hi_, p, error);
        const long double remainder = (((x.hi_ - p) - error) + x.lo_) - q * y.lo_;
        return Made(q, remainder / y.hi_, x.e_ - y.e_);
    }

    friend WideNumber operator+(WideNumber x, WideNumber y)
    {
        if (y.IsZero())
            return x;
        if (x.IsZero())
            return y;
        if (x.e_ < y.e_)
            std::swap(x, y);
        // Beyond 2^-300 of the larger, the smaller cannot change its 128 bits;
        // within it, the shift is exact (lo stays far above the subnormals).
        const long shift = x.e_ - y.e_;
        if (shift > 300)
            return x;
        const long double yHi = std::ldexp(y.hi_, static_cast<int>(-shift));
        const long double yLo = std::ldexp(y.lo_, static_cast<int>(-shift));
        long double s, sError, t, tError;
        TwoSum(x.hi_, yHi, s, sError);
        TwoSum(x.lo_, yLo, t, tError);
        sError += t;
        FastTwoSum(s, sError, s, sError);
        sError += tError;
        return Made(s, sError, x.e_);
    }

    friend WideNumber operator-(const WideNumber& x, const WideNumber& y) { return x + -y; }

    // The nearest extended value (a second rounding only in the subnormal
    // range). Throws EOverflow beyond the format's range.
    long double Rounded() const
    {
        if (IsZero())
            return 0;
        if (e_ > LDBL_MAX_EXP)
            throw EOverflow();
        if (e_ < LDBL_MIN_EXP - LDBL_MANT_DIG - 2)
            return std::copysign(0.0L, hi_);
        const long double value = std::ldexp(hi_, static_cast<int>(e_));
        if (std::isinf(value))
            throw EOverflow();
        return value;
    }

private:
    // s + error = a + b exactly.
    static void TwoSum(long double a, long double b, long double& s, long double& error)
    {
        s = a + b;
        const long double bPart = s - a;
        error = (a - (s - bPart)) + (b - bPart);
    }

    // The same for |a| >= |b| (or a = 0).
    static void FastTwoSum(long double a, long double b, long double& s, long double& error)
    {
        s = a + b;
        error = b - (s - a);
    }

    // p + error = a * b exactly (Dekker: each factor split into two halves of
    // 32 bits, whose products are exact in 64). |a|, |b| < 1: no overflow.
    static void TwoProduct(long double a, long double b, long double& p, long double& error)
    {
        constexpr long double kSplitter = 4294967297.0L; // 2^32 + 1
        p = a * b;
        const long double aScaled = kSplitter * a, bScaled = kSplitter * b;
        const long double aHi = aScaled - (aScaled - a), aLo = a - aHi;
        const long double bHi = bScaled - (bScaled - b), bLo = b - bHi;
        error = (((aHi * bHi - p) + aHi * bLo) + aLo * bHi) + aLo * bLo;
    }

    static WideNumber Made(long double hi, long double lo, long e)
    {
        WideNumber x;
        x.Set(hi, lo, e);
        return x;
    }

    // hi and lo scaled together so that |hi| lies in [0.5, 1): a power of two,
    // so both stay exact.
    void Set(long double hi, long double lo, long e)
    {
        FastTwoSum(hi, lo, hi, lo);
        if (hi == 0) {
            hi_ = lo_ = 0;
            e_ = 0;
            return;
        }
        int k = 0;
        hi_ = std::frexp(hi, &k);
        lo_ = std::ldexp(lo, -k);
        e_ = e + k;
    }

    long double hi_ = 0, lo_ = 0;
    long e_ = 0;
};
