#pragma once
// Table files on disk: read whole or not at all (a missing, unreadable,
// non-text or too large file leaves nothing half read), written to a new file
// beside the old one and put in its place, so that a failed write keeps the
// old file whole.

#include "calc/ResultsTable.h"
#include "calc/TableFile.h"
#include "document/FileStamp.h"
#include "document/OpenedTable.h"

#include <functional>
#include <string>

// Reads the file at `path` into a new table, the jшп values computed again.
// Throws Exception with the reason (Russian) when the file cannot be taken at
// all; rows that do not convert are in the report.
OpenedTable ReadTableFile(const std::wstring& path, char currentSeparator);

// Writes the table to `path` and returns the new file's stamp. Anything but a
// regular file at `path` (a folder, a device such as CON or NUL, a pipe) is
// refused. Throws EInOutError with the system's reason; the old file is then
// untouched.
FileStamp WriteTableFile(const std::wstring& path, const ResultsTable& table);

// What a file holds, in the words of its failure: "таблица", "таблицу".
struct WrittenThing {
    std::string subject, object;
};

// Writes a new file at `path` through `write`, beside the old one and then put
// in its place, and returns its stamp. Anything but a regular file at `path`
// is refused. Throws EInOutError "Не удалось сохранить <object> в «name»:
// reason"; the old file is then untouched.
FileStamp WriteFileInPlace(const std::wstring& path, const WrittenThing& what,
                           const std::function<void(ByteSink&)>& write);
