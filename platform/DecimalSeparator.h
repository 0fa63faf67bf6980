#pragma once
// The decimal separator of the user's notation: one character, held in one place.
// Every reader asks for it at the moment of use, since the user may change the
// regional settings while the program runs. Only the window's side holds it
// (platform_qt): the core takes the separator as a parameter of each call.

#include <optional>
#include <string_view>

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// What the separator becomes when the locale answers `answer` (UTF-8), or fails
// to answer (nullopt): the answer when it is exactly one character that fits our
// one-byte separator, "." otherwise - also for an empty or longer answer.
char DecimalSeparatorFromLocaleAnswer(std::optional<std::string_view> answer);
