#pragma once
// The stiffness value of a spindle unit on two bearing supports.

#include "platform/Exceptions.h"

#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "Велтарон computes in the 80-bit extended format with a 64-bit significand; "
              "this compiler's long double is not that type");

// a: distance between the supports, b: overhang, j1/j2: bearing stiffness of the
// front/rear support, d1: diameter under the front support, do_: bore diameter.
// Throws EZeroDivide, EInvalidOp or EOverflow at the first faulting operation.
long double SpindleStiffness(long double a, long double b, long double j1, long double j2,
                             long double d1, long double do_);
