#include "calc/SpindleLoad.h"

#include "calc/FloatingPointKeeper.h"
#include "calc/WideFormula.h"
#include "calc/X87Environment.h"

#include <cmath>

SpindleLoad SpindleLoadOf(const SpindleParameters& variant, long double stiffness, long double P)
{
    FloatingPointKeeper keeper;
    X87Environment fpu;

    const long double y = P * stiffness;
    if (std::isinf(y))
        throw EOverflow();

    const WideFormula f = WideFormulaOf(variant);
    // The supports' part, shared by both tilts.
    const WideNumber supports = f.span / (f.j1 * f.squaredSpan) + f.b / (f.j2 * f.squaredSpan);
    const WideNumber bendingInSupport = f.a * f.b / f.EI3;
    const WideNumber twoA3B = WideNumber(2) * f.a + WideNumber(3) * f.b;
    const WideNumber bendingAtNose = f.b * twoA3B / (WideNumber(2) * f.EI3);
    const WideNumber force(P);
    return {y, (force * (supports + bendingInSupport)).Rounded(),
            (force * (supports + bendingAtNose)).Rounded()};
}

bool WithinLimit(long double value, long double limit) { return std::fabs(value) <= limit; }
