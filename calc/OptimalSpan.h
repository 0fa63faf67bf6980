#pragma once
// The span between the supports at which the spindle unit's value S is
// smallest, for a given overhang, bearings and spindle section.
//
// With I = pi (d1^4 - do^4) / 64, S(a) = (a + b)^2 / (j1 a^2) + b^2 / (j2 a^2)
// + b^2 (a + b) / (60000 I), and dS/da = 0 for a > 0 at the one positive root of
//   (b / (60000 I)) a^3 - (2 / j1) a - 2 b (1 / j1 + 1 / j2) = 0.

#include <optional>

// The optimal span a, in 80-bit arithmetic, within a few units in the last
// place of the exact root. Empty when there is no optimum: b, j1 or j2 not
// positive (for b = 0, S does not depend on a), I not positive, an input that
// is not finite, or a root outside the normal range of the format. Never
// throws; leaves the floating-point flags and control settings as they were.
std::optional<long double> OptimalSpan(long double b, long double j1, long double j2, long double d1,
                                       long double do_);

// Whether S can be drawn over a for this variant: a, j1 and j2 positive, b zero
// or positive, I positive, all finite.
bool HasSpanCurve(long double a, long double b, long double j1, long double j2, long double d1,
                  long double do_);
