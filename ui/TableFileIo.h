#pragma once
// Table files on disk: opened whole or not at all (a missing, unreadable,
// non-text or too large file leaves nothing half read), written through a
// temporary file so that a failed write keeps the old file whole.

#include "calc/ResultsTable.h"
#include "calc/TableFile.h"

#include <QFileDevice>
#include <QString>

#include <string>

// A table file is read into memory whole, so there is a bound: about 300,000
// rows of the usual width, far more than a comparison holds.
inline constexpr qint64 kMaxTableFileBytes = 16 * 1024 * 1024;

struct OpenedTable {
    ResultsTable table;
    TableReadReport report;
};

// Reads the file at `path` into a new table, the jшп values computed again.
// Throws Exception with the reason (Russian) when the file cannot be taken at
// all; rows that do not convert are in the report.
OpenedTable ReadTableFile(const QString& path, char currentSeparator, bool dropUnendedLastLine = false);

// Writes the table to `path` through QSaveFile. Throws EInOutError with the
// system's reason; the old file is then untouched.
void WriteTableFile(const QString& path, const ResultsTable& table);

// Writes all of `bytes` to an unbuffered file, or fails with the file's error
// set. A write the system cuts short (a full disk, a size limit) is written
// on until the system names its reason: Qt reports a short write as success.
bool WriteWhole(QFileDevice& file, std::string_view bytes);

// Writes to an unbuffered file through WriteWhole; throws StreamError with
// the file's reason. A table goes out in WriteTable's blocks, never held whole.
class FileDeviceSink : public ByteSink {
public:
    explicit FileDeviceSink(QFileDevice& file) : file_(file) {}
    void Write(std::string_view bytes) override;

private:
    QFileDevice& file_;
};

// "строка N: reason" for each kept failure, one a line, and how many more.
std::string FailureLines(const TableReadReport& report);
