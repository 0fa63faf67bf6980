#include "calc/RoundTicks.h"

#include "calc/PowersOfTen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// More ticks than a plot can show; it also bounds the work of one call.
constexpr int kMostWanted = 1000;

using Integer = __int128;

// A step m * 10^e with m in {1, 2, 5}.
struct Step {
    int m;
    int e;
};

// The number nearest to the decimal n * 10^e: the C library's reading of its
// digits is one correct rounding at any exponent, down into the subnormals,
// where n / 10^|e| would round twice once 10^|e| is itself rounded. The digits
// are written from an exact integer, since n may need more than 64 bits.
long double Decimal(Integer n, int e)
{
    char reversed[48];
    int count = 0;
    const bool negative = n < 0;
    unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(n) : n;
    do {
        reversed[count++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    char text[64];
    int length = 0;
    if (negative)
        text[length++] = '-';
    while (count > 0)
        text[length++] = reversed[--count];
    std::snprintf(text + length, sizeof text - length, "e%d", e);
    return std::strtold(text, nullptr);
}

long double StepValue(Step step) { return Decimal(step.m, step.e); }

// The width of the range divided by `wanted`, as a decimal r * 10^x with
// 1 <= r < 10. Read from the width's own decimal digits, so that neither a
// width beyond the range (from -max to max) nor one in the subnormals, whose
// quotient would vanish, is a special case.
void RawStep(long double low, long double high, int wanted, double& r, int& x)
{
    long double width = high - low;
    int factor = 1;
    if (std::isinf(width)) {
        width = high / 2 - low / 2;
        factor = 2;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.17Le", width);
    char* exponent = std::strchr(text, 'e');
    *exponent = '\0'; // d.ddd: the mantissa alone stays within a double's range
    r = std::strtod(text, nullptr) * factor / wanted;
    x = static_cast<int>(std::strtol(exponent + 1, nullptr, 10));
    while (r < 1) {
        r *= 10;
        --x;
    }
    while (r >= 10) {
        r /= 10;
        ++x;
    }
}

Step RoundStep(long double low, long double high, int wanted)
{
    double r;
    int x;
    RawStep(low, high, wanted, r, x);
    Step step{10, x};
    if (r < 1.5)
        step.m = 1;
    else if (r < 3.5)
        step.m = 2;
    else if (r < 7.5)
        step.m = 5;
    if (step.m == 10) {
        step.m = 1;
        ++step.e;
    }
    // Beyond the largest number a step has no multiples but 0: 1E4932 is the
    // largest round step there is.
    if (std::isinf(StepValue(step)))
        step = {1, 4932};
    return step;
}

int UsableWanted(int wanted) { return wanted < 1 ? 1 : wanted > kMostWanted ? kMostWanted : wanted; }

bool Usable(long double low, long double high)
{
    return std::isfinite(low) && std::isfinite(high) && low < high;
}

// About value / step: within a few units and a few parts in 2^60 of it. The
// quotient is taken with both scaled by 10^p where the step itself would be
// subnormal, so it never divides by a rounded or vanished step.
long double ApproximateQuotient(long double value, Step step)
{
    const int p = step.e < -4000 ? -4000 - step.e : 0;
    return powers_of_ten::Scale(value, p) / Decimal(step.m, step.e + p);
}

// The smallest k in [from, to] with Decimal(k * m, e) >= bound, or to + 1 when
// there is none. The rounded decimals grow with k, so a bisection finds it.
Integer FirstMultipleFrom(long double bound, Step step, Integer from, Integer to)
{
    Integer lo = from, hi = to + 1;
    while (lo < hi) {
        const Integer mid = lo + (hi - lo) / 2;
        if (Decimal(mid * step.m, step.e) >= bound)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

} // namespace

long double RoundTickStep(long double low, long double high, int wanted)
{
    if (!Usable(low, high))
        return 0;
    return StepValue(RoundStep(low, high, UsableWanted(wanted)));
}

std::vector<long double> RoundTicks(long double low, long double high, int wanted)
{
    std::vector<long double> ticks;
    if (!Usable(low, high))
        return ticks;
    wanted = UsableWanted(wanted);
    const Step step = RoundStep(low, high, wanted);
    // An end that is itself a round value computed another way (k * step
    // rounded, say) may lie an ulp beside its decimal: within a millionth of a
    // step it still counts as that tick.
    const long double slack = StepValue(step) * 1e-6L;
    // Within the numbers: an infinite tick is not one.
    const long double from = std::fmax(low - slack, -LDBL_MAX), to = std::fmin(high + slack, LDBL_MAX);

    // The quotients are rounded (and k may exceed 2^64 in a range a few ulps
    // wide), so k is an exact integer and the first one is found among the
    // candidates around the quotient by its tick value itself.
    const long double q = ApproximateQuotient(low, step);
    const long double margin = 4 + std::fabs(q) * 0x1p-56L;
    const Integer lowest = static_cast<Integer>(std::floor(q - margin));
    const Integer highest = static_cast<Integer>(std::ceil(q + margin));
    Integer k = FirstMultipleFrom(from, step, lowest, highest);

    // From there on every multiple up to `high` is a tick: the step is more
    // than the width / (1.75 wanted), so there are at most 2 wanted + 3 of
    // them. Where the step is finer than the numbers themselves, rounded
    // multiples coincide and count once: the run of multiples that round to
    // one number is passed over at once, found by bisection like the first.
    const int mostTicks = 2 * wanted + 3;
    // Each round adds a tick or passes over a run, so this bound is never met;
    // it only keeps the call's work bounded whatever the inputs.
    for (int round = 0; round < 4 * mostTicks && static_cast<int>(ticks.size()) < mostTicks; ++round) {
        long double tick = Decimal(k * step.m, step.e);
        if (!(tick <= to))
            break;
        if (tick == 0)
            tick = 0; // not -0, from a negative multiple too small to be a number
        if (ticks.empty() || tick > ticks.back())
            ticks.push_back(tick);
        ++k;
        if (Decimal(k * step.m, step.e) > tick)
            continue;
        const long double next = std::nextafter(tick, LDBL_MAX);
        if (!(next <= to))
            break;
        const long double qn = ApproximateQuotient(next, step);
        const long double around = 4 + std::fabs(qn) * 0x1p-56L;
        const Integer last = std::max(k, static_cast<Integer>(std::ceil(qn + around)));
        k = FirstMultipleFrom(next, step, k, last);
    }
    return ticks;
}
