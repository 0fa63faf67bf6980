// The load values (y, θ₁, θ), the shares of the three parts and the
// elasticities, against exact rational values computed here from the formulas
// themselves (π as the formula's constant), for textbook and extreme variants.

#include "calc/SpindleLoad.h"
#include "ExactReference.h"
#include "calc/StiffnessLevers.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

double gWorstUlps = 0; // reported at the end of the random cases

const mpq_class kPiExact = Exact(0xC.90FDAA22168C235p-2L);

struct Reference {
    mpq_class T1, T2, T3, S, theta1, theta;
    std::map<SpindleParameter, mpq_class> elasticity;
};

// Straight from the model, every derivative taken anew from its formula.
Reference ReferenceOf(const SpindleParameters& v, long double P)
{
    const mpq_class a = Exact(v.a), b = Exact(v.b), j1 = Exact(v.j1), j2 = Exact(v.j2);
    const mpq_class d1 = Exact(v.d1), bore = Exact(v.do_), force = Exact(P);
    const mpq_class d1p4 = d1 * d1 * d1 * d1, dop4 = bore * bore * bore * bore;
    const mpq_class I = kPiExact * (d1p4 - dop4) / 64;
    Reference r;
    r.T1 = (a + b) * (a + b) / (j1 * a * a);
    r.T2 = b * b / (j2 * a * a);
    r.T3 = b * b * (a + b) / (60000 * I);
    r.S = r.T1 + r.T2 + r.T3;
    const mpq_class supports = (a + b) / (j1 * a * a) + b / (j2 * a * a);
    r.theta1 = force * (supports + a * b / (60000 * I));
    r.theta = force * (supports + b * (2 * a + 3 * b) / (120000 * I));

    // dS/dx for each parameter, then (x / S) dS/dx.
    const mpq_class dA =
        -2 * b * (a + b) / (j1 * a * a * a) - 2 * b * b / (j2 * a * a * a) + b * b / (60000 * I);
    const mpq_class dB =
        2 * (a + b) / (j1 * a * a) + 2 * b / (j2 * a * a) + (2 * b * (a + b) + b * b) / (60000 * I);
    const mpq_class dJ1 = -(a + b) * (a + b) / (j1 * j1 * a * a);
    const mpq_class dJ2 = -b * b / (j2 * j2 * a * a);
    const mpq_class dI = -b * b * (a + b) / (60000 * I * I);
    const mpq_class dD1 = dI * kPiExact * 4 * d1 * d1 * d1 / 64;
    const mpq_class dDo = dI * kPiExact * -4 * bore * bore * bore / 64;
    r.elasticity[SpindleParameter::a] = a / r.S * dA;
    r.elasticity[SpindleParameter::b] = b / r.S * dB;
    r.elasticity[SpindleParameter::j1] = j1 / r.S * dJ1;
    r.elasticity[SpindleParameter::j2] = j2 / r.S * dJ2;
    r.elasticity[SpindleParameter::d1] = d1 / r.S * dD1;
    r.elasticity[SpindleParameter::do_] = bore / r.S * dDo;
    return r;
}

std::string Describe(const SpindleParameters& v, long double P)
{
    std::ostringstream text;
    text.precision(21);
    text << "a=" << v.a << " b=" << v.b << " j1=" << v.j1 << " j2=" << v.j2 << " d1=" << v.d1
         << " do=" << v.do_ << " P=" << P;
    return text.str();
}

// Within 1e-15 of the exact value, or that relative to it beyond 1.
void ExpectWithin(long double value, const mpq_class& exact, const std::string& what)
{
    const mpq_class error = abs(Exact(value) - exact);
    const mpq_class allowed = mpq_class(1, 1000000000000000) * (abs(exact) > 1 ? mpq_class(abs(exact)) : 1);
    EXPECT_LE(error, allowed) << what << ": " << static_cast<double>(value) << " against " << exact.get_d();
}

