// window_probe.exe: what another program sees of the running veltaron.exe,
// through the windows themselves (as a screen reader reads them), written as
// one JSON object. Also the settings a test changes in the prefix.
//
//   window_probe dump [--until main|box|nobox|about|noabout|gone|focus=ID] [--timeout MS]
//   window_probe set-decimal TEXT     the user's decimal separator (registry)
//   window_probe settings-changed     broadcasts WM_SETTINGCHANGE ("intl")
//   window_probe taskbar-created      broadcasts the shell's "TaskbarCreated"
//   window_probe clipboard            the clipboard's Unicode text, as JSON
//   window_probe set-clipboard FILE   the clipboard's Unicode text from a UTF-8 file
//   window_probe file-version FILE... each file's product and file version (its resource)
//   window_probe set-dpi N            the screen's pixels per inch, for programs started later
//   window_probe dpi-changed CLASS FROM TO  WM_DPICHANGED to the window of CLASS, as a move from a
//                                     screen of FROM pixels per inch to one of TO sends it

#include "ProbeSettings.h"
#include "ProbeText.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
std::wstring TextOf(HWND window)
{
    // WM_GETTEXT is marshalled between processes.
    wchar_t buffer[1024] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000,
                        nullptr);
    return buffer;
}

std::wstring ClassOf(HWND window)
{
    wchar_t buffer[256] = {};
    GetClassNameW(window, buffer, 256);
    return buffer;
}

std::string Number(long long n) { return std::to_string(n); }
std::string Handle(HWND window) { return Number(static_cast<long long>(reinterpret_cast<INT_PTR>(window))); }
std::string Bool(bool b) { return b ? "true" : "false"; }

// Another process's memory, for the list-view messages that carry pointers.
class Remote {
public:
    Remote(DWORD process, std::size_t size) : size_(size)
    {
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
        if (process_)
            at_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~Remote()
    {
        if (at_)
            VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
        if (process_)
            CloseHandle(process_);
    }
    bool Ok() const { return at_ != nullptr; }
    HANDLE Process() const { return process_; }
    char* At(std::size_t offset = 0) const { return static_cast<char*>(at_) + offset; }
    void Write(std::size_t offset, const void* data, std::size_t size) const
    {
        WriteProcessMemory(process_, At(offset), data, size, nullptr);
    }
    std::wstring ReadText(std::size_t offset, std::size_t chars) const
    {
        std::wstring text(chars, L'\0');
        ReadProcessMemory(process_, At(offset), text.data(), chars * sizeof(wchar_t), nullptr);
        text.resize(wcsnlen(text.c_str(), chars));
        return text;
    }

private:
    HANDLE process_ = nullptr;
    void* at_ = nullptr;
    std::size_t size_;
};

constexpr std::size_t kTextChars = 512;

std::string ReadTable(HWND list)
{
    DWORD process = 0;
    GetWindowThreadProcessId(list, &process);
    Remote remote(process, sizeof(LVITEMW) + sizeof(HDITEMW) + kTextChars * sizeof(wchar_t));
    if (!remote.Ok())
        return "null";
    const std::size_t textAt = sizeof(LVITEMW) + sizeof(HDITEMW);
    std::string out = "{\"columns\":[";
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int c = 0; c < columns; ++c) {
        HDITEMW item{};
        item.mask = HDI_TEXT;
        item.pszText = reinterpret_cast<wchar_t*>(remote.At(textAt));
        item.cchTextMax = kTextChars;
        remote.Write(sizeof(LVITEMW), &item, sizeof item);
        remote.Write(textAt, L"", sizeof(wchar_t));
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(c),
                     reinterpret_cast<LPARAM>(remote.At(sizeof(LVITEMW))));
        out += (c ? "," : "") + Json(remote.ReadText(textAt, kTextChars));
    }
    out += "],\"widths\":[";
    for (int c = 0; c < columns; ++c)
        out += (c ? "," : "") + Number(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    out += "],\"rows\":[";
    for (int r = 0; r < rows; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < columns; ++c) {
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = reinterpret_cast<wchar_t*>(remote.At(textAt));
            item.cchTextMax = kTextChars;
            remote.Write(0, &item, sizeof item);
            remote.Write(textAt, L"", sizeof(wchar_t));
            SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(r),
                         reinterpret_cast<LPARAM>(remote.At(0)));
            out += (c ? "," : "") + Json(remote.ReadText(textAt, kTextChars));
        }
        out += "]";
    }
    out += "],\"selected\":[";
    bool firstSelected = true;
    for (int r =
             static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
         r >= 0;
         r = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(r), LVNI_SELECTED))) {
        out += (firstSelected ? "" : ",") + Number(r);
        firstSelected = false;
    }
    // Where each row stands on the screen, for a click.
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    out += "],\"origin\":[" + Number(origin.x) + "," + Number(origin.y) + "],\"rowRects\":[";
    for (int r = 0; r < rows; ++r) {
        RECT bounds{LVIR_BOUNDS, 0, 0, 0};
        remote.Write(0, &bounds, sizeof bounds);
        SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(remote.At(0)));
        RECT got{};
        ReadProcessMemory(remote.Process(), remote.At(0), &got, sizeof got, nullptr);
        out += (r ? ",[" : "[") + Number(got.left) + "," + Number(got.top) + "," +
               Number(got.right - got.left) + "," + Number(got.bottom - got.top) + "]";
    }
    return out + "]}";
}

