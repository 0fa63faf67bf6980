// win32_window_bench.exe ROUNDS FOLDER: the main window's Add and Open
// commands in process, over the window's own code (the same form, list-view,
// table files and recovery journal as veltaron.exe, with its manifest).
//
// Add: the table brought to 0, 1,000, 10,000 or 100,000 rows (cleared, or a
// file of that many rows opened), the seven fields typed in, then the Add
// button's BN_CLICKED sent to the form as the button sends it, the queue
// drained and every pending paint done at once (RedrawWindow RDW_UPDATENOW):
// the time from the click to a window with nothing left to paint. The sizes
// take turns, round after round, so that a busy moment of the machine falls on
// all of them alike.
// Side by side with each Add, the least any virtual list-view can do to show
// one more row: a bare list-view of the same size, styles, columns, font and
// row height, alone in a window of its own beside the form, one row more and
// painted. Under wine that is most of an Add (the list-view's scroll bars are
// set anew and drawn), so the difference is what the Add itself costs.
// Open: the Open command's work on a 1,000-row and a 100,000-row file, in
// turns, from the file named to the rows painted (read, the journal written
// anew, the title, the recent files), over a cleared table.
// Prints the median and the spread of each; QueryPerformanceCounter times.

#include "win32/AboutBox.h"
#include "win32/Application.h"
#include "win32/FloatingPoint.h"
#include "win32/MainForm.h"
#include "win32/MainLayout.h"
#include "win32/TableFiles.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
double Milliseconds(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Everything the window has been sent or posted, handled; then every window
// with something to paint painted.
void Settle(HWND form)
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        Application->HandleMessage(msg);
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// A variant of its own for row `i`, as a designer types it.
FieldTexts VariantOf(int i)
{
    return {std::to_string(80 + i % 97), std::to_string(40 + i % 61),   std::to_string(60 + i % 41),
            std::to_string(40 + i % 23), std::to_string(200 + i % 301), std::to_string(60 + i % 83),
            std::to_string(30 + i % 29)};
}

std::wstring MakeFile(const std::wstring& folder, int rows)
{
    ResultsTable table;
    table.Start();
    for (int i = 0; i < rows; ++i)
        table.Add(VariantOf(i), '.');
    const std::wstring path = folder + L"\\rows-" + std::to_wstring(rows) + L".tsv";
    WriteTableFile(path, table);
    return path;
}

void Type(HWND field, const std::string& text)
{
    const std::wstring wide(text.begin(), text.end()); // digits only
    SetWindowTextW(field, wide.c_str());
}

// The last data row's result cell as another program reads it.
std::wstring LastResult(HWND list)
{
    wchar_t text[64] = {};
    const int last = ListView_GetItemCount(list) - 1;
    ListView_GetItemText(list, last, ResultsTable::ResultColumn, text, 64);
    return text;
}

// A window with nothing but a list-view like the results table's.
class BareList {
public:
    explicit BareList(HWND like)
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = L"BareList";
        RegisterClassExW(&windowClass);
        RECT size;
        GetWindowRect(like, &size);
        const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
        RECT frame{0, 0, size.right - size.left, size.bottom - size.top};
        AdjustWindowRectEx(&frame, style, FALSE, 0);
        window_ = CreateWindowExW(0, L"BareList", L"", style, 0, 0, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, windowClass.hInstance, nullptr);
        list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                static_cast<DWORD>(GetWindowLongPtrW(like, GWL_STYLE)) | LVS_SHAREIMAGELISTS,
                                0, 0, size.right - size.left, size.bottom - size.top, window_, nullptr,
                                windowClass.hInstance, nullptr);
        ListView_SetExtendedListViewStyle(list_, ListView_GetExtendedListViewStyle(like));
        SendMessageW(list_, WM_SETFONT, SendMessageW(like, WM_GETFONT, 0, 0), FALSE);
        ListView_SetImageList(list_, ListView_GetImageList(like, LVSIL_SMALL), LVSIL_SMALL);
        for (int i = 0; i < ResultsTable::ColCount; ++i) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            column.pszText = const_cast<wchar_t*>(kTableColumns[static_cast<std::size_t>(i)].header);
            column.cx = ListView_GetColumnWidth(like, i);
            column.iSubItem = i;
            ListView_InsertColumn(list_, i, &column);
        }
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        Settle(window_);
    }
    ~BareList() { DestroyWindow(window_); }
    BareList(const BareList&) = delete;
    BareList& operator=(const BareList&) = delete;

    HWND Window() const { return window_; }

    void Fill(int rows)
    {
        ListView_SetItemCountEx(list_, std::max(1, rows), LVSICF_NOSCROLL);
        InvalidateRect(list_, nullptr, TRUE);
        Settle(window_);
    }

    double Add()
    {
        const LONGLONG start = Now();
        ListView_SetItemCountEx(list_, ListView_GetItemCount(list_) + 1,
                                LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
        Settle(window_);
        return Milliseconds(Now() - start);
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOW) {
            LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(lParam)->item;
            if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 8)
                std::wcscpy(item.pszText, L"1234.5");
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    HWND list_ = nullptr;
};

struct Figures {
    std::vector<double> ms;
    void Print(const char* what) const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto at = [&](double share) {
            return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
        };
        std::printf("  %-34s median %9.3f ms  (10%% %9.3f, 90%% %9.3f, %zu runs)\n", what, at(0.5), at(0.1),
                    at(0.9), sorted.size());
    }
};

