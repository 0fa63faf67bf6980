#pragma once
// The constants of the stiffness formula, shared by everything that evaluates it.

// The nearest extended value to pi: significand C90FDAA22168C235, exponent 1.
constexpr long double kPi = 0xC.90FDAA22168C235p-2L;
// Both are exact in single precision and enter the extended arithmetic unchanged.
constexpr float kSixtyFour = 64.0f;
constexpr float kSixtyThousand = 60000.0f;
