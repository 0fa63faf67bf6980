#include "win32/FileCommands.h"

#include "document/FileMessages.h"
#include "platform/DecimalSeparator.h"
#include "platform/Exceptions.h"
#include "win32/Application.h"
#include "win32/FileHandle.h"
#include "win32/LateDll.h"
#include "win32/MainForm.h"
#include "win32/RestoreChoice.h"
#include "win32/TableFiles.h"
#include "win32/Text.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

namespace {
const wchar_t kSettingsKey[] = L"Software\\Велтарон";
const wchar_t kRecentValue[] = L"RecentFiles";
// Pairs of a filter's name and its patterns, each ended by a NUL.
const wchar_t kFilters[] = L"Таблицы (*.tsv, *.csv, *.txt, *.dat)\0*.tsv;*.csv;*.txt;*.dat\0"
                           L"Все файлы (*.*)\0*.*\0";

std::string NameOf(const std::wstring& path) { return Utf8(FileNameOf(path)); }

std::wstring FolderOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

int Ask(const std::string& question, UINT buttons)
{
    return MessageBoxW(Form1->Handle(), Wide(question).c_str(), Application->Title().c_str(),
                       buttons | MB_ICONWARNING);
}
} // namespace

std::wstring AbsolutePath(const std::wstring& path)
{
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
    return full;
}

FileCommands::FileCommands(TForm1& form) : form_(form) {}

