#pragma once
// Exact rational values of extended numbers and the distance of a result from
// an exact value in units in the last place: the independent reference of the
// load, share and elasticity tests.

#include <gmpxx.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

// The extended value x exactly: its 64-bit significand times a power of two.
inline mpq_class Exact(long double x)
{
    if (x == 0)
        return 0;
    int e = 0;
    const long double m = std::frexp(std::fabs(x), &e);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
    mpz_class n;
    mpz_import(n.get_mpz_t(), 1, 1, sizeof significand, 0, 0, &significand);
    mpq_class q(n);
    e -= 64;
    if (e > 0)
        mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(e));
    else
        mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<unsigned long>(-e));
    return x < 0 ? mpq_class(-q) : q;
}

// floor(log2 |q|) for q != 0.
inline long FloorLog2(const mpq_class& q)
{
    const mpz_class n = abs(q.get_num()), d = q.get_den();
    long e = static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
             static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 2));
    // 2^e <= n/d < 2^(e+1) after at most one correction.
    mpz_class lhs = n, rhs = d;
    if (e >= 0)
        rhs <<= static_cast<unsigned long>(e);
    else
        lhs <<= static_cast<unsigned long>(-e);
    if (lhs < rhs)
        --e;
    return e;
}

// |result - exact| in units in the last place of the extended format at the
// exact value (the subnormals' fixed unit below the normal range).
inline double UlpDistance(long double result, const mpq_class& exact)
{
    const mpq_class difference = abs(Exact(result) - exact);
    const long exponent = exact == 0 ? LDBL_MIN_EXP - 1 : std::max<long>(FloorLog2(exact), LDBL_MIN_EXP - 1);
    mpq_class ulp = 1;
    const long shift = exponent - (LDBL_MANT_DIG - 1);
    if (shift > 0)
        mpq_mul_2exp(ulp.get_mpq_t(), ulp.get_mpq_t(), static_cast<unsigned long>(shift));
    else
        mpq_div_2exp(ulp.get_mpq_t(), ulp.get_mpq_t(), static_cast<unsigned long>(-shift));
    return mpq_class(difference / ulp).get_d();
}

// Whether x is the extended value nearest to `exact` (neither neighbour nearer).
inline bool IsNearest(long double x, const mpq_class& exact)
{
    const mpq_class here = abs(Exact(x) - exact);
    for (long double neighbour : {std::nextafter(x, -LDBL_MAX), std::nextafter(x, LDBL_MAX)})
        if (std::isfinite(neighbour) && abs(Exact(neighbour) - exact) < here)
            return false;
    return true;
}
