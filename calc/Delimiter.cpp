#include "calc/Delimiter.h"

char DetectDelimiter(std::string_view line, char decimalSeparator)
{
    if (line.find('\t') != std::string_view::npos)
        return '\t';
    if (line.find(';') != std::string_view::npos)
        return ';';
    if (decimalSeparator != ',' && line.find(',') != std::string_view::npos)
        return ',';
    return '\t';
}
