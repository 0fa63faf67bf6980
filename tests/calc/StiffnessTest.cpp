#include "calc/Stiffness.h"
#include "calc/NumberText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <typeinfo>

namespace {

struct Params {
    long double a, b, j1, j2, d1, do_;
};

std::string Text(long double v) { return FormatNumberText(v, '.'); }

struct ValueCase {
    const char* name;
    Params p;
    const char* stiffness; // to 15 significant digits
};

class StiffnessValue : public testing::TestWithParam<ValueCase> {};

TEST_P(StiffnessValue, MatchesToFifteenDigits)
{
    const auto& c = GetParam();
    EXPECT_EQ(Text(SpindleStiffness(c.p.a, c.p.b, c.p.j1, c.p.j2, c.p.d1, c.p.do_)), c.stiffness);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, StiffnessValue,
    testing::Values(ValueCase{"first", {300, 100, 100, 50, 100, 50}, "0.0200144866365979"},
                    ValueCase{"second", {250, 80, 200, 100, 80, 40}, "0.00975467417998945"},
                    ValueCase{"third", {300, 100, 50, 50, 100, 50}, "0.0377922644143757"},
                    ValueCase{"solid_spindle", {300, 100, 100, 50, 100, 0}, "0.0200135812218105"},
                    ValueCase{"no_overhang", {300, 0, 100, 50, 100, 50}, "0.01"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stiffness, NoOverhangIsExactlyTheFrontSupportTerm)
{
    // T2 and T3 are exactly zero, so S = (a^2)/(j1 a^2) = 1/100 rounded once.
    EXPECT_EQ(SpindleStiffness(300, 0, 100, 50, 100, 50), 90000.0L / 9000000.0L);
}

TEST(Stiffness, BoreWiderThanSpindleGivesSmallerValueWithoutFault)
{
    const long double hollow = SpindleStiffness(300, 100, 100, 50, 100, 150);
    const long double t1PlusT2 = SpindleStiffness(300, 100, 100, 50, 1e300L, 0);
    EXPECT_LT(hollow, t1PlusT2);
}

TEST(Stiffness, UnderflowBecomesSubnormalSilently)
{
    const long double s = SpindleStiffness(1, 0, 1e4932L, 1, 2, 1);
    EXPECT_GT(s, 0);
    EXPECT_LT(s, LDBL_MIN);
    EXPECT_EQ(Text(s), "0");
}

// The step-by-step sequence, written out independently: any regrouping or fused
// operation in the implementation shows as a differing last bit.
TEST(Stiffness, FollowsTheOperationSequenceBitForBit)
{
    const Params cases[] = {{300, 100, 100, 50, 100, 50},
                            {250, 80, 200, 100, 80, 40},
                            {1.1L, 2.3L, 3.7L, 0.9L, 5.3L, 1.7L},
                            {7, 3, 11, 13, 17, 19}};
    for (const auto& c : cases) {
        volatile long double v; // forces each rounded step through memory
        long double p = c.d1 * c.d1;
        p = p * c.d1;
        p = p * c.d1;
        long double q = c.do_ * c.do_;
        q = q * c.do_;
        q = q * c.do_;
        long double I = p - q;
        v = I * 0xC.90FDAA22168C235p-2L;
        I = v;
        v = I / 64.0f;
        I = v;
        const long double s = c.a + c.b;
        long double n = s * s, m = c.j1 * c.a;
        m = m * c.a;
        v = n / m;
        const long double T1 = v;
        n = c.b * c.b;
        m = c.j2 * c.a;
        m = m * c.a;
        v = n / m;
        const long double T2 = v;
        n = c.b * c.b;
        n = n * s;
        m = I * 60000.0f;
        v = n / m;
        const long double T3 = v;
        v = T1 + T2;
        long double S = v;
        v = S + T3;
        S = v;
        EXPECT_EQ(SpindleStiffness(c.a, c.b, c.j1, c.j2, c.d1, c.do_), S);
    }
}

TEST(StiffnessTerms, PartsOfTheTextbookVariantAndTheirSumBitForBit)
{
    const StiffnessTerms t = SpindleStiffnessTerms(300, 100, 100, 50, 100, 50);
    EXPECT_EQ(Text(t.T1), "0.0177777777777778");
    EXPECT_EQ(Text(t.T2), "0.00222222222222222");
    EXPECT_EQ(Text(t.T3), "1.44866365978756E-5");
    const Params cases[] = {{300, 100, 100, 50, 100, 50},
                            {1.1L, 2.3L, 3.7L, 0.9L, 5.3L, 1.7L},
                            {300, 0, 100, 50, 100, 50},
                            {1, 0, 1e4932L, 1, 2, 1}};
    for (const auto& c : cases) {
        const StiffnessTerms terms = SpindleStiffnessTerms(c.a, c.b, c.j1, c.j2, c.d1, c.do_);
        EXPECT_EQ(terms.S, (terms.T1 + terms.T2) + terms.T3);
        EXPECT_EQ(terms.S, SpindleStiffness(c.a, c.b, c.j1, c.j2, c.d1, c.do_));
        EXPECT_EQ(terms.S, SpindleStiffness({c.a, c.b, c.j1, c.j2, c.d1, c.do_}));
    }
}

struct FaultCase {
    const char* name;
    Params p;
    const char* message;
};

class StiffnessFault : public testing::TestWithParam<FaultCase> {};

TEST_P(StiffnessFault, FirstFaultInStepOrder)
{
    const auto& c = GetParam();
    EXPECT_THROW(SpindleStiffnessTerms(c.p.a, c.p.b, c.p.j1, c.p.j2, c.p.d1, c.p.do_), Exception);
    try {
        SpindleStiffness(c.p.a, c.p.b, c.p.j1, c.p.j2, c.p.d1, c.p.do_);
        FAIL() << "no fault";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), c.message);
        const std::string msg = c.message;
        if (msg == "Floating point division by zero")
            EXPECT_NE(dynamic_cast<const EZeroDivide*>(&e), nullptr);
        else if (msg == "Invalid floating point operation")
            EXPECT_NE(dynamic_cast<const EInvalidOp*>(&e), nullptr);
        else
            EXPECT_NE(dynamic_cast<const EOverflow*>(&e), nullptr);
    }
}

constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";

INSTANTIATE_TEST_SUITE_P(
    Faults, StiffnessFault,
    testing::Values(FaultCase{"no_span", {0, 100, 100, 50, 100, 50}, kZeroDivide},
                    FaultCase{"no_span_no_overhang", {0, 0, 100, 50, 100, 50}, kInvalid},
                    FaultCase{"no_front_stiffness", {300, 100, 0, 50, 100, 50}, kZeroDivide},
                    FaultCase{"no_rear_stiffness", {300, 100, 100, 0, 100, 50}, kZeroDivide},
                    FaultCase{"no_rear_stiffness_no_overhang", {300, 0, 100, 0, 100, 50}, kInvalid},
                    FaultCase{"bore_equals_diameter", {300, 100, 100, 50, 100, 100}, kZeroDivide},
                    FaultCase{"bore_equals_diameter_no_overhang", {300, 0, 100, 50, 100, 100}, kInvalid},
                    FaultCase{"all_zero", {0, 0, 0, 0, 0, 0}, kInvalid},
                    FaultCase{"all_one", {1, 1, 1, 1, 1, 1}, kZeroDivide},
                    FaultCase{"huge_diameter", {300, 100, 100, 50, 1e1300L, 50}, kOverflow},
                    // The overflow of step 1 comes before step 4's division by zero.
                    FaultCase{"overflow_before_zero_span", {0, 100, 100, 50, 1e1300L, 50}, kOverflow},
                    FaultCase{"huge_span", {1e2500L, 1e2500L, 1, 1, 2, 1}, kOverflow}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
