#include "entry/KeyFilter.h"

KeyDecision FilterKeystroke(char32_t typed, std::string_view fieldText, char separator)
{
    const auto sep = static_cast<char32_t>(static_cast<unsigned char>(separator));
    KeyDecision d;
    d.passedOn = typed == U'.' ? sep : typed;

    const bool isDigit = d.passedOn >= U'0' && d.passedOn <= U'9';
    if (d.passedOn != kBackspace && !isDigit && d.passedOn != sep) {
        d.passedOn = 0;
        d.beep = Beep::Refused;
        return d;
    }
    if (d.passedOn != sep)
        return d;

    // Both separator rules look at the whole text, not at caret or selection.
    if (fieldText.find(separator) != std::string_view::npos) {
        d.passedOn = 0;
        d.beep = Beep::Default;
    } else if (fieldText.empty()) {
        d.passedOn = 0;
        d.newText = std::string{'0', separator};
        d.caret = 2;
    }
    return d;
}
