#pragma once
// The field delimiter of an input that does not name one.

#include <string_view>

// Tab when the line has one (what the window's Ctrl+C gives), else ";" (a
// spreadsheet's export where the decimal separator is ","), else "," unless
// that is the decimal separator; a line with none of them is one field, and
// tab is taken.
char DetectDelimiter(std::string_view line, char decimalSeparator);
