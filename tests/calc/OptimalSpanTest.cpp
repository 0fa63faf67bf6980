#include "calc/OptimalSpan.h"
#include "calc/Stiffness.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

using Wide = __float128; // a 113-bit significand: the reference root is exact to ~1e-34

constexpr long double kPi = 0xC.90FDAA22168C235p-2L;

struct Spindle {
    long double b, j1, j2, d1, do_;
};

// The positive root of (b / (60000 I)) a^3 - (2 / j1) a - 2 b (1/j1 + 1/j2), in
// 113-bit arithmetic from the same inputs, by Newton's method from `start`.
Wide ReferenceRoot(const Spindle& s, long double start)
{
    // d1 - do is exact in 113 bits, so the factored form keeps full precision
    // where the bore is nearly as wide as the spindle.
    const Wide d1 = s.d1, bore = s.do_;
    const Wide I = Wide(kPi) * ((d1 - bore) * (d1 + bore) * (d1 * d1 + bore * bore)) / 64;
    const Wide c3 = Wide(s.b) / (60000 * I);
    const Wide c1 = 2 / Wide(s.j1);
    const Wide c0 = 2 * Wide(s.b) * (1 / Wide(s.j1) + 1 / Wide(s.j2));
    Wide a = start;
    for (int i = 0; i < 8; ++i)
        a -= (c3 * a * a * a - c1 * a - c0) / (3 * c3 * a * a - c1);
    return a;
}

long double RelativeError(long double value, Wide exact)
{
    return static_cast<long double>((Wide(value) - exact) / exact);
}

void ExpectNearReference(const Spindle& s, const std::string& what)
{
    const auto a = OptimalSpan(s.b, s.j1, s.j2, s.d1, s.do_);
    ASSERT_TRUE(a.has_value()) << what;
    EXPECT_LT(std::fabs(RelativeError(*a, ReferenceRoot(s, *a))), 1e-17L) << what;
}

TEST(OptimalSpan, TextbookSpindleIsNearTheReferenceAndIsTheMinimum)
{
    const Spindle s{100, 100, 50, 100, 50};
    ExpectNearReference(s, "b=100 j1=100 j2=50 d1=100 do=50");
    const long double a = *OptimalSpan(s.b, s.j1, s.j2, s.d1, s.do_);
    const long double at = SpindleStiffness(a, s.b, s.j1, s.j2, s.d1, s.do_);
    for (long double factor : {0.99L, 1.01L})
        EXPECT_GT(SpindleStiffness(a * factor, s.b, s.j1, s.j2, s.d1, s.do_), at) << factor;
}

TEST(OptimalSpan, NearTheReferenceOverAWideRangeOfMagnitudes)
{
    // Each input spread over many decades, with the bore anywhere from none to
    // nearly the spindle's diameter (where d1^4 - do^4 cancels).
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<long double> decades(-60, 60);
    std::uniform_real_distribution<long double> fraction(0, 1);
    auto magnitude = [&] { return std::pow(10.0L, decades(random)); };
    for (int i = 0; i < 20000; ++i) {
        const long double d1 = magnitude();
        const long double boreShare = i % 4 == 0   ? 0
                                      : i % 4 == 1 ? 1 - std::pow(10.0L, -fraction(random) * 18)
                                                   : fraction(random);
        const Spindle s{magnitude(), magnitude(), magnitude(), d1, d1 * boreShare};
        if (!(std::fabs(s.d1) > std::fabs(s.do_)))
            continue;
        ExpectNearReference(s, "case " + std::to_string(i));
        if (HasFailure())
            return;
    }
}

