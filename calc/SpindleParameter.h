#pragma once
// One of the formula's six parameters, chosen as a plot's horizontal axis or
// named in a lever: the one place that names them and reaches their values.

#include "calc/Stiffness.h"

#include <array>
#include <optional>
#include <string_view>

enum class SpindleParameter { a, b, j1, j2, d1, do_ };

// In the order the plot offers them: the span first, as the plot began.
inline constexpr std::array<SpindleParameter, 6> kSpindleParameters = {
    SpindleParameter::a,  SpindleParameter::b,  SpindleParameter::j1,
    SpindleParameter::j2, SpindleParameter::d1, SpindleParameter::do_};

// "a", "b", "j1", "j2", "d1", "do": the names of the table's columns.
std::string_view SpindleParameterName(SpindleParameter parameter);

// The parameter of that name (exactly as above); empty for any other text.
std::optional<SpindleParameter> SpindleParameterNamed(std::string_view name);

long double ValueOf(const SpindleParameters& variant, SpindleParameter parameter);

// The variant with that one parameter replaced.
SpindleParameters WithValue(SpindleParameters variant, SpindleParameter parameter, long double value);
