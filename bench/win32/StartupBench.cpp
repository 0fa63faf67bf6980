// win32_startup_bench.exe ROUNDS COMMAND OTHER...: start-up to the first
// painted window, the command line COMMAND against each OTHER, in turns, in one
// run on one display.
// "Painted" is the moment the new process's message loop first waits with
// nothing left to do (WaitForInputIdle): every window and control has taken
// its first WM_PAINT by then. Each window is then closed and its process
// awaited, and the tables its recovery journal kept are removed, so that every
// start finds the same folder. Prints the median time and peak working set of
// each, and the ratios of the first to the others.

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
struct Sample {
    double milliseconds = 0;
    double peakMegabytes = 0;
};

BOOL CALLBACK CloseWindowsOf(HWND window, LPARAM process)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process) && IsWindowVisible(window))
        PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

// What an ended program's journal left in the user's recovery folder.
void RemoveKeptTables()
{
    wchar_t local[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const std::wstring folder = std::wstring(local) + L"\\Велтарон\\recovery\\";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileW((folder + found.cFileName).c_str());
    while (FindNextFileW(search, &found));
    FindClose(search);
}

bool RunOnce(std::wstring program, Sample& sample)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(nullptr, program.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    const DWORD idle = WaitForInputIdle(process.hProcess, 30000);
    sample.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    sample.peakMegabytes = static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0);
    EnumWindows(CloseWindowsOf, static_cast<LPARAM>(process.dwProcessId));
    const bool ended = WaitForSingleObject(process.hProcess, 15000) == WAIT_OBJECT_0;
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    RemoveKeptTables();
    return idle == 0 && ended;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::wstring Wide(const char* text)
{
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), static_cast<int>(wide.size()));
    wide.pop_back();
    return wide;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: win32_startup_bench ROUNDS COMMAND OTHER...\n");
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const std::size_t count = static_cast<std::size_t>(argc - 2);
    std::vector<std::wstring> commands;
    for (int i = 2; i < argc; ++i)
        commands.push_back(Wide(argv[i]));
    std::vector<std::vector<double>> times(count), peaks(count);
    Sample warm;
    for (const std::wstring& command :
         commands) // the first start of each loads what the next ones find cached
        if (!RunOnce(command, warm))
            return 1;
    for (int round = 0; round < rounds; ++round)
        for (std::size_t which = 0; which < count; ++which) {
            Sample sample;
            if (!RunOnce(commands[which], sample)) {
                std::fprintf(stderr, "%s did not start, paint and end\n", argv[2 + which]);
                return 1;
            }
            times[which].push_back(sample.milliseconds);
            peaks[which].push_back(sample.peakMegabytes);
        }
    std::printf("start-up to the first paint, median of %d runs in turns:\n", rounds);
    std::vector<double> time, peak;
    for (std::size_t which = 0; which < count; ++which) {
        time.push_back(Median(times[which]));
        peak.push_back(Median(peaks[which]));
        std::printf("  %7.1f ms  peak %6.1f MB  %s\n", time[which], peak[which], argv[2 + which]);
    }
    for (std::size_t which = 1; which < count; ++which)
        std::printf("  the first against %s: %.2f x in time, %.2f x in peak memory\n", argv[2 + which],
                    time[0] / time[which], peak[0] / peak[which]);
    return 0;
}