// Everything the three functions give for one variant, against the reference.
void Check(const SpindleParameters& v, long double P, const std::string& name)
{
    const std::string what = name + " (" + Describe(v, P) + ")";
    const Reference r = ReferenceOf(v, P);
    // Where the table has no value (d1^4 beyond the range), the tilts still
    // have theirs; y is then P times whatever value is given.
    long double stiffness = 1;
    try {
        stiffness = SpindleStiffness(v);
    } catch (const EOverflow&) {
    }

    const SpindleLoad load = SpindleLoadOf(v, stiffness, P);
    // y: P times the table's value, rounded once.
    EXPECT_TRUE(IsNearest(load.y, Exact(P) * Exact(stiffness))) << what;
    const double ulps = std::max(UlpDistance(load.theta1, r.theta1), UlpDistance(load.theta, r.theta));
    EXPECT_LE(ulps, 4) << what << " θ₁ " << UlpDistance(load.theta1, r.theta1) << " θ "
                       << UlpDistance(load.theta, r.theta);
    gWorstUlps = std::max(gWorstUlps, ulps);

    const StiffnessShares shares = StiffnessSharesOf(v);
    ExpectWithin(shares.front, r.T1 / r.S, what + " T1/S");
    ExpectWithin(shares.rear, r.T2 / r.S, what + " T2/S");
    ExpectWithin(shares.bending, r.T3 / r.S, what + " T3/S");

    const auto levers = ElasticitiesOf(v);
    for (std::size_t i = 0; i < levers.size(); ++i) {
        ExpectWithin(levers[i].value, r.elasticity.at(levers[i].parameter),
                     what + " elasticity in " + std::string(SpindleParameterName(levers[i].parameter)));
        if (i > 0) {
            EXPECT_GE(std::fabs(levers[i - 1].value), std::fabs(levers[i].value)) << what << " sorted";
        }
    }
}

constexpr SpindleParameters kWorkedExample{300, 100, 100, 50, 100, 50};

struct Case {
    const char* name;
    SpindleParameters variant;
    long double P;
};

const Case kCases[] = {
    {"worked example", kWorkedExample, 1000},
    {"no overhang: no bending part, the tilts still defined", {300, 0, 100, 50, 100, 50}, 1000},
    {"solid spindle", {300, 100, 100, 50, 100, 0}, 1000},
    {"bore one ulp below d1", {300, 100, 100, 50, 100, 0x1.fffffffffffffffep+5L * 2}, 1000},
    {"span tiny against the overhang", {1e-9L, 100, 100, 50, 100, 50}, 1000},
    {"span huge against the overhang", {1e12L, 1e-6L, 100, 50, 100, 50}, 1000},
    {"no force", kWorkedExample, 0},
    {"the force the other way", kWorkedExample, -2500},
    {"a force of one", kWorkedExample, 1},
    {"every input huge", {1e1200L, 1e1200L, 1e1200L, 1e1200L, 1e1200L, 1e1100L}, 1e1200L},
    {"every input tiny", {1e-1200L, 1e-1200L, 1e-1200L, 1e-1200L, 1e-1200L, 0}, 1e-1200L},
    {"overhang at the bottom of the range", {300, 1e-4931L, 100, 50, 100, 50}, 1000},
    {"d1 beyond the fourth root of the range", {300, 100, 100, 50, 1e2000L, 1e1999L}, 1000},
    {"tilts in the subnormals", {1e30L, 1e-10L, 1e2400L, 1e2400L, 1e600L, 0}, 1e-2500L},
};

TEST(SpindleLoad, TableOfVariantsAgainstTheExactValues)
{
    for (const Case& c : kCases)
        Check(c.variant, c.P, c.name);
}

TEST(SpindleLoad, RandomMagnitudesAgainstTheExactValues)
{
    // Each input over ±300 decades (θ's exact value then stays in the format's
    // range), the bore from none to nearly d1.
    std::mt19937_64 random(14);
    std::uniform_real_distribution<long double> decades(-300, 300), share(0, 1);
    auto magnitude = [&] { return std::pow(10.0L, decades(random)); };
    for (int i = 0; i < 400 && !HasFailure(); ++i) {
        const long double d1 = magnitude();
        const long double nearlyOne = 1 - std::pow(10.0L, -18 * share(random));
        const long double bore = i % 3 == 0 ? 0 : d1 * (i % 3 == 1 ? share(random) : nearlyOne);
        const SpindleParameters v{magnitude(), i % 7 == 0 ? 0 : magnitude(), magnitude(), magnitude(), d1,
                                  bore};
        long double P = magnitude() * (i % 2 ? -1 : 1);
        try {
            Check(v, P, "random case " + std::to_string(i));
        } catch (const EOverflow&) {
            // A tilt or y beyond the range: the exact value must be beyond it too.
            const Reference r = ReferenceOf(v, P);
            const mpq_class top = Exact(std::numeric_limits<long double>::max());
            EXPECT_TRUE(abs(r.theta1) > top || abs(r.theta) > top || abs(Exact(P) * r.S) > top * 2)
                << Describe(v, P);
        }
    }
    std::printf("largest distance of a tilt from its exact value: %.3f ulp\n", gWorstUlps);
}