class Bench {
public:
    Bench(TForm1& form, std::wstring folder) : form_(form), folder_(std::move(folder)) {}

    void Clear()
    {
        Click(kClearAllBBtn, form_.ClearAllBBtn);
        Settle(form_.Handle());
    }

    void Fill(int rows)
    {
        Clear();
        if (rows > 0) {
            form_.Files().Open(PathOf(rows));
            Settle(form_.Handle());
        }
        Expect(form_.RowCounter() == rows, "the table did not take its rows");
    }

    double Add(int i)
    {
        const FieldTexts fields = VariantOf(i);
        Type(form_.J1Ed, fields.J1), Type(form_.J2Ed, fields.J2), Type(form_.d1Ed, fields.d1);
        Type(form_.d2Ed, fields.d2), Type(form_.aEd, fields.a), Type(form_.bEd, fields.b);
        Type(form_.doEd, fields.do_);
        const int before = form_.RowCounter();
        const LONGLONG start = Now();
        Click(kAddBBtn, form_.AddBBtn);
        Settle(form_.Handle());
        const double ms = Milliseconds(Now() - start);
        Expect(form_.RowCounter() == before + 1 && ListView_GetItemCount(form_.StringGrid1) == before + 1 &&
                   !LastResult(form_.StringGrid1).empty() && GetWindowTextLengthW(form_.J1Ed) == 0,
               "Add did not add its row");
        return ms;
    }

    double Open(int rows)
    {
        Clear();
        const LONGLONG start = Now();
        form_.Files().Open(PathOf(rows));
        Settle(form_.Handle());
        const double ms = Milliseconds(Now() - start);
        Expect(form_.RowCounter() == rows && ListView_GetItemCount(form_.StringGrid1) == rows &&
                   !LastResult(form_.StringGrid1).empty(),
               "Open did not show its rows");
        return ms;
    }

    void MakeFiles(const std::vector<int>& sizes)
    {
        for (int rows : sizes)
            if (rows > 0)
                MakeFile(folder_, rows);
    }

private:
    std::wstring PathOf(int rows) const { return folder_ + L"\\rows-" + std::to_wstring(rows) + L".tsv"; }

    void Click(int id, HWND button)
    {
        SendMessageW(form_.Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
    }

    static void Expect(bool holds, const char* what)
    {
        if (!holds)
            throw std::runtime_error(what);
    }

    TForm1& form_;
    std::wstring folder_;
};

int Run(int rounds, const std::wstring& folder)
{
    LoadProgramControlWord(); // the program's x87 setting, as veltaron.exe starts
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    TApplication application(GetModuleHandleW(nullptr));
    TForm1 form;
    application.SetMainForm(form.Handle());
    TAboutBox about(form.Handle());
    AboutBox = &about;
    form.Show(SW_SHOWNORMAL);
    Settle(form.Handle());
    // The form at the left, the bare list-view at its right: neither covers the other.
    SetWindowPos(form.Handle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    BareList bare(form.StringGrid1);
    RECT formFrame;
    GetWindowRect(form.Handle(), &formFrame);
    SetWindowPos(bare.Window(), nullptr, formFrame.right + 8, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Settle(form.Handle());
    Settle(bare.Window());

    const std::vector<int> addSizes{0, 1000, 10000, 100000};
    const std::vector<int> openSizes{1000, 100000};
    Bench bench(form, folder);
    bench.MakeFiles(addSizes);

    constexpr int kAddsPerRound = 10;
    std::vector<Figures> adds(addSizes.size()), bareAdds(addSizes.size()), opens(openSizes.size());
    int variant = 0;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t k = 0; k < addSizes.size(); ++k) {
            const std::size_t which = (k + static_cast<std::size_t>(round)) % addSizes.size();
            bench.Fill(addSizes[which]);
            bare.Fill(addSizes[which]);
            for (int i = 0; i < kAddsPerRound; ++i) {
                adds[which].ms.push_back(bench.Add(variant++));
                bareAdds[which].ms.push_back(bare.Add());
            }
        }
        for (std::size_t k = 0; k < openSizes.size(); ++k) {
            const std::size_t which = (k + static_cast<std::size_t>(round)) % openSizes.size();
            opens[which].ms.push_back(bench.Open(openSizes[which]));
        }
    }
    std::printf("Add (BN_CLICKED to every paint done), %d rounds of %d, sizes in turns:\n", rounds,
                kAddsPerRound);
    for (std::size_t i = 0; i < addSizes.size(); ++i) {
        adds[i].Print(("at " + std::to_string(addSizes[i]) + " rows").c_str());
        bareAdds[i].Print("  a bare list-view, one row more");
    }
    std::printf("Open (file named to its rows painted), %d rounds, sizes in turns:\n", rounds);
    for (std::size_t i = 0; i < openSizes.size(); ++i)
        opens[i].Print((std::to_string(openSizes[i]) + " rows").c_str());
    bench.Clear(); // the journal left behind is small
    return 0;
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: win32_window_bench ROUNDS FOLDER\n");
        return 2;
    }
    try {
        return Run(std::max(1, static_cast<int>(std::wcstol(argv[1], nullptr, 10))), argv[2]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "win32_window_bench: %s\n", failure.what());
        return 1;
    }
}