// Scaling j1, j2 by 2^4k and both diameters by 2^k leaves the cubic's roots
// alone; scaling b by 2^4k and the diameters by 2^3k scales the root by 2^4k.
// Both hold exactly, far beyond where d1^4 or the coefficients overflow or
// underflow the format.
TEST(OptimalSpan, ExactUnderScalingFarOutsideTheDirectRange)
{
    const Spindle s{100, 100, 50, 100, 50};
    const long double a = *OptimalSpan(s.b, s.j1, s.j2, s.d1, s.do_);
    for (int k : {-3000, -1200, -400, 400, 1200, 3000}) {
        const auto same = OptimalSpan(s.b, std::ldexp(s.j1, 4 * k), std::ldexp(s.j2, 4 * k),
                                      std::ldexp(s.d1, k), std::ldexp(s.do_, k));
        ASSERT_TRUE(same.has_value()) << k;
        EXPECT_EQ(*same, a) << k;
    }
    for (int k : {-2000, -1000, 1000, 2000}) {
        const auto scaled = OptimalSpan(std::ldexp(s.b, 4 * k), s.j1, s.j2, std::ldexp(s.d1, 3 * k),
                                        std::ldexp(s.do_, 3 * k));
        ASSERT_TRUE(scaled.has_value()) << k;
        EXPECT_EQ(*scaled, std::ldexp(a, 4 * k)) << k;
    }
}

struct EmptyCase {
    const char* name;
    Spindle s;
};

class OptimalSpanEmpty : public testing::TestWithParam<EmptyCase> {};

TEST_P(OptimalSpanEmpty, HasNoOptimum)
{
    const auto& s = GetParam().s;
    EXPECT_FALSE(OptimalSpan(s.b, s.j1, s.j2, s.d1, s.do_).has_value());
}

constexpr long double kInf = std::numeric_limits<long double>::infinity();
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, OptimalSpanEmpty,
    testing::Values(EmptyCase{"no_overhang", {0, 100, 50, 100, 50}},
                    EmptyCase{"negative_overhang", {-100, 100, 50, 100, 50}},
                    EmptyCase{"no_front_stiffness", {100, 0, 50, 100, 50}},
                    EmptyCase{"negative_rear_stiffness", {100, 100, -50, 100, 50}},
                    EmptyCase{"bore_equals_diameter", {100, 100, 50, 100, 100}},
                    EmptyCase{"bore_wider_than_spindle", {100, 100, 50, 100, 150}},
                    EmptyCase{"negative_bore_as_wide", {100, 100, 50, 100, -100}},
                    EmptyCase{"infinite_overhang", {kInf, 100, 50, 100, 50}},
                    EmptyCase{"nan_diameter", {100, 100, 50, kNaN, 50}},
                    // The root exists but lies above the largest extended value...
                    EmptyCase{"root_too_large", {1e-4000L, 1e-4000L, 1e-4000L, 1e3000L, 0}},
                    // ...or below the smallest normal one.
                    EmptyCase{"root_too_small", {1e4000L, 1e4000L, 1e4000L, 1e-3000L, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OptimalSpan, LeavesTheFloatingPointEnvironmentAsItWas)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double nearest = *OptimalSpan(100, 100, 50, 100, 50);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);

    // A caller that rounds downwards keeps its setting and gets the same root.
    ASSERT_EQ(std::fesetround(FE_DOWNWARD), 0);
    const auto downward = OptimalSpan(100, 100, 50, 100, 50);
    EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(*downward, nearest);

    std::feraiseexcept(FE_DIVBYZERO);
    OptimalSpan(1e-4000L, 1e-4000L, 1e-4000L, 1e3000L, 0);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_DIVBYZERO);
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(HasSpanCurve, AllowsOnlyVariantsWithAPositiveSpanBearingsAndSection)
{
    EXPECT_TRUE(HasSpanCurve(300, 100, 100, 50, 100, 50));
    EXPECT_TRUE(HasSpanCurve(300, 0, 100, 50, 100, 50)); // b = 0: a flat curve
    EXPECT_TRUE(HasSpanCurve(300, 100, 100, 50, -100, 0));
    EXPECT_FALSE(HasSpanCurve(0, 100, 100, 50, 100, 50));
    EXPECT_FALSE(HasSpanCurve(300, -1, 100, 50, 100, 50));
    EXPECT_FALSE(HasSpanCurve(300, 100, 0, 50, 100, 50));
    EXPECT_FALSE(HasSpanCurve(300, 100, 100, -50, 100, 50));
    EXPECT_FALSE(HasSpanCurve(300, 100, 100, 50, 100, 100));
    EXPECT_FALSE(HasSpanCurve(300, 100, 100, 50, 50, 100));
}

} // namespace
