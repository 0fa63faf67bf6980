#include "calc/SpindleParameter.h"

#include "calc/Variant.h"

namespace {

struct Entry {
    SpindleParameter parameter;
    ParameterColumn column; // its column in the table, which names it
    long double SpindleParameters::*member;
};

constexpr Entry kEntries[] = {
    {SpindleParameter::a, kAColumn, &SpindleParameters::a},
    {SpindleParameter::b, kBColumn, &SpindleParameters::b},
    {SpindleParameter::j1, kJ1Column, &SpindleParameters::j1},
    {SpindleParameter::j2, kJ2Column, &SpindleParameters::j2},
    {SpindleParameter::d1, kD1Column, &SpindleParameters::d1},
    {SpindleParameter::do_, kDoColumn, &SpindleParameters::do_},
};

const Entry& EntryOf(SpindleParameter parameter)
{
    for (const Entry& entry : kEntries)
        if (entry.parameter == parameter)
            return entry;
    return kEntries[0]; // unreachable: every enumerator has its entry
}

} // namespace

std::string_view SpindleParameterName(SpindleParameter parameter)
{
    return kParameterNames[EntryOf(parameter).column];
}

std::optional<SpindleParameter> SpindleParameterNamed(std::string_view name)
{
    for (const Entry& entry : kEntries)
        if (kParameterNames[entry.column] == name)
            return entry.parameter;
    return std::nullopt;
}

long double ValueOf(const SpindleParameters& variant, SpindleParameter parameter)
{
    return variant.*EntryOf(parameter).member;
}

SpindleParameters WithValue(SpindleParameters variant, SpindleParameter parameter, long double value)
{
    variant.*EntryOf(parameter).member = value;
    return variant;
}
