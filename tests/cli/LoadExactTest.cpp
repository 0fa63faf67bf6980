// veltaron-calc's --load and --optimum fields against exact rational values of
// the formulas (π as the formula's constant): each text must be the exact
// value rounded to 15 significant digits, give or take the 80-bit result's own
// last-place error. The inputs are read with the C library's strtold. Two
// values are taken as the core computes them, as inputs: the table's jшп
// (its own rounding steps, which the core's tests check; with do close to d1
// they are far from the exact value), of which y is P times, and the optimal span.

#include "ExactReference.h"
#include "calc/OptimalSpan.h"
#include "calc/Stiffness.h"
#include "cli/Run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

const mpq_class kPi = Exact(0xC.90FDAA22168C235p-2L);

struct Exacts {
    mpq_class S, y, theta1, theta;
};

// From the model: y = P S for the table's S, and the two tilts.
Exacts ExactsOf(long double S, long double a80, long double b80, long double j180, long double j280,
                long double d180, long double bore80, long double P80)
{
    const mpq_class a = Exact(a80), b = Exact(b80), j1 = Exact(j180), j2 = Exact(j280), d1 = Exact(d180),
                    bore = Exact(bore80), P = Exact(P80);
    const mpq_class I = kPi * (d1 * d1 * d1 * d1 - bore * bore * bore * bore) / 64;
    Exacts e;
    e.S = Exact(S);
    e.y = P * e.S;
    const mpq_class supports = (a + b) / (j1 * a * a) + b / (j2 * a * a);
    e.theta1 = P * (supports + a * b / (60000 * I));
    e.theta = P * (supports + b * (2 * a + 3 * b) / (120000 * I));
    return e;
}

mpq_class PowerOfTen(long e)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
    return e < 0 ? mpq_class(1, p) : mpq_class(p);
}

// The exact value of a number text such as "-6,67753164411507E4927", and its
// count of significant digits.
mpq_class DecimalOf(std::string_view text, char separator, int& digits)
{
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::string significand;
    long exponent = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == separator)
            exponent = -static_cast<long>(text.size() - i - 1);
        else
            significand += text[i];
    }
    if (i < text.size()) {
        // The fraction's length counted up to the E, not to the text's end.
        const std::size_t separatorAt = text.substr(0, i).find(separator);
        exponent = separatorAt == std::string_view::npos ? 0 : -static_cast<long>(i - separatorAt - 1);
        exponent += std::stol(std::string(text.substr(i + 1)));
    }
    const std::size_t firstDigit = significand.find_first_not_of('0');
    digits = firstDigit == std::string::npos ? 0 : static_cast<int>(significand.size() - firstDigit);
    mpq_class value(mpz_class(significand, 10));
    value *= PowerOfTen(exponent);
    return negative ? mpq_class(-value) : value;
}

// The text is `exact` rounded to 15 significant digits, within a few units in
// the last place of the 80-bit value it was written from.
void ExpectText(const std::string& text, const mpq_class& exact, char separator, const std::string& what)
{
    if (exact == 0) {
        EXPECT_EQ(text, "0") << what;
        return;
    }
    ASSERT_FALSE(text.empty()) << what;
    int digits = 0;
    const mpq_class value = DecimalOf(text, separator, digits);
    EXPECT_LE(digits, 15) << what << ": " << text;
    // 10^e <= |exact| < 10^(e+1), from the binary exponent and one correction each way.
    const mpq_class magnitude = abs(exact);
    long e = static_cast<long>(static_cast<double>(FloorLog2(magnitude)) * 0.30102999566398120);
    while (PowerOfTen(e) > magnitude)
        --e;
    while (PowerOfTen(e + 1) <= magnitude)
        ++e;
    mpq_class slack = magnitude;
    mpq_div_2exp(slack.get_mpq_t(), slack.get_mpq_t(), 58);
    const mpq_class allowed = PowerOfTen(e - 14) / 2 + slack;
    EXPECT_LE(abs(value - exact), allowed) << what << ": " << text << " against " << exact.get_d();
}

std::vector<std::string> FieldsOf(const std::string& line, char delimiter)
{
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = line.find(delimiter, begin);
        fields.push_back(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos)
            return fields;
        begin = end + 1;
    }
}

