// Any two finite bounds into the plot's tick and range code: RoundTicks and
// RoundTickStep, the initial span range, the evenly spaced spans and the
// sampled curve. Nothing may crash; every call ends within libFuzzer's time
// limit for one input (the run's -timeout); the ticks are increasing numbers
// within the range, no more than the count promised, and a range at least two
// steps wide has two; the spans run from `from` to `to` without leaving them.
//
// Input: 10 bytes per bound (8 of significand, 2 of sign and exponent, so
// subnormals and the largest numbers come as often as any), then a byte that
// says how the upper bound is taken (as read, or a few numbers above the
// lower), a byte for `wanted`, 4 bytes for the number of spans.

#include "calc/ParameterCurve.h"
#include "calc/RoundTicks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, long double low, long double high)
{
    std::fprintf(stderr, "%s for [%La, %La]\n", what, low, high);
    std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint64_t Bytes(int n)
    {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v = v << 8 | (at_ < size_ ? data_[at_++] : 0);
        return v;
    }

    // A number from its parts, built by arithmetic so that it is always a
    // proper extended value; infinities and NaNs come out as the largest number.
    long double Number()
    {
        const std::uint64_t significand = Bytes(8);
        const auto top = static_cast<std::uint16_t>(Bytes(2));
        const int biased = top & 0x7FFF;
        long double v;
        if (biased == 0)
            v = std::ldexp(static_cast<long double>(significand), -16445); // subnormal or zero
        else
            v = std::ldexp(static_cast<long double>(significand | (1ULL << 63)), biased - 16383 - 63);
        if (!std::isfinite(v))
            v = LDBL_MAX;
        return (top & 0x8000) ? -v : v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void CheckTicks(long double low, long double high, int wanted)
{
    const std::vector<long double> ticks = RoundTicks(low, high, wanted);
    const long double step = RoundTickStep(low, high, wanted);
    if (!(low < high)) {
        if (!ticks.empty() || step != 0)
            Fail("ticks for an empty range", low, high);
        return;
    }
    const int counted = wanted < 1 ? 1 : wanted > 1000 ? 1000 : wanted;
    if (ticks.size() > static_cast<std::size_t>(2 * counted + 3))
        Fail("more ticks than promised", low, high);
    if (!(step >= 0) || !std::isfinite(step))
        Fail("a step that is not a number", low, high);
    const long double slack = step * 1e-6L;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (!std::isfinite(ticks[i]) || ticks[i] < low - slack || ticks[i] > high + slack)
            Fail("a tick outside the range", low, high);
        if (i > 0 && !(ticks[i] > ticks[i - 1]))
            Fail("ticks not increasing", low, high);
    }
    // Two multiples of the step lie within a range two steps wide, and the
    // numbers nearest to them as well: the ends are numbers themselves.
    const long double width = high - low;
    if (step > 0 && std::isfinite(width) && width >= 2.02L * step && ticks.size() < 2)
        Fail("fewer than two ticks in a range two steps wide", low, high);
}

long double EvenlySpacedSpan(long double from, long double to, unsigned long i, unsigned long count)
{
    return CurvePointAt({from, to}, AxisScale::Linear, i, count);
}

void CheckSpans(long double from, long double to, unsigned long count)
{
    if (!(from < to) || !std::isfinite(to - from))
        return; // the spans of a range wider than the numbers are not defined yet
    if (EvenlySpacedSpan(from, to, 0, count) != from || EvenlySpacedSpan(from, to, count - 1, count) != to)
        Fail("spans that do not end at the ends", from, to);
    const unsigned long probes[] = {1, 2, count / 3, count / 2, count - 3, count - 2};
    for (unsigned long i : probes) {
        if (i >= count - 1) // count - 3 wraps round for two spans
            continue;
        const long double here = EvenlySpacedSpan(from, to, i, count);
        const long double next = EvenlySpacedSpan(from, to, i + 1, count);
        if (!(here >= from && next <= to && here <= next))
            Fail("spans out of order or outside the range", from, to);
    }
}

void CheckCurve(long double from, long double to, int count)
{
    const CurveRange range{from, to};
    constexpr SpindleParameters kVariant{300, 100, 100, 50, 100, 50};
    const std::vector<CurvePoint> points =
        SampleParameterCurve(kVariant, SpindleParameter::a, range, AxisScale::Linear, count).points;
    if (!IsPlottableRange(kVariant, SpindleParameter::a, range, AxisScale::Linear) || count < 2) {
        if (!points.empty())
            Fail("a curve for a range that cannot be plotted", from, to);
        return;
    }
    if (points.size() > static_cast<std::size_t>(count))
        Fail("more points than asked for", from, to);
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!(points[i].x >= from && points[i].x <= to) || (i > 0 && points[i].x < points[i - 1].x))
            Fail("curve points out of order or outside the range", from, to);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const long double low = in.Number();
    long double high = in.Number();
    const std::uint64_t mode = in.Bytes(1);
    if (mode < 64) { // a range only a few numbers wide
        high = low;
        for (std::uint64_t i = 0; i <= mode % 8; ++i)
            high = std::nextafter(high, LDBL_MAX);
    }
    const int wanted = static_cast<std::int8_t>(in.Bytes(1));
    const auto spans = static_cast<unsigned long>(in.Bytes(4)) + 2;

    CheckTicks(low, high, wanted);
    CheckTicks(-high, -low, wanted);
    CheckSpans(low, high, spans);
    CheckCurve(low, high, static_cast<int>(spans % 15) + 1);

    // A plot's range around two spans, as the comparison opens with.
    const long double smaller = std::min(std::fabs(low), std::fabs(high));
    const long double larger = std::max(std::fabs(low), std::fabs(high));
    const CurveRange initial{smaller / 2, 2 * larger};
    if (0 < initial.from && initial.from < initial.to && std::isfinite(initial.to))
        CheckTicks(initial.from, initial.to, 6);
    return 0;
}
