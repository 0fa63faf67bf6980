#include "calc/OptimalSpan.h"
#include "calc/ParameterCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// j1, j2 as in the textbook spindle; d1 = 100, do = 50.
constexpr SpindleParameters kVariant{300, 100, 100, 50, 100, 50};

// The curve of S over the span a: the plot of one variant over a, the
// comparison and the report draw it.
std::vector<CurvePoint> SampleSpanCurve(const SpindleParameters& variant, CurveRange range, int count)
{
    return SampleParameterCurve(variant, SpindleParameter::a, range, AxisScale::Linear, count).points;
}

struct RangeCase {
    long double from, to;
    bool plottable;
};

class SpanRangeCheck : public testing::TestWithParam<RangeCase> {};

TEST_P(SpanRangeCheck, RefusesEmptyReversedAndNonPositiveRanges)
{
    const RangeCase c = GetParam();
    EXPECT_EQ(IsPlottableRange(kVariant, SpindleParameter::a, {c.from, c.to}, AxisScale::Linear),
              c.plottable);
}

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(Ranges, SpanRangeCheck,
                         testing::Values(RangeCase{100, 600, true}, RangeCase{1e-4000L, 1e4000L, true},
                                         RangeCase{600, 100, false}, RangeCase{100, 100, false},
                                         RangeCase{0, 100, false}, RangeCase{-100, 100, false},
                                         RangeCase{-600, -100, false}, RangeCase{100, kInf, false},
                                         RangeCase{kNaN, 100, false}, RangeCase{100, kNaN, false}));

TEST(SampleSpanCurve, EvenlySpacedFromEndToEndWithTheFormulasOwnTerms)
{
    const auto points = SampleSpanCurve(kVariant, {100, 600}, 11);
    ASSERT_EQ(points.size(), 11u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, 100 + 50 * static_cast<long double>(i)) << i;
        const StiffnessTerms exact = SpindleStiffnessTerms(points[i].x, kVariant.b, kVariant.j1, kVariant.j2,
                                                           kVariant.d1, kVariant.do_);
        EXPECT_EQ(points[i].terms.T1, exact.T1) << i;
        EXPECT_EQ(points[i].terms.T2, exact.T2) << i;
        EXPECT_EQ(points[i].terms.T3, exact.T3) << i;
        EXPECT_EQ(points[i].terms.S, exact.S) << i;
    }
}

TEST(SampleSpanCurve, LastPointIsTheRangesEndEvenWhenTheStepDoesNotAddUp)
{
    const auto points = SampleSpanCurve(kVariant, {0.1L, 0.7L}, 7);
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points.front().x, 0.1L);
    EXPECT_EQ(points.back().x, 0.7L);
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](const auto& x, const auto& y) { return x.x <= y.x; }));
}

TEST(SampleSpanCurve, ItsSmallestValueLiesNextToTheOptimalSpan)
{
    const long double optimum = *OptimalSpan(kVariant.b, kVariant.j1, kVariant.j2, kVariant.d1, kVariant.do_);
    const CurveRange range{kVariant.a / 2, 2 * optimum};
    const int count = 10000;
    const auto points = SampleSpanCurve(kVariant, range, count);
    const auto lowest = std::min_element(points.begin(), points.end(),
                                         [](const auto& x, const auto& y) { return x.terms.S < y.terms.S; });
    const long double spacing = (range.to - range.from) / (count - 1);
    EXPECT_LE(std::fabs(lowest->x - optimum), spacing);
}

TEST(SampleSpanCurve, SpansWhereTheFormulaFaultsAreLeftOut)
{
    // At a = 1e-2470, j1 a^2 is far below the range: T1 overflows there only.
    const auto points = SampleSpanCurve(kVariant, {1e-2470L, 2}, 3);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x, 1);
    EXPECT_EQ(points[1].x, 2);
    // A solid section (d1 = do): I = 0, T3 divides by zero at every span.
    EXPECT_TRUE(SampleSpanCurve({300, 100, 100, 50, 50, 50}, {100, 600}, 50).empty());
}

TEST(SampleSpanCurve, NothingForARangeThatCannotBePlottedOrTooFewPoints)
{
    EXPECT_TRUE(SampleSpanCurve(kVariant, {600, 100}, 10).empty());
    EXPECT_TRUE(SampleSpanCurve(kVariant, {0, 100}, 10).empty());
    EXPECT_TRUE(SampleSpanCurve(kVariant, {100, 600}, 1).empty());
}

} // namespace
