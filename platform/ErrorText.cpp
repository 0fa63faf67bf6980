#include "platform/ErrorText.h"

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // In UTF-8 the last byte of a non-ASCII character is 0x80 or above, so one
    // byte comparison covers both cases.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}
