#include "report/Stamp.h"

#include <algorithm>
#include <cstdio>

namespace report {

namespace {

template <typename... Fields>
std::string Formatted(const char* format, Fields... fields)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, fields...);
    if (length < 0)
        return {};
    return std::string(text, std::min(static_cast<std::size_t>(length), sizeof text - 1));
}

} // namespace

std::string StampText(const Time& when)
{
    return Formatted("%02d.%02d.%04d, %02d:%02d", when.day, when.month, when.year, when.hour, when.minute);
}

std::string FileStampText(const Time& when)
{
    return Formatted("%04d-%02d-%02d %02d-%02d", when.year, when.month, when.day, when.hour, when.minute);
}

} // namespace report
