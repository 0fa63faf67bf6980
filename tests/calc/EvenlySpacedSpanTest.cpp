// Evenly spaced points over any finite range, against a reference in a wider
// format: the ends exact, every point finite and within two units in the last
// place (of the larger end) of the exact from + (to - from) i / (count - 1).
// The plots and veltaron-calc's sweep share the one rule, CurvePointAt on a
// linear axis.

#include "calc/ParameterCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

long double EvenlySpacedSpan(long double from, long double to, unsigned long i, unsigned long count)
{
    return CurvePointAt({from, to}, AxisScale::Linear, i, count);
}

using Wide = __float128; // a 113-bit significand and the same exponent range as long double

constexpr long double kMax = std::numeric_limits<long double>::max();

// Quartered first, and i / (count - 1) taken first: the wide format overflows
// where long double does. Its roundings, near 2^-113, do not show at 2^-63.
Wide Exact(long double from, long double to, unsigned long i, unsigned long count)
{
    const Wide quarterFrom = static_cast<Wide>(from) / 4, quarterTo = static_cast<Wide>(to) / 4;
    const Wide t = static_cast<Wide>(i) / static_cast<Wide>(count - 1);
    return 4 * (quarterFrom + (quarterTo - quarterFrom) * t);
}

struct SpanCase {
    const char* name;
    long double from, to;
    unsigned long count;
};

class EvenlySpacedSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(EvenlySpacedSpanTest, ExactEndsFinitePointsCloseToTheExactValue)
{
    const SpanCase c = GetParam();
    EXPECT_EQ(EvenlySpacedSpan(c.from, c.to, 0, c.count), c.from);
    EXPECT_EQ(EvenlySpacedSpan(c.from, c.to, c.count - 1, c.count), c.to);
    // In the subnormals the unit is the smallest one.
    const long double unit = std::max(std::ldexp(std::max(std::fabs(c.from), std::fabs(c.to)), -63),
                                      std::numeric_limits<long double>::denorm_min());
    long double previous = c.from;
    for (unsigned long i = 0; i < c.count; ++i) {
        const long double span = EvenlySpacedSpan(c.from, c.to, i, c.count);
        ASSERT_TRUE(std::isfinite(span)) << i;
        const Wide error = static_cast<Wide>(span) - Exact(c.from, c.to, i, c.count);
        EXPECT_LE(static_cast<long double>(error < 0 ? -error : error), 2 * unit) << i;
        EXPECT_TRUE(c.from < c.to ? span >= previous : span <= previous) << i; // in order
        previous = span;
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, EvenlySpacedSpanTest,
                         testing::Values(SpanCase{"whole_range_three_points", -1E4932L, 1E4932L, 3},
                                         SpanCase{"largest_ends", -kMax, kMax, 5},
                                         SpanCase{"largest_ends_reversed", kMax, -kMax, 4},
                                         SpanCase{"largest_ends_many_points", -kMax, kMax, 1001},
                                         SpanCase{"unequal_huge_ends", -1E4932L, 3E4931L, 7},
                                         SpanCase{"zero_to_the_largest", 0, kMax, 9},
                                         SpanCase{"plot_range", 100, 600, 11},
                                         SpanCase{"negative_to_positive", -300, 300, 7},
                                         SpanCase{"tiny_range", 1E-4931L, 2E-4931L, 5},
                                         SpanCase{"negative_range", -600, -100, 6},
                                         SpanCase{"descending_range", 600, 100, 6},
                                         SpanCase{"subnormal_ends_of_both_signs", -3E-4950L, 7E-4950L, 11},
                                         SpanCase{"subnormal_to_one", -4E-4951L, 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The middle of a symmetric range is exactly zero, where the step overflows or not.
TEST(EvenlySpacedSpan, MiddleOfASymmetricRangeIsZero)
{
    EXPECT_EQ(EvenlySpacedSpan(-1E4932L, 1E4932L, 1, 3), 0);
    EXPECT_EQ(EvenlySpacedSpan(-kMax, kMax, 2, 5), 0);
    EXPECT_EQ(EvenlySpacedSpan(-300, 300, 3, 7), 0);
}

} // namespace
