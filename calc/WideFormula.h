#pragma once
// The pieces of the stiffness formula in WideNumber arithmetic, shared by the
// tilts, the shares and the elasticities. Internal to calc.

#include "calc/Stiffness.h"
#include "calc/WideNumber.h"

struct WideFormula {
    WideNumber a, b, j1, j2;
    WideNumber span;        // a + b
    WideNumber squaredSpan; // a^2
    WideNumber fourth1;     // d1^4
    WideNumber fourthO;     // do^4
    WideNumber section;     // d1^4 - do^4, without cancellation
    WideNumber EI3;         // 60000 I, I = pi (d1^4 - do^4) / 64
    WideNumber T1, T2, T3, S;
};

// Throws EZeroDivide or EInvalidOp where the formula divides by zero (a, j1,
// j2 or I zero); never overflows.
WideFormula WideFormulaOf(const SpindleParameters& variant);