std::string Rect(const RECT& r)
{
    return "[" + Number(r.left) + "," + Number(r.top) + "," + Number(r.right - r.left) + "," +
           Number(r.bottom - r.top) + "]";
}

// A window's rectangle in the client coordinates of `form`.
RECT RectIn(HWND window, HWND form)
{
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string Controls(HWND form)
{
    struct Walk {
        HWND form;
        std::string out;
    } walk{form, ""};
    EnumChildWindows(
        form,
        [](HWND child, LPARAM data) -> BOOL {
            auto& walk = *reinterpret_cast<Walk*>(data);
            const std::wstring cls = ClassOf(child);
            if (cls == L"SysHeader32")
                return TRUE;
            walk.out += walk.out.empty() ? "{" : ",{";
            walk.out += "\"id\":" + Number(GetDlgCtrlID(child)) + ",\"class\":" + Json(cls) +
                        ",\"text\":" + Json(TextOf(child)) + ",\"rect\":" + Rect(RectIn(child, walk.form)) +
                        ",\"style\":" + Number(static_cast<long long>(GetWindowLongW(child, GWL_STYLE))) +
                        ",\"exstyle\":" + Number(static_cast<long long>(GetWindowLongW(child, GWL_EXSTYLE))) +
                        ",\"parent\":" + Number(GetDlgCtrlID(GetParent(child))) +
                        ",\"visible\":" + Bool(IsWindowVisible(child));
            // A list box's lines, as a screen reader reads them.
            if (cls == L"ListBox") {
                const auto count = static_cast<int>(SendMessageW(child, LB_GETCOUNT, 0, 0));
                walk.out += ",\"items\":[";
                for (int i = 0; i < count; ++i) {
                    std::wstring item(static_cast<std::size_t>(SendMessageW(child, LB_GETTEXTLEN, i, 0)) + 1,
                                      L'\0');
                    item.resize(static_cast<std::size_t>(
                        SendMessageW(child, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
                    walk.out += (i ? "," : "") + Json(item);
                }
                walk.out += "],\"selected\":" + Number(SendMessageW(child, LB_GETCURSEL, 0, 0));
            }
            walk.out += "}";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return "[" + walk.out + "]";
}

std::string Window(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    RECT frame{};
    GetWindowRect(window, &frame);
    return "{\"hwnd\":" + Handle(window) + ",\"class\":" + Json(ClassOf(window)) +
           ",\"title\":" + Json(TextOf(window)) + ",\"client\":" + Rect(client) +
           ",\"frame\":" + Rect(frame) + ",\"visible\":" + Bool(IsWindowVisible(window)) +
           ",\"enabled\":" + Bool(IsWindowEnabled(window)) +
           ",\"owner\":" + Handle(GetWindow(window, GW_OWNER)) +
           ",\"style\":" + Number(static_cast<long long>(GetWindowLongW(window, GWL_STYLE))) +
           ",\"exstyle\":" + Number(static_cast<long long>(GetWindowLongW(window, GWL_EXSTYLE))) +
           ",\"controls\":" + Controls(window) + "}";
}

struct Found {
    DWORD process = 0;
    std::vector<HWND> windows; // the program's top-level windows
};

Found FindProgram()
{
    Found found;
    HWND main = FindWindowW(L"TForm1", nullptr);
    if (!main)
        return found;
    GetWindowThreadProcessId(main, &found.process);
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& found = *reinterpret_cast<Found*>(data);
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == found.process)
                found.windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string Dump()
{
    const Found found = FindProgram();
    HWND main = FindWindowW(L"TForm1", nullptr);
    if (!main)
        return "{\"main\":null}";
    std::string out = "{\"main\":" + Window(main);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread);
    HWND focus = thread.hwndFocus;
    out += ",\"focus\":{\"hwnd\":" + Handle(focus) + ",\"id\":" + Number(focus ? GetDlgCtrlID(focus) : 0) +
           ",\"class\":" + Json(focus ? ClassOf(focus) : L"") +
           ",\"top\":" + Handle(GetAncestor(focus, GA_ROOT));
    if (focus && ClassOf(focus) == L"Edit") {
        const DWORD selection = static_cast<DWORD>(SendMessageW(focus, EM_GETSEL, 0, 0));
        out += ",\"selection\":[" + Number(LOWORD(selection)) + "," + Number(HIWORD(selection)) + "]";
    }
    out += "},\"active\":" + Handle(thread.hwndActive);
    HWND list = FindWindowExW(main, nullptr, L"SysListView32", nullptr);
    out += ",\"table\":" + (list ? ReadTable(list) : std::string("null"));
    out += ",\"windows\":[";
    bool first = true;
    for (HWND window : found.windows) {
        if (window == main)
            continue;
        out += (first ? "" : ",") + Window(window);
        first = false;
    }
    return out + "]}";
}

// Whether the dump meets the condition the caller waits for.
bool Meets(const Found& found, const std::string& until)
{
    HWND main = FindWindowW(L"TForm1", nullptr);
    auto visible = [&](const wchar_t* cls) {
        for (HWND window : found.windows)
            if (IsWindowVisible(window) && ClassOf(window) == cls)
                return true;
        return false;
    };
    if (until == "gone")
        return !main;
    if (!main)
        return false;
    if (until == "main")
        return IsWindowVisible(main) != FALSE;
    if (until == "box")
        return visible(L"#32770");
    if (until == "nobox")
        return !visible(L"#32770");
    if (until == "about")
        return visible(L"TAboutBox");
    if (until == "noabout")
        return !visible(L"TAboutBox");
    if (until.rfind("focus=", 0) == 0) {
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &thread);
        return thread.hwndFocus && GetDlgCtrlID(thread.hwndFocus) == std::atoi(until.c_str() + 6);
    }
    return true;
}

int Run(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump") {
        std::string until;
        int timeout = 10000;
        for (int i = 2; i + 1 < argc; i += 2) {
            if (std::string(argv[i]) == "--until")
                until = argv[i + 1];
            else if (std::string(argv[i]) == "--timeout")
                timeout = std::atoi(argv[i + 1]);
        }
        const DWORD start = GetTickCount();
        bool met = until.empty();
        while (!met) {
            met = Meets(FindProgram(), until);
            if (met || GetTickCount() - start > static_cast<DWORD>(timeout))
                break;
            Sleep(50);
        }
        const std::string dump = Dump();
        std::printf("{\"met\":%s,\"dump\":%s}\n", met ? "true" : "false", dump.c_str());
        return met ? 0 : 3;
    }
    if (const int status = RunSettingCommand(command, argc, argv); status >= 0)
        return status;
    std::fprintf(stderr, "window_probe: dump | set-decimal | set-dpi | dpi-changed | settings-changed | "
                         "taskbar-created | clipboard | set-clipboard | file-version\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    const int status = Run(argc, argv);
    std::fflush(stdout);
    return status;
}
