#include "calc/SpanCurve.h"

#include <algorithm>
#include <cmath>

SpanRange InitialSpanRange(long double a, std::optional<long double> optimum)
{
    const long double low = optimum ? std::min(a, *optimum) : a;
    const long double high = optimum ? std::max(a, *optimum) : a;
    return {low / 2, 2 * high};
}

bool IsPlottableSpanRange(SpanRange range)
{
    return std::isfinite(range.from) && std::isfinite(range.to) && range.from > 0 && range.from < range.to;
}

long double EvenlySpacedSpan(long double from, long double to, unsigned long i, unsigned long count)
{
    const unsigned long last = count - 1;
    if (i == 0)
        return from;
    if (i >= last)
        return to;
    const long double t = static_cast<long double>(i) / static_cast<long double>(last);
    const long double step = to - from;
    if (std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to))
        return from + step * t;
    // Ends of opposite signs whose difference overflows: half of it does not.
    // Ends that large halve and double exactly; the clamp keeps the last
    // rounding inside the range, so the doubling cannot overflow.
    const long double low = std::min(from, to), high = std::max(from, to);
    const long double half = from / 2 + (to / 2 - from / 2) * t;
    return 2 * std::clamp(half, low / 2, high / 2);
}

std::vector<SpanCurvePoint> SampleSpanCurve(const SpindleParameters& variant, SpanRange range, int count)
{
    std::vector<SpanCurvePoint> points;
    if (count < 2 || !IsPlottableSpanRange(range))
        return points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // No overflow: both ends are positive.
        const long double a = EvenlySpacedSpan(range.from, range.to, i, count);
        try {
            points.push_back(
                {a, SpindleStiffnessTerms(a, variant.b, variant.j1, variant.j2, variant.d1, variant.do_)});
        } catch (const Exception&) {
            // A fault at one span (an overflow at a tiny a) only leaves a gap.
        }
    }
    return points;
}
