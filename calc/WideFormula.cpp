#include "calc/WideFormula.h"

#include "calc/FormulaConstants.h"

#include <cmath>

WideFormula WideFormulaOf(const SpindleParameters& v)
{
    WideFormula f;
    f.a = WideNumber(v.a);
    f.b = WideNumber(v.b);
    f.j1 = WideNumber(v.j1);
    f.j2 = WideNumber(v.j2);
    f.span = f.a + f.b;
    f.squaredSpan = f.a * f.a;

    // d1^4 - do^4 = (d1 - do)(d1 + do)(d1^2 + do^2): the difference of the two
    // inputs is exact, so a bore nearly as wide as the spindle loses nothing.
    const WideNumber D(std::fabs(v.d1)), O(std::fabs(v.do_));
    f.fourth1 = D * D * D * D;
    f.fourthO = O * O * O * O;
    f.section = (D - O) * (D + O) * (D * D + O * O);
    f.EI3 = f.section * WideNumber(kPi) / WideNumber(kSixtyFour) * WideNumber(kSixtyThousand);

    f.T1 = f.span * f.span / (f.j1 * f.squaredSpan);
    f.T2 = f.b * f.b / (f.j2 * f.squaredSpan);
    f.T3 = f.b * f.b * f.span / f.EI3;
    f.S = f.T1 + f.T2 + f.T3;
    return f;
}
