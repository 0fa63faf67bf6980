// A caller with another x87 setting (Windows starts programs with a 53-bit
// precision; a library may round upwards or unmask faults) gets the same
// 64-bit results, bit for bit, and its own control word and flags back.
#include "calc/X87Environment.h"
#include "calc/NumberText.h"
#include "calc/OptimalSpan.h"
#include "calc/Stiffness.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr x87::ControlWord kLinuxDefault = 0x037F;

struct CallerCase {
    const char* name;
    x87::ControlWord controlWord;
    bool changesArithmetic; // whether plain long double arithmetic differs under it
};

const SpindleParameters kVariants[] = {
    {300, 100, 100, 50, 100, 50}, {1.1L, 2.3L, 3.7L, 0.9L, 5.3L, 1.7L}, {7, 3, 11, 13, 17, 19}};
// Whole numbers that need more than 53 (or 24) bits are read without any
// rounding step; the short decimals take one.
const char* const kTexts[] = {"0.1",
                              "3.14159265358979323846264",
                              "1.18973149535723E4932",
                              "-2.5E-4940",
                              "123456789012345678901234567890",
                              "9007199254740993",
                              "-9223372036854775807",
                              "12.5",
                              "0.0200144866365979",
                              "1.5E-7"};

// What the core gives when called with the Linux default, the reference.
struct Results {
    std::vector<StiffnessTerms> terms;
    std::vector<long double> parsed;
    std::vector<std::string> formatted;
    long double span = 0;
};

Results Compute()
{
    Results r;
    for (const auto& p : kVariants)
        r.terms.push_back(SpindleStiffnessTerms(p.a, p.b, p.j1, p.j2, p.d1, p.do_));
    for (const char* text : kTexts)
        r.parsed.push_back(ParseNumberText(text, '.'));
    for (const auto& t : r.terms)
        r.formatted.push_back(FormatNumberText(t.T3, ','));
    for (long double v : r.parsed)
        r.formatted.push_back(FormatNumberText(v, '.'));
    r.span = *OptimalSpan(100, 100, 50, 100, 50);
    return r;
}

// Divisions outside the core, rounded by whatever setting is in force.
std::vector<long double> PlainQuotients()
{
    std::vector<long double> q;
    for (int divisor : {3, 7, 10, 11}) {
        volatile long double one = 1, d = divisor;
        q.push_back(one / d);
        q.push_back(-one / d);
    }
    return q;
}

class CallerControlWord : public testing::TestWithParam<CallerCase> {
protected:
    void SetUp() override
    {
        start_ = x87::GetControlWord();
        x87::SetControlWord(kLinuxDefault);
        reference_ = Compute();
        plainQuotients_ = PlainQuotients();
        std::feclearexcept(FE_ALL_EXCEPT);
        x87::SetControlWord(GetParam().controlWord);
    }
    void TearDown() override
    {
        std::feclearexcept(FE_ALL_EXCEPT);
        x87::SetControlWord(start_);
    }

    x87::ControlWord start_ = 0;
    Results reference_;
    std::vector<long double> plainQuotients_;
};

TEST(CallerControlWordReference, WholeNumbersAreExact)
{
    EXPECT_EQ(ParseNumberText("9007199254740993", '.'), 9007199254740993.0L); // 2^53 + 1
    EXPECT_EQ(ParseNumberText("-9223372036854775807", '.'), -9223372036854775807.0L);
}

TEST_P(CallerControlWord, GetsTheExtendedResultsAndItsOwnSettingBack)
{
    const auto& c = GetParam();
    if (c.changesArithmetic) { // the setting is in force, or the comparison below proves nothing
        ASSERT_NE(PlainQuotients(), plainQuotients_) << "the caller's setting did not take effect";
        std::feclearexcept(FE_ALL_EXCEPT);
    }

    const Results got = Compute();
    EXPECT_EQ(x87::GetControlWord(), c.controlWord);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "the caller's status flags were not restored";

    for (std::size_t i = 0; i < got.terms.size(); ++i) {
        EXPECT_EQ(got.terms[i].T1, reference_.terms[i].T1) << i;
        EXPECT_EQ(got.terms[i].T2, reference_.terms[i].T2) << i;
        EXPECT_EQ(got.terms[i].T3, reference_.terms[i].T3) << i;
        EXPECT_EQ(got.terms[i].S, reference_.terms[i].S) << i;
    }
    EXPECT_EQ(got.formatted, reference_.formatted);
    for (std::size_t i = 0; i < got.parsed.size(); ++i)
        EXPECT_EQ(got.parsed[i], reference_.parsed[i]) << kTexts[i];
    EXPECT_EQ(got.span, reference_.span);
    EXPECT_EQ(ParseNumberText("0.1", '.'), 0.1L);
}

// A fault leaves by an exception, never by a trap, and the setting is back after it.
TEST_P(CallerControlWord, FaultsAreExceptionsAndTheSettingIsBackAfterThem)
{
    const auto& c = GetParam();
    EXPECT_THROW(SpindleStiffness(300, 100, 100, 50, 1e1300L, 0), EOverflow);
    EXPECT_EQ(x87::GetControlWord(), c.controlWord);
    EXPECT_THROW(SpindleStiffness(1, 1, 1, 1, 1, 1), EZeroDivide);
    EXPECT_THROW(SpindleStiffness(0, 0, 1, 1, 1, 1), EInvalidOp);
    EXPECT_EQ(x87::GetControlWord(), c.controlWord);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, CallerControlWord,
                         testing::Values(CallerCase{"windows_53_bit", 0x027F, true},
                                         CallerCase{"single_24_bit", 0x007F, true},
                                         CallerCase{"upward_64_bit", 0x0B7F, true},
                                         CallerCase{"toward_zero_53_bit", 0x0E7F, true},
                                         // Division by zero, invalid operation and overflow would trap.
                                         CallerCase{"faults_unmasked", 0x0372, false},
                                         // Bits outside rounding, precision and masks are the caller's too.
                                         CallerCase{"infinity_control_bit", 0x127F, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The setting the C runtime hands to main(), before anything of ours ran: code
// outside the core (the standard library, Qt) runs with it, so its faults must
// be masked. Printed, as it is the platform's choice: the Windows loader sets
// 0x027F (53-bit precision), which mingw-w64's start-up code replaces by
// fninit's 0x037F unless a program links CRT_fp8.o; glibc starts with 0x037F.
const x87::ControlWord kAtStart = x87::GetControlWord();

TEST(X87AtStart, ExceptionsAreMasked)
{
    char text[8];
    std::snprintf(text, sizeof text, "%#06x", kAtStart);
    std::printf("x87 control word at start: %s\n", text);
    RecordProperty("x87ControlWordAtStart", text);
    EXPECT_EQ(kAtStart & 0x3F, 0x3F) << text;
}

} // namespace
