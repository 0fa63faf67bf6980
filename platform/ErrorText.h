#pragma once
// The text the error box shows for a failure's message.

#include <string>
#include <string_view>

// A message whose last character sorts above the full stop (a letter, a digit,
// "?", ":", "/", any non-ASCII character) gains a full stop; one ending in ".",
// "!", ")", a quote, a comma, a hyphen or a space, and the empty message, stay.
std::string ErrorBoxText(std::string_view message);
