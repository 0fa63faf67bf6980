#include "calc/StiffnessLevers.h"

#include "calc/FloatingPointKeeper.h"
#include "calc/WideFormula.h"
#include "calc/X87Environment.h"

#include <algorithm>
#include <cmath>

StiffnessShares StiffnessSharesOf(const SpindleParameters& variant)
{
    FloatingPointKeeper keeper;
    X87Environment fpu;
    const WideFormula f = WideFormulaOf(variant);
    return {(f.T1 / f.S).Rounded(), (f.T2 / f.S).Rounded(), (f.T3 / f.S).Rounded()};
}

std::array<Elasticity, 6> ElasticitiesOf(const SpindleParameters& variant)
{
    FloatingPointKeeper keeper;
    X87Environment fpu;
    const WideFormula f = WideFormulaOf(variant);
    const WideNumber two(2);

    // With s = a + b: a dT1/da = -2 T1 b/s, a dT2/da = -2 T2, a dT3/da = T3 a/s;
    // b dT1/db = 2 T1 b/s, b dT2/db = 2 T2, b dT3/db = T3 (2a + 3b)/s;
    // T1 goes as 1/j1, T2 as 1/j2, T3 as 1/(d1^4 - do^4).
    const WideNumber frontInB = two * f.T1 * f.b / f.span;
    const WideNumber rearInB = two * f.T2;
    const WideNumber bendingShare = f.T3 / f.S;
    const WideNumber inA = (f.T3 * f.a / f.span - frontInB - rearInB) / f.S;
    const WideNumber inB = (frontInB + rearInB + f.T3 * (two * f.a + WideNumber(3) * f.b) / f.span) / f.S;
    const WideNumber inD1 = -(WideNumber(4) * bendingShare * f.fourth1 / f.section);
    const WideNumber inDo = WideNumber(4) * bendingShare * f.fourthO / f.section;

    std::array<Elasticity, 6> levers = {{
        {SpindleParameter::j1, (-(f.T1 / f.S)).Rounded()},
        {SpindleParameter::j2, (-(f.T2 / f.S)).Rounded()},
        {SpindleParameter::d1, inD1.Rounded()},
        {SpindleParameter::a, inA.Rounded()},
        {SpindleParameter::b, inB.Rounded()},
        {SpindleParameter::do_, inDo.Rounded()},
    }};
    std::stable_sort(levers.begin(), levers.end(), [](const Elasticity& x, const Elasticity& y) {
        return std::fabs(x.value) > std::fabs(y.value);
    });
    return levers;
}
