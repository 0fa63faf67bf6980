#include "win32/MainForm.h"

#include "win32/Application.h"
#include "win32/BitButton.h"
#include "win32/MainLayout.h"
#include "win32/plot/SpanPlotWindow.h"

#include <shellapi.h>

#include <system_error>

TForm1* Form1 = nullptr;

namespace {
constexpr wchar_t kClassName[] = L"TForm1";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// WS_EX_ACCEPTFILES: a file dropped from the shell comes as WM_DROPFILES.
constexpr DWORD kExStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
} // namespace

TForm1::TForm1()
{
    Form1 = this; // before construction: FormCreate reaches the form through it
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = Application->Instance();
    windowClass.hIcon = LoadIconW(Application->Instance(), L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);

    CreateMenuBar();
    handle_ = CreateWindowExW(kExStyle, kClassName, L"Велтарон", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100,
                              100, Application->Handle(), MainMenu1, Application->Instance(), this);
    if (!handle_)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "TForm1");
    dpi_ = GetDpiForWindow(handle_);
    CreateControls();
    PlaceControls();
    PlaceWindow();
    // A failure in the creation handler is shown, and the start goes on.
    Guarded([this] {
        FormCreate();
        return LRESULT{0};
    });
}

TForm1::~TForm1()
{
    spanPlot_.reset();
    if (handle_ && IsWindow(handle_))
        DestroyWindow(handle_);
    if (font_)
        DeleteObject(font_);
    Form1 = nullptr;
}

void TForm1::Show(int show)
{
    ShowWindow(handle_, show == SW_SHOWMAXIMIZED ? SW_SHOWNORMAL : show);
    UpdateWindow(handle_);
}

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    return Guarded([&] { return form->Dispatch(message, wParam, lParam); });
}

LRESULT TForm1::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_ACTIVATE: OnActivate(wParam); return 0;
    case WM_SETFOCUS: OnSetFocus(); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_INITMENUPOPUP: files_.MenuOpening(reinterpret_cast<HMENU>(wParam)); return 0;
    case WM_DROPFILES: files_.Dropped(reinterpret_cast<HDROP>(wParam)); return 0;
    case WM_DPICHANGED: OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_CONTEXTMENU: OnContextMenu(reinterpret_cast<HWND>(wParam), lParam); return 0;
    default: return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

LRESULT TForm1::OnNotify(const NMHDR& header)
{
    if (header.idFrom == kStringGrid1 && header.code == LVN_GETDISPINFOW)
        view_.FillCell(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
    return 0;
}

void TForm1::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    // The button that Enter clicks: the focused one, or Add when the focus is
    // on no button.
    const HWND focus = GetFocus();
    const bool isDefault = item.hwndItem == focus || (item.hwndItem == AddBBtn && !IsButton(focus));
    DrawBitButton(item, isDefault, dpi_);
}

void TForm1::OnActivate(WPARAM state)
{
    if (LOWORD(state) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(handle_, focus))
            lastFocus_ = focus;
    } else {
        OnSetFocus();
    }
}

// The window itself never keeps the focus: it goes back where it was, at
// first to the first tab stop.
void TForm1::OnSetFocus()
{
    if (IsIconic(handle_))
        return;
    if (lastFocus_ && IsWindow(lastFocus_))
        SetFocus(lastFocus_);
    else
        FocusControl(J1Ed);
}

void TForm1::OnClose() { DestroyWindow(handle_); }

// Closing the main form ends the program, with exit code 0.
void TForm1::OnDestroy() { PostQuitMessage(0); }

void TForm1::OnDpiChanged(UINT dpi, const RECT& suggested)
{
    dpi_ = dpi;
    PlaceControls();
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TForm1::IsButton(HWND control) const
{
    return control &&
           (control == AddBBtn || control == ClearBBtn || control == ClearAllBBtn || control == ExitBBtn);
}
