#include "ProbeSettings.h"

#include "ProbeText.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// WM_DPICHANGED as the system sends it when a window moves to a screen of
// another density: the suggested frame keeps the top left and scales the
// client area. The RECT it points to is written into the window's process,
// and at the same address here, so the pointer is right whether or not the
// system copies the message's data across.
int SendDpiChanged(const wchar_t* windowClass, UINT from, UINT to)
{
    const HWND window = FindWindowW(windowClass, nullptr);
    RECT frame{}, client{};
    if (!window || !GetWindowRect(window, &frame) || !GetClientRect(window, &client))
        return 2;
    const int frameWidth = (frame.right - frame.left) - client.right;
    const int frameHeight = (frame.bottom - frame.top) - client.bottom;
    const RECT suggested{
        frame.left, frame.top,
        frame.left + frameWidth + MulDiv(client.right, static_cast<int>(to), static_cast<int>(from)),
        frame.top + frameHeight + MulDiv(client.bottom, static_cast<int>(to), static_cast<int>(from))};
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process)
        return 2;
    void* remote =
        VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T written = 0;
    int status = 2;
    if (remote && WriteProcessMemory(process, remote, &suggested, sizeof suggested, &written)) {
        if (void* here = VirtualAlloc(remote, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))
            std::memcpy(here, &suggested, sizeof suggested);
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(remote),
                                SMTO_ABORTIFHUNG, 5000, &result))
            status = 0;
    }
    if (remote)
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return status;
}
} // namespace

int RunSettingCommand(const std::string& command, int argc, char** argv)
{
    if (command == "set-decimal" && argc > 2) {
        const std::wstring value = Wide(argv[2]);
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &key, nullptr) != ERROR_SUCCESS)
            return 2;
        const LONG set =
            RegSetValueExW(key, L"sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        return set == ERROR_SUCCESS ? 0 : 2;
    }
    if (command == "file-version") {
        for (int i = 2; i < argc; ++i) {
            const std::wstring file = Wide(argv[i]);
            std::vector<char> data(GetFileVersionInfoSizeW(file.c_str(), nullptr));
            if (data.empty() ||
                !GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(data.size()), data.data()))
                return 2;
            std::string line;
            for (const wchar_t* name : {L"ProductVersion", L"FileVersion", L"ProductName"}) {
                wchar_t* value = nullptr;
                UINT size = 0;
                const std::wstring path = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
                if (!VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &size))
                    return 2;
                line += (line.empty() ? "" : " ") + Utf8(value);
            }
            std::printf("%s\n", line.c_str());
        }
        return 0;
    }
    if (command == "clipboard") {
        std::wstring text;
        if (OpenClipboard(nullptr)) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                text = static_cast<const wchar_t*>(GlobalLock(data));
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        std::printf("%s\n", Json(text).c_str());
        return 0;
    }
    if (command == "set-clipboard" && argc > 2) {
        std::string bytes;
        if (FILE* file = std::fopen(argv[2], "rb")) {
            char buffer[4096];
            while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file))
                bytes.append(buffer, got);
            std::fclose(file);
        } else {
            return 2;
        }
        const std::wstring text = Wide(bytes.c_str());
        const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(memory), text.c_str(), size);
        GlobalUnlock(memory);
        if (!OpenClipboard(nullptr))
            return 2;
        EmptyClipboard();
        const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        CloseClipboard();
        return set ? 0 : 2;
    }
    if (command == "set-dpi" && argc > 2) {
        const DWORD dpi = static_cast<DWORD>(std::atoi(argv[2]));
        LONG set = ERROR_SUCCESS;
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_CURRENT_CONFIG}) {
            HKEY key = nullptr;
            const wchar_t* path = root == HKEY_CURRENT_USER ? L"Control Panel\\Desktop" : L"Software\\Fonts";
            if (RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
                ERROR_SUCCESS)
                return 2;
            set |= RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                                  sizeof dpi);
            RegCloseKey(key);
        }
        return set == ERROR_SUCCESS ? 0 : 2;
    }
    if (command == "dpi-changed" && argc > 4)
        return SendDpiChanged(Wide(argv[2]).c_str(), static_cast<UINT>(std::atoi(argv[3])),
                              static_cast<UINT>(std::atoi(argv[4])));
    if (command == "settings-changed" || command == "taskbar-created") {
        const UINT message =
            command == "settings-changed" ? WM_SETTINGCHANGE : RegisterWindowMessageW(L"TaskbarCreated");
        DWORD_PTR result = 0;
        SendMessageTimeoutW(HWND_BROADCAST, message, 0,
                            command == "settings-changed" ? reinterpret_cast<LPARAM>(L"intl") : 0,
                            SMTO_ABORTIFHUNG, 5000, &result);
        return 0;
    }
    return -1;
}
