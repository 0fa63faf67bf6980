// The header of a table is a line that cannot be a variant; a first row with
// a typo is a variant (which then fails), never taken for the header.

#include "calc/HeaderLine.h"

#include <gtest/gtest.h>

namespace {

struct HeaderCase {
    const char* name;
    ParameterTexts fields;
    char separator;
    bool header;
};

class HeaderLineTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderLineTest, OnlyALineThatCannotBeAVariant)
{
    const HeaderCase& c = GetParam();
    EXPECT_EQ(IsHeaderLine(c.fields, c.separator), c.header);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HeaderLineTest,
    testing::Values(
        HeaderCase{"column_names", {"j1", "j2", "d1", "d2", "a", "b", "do"}, '.', true},
        HeaderCase{"other_names", {"Жёсткость 1", "Жёсткость 2", "", "", "a", "b", "do"}, ',', true},
        HeaderCase{"a_variant", {"100", "50", "100", "90", "300", "100", "50"}, '.', false},
        HeaderCase{"typo_in_j1", {"1OO", "50", "100", "90", "300", "100", "50"}, '.', false},
        HeaderCase{"decimal_comma_in_j1", {"10,0", "50", "100", "90", "300", "100", "50"}, '.', false},
        HeaderCase{"empty_j1", {"", "50", "100", "90", "300", "100", "50"}, '.', false},
        HeaderCase{"j1_out_of_range", {"1E5000", "50", "100", "90", "300", "100", "50"}, '.', false},
        HeaderCase{"one_number_among_names", {"j1", "j2", "d1", "90", "a", "b", "do"}, '.', false},
        HeaderCase{
            "names_with_one_number_in_the_notation", {"j1", "j2", "d1", "d2", "a", "b", "1,5"}, ',', false},
        HeaderCase{"only_empty_fields", {"", "", "", "", "", "", ""}, '.', false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
