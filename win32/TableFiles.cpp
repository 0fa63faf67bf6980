#include "win32/TableFiles.h"

#include "platform/Exceptions.h"
#include "win32/FileHandle.h"
#include "win32/Text.h"

namespace {
std::string Quoted(const std::wstring& path) { return "«" + Utf8(FileNameOf(path)) + "»"; }

// What is at `path` now, when it is something a table may not replace.
std::string NotAFile(const std::wstring& path, const std::string& subject)
{
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    std::string refusal;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info))
        refusal =
            "это не обычный файл (устройство или канал); " + subject + " записывается только в обычный файл";
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        refusal = "это папка";
    CloseHandle(handle);
    return refusal;
}
} // namespace

OpenedTable ReadTableFile(const std::wstring& path, char currentSeparator)
{
    const std::string name = Quoted(path);
    const ReadableHandle file(path, ReadableHandle::Links::Follow);
    OpenedTable opened;
    opened.stamp = StampOf(file.Info());
    HandleSource source(file);
    ReadOpenedTable(source, name, currentSeparator, opened);
    return opened;
}

FileStamp WriteTableFile(const std::wstring& path, const ResultsTable& table)
{
    return WriteFileInPlace(path, {"таблица", "таблицу"},
                            [&table](ByteSink& sink) { WriteTable(table, sink); });
}

FileStamp WriteFileInPlace(const std::wstring& path, const WrittenThing& what,
                           const std::function<void(ByteSink&)>& write)
{
    const std::string name = Quoted(path);
    const auto failed = [&](const std::string& reason) {
        return EInOutError("Не удалось сохранить " + what.object + " в " + name + ": " + reason);
    };
    if (const std::string refusal = NotAFile(path, what.subject); !refusal.empty())
        throw failed(refusal);
    // A new file beside the old one, in the same folder so that it can take
    // the old one's place.
    std::wstring temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; handle == INVALID_HANDLE_VALUE && attempt < 100; ++attempt) {
        temporary = path + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
        handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            throw failed(SystemReason(GetLastError()));
    }
    if (handle == INVALID_HANDLE_VALUE)
        throw failed(SystemReason(ERROR_FILE_EXISTS));
    HandleSink sink(handle);
    try {
        write(sink);
        if (!FlushFileBuffers(handle))
            throw StreamError(SystemReason(GetLastError()));
    } catch (const StreamError& failure) {
        CloseHandle(handle);
        DeleteFileW(temporary.c_str());
        throw failed(failure.what());
    }
    CloseHandle(handle);
    // ReplaceFileW keeps what the old file had besides its bytes (its
    // permissions, its creation time); a name without a file yet is a move.
    const bool exists = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    const bool placed =
        (exists && ReplaceFileW(path.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                nullptr, nullptr)) ||
        MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        throw failed(SystemReason(error));
    }
    return StampAt(path).value_or(FileStamp{});
}