void FileCommands::AddToMenu(HMENU fileMenu)
{
    recent_ = CreatePopupMenu();
    // Ours go first, before the menu's own items, as a group of their own.
    InsertMenuW(fileMenu, 0, MF_BYPOSITION | MF_STRING, kMiOpen, L"Открыть…\tCtrl+O");
    InsertMenuW(fileMenu, 1, MF_BYPOSITION | MF_STRING, kMiSave, L"Сохранить\tCtrl+S");
    InsertMenuW(fileMenu, 2, MF_BYPOSITION | MF_STRING, kMiSaveAs, L"Сохранить как…\tCtrl+Shift+S");
    InsertMenuW(fileMenu, 3, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(recent_),
                L"Последние файлы");
    InsertMenuW(fileMenu, 4, MF_BYPOSITION | MF_STRING, kMiRestore, L"Восстановить последнюю таблицу");
    InsertMenuW(fileMenu, 5, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void FileCommands::MenuOpening(HMENU menu)
{
    // Read as the submenu opens, not at start-up: the registry is loaded
    // only when the list is wanted, and another program's saves show too.
    if (menu == recent_)
        FillRecentMenu();
}

bool FileCommands::OnCommand(int id)
{
    switch (id) {
    case kMiOpen: OpenWithDialog(); return true;
    case kMiSave: Save(); return true;
    case kMiSaveAs: SaveAs(); return true;
    case kMiRestore: Restore(); return true;
    default:
        if (id >= kMiRecentFirst && id < kMiRecentFirst + static_cast<int>(kRecentFiles)) {
            OpenRecent(static_cast<std::size_t>(id - kMiRecentFirst));
            return true;
        }
        return false;
    }
}

void FileCommands::AppendRecovery(int first, int count) { recovery_.Append(form_.Results(), first, count); }

void FileCommands::RewriteRecovery(int, int) { recovery_.Rewrite(form_.Results()); }

void FileCommands::KeepRecovery(void (FileCommands::*write)(int, int), int first, int count)
{
    // A failed write is told once, until a write succeeds again; the table
    // itself has changed all the same.
    try {
        (this->*write)(first, count);
        recoveryFailed_ = false;
    } catch (const Exception& failure) {
        const bool told = recoveryFailed_;
        recoveryFailed_ = true;
        if (!told)
            Application->ShowException(failure);
    }
}

void FileCommands::RowsAdded(int first, int count)
{
    KeepRecovery(&FileCommands::AppendRecovery, first, count);
    document_.RowsAdded();
    UpdateTitle();
}

void FileCommands::TableReplaced()
{
    KeepRecovery(&FileCommands::RewriteRecovery, 0, 0);
    // A cleared table belongs to no file: "Сохранить" asks for a name. Open
    // and Restore set their own document after this.
    document_.TableReplaced();
    UpdateTitle();
}

void FileCommands::ShowTable(ResultsTable table)
{
    form_.ShowTable(std::move(table));
    TableReplaced();
}

bool FileCommands::MayReplaceTable(const std::string& replacement)
{
    // Rows typed or pasted since the table was last opened or saved exist
    // nowhere else: the recovery file is about to hold the new table.
    if (!document_.AskBeforeReplacing(form_.RowCounter()))
        return true;
    switch (Ask("Таблица не сохранена. Сохранить её, прежде чем " + replacement + "?", MB_YESNOCANCEL)) {
    case IDYES:
        Save(); // a failure is thrown; a cancelled file dialog leaves the table unsaved
        return !document_.Modified();
    case IDNO: return true;
    default: return false;
    }
}

bool FileCommands::MayWriteOverChangedFile()
{
    // Another program has written the file since it was opened or saved
    // here: its table is not replaced unasked.
    return Ask("Файл «" + NameOf(Wide(document_.Path())) +
                   "» изменён другой программой после того, как он был открыт или сохранён здесь. Записать "
                   "эту таблицу поверх него?",
               MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

void FileCommands::Open(const std::wstring& path)
{
    OpenedTable opened = ReadTableFile(path, DecimalSeparator());
    const TableReadReport& report = opened.report;
    const std::string name = NameOf(path);
    ThrowIfNoRows(report, name);
    if (!MayReplaceTable("открыть «" + name + "»"))
        return;
    // Saved on the way (the file being opened was the table's own) or
    // written by another program meanwhile: what opens is the file as it is now.
    if (StampAt(path) != std::optional<FileStamp>(opened.stamp)) {
        opened = ReadTableFile(path, DecimalSeparator());
        ThrowIfNoRows(report, name);
    }
    ShowTable(std::move(opened.table));
    // "Сохранить" writes the table's own format; over a file of another
    // (";" or "," between the fields, not UTF-8) it asks first, as over a
    // partly read one.
    const std::wstring absolute = AbsolutePath(path);
    document_.Opened(Utf8(absolute), report, opened.stamp);
    UpdateTitle();
    RememberRecent(absolute);
    std::string said = EncodingText(report, name);
    if (report.failedLines > 0)
        said += (said.empty() ? "" : "\n\n") + IncompleteOpenText(report, name);
    if (!said.empty())
        throw Exception(said);
}

void FileCommands::SaveTo(const std::wstring& path)
{
    const std::wstring absolute = AbsolutePath(path);
    if (document_.AskBeforeWritingOver(Utf8(absolute), StampAt(absolute)) && !MayWriteOverChangedFile())
        return;
    document_.Saved(Utf8(absolute), WriteTableFile(absolute, form_.Results()));
    UpdateTitle();
    RememberRecent(absolute);
}

void FileCommands::Save()
{
    if (document_.SavePath().empty())
        SaveAs();
    else
        SaveTo(Wide(document_.SavePath()));
}

std::wstring FileCommands::DialogFolder() const
{
    if (!document_.Path().empty())
        return FolderOf(Wide(document_.Path()));
    return KnownFolder(FOLDERID_Documents, 0);
}

// The system's file dialog over the table's filters, from the folder of the
// last file; `name` is the file offered. Empty when it is cancelled.
std::wstring FileCommands::AskForFile(const wchar_t* title, DWORD flags, const std::wstring& name, bool save)
{
    std::wstring file(32768, L'\0');
    file.replace(0, name.size(), name);
    const std::wstring folder = DialogFolder();
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = form_.Handle();
    dialog.lpstrFilter = kFilters;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = save ? L"tsv" : nullptr;
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | flags;
    using Dialog = decltype(GetOpenFileNameW);
    const bool chosen = save ? LateFunction<Dialog>(L"comdlg32.dll", "GetSaveFileNameW")(&dialog)
                             : LateFunction<Dialog>(L"comdlg32.dll", "GetOpenFileNameW")(&dialog);
    return chosen ? std::wstring(file.c_str()) : std::wstring();
}

void FileCommands::SaveAs()
{
    // A file "Сохранить" may not write over is not offered either.
    const std::wstring file =
        AskForFile(L"Сохранить таблицу", OFN_OVERWRITEPROMPT, Wide(document_.OfferedName()), true);
    if (!file.empty())
        SaveTo(file);
}

void FileCommands::OpenWithDialog()
{
    const std::wstring file = AskForFile(L"Открыть таблицу", OFN_FILEMUSTEXIST, {}, false);
    if (!file.empty())
        Open(file);
}

void FileCommands::Restore()
{
    const std::vector<Recovery::Ended> ended = recovery_.EndedTables();
    ThrowIfNothingToRestore(ended.size());
    const std::string chosen =
        ended.size() == 1 ? ended.front().name : ChooseEndedTable(ended, form_.Handle());
    if (chosen.empty())
        return;
    RecoveryJournal::Restored restored = recovery_.Read(chosen, DecimalSeparator());
    ThrowIfNoRestoredRows(restored.table, chosen);
    if (!MayReplaceTable("восстановить последнюю таблицу"))
        return;
    ShowTable(std::move(restored.table));
    // Restored, the table is in no file but the recovery one: unsaved.
    document_.Restored();
    UpdateTitle();
    // Its rows now live in this program's own file; the ended one goes,
    // unless that file could not be written.
    if (!recoveryFailed_)
        recovery_.Forget(chosen);
    if (const std::string torn = TornLinesText(restored.report); !torn.empty())
        throw Exception(torn);
}

void FileCommands::Dropped(HDROP drop)
{
    const auto query = LateFunction<decltype(DragQueryFileW)>(L"shell32.dll", "DragQueryFileW");
    const UINT count = query(drop, 0xFFFFFFFF, nullptr, 0);
    std::wstring path;
    if (count == 1) {
        path.resize(query(drop, 0, nullptr, 0) + 1);
        path.resize(query(drop, 0, path.data(), static_cast<UINT>(path.size())));
    }
    LateFunction<decltype(DragFinish)>(L"shell32.dll", "DragFinish")(drop);
    if (count == 0)
        return;
    if (count != 1)
        throw Exception("Брошено файлов: " + std::to_string(count) +
                        ". Открывается один файл таблицы за раз; бросьте на окно один файл");
    Open(path);
}

void FileCommands::UpdateTitle()
{
    // With no file the title is the program's own, without the mark.
    std::string title = document_.Title();
    if (const std::size_t mark = title.find("[*]"); mark != std::string::npos)
        title.replace(mark, 3, document_.Modified() ? "*" : "");
    // Setting a window's text costs a repaint of its frame even when it is
    // the same, and every Add comes here.
    const std::wstring text = Wide(title);
    if (WindowText(form_.Handle()) != text)
        SetWindowTextW(form_.Handle(), text.c_str());
}

std::vector<std::wstring> FileCommands::RecentFiles() const
{
    std::vector<std::wstring> files;
    const auto get = LateFunction<decltype(RegGetValueW)>(L"advapi32.dll", "RegGetValueW");
    DWORD bytes = 0;
    if (get(HKEY_CURRENT_USER, kSettingsKey, kRecentValue, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return files;
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    if (get(HKEY_CURRENT_USER, kSettingsKey, kRecentValue, RRF_RT_REG_MULTI_SZ, nullptr, text.data(),
            &bytes) != ERROR_SUCCESS)
        return files;
    for (const wchar_t* item = text.c_str(); *item; item += wcslen(item) + 1)
        files.emplace_back(item);
    return files;
}

void FileCommands::SetRecentFiles(const std::vector<std::wstring>& files)
{
    std::wstring text;
    for (const std::wstring& file : files)
        text += file + L'\0';
    text += L'\0';
    LateFunction<decltype(RegSetKeyValueW)>(L"advapi32.dll", "RegSetKeyValueW")(
        HKEY_CURRENT_USER, kSettingsKey, kRecentValue, REG_MULTI_SZ, text.data(),
        static_cast<DWORD>(text.size() * sizeof(wchar_t)));
}

void FileCommands::RememberRecent(const std::wstring& path)
{
    std::vector<std::string> list;
    for (const std::wstring& file : RecentFiles())
        list.push_back(Utf8(file));
    std::vector<std::wstring> files;
    for (const std::string& file : WithRecent(std::move(list), Utf8(path)))
        files.push_back(Wide(file));
    SetRecentFiles(files);
}

void FileCommands::OpenRecent(std::size_t index)
{
    std::vector<std::wstring> files = RecentFiles();
    if (index >= files.size())
        return;
    const std::wstring path = files[index];
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // Moved or deleted since: the list no longer offers it.
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(index));
        SetRecentFiles(files);
        throw Exception("Файла «" + Utf8(path) + "» больше нет; он убран из списка недавних файлов");
    }
    Open(path);
}

void FileCommands::FillRecentMenu()
{
    while (GetMenuItemCount(recent_) > 0)
        DeleteMenu(recent_, 0, MF_BYPOSITION);
    const std::vector<std::wstring> files = RecentFiles();
    for (std::size_t i = 0; i < files.size() && i < kRecentFiles; ++i) {
        const std::wstring item = L"&" + std::to_wstring(i + 1) + L" " + FileNameOf(files[i]);
        AppendMenuW(recent_, MF_STRING, kMiRecentFirst + static_cast<UINT>(i), item.c_str());
    }
    // An empty list says so: the submenu itself stays.
    if (files.empty())
        AppendMenuW(recent_, MF_STRING | MF_GRAYED, 0, L"(нет)");
}
