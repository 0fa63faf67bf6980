#include "calc/NearestDecimal.h"

#include <cstdio>
#include <cstdlib>

long double NearestDecimal(long double n, int e)
{
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0Lfe%d", n, e);
    return std::strtold(digits, nullptr);
}
