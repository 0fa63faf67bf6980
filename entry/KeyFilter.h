#pragma once
// The decision for one character typed into an input field: the fields take an
// unsigned decimal number in the user's notation - digits, backspace and one
// decimal separator. A full stop always types the separator; a separator typed
// into an empty field becomes "0" and the separator. Refusals are sounds.

#include <optional>
#include <string>
#include <string_view>

// The two refusal sounds, by their system sound values.
enum class Beep : unsigned {
    Default = 0,    // a second separator: the system's default beep
    Refused = 0x78, // a character outside the allowed set
};

struct KeyDecision {
    char32_t passedOn = 0;              // what the field goes on to insert; 0 for nothing
    std::optional<std::string> newText; // set: the field's text is replaced by this...
    int caret = 0;                      // ...and the caret put here, nothing selected
    std::optional<Beep> beep;
};

inline constexpr char32_t kBackspace = 8;

// typed: the character as a Unicode code point; fieldText: the field's whole text
// before the keystroke (UTF-8); separator: the current decimal separator.
KeyDecision FilterKeystroke(char32_t typed, std::string_view fieldText, char separator);
