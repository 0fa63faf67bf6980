#pragma once
// The table kept on disk after every change, so that the last one comes back
// after any end of the program - Exit, a crash, SIGKILL. One file per running
// program, in the table file's format, held by a lock file while the program
// runs: two programs never write into each other's, and the table of "the
// program that ended last" is the newest file that no running program holds.
//
// An Add appends its row's line (one write, no rewrite: constant time at any
// size); Clear, Open and Restore write the whole new table to a temporary file
// and rename it, so the file only ever holds the current table. A line torn by
// a kill in the middle of a write has no line end and is left out when read.

#include "calc/ResultsTable.h"

#include <QFile>
#include <QLockFile>
#include <QString>

#include <memory>

class RecoveryFile {
public:
    // `folder` holds the recovery files: by default the user's data folder's
    // "recovery" (QStandardPaths::AppDataLocation).
    explicit RecoveryFile(QString folder = DefaultFolder());
    // A program that ends keeps its file, stamped with the time it ended.
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    static QString DefaultFolder();

    // Table rows first to first + count - 1 have just been appended.
    // Both throw EInOutError with the system's reason.
    void Append(const ResultsTable& table, int first, int count);
    // The table is new as a whole.
    void Rewrite(const ResultsTable& table);

    // The file of the program that ended last: the newest one that no running
    // program holds (this one's own never). Empty when there is none.
    QString LastEnded() const;
    // This program's own file; empty until the first change.
    QString Path() const { return path_; }

private:
    void Create();
    void RemoveOldFiles() const;

    QString folder_;
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QFile file_;
};
