#include "calc/RoundTicks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A step m * 10^e with m in {1, 2, 5}.
struct Step {
    long double m;
    int e;
};

// The number nearest to the decimal n * 10^e (n a whole number): the C
// library's reading of its digits is one correct rounding at any exponent,
// where n / 10^|e| would round twice once 10^|e| is itself rounded.
long double Decimal(long double n, int e)
{
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0Lfe%d", n, e);
    return std::strtold(digits, nullptr);
}

Step RoundStep(long double low, long double high, int wanted)
{
    const long double raw = (high - low) / (wanted < 1 ? 1 : wanted);
    int e = static_cast<int>(std::floor(std::log10(raw)));
    const long double mantissa = raw / Decimal(1, e);
    long double m = 10;
    if (mantissa < 1.5L)
        m = 1;
    else if (mantissa < 3.5L)
        m = 2;
    else if (mantissa < 7.5L)
        m = 5;
    if (m == 10) {
        m = 1;
        ++e;
    }
    return {m, e};
}

bool Usable(long double low, long double high)
{
    return std::isfinite(low) && std::isfinite(high) && low < high && std::isfinite(high - low) &&
           high - low > 0;
}

} // namespace

long double RoundTickStep(long double low, long double high, int wanted)
{
    if (!Usable(low, high))
        return 0;
    const Step step = RoundStep(low, high, wanted);
    return Decimal(step.m, step.e);
}

std::vector<long double> RoundTicks(long double low, long double high, int wanted)
{
    std::vector<long double> ticks;
    if (!Usable(low, high))
        return ticks;
    const Step step = RoundStep(low, high, wanted);
    const long double size = Decimal(step.m, step.e);
    // One step more on each side: the quotients are rounded, the test below is exact.
    const long double first = std::ceil(low / size) - 1;
    const long double last = std::floor(high / size) + 1;
    // About `wanted` ticks; the bound is for ranges narrower than the numbers'
    // own precision, where the quotients above are far apart.
    // An end that is itself a round value computed another way (k * step
    // rounded, say) may lie an ulp beside its decimal: within a millionth of a
    // step it still counts as that tick.
    const long double slack = size * 1e-6L;
    for (long double k = first; k <= last && ticks.size() < 1000; ++k) {
        const long double tick = Decimal(k * step.m, step.e);
        if (tick >= low - slack && tick <= high + slack && (ticks.empty() || tick > ticks.back()))
            ticks.push_back(tick);
    }
    return ticks;
}
