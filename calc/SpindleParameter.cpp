#include "calc/SpindleParameter.h"

namespace {

struct Entry {
    SpindleParameter parameter;
    std::string_view name;
    long double SpindleParameters::*member;
};

constexpr Entry kEntries[] = {
    {SpindleParameter::a, "a", &SpindleParameters::a},
    {SpindleParameter::b, "b", &SpindleParameters::b},
    {SpindleParameter::j1, "j1", &SpindleParameters::j1},
    {SpindleParameter::j2, "j2", &SpindleParameters::j2},
    {SpindleParameter::d1, "d1", &SpindleParameters::d1},
    {SpindleParameter::do_, "do", &SpindleParameters::do_},
};

const Entry& EntryOf(SpindleParameter parameter)
{
    for (const Entry& entry : kEntries)
        if (entry.parameter == parameter)
            return entry;
    return kEntries[0]; // unreachable: every enumerator has its entry
}

} // namespace

std::string_view SpindleParameterName(SpindleParameter parameter) { return EntryOf(parameter).name; }

std::optional<SpindleParameter> SpindleParameterNamed(std::string_view name)
{
    for (const Entry& entry : kEntries)
        if (entry.name == name)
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
