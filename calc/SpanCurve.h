#pragma once
// S and its three parts over the span a, for one variant's other five values:
// the points the plot of S over a draws and copies.

#include "calc/Stiffness.h"

#include <optional>
#include <vector>

struct SpanCurvePoint {
    long double a;
    StiffnessTerms terms;
};

// A span range from < to; both ends are plotted.
struct SpanRange {
    long double from, to;
};

// The range a plot starts with: [min(a, optimum) / 2, 2 max(a, optimum)], or
// [a / 2, 2 a] when there is no optimum.
SpanRange InitialSpanRange(long double a, std::optional<long double> optimum);

// Whether a range can be plotted: both ends finite and positive, from < to.
bool IsPlottableSpanRange(SpanRange range);

// Span i (0 to count - 1) of `count` (at least 2) evenly spaced from `from` to
// `to`: CurvePointAt on a linear axis, so that this plot, the plot over any
// parameter and veltaron-calc's sweep have the same points. The ends are
// `from` and `to` themselves, not rounded sums; no point overflows.
long double EvenlySpacedSpan(long double from, long double to, unsigned long i, unsigned long count);

// `count` (at least 2) evenly spaced spans from range.from to range.to, each
// with the formula's terms for `variant` with a replaced by that span. A span
// at which the formula faults is left out, so the curve may have fewer points
// (none at all for a variant that faults everywhere). Never throws.
std::vector<SpanCurvePoint> SampleSpanCurve(const SpindleParameters& variant, SpanRange range, int count);
