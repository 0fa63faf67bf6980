#pragma once
// Which parameter matters: the shares of the three parts in the stiffness
// value, and how much the value changes for a small change of each parameter.

#include "calc/SpindleParameter.h"
#include "calc/Stiffness.h"

#include <array>

// T1/S, T2/S, T3/S as fractions (they add up to 1), within 1e-16 of the exact
// values for any magnitudes.
struct StiffnessShares {
    long double front, rear, bending;
};

// The elasticity (x / S) dS/dx of the value S in one parameter x: the change of
// S in per cent for a 1 % increase of x, to first order.
struct Elasticity {
    SpindleParameter parameter;
    long double value;
};

// Both throw EZeroDivide or EInvalidOp where the formula divides by zero, and
// hand the caller's floating-point environment back as it was.
StiffnessShares StiffnessSharesOf(const SpindleParameters& variant);

// From the exact derivatives, for j1, j2, d1, a, b and do (d2 does not enter
// the formula), sorted by magnitude, largest first (ties in that order); each
// within 1e-16 of its exact value, or that relative to it beyond 1.
std::array<Elasticity, 6> ElasticitiesOf(const SpindleParameters& variant);