TEST(SpindleLoad, ValuesBeyondTheRangeAreOverflowsAndZeroDivisorsFaults)
{
    const SpindleParameters softFront{300, 100, 1e-3L, 50, 100, 50};
    EXPECT_THROW(SpindleLoadOf(softFront, SpindleStiffness(softFront), 1e4931L), EOverflow);
    const SpindleParameters hugeTilt{1e-3000L, 1, 1, 1, 1, 0};
    EXPECT_THROW(SpindleLoadOf(hugeTilt, 1, 1), EOverflow);
    EXPECT_THROW(SpindleLoadOf({0, 100, 100, 50, 100, 50}, 1, 1), EZeroDivide);
    EXPECT_THROW(StiffnessSharesOf({0, 0, 100, 50, 100, 50}), EInvalidOp);
    EXPECT_THROW(ElasticitiesOf({300, 100, 100, 50, 50, 50}), EZeroDivide);
}

TEST(SpindleLoad, LimitsCompareTheMagnitude)
{
    EXPECT_TRUE(WithinLimit(0.5L, 0.5L));
    EXPECT_FALSE(WithinLimit(0.5000000001L, 0.5L));
    EXPECT_TRUE(WithinLimit(-0.5L, 0.5L)); // the force the other way
    EXPECT_TRUE(WithinLimit(0, 0));
    EXPECT_FALSE(WithinLimit(std::numeric_limits<long double>::denorm_min(), 0));
}

TEST(SpindleLoad, TheWorkedExamplesLeversInOrder)
{
    // The front support carries 89 % of the value: a stiffer front bearing is
    // the strongest lever, then a shorter overhang and a longer span.
    const auto levers = ElasticitiesOf(kWorkedExample);
    const SpindleParameter order[] = {SpindleParameter::j1, SpindleParameter::b,  SpindleParameter::a,
                                      SpindleParameter::j2, SpindleParameter::d1, SpindleParameter::do_};
    const int signs[] = {-1, 1, -1, -1, -1, 1};
    for (std::size_t i = 0; i < levers.size(); ++i) {
        EXPECT_EQ(levers[i].parameter, order[i]) << i;
        EXPECT_EQ(levers[i].value > 0 ? 1 : -1, signs[i]) << i;
    }
    const StiffnessShares shares = StiffnessSharesOf(kWorkedExample);
    EXPECT_NEAR(static_cast<double>(shares.front), 0.888, 0.001);
    EXPECT_NEAR(static_cast<double>(shares.front + shares.rear + shares.bending), 1.0, 1e-18);
}

// Callers at other precisions, rounding modes and with unmasked faults get
// the same values and their own settings back, flags included.
TEST(SpindleLoad, TheCallersFloatingPointEnvironmentIsHandedBack)
{
    const SpindleLoad nearest = SpindleLoadOf(kWorkedExample, SpindleStiffness(kWorkedExample), 1000);
    const auto leversNearest = ElasticitiesOf(kWorkedExample);
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fenv_t before;
        std::fesetround(mode);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::uint16_t cw;
        __asm__ __volatile__("fnstcw %0" : "=m"(cw));
        const std::uint16_t callers = static_cast<std::uint16_t>((cw & ~0x0300) | 0x0200); // 53 bits
        __asm__ __volatile__("fldcw %0" : : "m"(callers));
        std::fegetenv(&before);
        const SpindleLoad load = SpindleLoadOf(kWorkedExample, SpindleStiffness(kWorkedExample), 1000);
        const auto levers = ElasticitiesOf(kWorkedExample);
        const StiffnessShares shares = StiffnessSharesOf(kWorkedExample);
        std::uint16_t after;
        __asm__ __volatile__("fnstcw %0" : "=m"(after));
        const int flags = std::fetestexcept(FE_ALL_EXCEPT);
        std::fesetenv(FE_DFL_ENV);
        EXPECT_EQ(after, callers) << mode;
        EXPECT_EQ(flags, 0) << mode;
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
        EXPECT_EQ(load.theta1, nearest.theta1) << mode;
        EXPECT_EQ(load.theta, nearest.theta) << mode;
        EXPECT_EQ(levers[0].value, leversNearest[0].value) << mode;
        EXPECT_GT(shares.front, 0);
    }
}

} // namespace
