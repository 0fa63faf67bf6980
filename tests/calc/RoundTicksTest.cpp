#include "calc/RoundTicks.h"
#include "calc/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct TickCase {
    long double low, high;
    int wanted;
    std::vector<std::string> ticks; // as decimals
};

// The digits of a number text without its sign, exponent and outer zeros.
int SignificantDigits(const std::string& text)
{
    std::string digits;
    for (char c : text.substr(0, text.find('E')))
        if (c >= '0' && c <= '9')
            digits += c;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 0;
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

class RoundTicksOf : public testing::TestWithParam<TickCase> {};

TEST_P(RoundTicksOf, AreTheRoundMultiplesInsideTheRange)
{
    const TickCase c = GetParam();
    std::vector<long double> expected;
    for (const std::string& text : c.ticks)
        expected.push_back(std::strtold(text.c_str(), nullptr)); // the nearest number to the decimal
    EXPECT_EQ(RoundTicks(c.low, c.high, c.wanted), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, RoundTicksOf,
    testing::Values(
        TickCase{0, 1, 5, {"0", "0.2", "0.4", "0.6", "0.8", "1"}},
        TickCase{0, 0.7L, 5, {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
        TickCase{150, 600, 6, {"200", "300", "400", "500", "600"}},
        TickCase{50, 800, 6, {"100", "200", "300", "400", "500", "600", "700", "800"}},
        TickCase{0.013L, 0.058L, 5, {"0.02", "0.03", "0.04", "0.05"}},
        TickCase{1.0001L, 1.0004L, 3, {"1.0001", "1.0002", "1.0003", "1.0004"}},
        TickCase{-3, 7, 4, {"-2", "0", "2", "4", "6"}},
        TickCase{2.5e-30L, 9e-30L, 4, {"4e-30", "6e-30", "8e-30"}},
        TickCase{1e300L, 6e300L, 5, {"1e300", "2e300", "3e300", "4e300", "5e300", "6e300"}},
        // Ends an ulp beside a round value: 7 * 0.002 as a product lies below
        // 0.014; the next number above 0.3 is still 0.3's tick.
        TickCase{0, 7 * 0.002L, 6, {"0", "0.002", "0.004", "0.006", "0.008", "0.01", "0.012", "0.014"}},
        TickCase{std::nextafter(0.3L, 1.0L), 0.9L, 6, {"0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"}}));

TEST(RoundTicks, OverManyMagnitudesAFewShortNumberTexts)
{
    for (int e = -40; e <= 40; e += 3) {
        for (long double width : {1.0L, 1.7L, 3.3L, 7.4L, 9.9L}) {
            const long double low = 1.234L * std::pow(10.0L, e);
            const long double high = low + width * std::pow(10.0L, e);
            const auto ticks = RoundTicks(low, high, 5);
            ASSERT_GE(ticks.size(), 3u) << low << " " << high;
            EXPECT_LE(ticks.size(), 10u) << low << " " << high;
            const long double step = RoundTickStep(low, high, 5);
            for (std::size_t i = 0; i < ticks.size(); ++i) {
                EXPECT_GE(ticks[i], low - step * 1e-6L);
                EXPECT_LE(ticks[i], high + step * 1e-6L);
                // k * step, with few digits: no 0,30000000000000004 on the axis.
                const std::string text = FormatNumberText(ticks[i], '.');
                EXPECT_LE(SignificantDigits(text), 3) << text;
                if (i > 0) {
                    EXPECT_NEAR(static_cast<double>((ticks[i] - ticks[i - 1]) / step), 1.0, 1e-12);
                }
            }
        }
    }
}

// A range only a few numbers wide: the step is finer than the numbers there, so
// every number in the range is a tick, once. (These ranges used to hang: the
// multiples beyond 2^64 did not advance.)
TEST(RoundTicks, InARangeAFewNumbersWideEveryNumberIsATick)
{
    // Also negative powers of two, where the numbers are twice as dense above
    // the start as below it, and many decimal multiples round to one number.
    const long double starts[] = {300,       1,        0.001L, -300,      -1,           1e4000L,
                                  -1e-4000L, LDBL_MIN, 0,      -LDBL_MAX, -0x8p-10505L, -0x1p-8000L};
    for (long double low : starts) {
        for (int width = 1; width <= 3; ++width) {
            std::vector<long double> numbers{low};
            for (int i = 0; i < width; ++i)
                numbers.push_back(std::nextafter(numbers.back(), INFINITY));
            for (int wanted : {6, 1000})
                EXPECT_EQ(RoundTicks(low, numbers.back(), wanted), numbers)
                    << static_cast<double>(low) << " + " << width << " numbers, " << wanted << " wanted";
            // Fewer wanted: a coarser step, some of the numbers.
            for (int wanted : {1, 2}) {
                const auto ticks = RoundTicks(low, numbers.back(), wanted);
                EXPECT_FALSE(ticks.empty());
                EXPECT_TRUE(std::includes(numbers.begin(), numbers.end(), ticks.begin(), ticks.end()));
                EXPECT_TRUE(std::adjacent_find(ticks.begin(), ticks.end()) == ticks.end());
            }
        }
    }
}

TEST(RoundTicks, NearTheLargestNumbersAndAcrossTheWholeRange)
{
    // The width itself overflows; the ticks do not.
    EXPECT_EQ(RoundTicks(-LDBL_MAX, LDBL_MAX, 6),
              (std::vector<long double>{-1e4932L, -5e4931L, 0, 5e4931L, 1e4932L}));
    EXPECT_EQ(RoundTicks(-LDBL_MAX, LDBL_MAX, 1), (std::vector<long double>{-1e4932L, 0, 1e4932L}));
    // 2E4932 would be the step here; 1E4932 is the largest round number.
    EXPECT_EQ(RoundTicks(0, LDBL_MAX, 1), (std::vector<long double>{0, 1e4932L}));
    EXPECT_EQ(RoundTickStep(0, LDBL_MAX, 1), 1e4932L);
}

TEST(RoundTicks, SubnormalTicksAreTheNumbersNearestToTheirDecimals)
{
    // n * 2^-16445, n the nearest integer to d * 10^-4932 * 2^16445 (computed
    // with exact rationals); from 2^-16381 on the numbers are 2^-16444 apart.
    const std::vector<long double> expected = {
        std::ldexp(5486668102821654496.0L, -16445), std::ldexp(10973336205643308993.0L, -16445),
        std::ldexp(16460004308464963489.0L, -16445), std::ldexp(10973336205643308993.0L, -16444),
        std::ldexp(13716670257054136241.0L, -16444)};
    ASSERT_LT(expected[0], LDBL_MIN); // 2E-4932 is subnormal
    EXPECT_EQ(RoundTicks(1e-4932L, 1e-4931L, 6), expected);
    // Down to the smallest: 0 and it.
    EXPECT_EQ(RoundTicks(0, LDBL_TRUE_MIN, 6), (std::vector<long double>{0, LDBL_TRUE_MIN}));
}

TEST(RoundTicks, NoneForAnEmptyOrUnboundedRange)
{
    EXPECT_TRUE(RoundTicks(1, 1, 5).empty());
    EXPECT_TRUE(RoundTicks(2, 1, 5).empty());
    EXPECT_TRUE(RoundTicks(0, INFINITY, 5).empty());
    EXPECT_TRUE(RoundTicks(NAN, 1, 5).empty());
}

} // namespace
