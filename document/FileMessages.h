#pragma once
// What both windows say when a table file or a recovery file is opened: the
// same words for the same outcome.

#include "calc/ResultsTable.h"
#include "calc/TableFile.h"
#include "document/JournalRows.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Throws Exception when the file has no row that converted: the table stays
// as it was. `name` is the file's name as shown.
void ThrowIfNoRows(const TableReadReport& report, const std::string& name);

// The word after a file that was not UTF-8: the encoding it was read in (a
// wrong guess shows as wrong letters in d2, never in the numbers); empty for
// UTF-8. "Сохранить" then asks for a name, as for a spreadsheet's file.
std::string EncodingText(const TableReadReport& report, const std::string& name);

// The word after a file opened with some of its rows left out.
std::string IncompleteOpenText(const TableReadReport& report, const std::string& name);

// Throws Exception when no ended program left a table to restore (`ended`
// tables are offered).
void ThrowIfNothingToRestore(std::size_t ended);
// Throws Exception when the recovery file `name` gave no whole row: the
// table stays as it was.
void ThrowIfNoRestoredRows(const ResultsTable& restored, const std::string& name);

// The word after a restore that skipped lines written only in part; empty
// when there were none.
std::string TornLinesText(const JournalReadReport& report);

// "3 строки", "1 строка", "12 строк".
std::string RowsText(std::int64_t rows);
