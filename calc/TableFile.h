#pragma once
// A table as a file: the table's own tab-separated text (the header, then each
// row's eight cell texts as they stand; UTF-8, LF), and the reading of that and
// of what veltaron-calc and spreadsheets write (tab, ";" or ","; with or
// without the header; BOM; CRLF). jшп is always computed again from the
// parameters; a file's jшп text only tells which decimal separator the row had.

#include "calc/ByteSource.h"
#include "calc/ResultsTable.h"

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

// A line that is not a variant: its number and why (the Add command's message).
struct TableLineFailure {
    std::uint64_t line = 0;
    std::string reason;
};

struct TableReadReport {
    std::vector<TableLineFailure> failures; // the first kKeptFailures of them
    std::uint64_t failedLines = 0;          // all of them
    std::uint64_t rows = 0;                 // rows handed on
    char delimiter = '\t';                  // the one the first non-empty line gave
    static constexpr std::size_t kKeptFailures = 50;
};

// A NUL byte: the input is not text, and none of it is taken.
class ENotText : public Exception {
public:
    explicit ENotText(std::uint64_t line);
    std::uint64_t line;
};

// The separator a row was written with. A number text holds at most one
// separator, and a text that holds one converts with that one only, so a row's
// converted texts (j1, j2, d1, a, b, do) name it; when they have none, its jшп
// text does; when neither has one, every separator gives the same values and
// `current` is taken.
char RowDecimalSeparator(const ParameterTexts& fields, std::string_view result, char current);

// Reads every line: the first non-empty line sets the delimiter (tab, else
// ";", else ",") and may be the header; empty lines are skipped; every other
// line is a variant of up to seven fields (and its jшп) converted as the Add
// command converts, with RowDecimalSeparator's separator, else the other one.
// Rows that convert go to `take`, in order; the others are in the report.
// With `dropUnendedLastLine`, a last line without its line end is left out:
// a line torn by a write cut short, not a row. Throws ENotText, or the
// source's StreamError; either way after some rows may have gone to `take`.
TableReadReport ReadTableRows(ByteSource& source, char currentSeparator,
                              const std::function<void(TableFileRow&&)>& take,
                              bool dropUnendedLastLine = false);

// The header line and one row's line, each with its LF.
std::string TableHeaderLine();
std::string TableRowLine(const ResultsTable& table, int row);
// The whole table as a file.
void WriteTable(const ResultsTable& table, ByteSink& sink);
