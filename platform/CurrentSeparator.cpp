#include "platform/DecimalSeparator.h"

namespace {
// Until the application has asked the locale, numbers are written the C way.
char currentSeparator = '.';
}

char DecimalSeparator() { return currentSeparator; }

void SetDecimalSeparator(char separator) { currentSeparator = separator; }
