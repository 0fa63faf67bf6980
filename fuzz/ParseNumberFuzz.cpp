// Arbitrary bytes into the number parser, with either separator. It must never
// crash, and every text it accepts must have a number text that converts back
// to a value with the same number text.

#include "calc/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    long double value;
    try {
        value = ParseNumberText(text, separator);
    } catch (const EConvertError&) {
        return 0;
    }
    // Past this point nothing may throw: a number text is always a number.
    const std::string once = FormatNumberText(value, separator);
    const std::string twice = FormatNumberText(ParseNumberText(once, separator), separator);
    if (once != twice) {
        std::fprintf(stderr, "round trip changed %s into %s\n", once.c_str(), twice.c_str());
        std::abort();
    }
    return 0;
}
