#include "calc/NumberText.h"

#include "calc/PowersOfTen.h"
#include "calc/X87Environment.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

[[noreturn]] void Reject(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    throw EConvertError(std::move(message));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits before and after the separator, read as one integer: value * 10,
// then + digit, each rounded to a 64-bit significand. While the integer fits in
// 64 bits both steps are exact, so it is kept in an integer until it would not.
class DigitAccumulator {
public:
    void Push(unsigned digit)
    {
        if (!wide_) {
            if (exact_ <= (UINT64_MAX - digit) / 10) {
                exact_ = exact_ * 10 + digit;
                return;
            }
            wide_ = true;
            rounded_ = static_cast<long double>(exact_);
        }
        rounded_ = rounded_ * 10;
        rounded_ = rounded_ + digit;
    }
    long double Value() const { return wide_ ? rounded_ : static_cast<long double>(exact_); }

private:
    bool wide_ = false;
    std::uint64_t exact_ = 0;
    long double rounded_ = 0;
};

} // namespace

long double ParseNumberText(std::string_view text, char decimalSeparator)
{
    X87Environment fpu;
    const std::size_t end = text.size();
    std::size_t i = 0;

    while (i < end && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    DigitAccumulator digits;
    bool mantissaSeen = false;
    while (i < end && IsDigit(text[i])) {
        digits.Push(text[i++] - '0');
        mantissaSeen = true;
    }
    long long fractionDigits = 0;
    if (i < end && text[i] == decimalSeparator) {
        ++i;
        mantissaSeen = true;
        while (i < end && IsDigit(text[i])) {
            digits.Push(text[i++] - '0');
            ++fractionDigits;
        }
    }
    if (!mantissaSeen)
        Reject(text);

    long long exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // Digits are taken while the exponent so far is below 500; a further one
        // is left unread and so makes the text invalid.
        while (i < end && IsDigit(text[i]) && exponent < 500)
            exponent = exponent * 10 + (text[i++] - '0');
        if (exponentNegative)
            exponent = -exponent;
    }

    while (i < end && text[i] == ' ')
        ++i;
    if (i != end)
        Reject(text);

    const long long power = exponent - fractionDigits;
    long double value = 0;
    if (power > -powers_of_ten::kVanishing)
        value = powers_of_ten::Scale(digits.Value(), power);
    if (negative)
        value = -value;
    if (std::isinf(value))
        Reject(text);
    return value;
}

namespace {

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;

// Up to 15 significant digits (no trailing zeros) and the decimal exponent E,
// so that the magnitude is 0.d1d2d3... * 10^E.
struct Digits {
    char text[16];
    int count;
    int E;
};

// Scaled to an 18-digit integer, rounded, then cut to 15 digits: two roundings.
Digits SignificantDigits(long double magnitude)
{
    const int binaryExponent = std::ilogb(magnitude); // magnitude = f * 2^e, 1 <= f < 2
    // floor(e * 19728 / 65536) + 1: the decimal exponent or one less while |e| < 681.
    int E = ((binaryExponent * 19728) >> 16) + 1;

    long double scaled = std::rint(powers_of_ten::Scale(magnitude, 18 - E));
    // Far from 1 the estimate can be one further off; correct it rather than
    // produce a leading zero or a 20-digit integer.
    if (scaled < 1e17L) {
        --E;
        scaled = std::rint(powers_of_ten::Scale(magnitude, 18 - E));
    } else if (scaled >= 1e19L) {
        ++E;
        scaled = std::rint(powers_of_ten::Scale(magnitude, 18 - E));
    }
    if (scaled >= 1e18L) {
        scaled = scaled / 10;
        scaled = std::rint(scaled);
        ++E;
    }

    const auto eighteen = static_cast<std::uint64_t>(scaled);
    std::uint64_t fifteen = eighteen / 1000;
    if ((eighteen / 100) % 10 >= 5)
        ++fifteen;

    Digits d{};
    d.E = E;
    if (fifteen >= kTen15) { // a carry through all nines
        d.text[0] = '1';
        d.count = 1;
        ++d.E;
        return d;
    }
    while (fifteen % 10 == 0)
        fifteen /= 10;
    char reversed[16];
    int n = 0;
    for (; fifteen != 0; fifteen /= 10)
        reversed[n++] = static_cast<char>('0' + fifteen % 10);
    for (int k = 0; k < n; ++k)
        d.text[k] = reversed[n - 1 - k];
    d.count = n;
    return d;
}

} // namespace

std::string FormatNumberText(long double value, char decimalSeparator)
{
    X87Environment fpu;
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    const long double magnitude = std::fabs(value);
    if (!(magnitude >= LDBL_MIN)) // zero, negative zero and the subnormal range
        return "0";

    const Digits d = SignificantDigits(magnitude);
    char out[32];
    int n = 0;
    if (std::signbit(value))
        out[n++] = '-';

    if (d.E > 15 || d.E < -3) {
        out[n++] = d.text[0];
        if (d.count > 1) {
            out[n++] = decimalSeparator;
            for (int k = 1; k < d.count; ++k)
                out[n++] = d.text[k];
        }
        out[n++] = 'E';
        int shown = d.E - 1;
        if (shown < 0) {
            out[n++] = '-';
            shown = -shown;
        }
        char reversed[8];
        int m = 0;
        do {
            reversed[m++] = static_cast<char>('0' + shown % 10);
            shown /= 10;
        } while (shown != 0);
        while (m > 0)
            out[n++] = reversed[--m];
    } else if (d.E >= 1) {
        for (int k = 0; k < d.E; ++k)
            out[n++] = k < d.count ? d.text[k] : '0';
        if (d.count > d.E) {
            out[n++] = decimalSeparator;
            for (int k = d.E; k < d.count; ++k)
                out[n++] = d.text[k];
        }
    } else {
        out[n++] = '0';
        out[n++] = decimalSeparator;
        for (int k = 0; k < -d.E; ++k)
            out[n++] = '0';
        for (int k = 0; k < d.count; ++k)
            out[n++] = d.text[k];
    }
    return std::string(out, n);
}
