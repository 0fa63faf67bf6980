#include "calc/HeaderLine.h"

#include "calc/NumberText.h"

bool IsHeaderLine(const ParameterTexts& fields, char decimalSeparator)
{
    try {
        ParseNumberText(fields[kJ1Column], decimalSeparator);
        return false;
    } catch (const EConvertError&) {
        return true;
    }
}
