#pragma once
// Whether the first line of a table is its header rather than a variant.

#include "calc/Variant.h"

// `fields` are the line's first seven fields, in column order. A header is a
// line that cannot be a variant: its fields are the table's column names
// (kParameterNames), or none of its seven fields is a number and at least one
// is not empty. A first row with a typo in one field is a variant, and fails
// as one, with a message.
bool IsHeaderLine(const ParameterTexts& fields, char decimalSeparator);
