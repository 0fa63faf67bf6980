// Round tick values in number texts with the separator given, the horizontal
// axis's ticks thinned to fit, where values fall along an axis, and the round
// top of the jшп axis.

#include "chart/AxisTicks.h"

#include "calc/NumberText.h"

#include "FakeMeasure.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

std::vector<std::string> Texts(const std::vector<chart::TickLabel>& ticks)
{
    std::vector<std::string> texts;
    for (const chart::TickLabel& tick : ticks)
        texts.push_back(tick.text);
    return texts;
}

using Strings = std::vector<std::string>;

TEST(AxisTicks, RoundValuesInTheSeparatorGiven)
{
    struct Case {
        long double low, high;
        char separator;
        AxisScale scale;
        Strings texts;
    } cases[] = {
        {0, 0.07L, ',', AxisScale::Linear, {"0", "0,01", "0,02", "0,03", "0,04", "0,05", "0,06", "0,07"}},
        {0, 0.07L, '.', AxisScale::Linear, {"0", "0.01", "0.02", "0.03", "0.04", "0.05", "0.06", "0.07"}},
        {100, 600, ',', AxisScale::Linear, {"100", "200", "300", "400", "500", "600"}},
        {-30, 30, ',', AxisScale::Linear, {"-30", "-20", "-10", "0", "10", "20", "30"}},
        {100, 16000, ',', AxisScale::Logarithmic, {"100", "200", "500", "1000", "2000", "5000", "10000"}},
        {1,
         1E12L,
         ',',
         AxisScale::Logarithmic,
         {"1", "100", "10000", "1000000", "100000000", "10000000000", "1000000000000"}},
    };
    for (const Case& c : cases) {
        const auto ticks = chart::Ticks(c.low, c.high, c.separator, chart::kTicksWanted, c.scale);
        EXPECT_EQ(Texts(ticks), c.texts) << c.separator;
        for (const chart::TickLabel& tick : ticks) // each value the number its text says
            EXPECT_EQ(tick.value, ParseNumberText(tick.text, c.separator)) << tick.text;
    }
}

TEST(AxisTicks, ARangeAFewUnitsInTheLastPlaceWideHasItsEndsAlone)
{
    const long double low = 1, high = std::nextafter(std::nextafter(1.0L, 2.0L), 2.0L);
    const auto ticks = chart::Ticks(low, high, ',');
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].value, low);
    EXPECT_EQ(ticks[1].value, high);
}

TEST(AxisTicks, SubnormalTicksSayWhereTheyAre)
{
    EXPECT_EQ(chart::TickText(2E-4932L, ','), "2E-4932");
    EXPECT_EQ(chart::TickText(-LDBL_TRUE_MIN, ','), "-3,64519953188247E-4951");
    EXPECT_EQ(chart::TickText(-LDBL_TRUE_MIN, '.'), "-3.64519953188247E-4951");
    EXPECT_EQ(chart::TickText(LDBL_MIN, ','), "3,36210314311209E-4932");
    EXPECT_EQ(chart::TickText(0, ','), "0");
    EXPECT_EQ(chart::TickText(16000, ','), "16000");
}

TEST(AxisTicks, FewerTicksWhereTheirTextsWouldNotFit)
{
    const FakeMeasure measure;
    // Six ticks of "100" ... "600", each 21 wide and 20 of room: 246 fit.
    EXPECT_EQ(chart::FittingTicks(100, 600, AxisScale::Linear, 246, measure, ',').size(), 6u);
    const auto fewer = chart::FittingTicks(100, 600, AxisScale::Linear, 245, measure, ',');
    EXPECT_LT(fewer.size(), 6u);
    EXPECT_LE(static_cast<double>(fewer.size()) * (21 + 20), 245);
    // However narrow, the search ends with what one tick wanted gives.
    EXPECT_FALSE(chart::FittingTicks(100, 600, AxisScale::Linear, 1, measure, ',').empty());
}

TEST(AxisTicks, FractionsAlongAnAxis)
{
    EXPECT_DOUBLE_EQ(chart::Fraction(350, 100, 600), 0.5);
    EXPECT_DOUBLE_EQ(chart::Fraction(1000, {100, 10000}, AxisScale::Logarithmic), 0.5);
    // Ends of both signs whose distance overflows the format.
    EXPECT_DOUBLE_EQ(chart::Fraction(0, -LDBL_MAX, LDBL_MAX), 0.5);
    // Kept within [-1, 2].
    EXPECT_EQ(chart::Fraction(1E4000L, 0, 1), 2);
    EXPECT_EQ(chart::Fraction(-1E4000L, 0, 1), -1);
}

TEST(AxisTicks, TheJAxisEndsAtARoundTickAboveTheHighestValue)
{
    struct Case {
        long double highest, top;
    } cases[] = {
        {1, 1.2L},        // 1.05 up to the step 0.2
        {0.0633L, 0.07L}, // 0.0665 up to the step 0.01
        {16, 18},         // 16.8 up to the step 2
        {0, 1},           // nothing positive
        {-5, 1},          //
        {NAN, 1},         //
        {INFINITY, 1},    //
    };
    for (const Case& c : cases) {
        const long double top = chart::AxisTop(c.highest);
        EXPECT_NEAR(static_cast<double>(top), static_cast<double>(c.top), 1e-15)
            << static_cast<double>(c.highest);
        const auto ticks = chart::Ticks(0, top, ',');
        EXPECT_EQ(ticks.back().value, top); // the axis ends at a labelled tick
    }
    EXPECT_EQ(chart::AxisTop(LDBL_MAX), LDBL_MAX); // no room above: the value itself
}

} // namespace
