#pragma once
// Which edit fields the two clearing rules empty. Both pick fields by kind and
// name: at start every edit field is emptied; the Clear command empties all but
// the field that shows the maximum.

#include <string_view>

inline constexpr std::string_view kMaximumFieldName = "ResEd";

inline bool ClearCommandEmpties(std::string_view editFieldName)
{
    return editFieldName != kMaximumFieldName; // whole name, case-sensitive
}
