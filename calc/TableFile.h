#pragma once
// A table as a file: the table's own tab-separated text (the header, then each
// row's eight cell texts as they stand; UTF-8, LF), and the reading of that and
// of what veltaron-calc and spreadsheets write (tab, ";" or ","; with or
// without the header; BOM; CRLF). jшп is always computed again from the
// parameters; a file's jшп text only tells which decimal separator the row had.

#include "calc/ByteSource.h"
#include "calc/ResultsTable.h"
#include "calc/TableRecord.h"
#include "calc/TextEncoding.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A row read and computed, with the decimal separator it was read with (its
// jшп text is to be written with that one, so that the cells come back as they
// were saved) and its line in the input (from 1).
struct TableFileRow {
    ResultsTable::Variant variant;
    char separator = '.';
    std::uint64_t line = 0;
};

// The row of seven parameter texts converted with `separator` (d2 is only
// copied). Throws the conversion's EConvertError or the formula's fault.
TableFileRow ConvertRow(const ParameterTexts& fields, char separator);

// A line that is not a variant: its number, the field at fault (its column's
// name; empty when the row as a whole is) and why (the Add command's message).
struct TableLineFailure {
    std::uint64_t line = 0;
    std::string reason;
    std::string field;
};

// "строка N, d1: reason" (or "строка N: reason" without a field).
std::string FailureText(const TableLineFailure& failure);

struct TableReadReport {
    std::vector<TableLineFailure> failures; // the first kKeptFailures of them
    std::uint64_t failedLines = 0;          // all of them
    std::uint64_t rows = 0;                 // rows handed on
    char delimiter = '\t';                  // the one the first non-empty line gave
    // How the text was read: UTF-16 by its byte-order mark; Windows-1251 when
    // a line was not UTF-8 (the first such line given); else UTF-8.
    TextEncoding encoding = TextEncoding::Utf8;
    std::uint64_t firstWindows1251Line = 0;
    static constexpr std::size_t kKeptFailures = 50;
};

// The separator a row was written with. A number text holds at most one
// separator, and a text that holds one converts with that one only, so a row's
// converted texts (j1, j2, d1, a, b, do) name it; when they have none, its jшп
// text does; when neither has one, every separator gives the same values and
// `current` is taken.
char RowDecimalSeparator(const ParameterTexts& fields, std::string_view result, char current);

// Reads every line: the first non-empty line sets the delimiter (tab, else
// ";", else ",") and may be the header; empty lines are skipped; every other
// record (TableRecord: quoted CSV fields read, UTF-16 and Windows-1251 turned
// into UTF-8) is a variant of up to seven fields (and its jшп) converted as
// the Add command converts, with RowDecimalSeparator's separator, else the
// other one. A record whose field holds a tab or a line end is refused
// (RecordFieldFault): the table could not keep it.
// Rows that convert go to `take`, in order; the others are in the report.
// With `dropUnendedLastLine`, a last line without its line end is left out:
// a line torn by a write cut short, not a row. Throws ENotText, or the
// source's StreamError; either way after some rows may have gone to `take`.
TableReadReport ReadTableRows(ByteSource& source, char currentSeparator,
                              const std::function<void(TableFileRow&&)>& take,
                              bool dropUnendedLastLine = false);

// A cell with a tab or a line end, which the table's format cannot keep in
// its column: nothing is written.
class ECellNotWritable : public Exception {
public:
    ECellNotWritable(int row, int column);
};

// The header line and one row's line, each with its LF. Throws ECellNotWritable.
std::string TableHeaderLine();
std::string TableRowLine(const ResultsTable& table, int row);
// The whole table as a file. Throws ECellNotWritable before writing the row
// with such a cell, or StreamError.
void WriteTable(const ResultsTable& table, ByteSink& sink);
