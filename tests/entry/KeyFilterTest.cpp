#include "entry/KeyFilter.h"
#include "entry/FieldClearing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct KeyCase {
    const char* name;
    char32_t typed;
    char separator;
    const char* textBefore;
    char32_t passedOn;
    std::optional<std::string> newText;
    std::optional<Beep> beep;
};

class KeyFilter : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilter, Decides)
{
    const auto& c = GetParam();
    const KeyDecision d = FilterKeystroke(c.typed, c.textBefore, c.separator);
    EXPECT_EQ(d.passedOn, c.passedOn);
    EXPECT_EQ(d.newText, c.newText);
    if (d.newText) {
        EXPECT_EQ(d.caret, 2);
    }
    EXPECT_EQ(d.beep, c.beep);
}

const auto kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Keystrokes, KeyFilter,
    testing::Values(KeyCase{"digit", U'7', ',', "12", U'7', kNone, kNone},
                    KeyCase{"digit_point_locale", U'0', '.', "", U'0', kNone, kNone},
                    KeyCase{"full_stop_becomes_comma", U'.', ',', "12", U',', kNone, kNone},
                    KeyCase{"full_stop_stays", U'.', '.', "12", U'.', kNone, kNone},
                    KeyCase{"comma_is_separator", U',', ',', "12", U',', kNone, kNone},
                    KeyCase{"comma_not_separator", U',', '.', "12", 0, kNone, Beep::Refused},
                    KeyCase{"backspace", 8, ',', "12", 8, kNone, kNone},
                    KeyCase{"second_separator", U',', ',', "12,5", 0, kNone, Beep::Default},
                    KeyCase{"second_separator_by_full_stop", U'.', ',', "12,5", 0, kNone, Beep::Default},
                    KeyCase{"separator_anywhere", U'.', '.', ".5", 0, kNone, Beep::Default},
                    KeyCase{"leading_zero_comma", U'.', ',', "", 0, "0,", kNone},
                    KeyCase{"leading_zero_point", U'.', '.', "", 0, "0.", kNone},
                    KeyCase{"leading_zero_typed_comma", U',', ',', "", 0, "0,", kNone},
                    KeyCase{"separator_into_digits", U',', ',', "125", U',', kNone, kNone},
                    KeyCase{"old_separator_not_recognised", U'.', '.', "12,5", U'.', kNone, kNone},
                    KeyCase{"ctrl_c", 3, ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"ctrl_v", 22, ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"ctrl_x", 24, ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"ctrl_z", 26, ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"shift_enter", 13, ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"ctrl_enter", 10, ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"shift_esc", 27, ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"latin_letter", U'e', ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"exponent_letter", U'E', ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"cyrillic_letter", U'ж', ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"cyrillic_capital", U'Б', ',', "", 0, kNone, Beep::Refused},
                    KeyCase{"space", U' ', ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"minus", U'-', ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"plus", U'+', ',', "", 0, kNone, Beep::Refused},
                    KeyCase{"nul", 0, ',', "12", 0, kNone, Beep::Refused},
                    // A code point whose low byte is a digit is still not one.
                    KeyCase{"wide_char_low_byte_digit", 0x0431, ',', "12", 0, kNone, Beep::Refused},
                    KeyCase{"wide_char_low_byte_comma", 0x012C, ',', "12", 0, kNone, Beep::Refused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldClearing, OnlyTheMaximumFieldIsKept)
{
    EXPECT_FALSE(ClearCommandEmpties("ResEd"));
    for (const char* name :
         {"J1Ed", "J2Ed", "d1Ed", "d2Ed", "aEd", "bEd", "doEd", "resEd", "ResEd ", "ResEdit"})
        EXPECT_TRUE(ClearCommandEmpties(name)) << name;
}

} // namespace
