#pragma once
// Whether the first line of a table is its header rather than a variant.

#include "calc/Variant.h"

// `fields` are the line's first seven fields, in column order.
bool IsHeaderLine(const ParameterTexts& fields, char decimalSeparator);
