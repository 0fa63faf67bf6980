#pragma once
// The variant under a force P at the nose: the spindle as a beam of one
// section I = pi (d1^4 - do^4) / 64 on two elastic supports, 3E = 60000 as in
// the stiffness formula. Values in the units of the inputs.

#include "calc/Stiffness.h"

struct SpindleLoad {
    long double y;      // deflection at the nose
    long double theta1; // tilt in the front support
    long double theta;  // tilt of the nose
};

// y = P * stiffness, one rounding (stiffness: the table's value of the variant);
// theta1 = P ((a + b)/(j1 a^2) + b/(j2 a^2) + a b/(60000 I)) and
// theta = P ((a + b)/(j1 a^2) + b/(j2 a^2) + b (2a + 3b)/(120000 I)), each
// within a unit in the last place of its exact value (pi as the formula's
// constant) for any magnitudes. A negative P is the force the other way: the
// signs follow. Throws EOverflow for a value beyond the format's range, and
// EZeroDivide or EInvalidOp where the formula divides by zero. Hands the
// caller's floating-point environment back as it was.
SpindleLoad SpindleLoadOf(const SpindleParameters& variant, long double stiffness, long double P);

// Whether |value| is within the limit (limit >= 0): a limit of 0 admits only 0.
bool WithinLimit(long double value, long double limit);
