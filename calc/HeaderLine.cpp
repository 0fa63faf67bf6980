#include "calc/HeaderLine.h"

#include "calc/NumberText.h"

namespace {

bool IsNumber(std::string_view text, char decimalSeparator)
{
    try {
        ParseNumberText(text, decimalSeparator);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

} // namespace

bool IsHeaderLine(const ParameterTexts& fields, char decimalSeparator)
{
    if (fields == kParameterNames)
        return true;
    bool anyText = false;
    for (std::string_view field : fields) {
        if (field.empty())
            continue;
        if (IsNumber(field, decimalSeparator))
            return false;
        anyText = true;
    }
    return anyText;
}