struct LoadCase {
    const char* name;
    // The row's texts in the table's order, and the force, in the notation of `separator`.
    const char *j1, *j2, *d1, *a, *b, *bore, *P;
    char separator = '.';
};

long double Read(const char* text, char separator)
{
    std::string c(text);
    for (char& ch : c)
        if (ch == separator)
            ch = '.';
    return std::strtold(c.c_str(), nullptr);
}

class LoadExactTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadExactTest, FieldsAreTheExactValuesToFifteenDigits)
{
    const LoadCase& c = GetParam();
    const char delimiter = c.separator == ',' ? ';' : '\t';
    const std::string row = std::string(c.j1) + delimiter + c.j2 + delimiter + c.d1 + delimiter + delimiter +
                            c.a + delimiter + c.b + delimiter + c.bore;
    const std::string input = row + "\n"; // the source reads it in place
    MemorySource in(input);
    StringSink out, err;
    const int status = RunCalc(
        {"--load", c.P, "--optimum", "--decimal-separator", std::string(1, c.separator)}, in, out, err);
    ASSERT_EQ(status, 0) << err.text;
    ASSERT_EQ(out.text.back(), '\n');
    const std::vector<std::string> fields = FieldsOf(out.text.substr(0, out.text.size() - 1), delimiter);
    ASSERT_EQ(fields.size(), 16u) << out.text;

    const char s = c.separator;
    const long double a = Read(c.a, s), b = Read(c.b, s), j1 = Read(c.j1, s), j2 = Read(c.j2, s);
    const long double d1 = Read(c.d1, s), bore = Read(c.bore, s), P = Read(c.P, s);
    const Exacts row80 = ExactsOf(SpindleStiffness(a, b, j1, j2, d1, bore), a, b, j1, j2, d1, bore, P);
    ExpectText(fields[7], row80.S, s, "jшп");
    ExpectText(fields[8], row80.y, s, "y");
    ExpectText(fields[9], row80.theta1, s, "θ₁");
    ExpectText(fields[10], row80.theta, s, "θ");

    const auto span = OptimalSpan(b, j1, j2, d1, bore);
    if (!span) {
        for (std::size_t i = 11; i < 16; ++i)
            EXPECT_EQ(fields[i], "") << i;
        return;
    }
    const Exacts there =
        ExactsOf(SpindleStiffness(*span, b, j1, j2, d1, bore), *span, b, j1, j2, d1, bore, P);
    ExpectText(fields[11], Exact(*span), s, "оптимальное a");
    ExpectText(fields[12], there.S, s, "jшп при оптимальном a");
    ExpectText(fields[13], there.y, s, "y при оптимальном a");
    ExpectText(fields[14], there.theta1, s, "θ₁ при оптимальном a");
    ExpectText(fields[15], there.theta, s, "θ при оптимальном a");
}

INSTANTIATE_TEST_SUITE_P(
    Variants, LoadExactTest,
    testing::Values(
        LoadCase{"worked_example", "100", "50", "100", "300", "100", "50", "1000"},
        LoadCase{"no_overhang", "100", "50", "100", "300", "0", "50", "1000"},
        LoadCase{"solid_spindle_force_the_other_way", "100", "50", "100", "300", "100", "0", "-2500,5", ','},
        LoadCase{"no_force", "100", "50", "100", "300", "100", "50", "0"},
        LoadCase{"bore_close_to_d1", "100", "50", "100", "300", "100", "99.999999", "1000"},
        LoadCase{"span_tiny_against_the_overhang", "100", "50", "100", "1E-9", "100", "50", "1000"},
        LoadCase{"span_huge_against_the_overhang", "100", "50", "100", "1E12", "1E-6", "50", "1000"},
        LoadCase{"every_input_huge", "1E1200", "1E1200", "1E1200", "1E1200", "1E1200", "1E1100", "1E1200"},
        LoadCase{"every_input_tiny", "1E-1200", "1E-1200", "1E-1200", "1E-1200", "1E-1200", "0", "1E-1200"},
        LoadCase{"decimals", "123.456", "78.9", "87.5", "412.25", "97.125", "33.3", "1234.5"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
