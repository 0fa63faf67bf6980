#include "calc/Variant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

bool SameBits(long double x, long double y) { return std::memcmp(&x, &y, 10) == 0; }

// The same variant typed in either notation converts to the same values, the
// exactly representable texts to their exact values.
TEST(ComputeVariant, BothNotationsGiveTheSameBits)
{
    const VariantValues point = ComputeVariant({"100", "50", "100", "90", "300.5", "1E2", "50.25"}, '.');
    const VariantValues comma = ComputeVariant({"100", "50", "100", "90", "300,5", "1E2", "50,25"}, ',');
    EXPECT_EQ(point.parameters.a, 300.5L);
    EXPECT_EQ(point.parameters.b, 100.0L);
    EXPECT_EQ(point.parameters.j1, 100.0L);
    EXPECT_EQ(point.parameters.j2, 50.0L);
    EXPECT_EQ(point.parameters.d1, 100.0L);
    EXPECT_EQ(point.parameters.do_, 50.25L);
    EXPECT_TRUE(SameBits(point.value, comma.value));
    EXPECT_TRUE(SameBits(point.value, SpindleStiffness(300.5L, 100, 100, 50, 100, 50.25L)));
    EXPECT_THROW(ComputeVariant({"100", "50", "100", "90", "300.5", "1E2", "50"}, ','), EConvertError);
}

struct OrderCase {
    ParameterTexts texts;
    const char* message;
};

class ConversionOrder : public testing::TestWithParam<OrderCase> {};

// a, b, j1, j2, d1, do in that order; d2 is copied text, never a number.
TEST_P(ConversionOrder, TheFirstBadTextInThatOrderIsReported)
{
    try {
        ComputeVariant(GetParam().texts, '.');
        FAIL() << "no failure";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConversionOrder,
    testing::Values(
        OrderCase{{"j1?", "j2?", "d1?", "x", "a?", "b?", "do?"}, "'a?' is not a valid floating point value"},
        OrderCase{{"j1?", "j2?", "d1?", "x", "300", "b?", "do?"}, "'b?' is not a valid floating point value"},
        OrderCase{{"j1?", "j2?", "d1?", "x", "300", "1", "do?"}, "'j1?' is not a valid floating point value"},
        OrderCase{{"1", "j2?", "d1?", "x", "300", "1", "do?"}, "'j2?' is not a valid floating point value"},
        OrderCase{{"1", "1", "d1?", "x", "300", "1", "do?"}, "'d1?' is not a valid floating point value"},
        OrderCase{{"1", "1", "1", "x", "300", "1", "do?"}, "'do?' is not a valid floating point value"}));

TEST(ParseParameters, LeavesTheSweptParameterUnread)
{
    const SpindleParameters p =
        ParseParameters({"100", "50", "100", "", "from 1 to 9", "100", "50"}, '.', kAColumn);
    EXPECT_EQ(p.a, 0.0L);
    EXPECT_EQ(p.b, 100.0L);
    EXPECT_EQ(p.do_, 50.0L);
    EXPECT_THROW(ParseParameters({"100", "50", "100", "", "from 1 to 9", "100", "50"}, '.', kBColumn),
                 EConvertError);
}

} // namespace
