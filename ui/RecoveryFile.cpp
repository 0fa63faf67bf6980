#include "ui/RecoveryFile.h"

#include "calc/TableFile.h"
#include "platform/Exceptions.h"
#include "ui/TableFileIo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString kPattern = QStringLiteral("table-*.tsv");

std::string Reason(const QFileDevice& file) { return file.errorString().toStdString(); }

[[noreturn]] void Fail(const QString& path, const std::string& reason)
{
    throw EInOutError("Не удалось записать файл восстановления " +
                      QDir::toNativeSeparators(path).toStdString() + ": " + reason);
}

// Whether the file's program has ended: its lock can be taken (a lock left by
// a killed program is stale, its process gone). Age alone never makes a lock
// stale: a program may run for days.
bool Unheld(const QString& path)
{
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return false;
    lock.unlock();
    return true;
}

QFileInfoList Newest(const QString& folder)
{
    return QDir(folder).entryInfoList({kPattern}, QDir::Files, QDir::Time);
}
} // namespace

RecoveryFile::RecoveryFile(QString folder) : folder_(std::move(folder)) {}

RecoveryFile::~RecoveryFile()
{
    if (file_.isOpen())
        file_.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}

QString RecoveryFile::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

void RecoveryFile::Create()
{
    if (!QDir().mkpath(folder_))
        Fail(folder_, "папку не создать");
    const QString name = QStringLiteral("table-%1-%2.tsv")
                             .arg(QDateTime::currentMSecsSinceEpoch())
                             .arg(QCoreApplication::applicationPid());
    const QString path = QDir(folder_).filePath(name);
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        Fail(path, "файл блокировки занят");
    RemoveOldFiles();
    lock_ = std::move(lock);
    path_ = path;
}

void RecoveryFile::RemoveOldFiles() const
{
    // Only the newest ended table can be restored; the older ones go.
    bool newestKept = false;
    for (const QFileInfo& info : Newest(folder_)) {
        if (info.absoluteFilePath() == path_ || !Unheld(info.absoluteFilePath()))
            continue;
        if (!newestKept) {
            newestKept = true;
            continue;
        }
        QFile::remove(info.absoluteFilePath());
    }
}

void RecoveryFile::Append(const ResultsTable& table, int first, int count)
{
    if (path_.isEmpty()) {
        Rewrite(table);
        return;
    }
    std::string lines;
    for (int row = first; row < first + count; ++row)
        lines += TableRowLine(table, row);
    // One write straight to the system (the file is unbuffered): what a kill
    // can cut is the last line only.
    if (!WriteWhole(file_, lines))
        Fail(path_, Reason(file_));
}

void RecoveryFile::Rewrite(const ResultsTable& table)
{
    if (path_.isEmpty())
        Create();
    file_.close();
    QSaveFile whole(path_);
    whole.setDirectWriteFallback(false);
    if (!whole.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(path_, Reason(whole));
    FileDeviceSink sink(whole);
    try {
        WriteTable(table, sink);
    } catch (const StreamError& failure) {
        Fail(path_, failure.what());
    }
    if (!whole.commit())
        Fail(path_, Reason(whole));
    file_.setFileName(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        Fail(path_, Reason(file_));
}

QString RecoveryFile::LastEnded() const
{
    for (const QFileInfo& info : Newest(folder_))
        if (info.absoluteFilePath() != path_ && Unheld(info.absoluteFilePath()))
            return info.absoluteFilePath();
    return {};
}
