#include "platform/DecimalSeparator.h"

char DecimalSeparatorFromLocaleAnswer(std::optional<std::string_view> answer)
{
    // Texts are UTF-8, so only an ASCII character is a single byte; anything else
    // cannot be held as the one-character separator and counts as no answer.
    if (answer && answer->size() == 1 && static_cast<unsigned char>((*answer)[0]) < 0x80)
        return (*answer)[0];
    return '.';
}
