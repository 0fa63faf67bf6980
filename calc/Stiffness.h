#pragma once
// The stiffness value of a spindle unit on two bearing supports.

#include "platform/Exceptions.h"

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Велтарон computes in the 80-bit extended format with a 64-bit significand; "
              "this compiler's long double is not that type");

// The six values the formula takes, as one Add converted them.
struct SpindleParameters {
    long double a, b, j1, j2, d1, do_;
};

// The three parts of the value and their sum: T1 from the front support, T2
// from the rear support, T3 from the bending of the spindle.
struct StiffnessTerms {
    long double T1, T2, T3, S;
};

// a: distance between the supports, b: overhang, j1/j2: bearing stiffness of the
// front/rear support, d1: diameter under the front support, do_: bore diameter.
// Throws EZeroDivide, EInvalidOp or EOverflow at the first faulting operation.
StiffnessTerms SpindleStiffnessTerms(long double a, long double b, long double j1, long double j2,
                                     long double d1, long double do_);

// The sum alone, bit for bit the S of SpindleStiffnessTerms.
long double SpindleStiffness(long double a, long double b, long double j1, long double j2, long double d1,
                             long double do_);
long double SpindleStiffness(const SpindleParameters& p);
