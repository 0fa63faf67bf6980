#include "calc/SpanCurve.h"

#include "calc/ParameterCurve.h"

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
    return CurvePointAt({from, to}, AxisScale::Linear, i, count);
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
