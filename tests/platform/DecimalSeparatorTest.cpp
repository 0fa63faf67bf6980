#include "platform/DecimalSeparator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

struct LocaleCase {
    std::optional<std::string_view> answer;
    char separator;
};

class SeparatorFromLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(SeparatorFromLocale, TakesOneCharacterOrFullStop)
{
    EXPECT_EQ(DecimalSeparatorFromLocaleAnswer(GetParam().answer), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(Answers, SeparatorFromLocale,
                         testing::Values(LocaleCase{",", ','}, LocaleCase{".", '.'}, LocaleCase{"'", '\''},
                                         LocaleCase{std::nullopt, '.'}, LocaleCase{"", '.'},
                                         LocaleCase{",,", '.'}, LocaleCase{" ,", '.'},
                                         LocaleCase{"\u066B", '.'}, // Arabic decimal separator: not one byte
                                         LocaleCase{"\u00B7", '.'}));

} // namespace
