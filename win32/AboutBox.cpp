#include "win32/AboutBox.h"

#include "win32/AboutTexts.h"
#include "win32/Application.h"
#include "win32/Pictures.h"
#include "win32/Scaling.h"
#include "win32/Text.h"

#include <shellapi.h>

#include <string>
#include <system_error>
#include <vector>

TAboutBox* AboutBox = nullptr;

namespace {
constexpr wchar_t kClassName[] = L"TAboutBox";
constexpr wchar_t kPanelClass[] = L"TPanel";
constexpr int kClientWidth = 282, kClientHeight = 190;

enum AboutId : int {
    kPanel1 = 101,
    kProgramIcon,
    kProductName,
    kVersion,
    kCopyright,
    kComments,
    kLabel1,
    kLabel2
};

struct Place {
    int id;
    int left, top, width, height;
    DWORD style;
    bool sizesItself;
};
// Positions inside Panel1.
const Place kPanelControls[] = {
    {kProgramIcon, 8, 16, 65, 57, SS_OWNERDRAW, false},
    {kProductName, 88, 16, 200, 25, SS_LEFT | SS_NOPREFIX, false},
    {kVersion, 88, 48, 55, 13, SS_LEFTNOWORDWRAP | SS_NOPREFIX, true},
    {kCopyright, 88, 64, 176, 13, SS_LEFTNOWORDWRAP | SS_NOPREFIX, true},
    {kComments, 8, 104, 265, 33, SS_LEFT | SS_NOPREFIX, false},
    {kLabel1, 88, 80, 67, 13, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, true},
    {kLabel2, 168, 80, 95, 13, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY, true},
};

std::wstring CaptionOf(int id)
{
    switch (id) {
    case kProductName: return L"Велтарон";
    case kVersion: return L"Версия " + Wide(kProgramVersion);
    case kCopyright: return L"© 2026 Разработчики Велтарона";
    case kComments:
        return L"Расчет жесткости шпиндельного узла на двух опорах для сравнения вариантов конструкции.";
    case kLabel1: return Wide(kAuthorEmail);
    case kLabel2: return Wide(kAuthorUrl);
    default: return L"";
    }
}

void RegisterClasses(HINSTANCE instance, WNDPROC box, WNDPROC panel)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = box;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    windowClass.lpfnWndProc = panel;
    windowClass.lpszClassName = kPanelClass;
    RegisterClassExW(&windowClass);
}

// The shell is loaded at the first link opened, not at start-up: under wine
// it is a tenth of the program's start.
void ShellOpen(HWND owner, const std::wstring& target)
{
    using ShellExecute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static const auto shellExecute = [] {
        HMODULE shell = LoadLibraryW(L"shell32.dll");
        return shell ? reinterpret_cast<ShellExecute>(
                           reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteW")))
                     : nullptr;
    }();
    if (shellExecute)
        shellExecute(owner, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

BOOL CALLBACK CollectEnabled(HWND window, LPARAM list)
{
    if (IsWindowVisible(window) && IsWindowEnabled(window))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}
} // namespace

TAboutBox::TAboutBox(HWND owner)
{
    RegisterClasses(Application->Instance(), WindowProc, PanelProc);
    handle_ = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClassName, L"О программе",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU, 235, 189, 100, 100, owner, nullptr,
                              Application->Instance(), this);
    if (!handle_)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "TAboutBox");
    dpi_ = GetDpiForWindow(handle_);
    RECT frame{0, 0, Scaled(kClientWidth, dpi_), Scaled(kClientHeight, dpi_)};
    AdjustWindowRectExForDpi(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE,
                             WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, dpi_);
    SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateControls();
}

TAboutBox::~TAboutBox()
{
    if (IsWindow(handle_))
        DestroyWindow(handle_);
    DeleteObject(font_);
    DeleteObject(linkFont_);
    AboutBox = nullptr;
}

void TAboutBox::CreateControls()
{
    const HINSTANCE instance = Application->Instance();
    Panel1 = CreateWindowExW(0, kPanelClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                             handle_, reinterpret_cast<HMENU>(kPanel1), instance, this);
    for (const Place& place : kPanelControls)
        CreateWindowExW(0, L"STATIC", CaptionOf(place.id).c_str(), WS_CHILD | WS_VISIBLE | place.style, 0, 0,
                        0, 0, Panel1, reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance,
                        nullptr);
    ProgramIcon = GetDlgItem(Panel1, kProgramIcon);
    ProductName = GetDlgItem(Panel1, kProductName);
    Version = GetDlgItem(Panel1, kVersion);
    Copyright = GetDlgItem(Panel1, kCopyright);
    Comments = GetDlgItem(Panel1, kComments);
    Label1 = GetDlgItem(Panel1, kLabel1);
    Label2 = GetDlgItem(Panel1, kLabel2);
    OKButton = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
                               0, 0, 0, handle_, reinterpret_cast<HMENU>(IDOK), instance, nullptr);
    PlaceControls();
}

void TAboutBox::PlaceControls()
{
    const HFONT oldFont = font_, oldLinkFont = linkFont_;
    font_ = CreateFormFont(dpi_);
    linkFont_ = CreateFormFont(dpi_, true);
    auto scaled = [this](int v) { return Scaled(v, dpi_); };
    SetWindowPos(Panel1, nullptr, scaled(8), scaled(8), scaled(272), scaled(143),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    HDC dc = GetDC(handle_);
    for (const Place& place : kPanelControls) {
        const HWND control = GetDlgItem(Panel1, place.id);
        const bool link = place.id == kLabel1 || place.id == kLabel2;
        const HFONT font = link ? linkFont_ : font_;
        int width = scaled(place.width), height = scaled(place.height);
        if (place.sizesItself) {
            // A label as large as its caption in the font at this DPI.
            const std::wstring caption = CaptionOf(place.id);
            HGDIOBJ old = SelectObject(dc, font);
            SIZE extent{};
            GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
            SelectObject(dc, old);
            width = extent.cx;
            height = extent.cy;
        }
        SetWindowPos(control, nullptr, scaled(place.left), scaled(place.top), width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ReleaseDC(handle_, dc);
    SetWindowPos(OKButton, nullptr, scaled(95), scaled(155), scaled(75), scaled(25),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(OKButton, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // The controls hold the new fonts now: the old ones can go.
    DeleteObject(oldFont);
    DeleteObject(oldLinkFont);
    InvalidateRect(handle_, nullptr, TRUE);
}

void TAboutBox::OnDpiChanged(UINT dpi, const RECT& suggested)
{
    dpi_ = dpi;
    PlaceControls();
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TAboutBox::Centre()
{
    RECT frame{};
    GetWindowRect(handle_, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(handle_, nullptr, left < 0 ? 0 : left, top < 0 ? 0 : top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TAboutBox::ShowModal()
{
    ReleaseCapture();
    const HWND active = GetActiveWindow();
    std::vector<HWND> disabled;
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&disabled));
    for (HWND window : disabled)
        EnableWindow(window, FALSE);
    if (!shownOnce_) {
        Centre();
        shownOnce_ = true;
    }
    ShowWindow(handle_, SW_SHOW);
    SetFocus(OKButton);
    modalResult_ = 0;
    MSG msg{};
    while (modalResult_ == 0) {
        if (GetMessageW(&msg, nullptr, 0, 0) <= 0) {
            // The program is ending: the box closes as by its close box.
            modalResult_ = mrCancel;
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageW(handle_, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Enabled before the box hides, so that the main window becomes active again.
    for (HWND window : disabled)
        EnableWindow(window, TRUE);
    ShowWindow(handle_, SW_HIDE);
    if (active && IsWindow(active))
        SetActiveWindow(active);
    return modalResult_;
}

void TAboutBox::Label1DblClick(HWND Sender)
{
    const std::wstring caption = WindowText(Sender);
    std::wstring target;
    if (caption.find(L'@') != std::wstring::npos)
        target = L"mailto:";
    target += caption;
    // The result is not examined: without a mail program or browser nothing
    // happens, and nothing is said.
    ShellOpen(Application->Handle(), target);
}

LRESULT CALLBACK TAboutBox::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* box = static_cast<TAboutBox*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        box->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(box));
    }
    auto* box = reinterpret_cast<TAboutBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!box)
        return DefWindowProcW(window, message, wParam, lParam);
    return Guarded([&] { return box->Dispatch(message, wParam, lParam); });
}

LRESULT TAboutBox::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND: OnCommand(reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case DM_GETDEFID: return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_DPICHANGED: OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    default: return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

void TAboutBox::OnCommand(HWND control, int id, int code)
{
    if (id == IDOK && code == BN_CLICKED)
        modalResult_ = mrOk;
    else if ((id == kLabel1 || id == kLabel2) && code == STN_DBLCLK)
        Label1DblClick(control);
    // IDCANCEL (Esc) does nothing: the box has no cancel button.
}

void TAboutBox::OnClose() { modalResult_ = mrCancel; }

LRESULT CALLBACK TAboutBox::PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(
            panel, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* box = reinterpret_cast<TAboutBox*>(GetWindowLongPtrW(panel, GWLP_USERDATA));
    if (!box || !box->Panel1)
        return DefWindowProcW(panel, message, wParam, lParam);
    return Guarded([&] { return box->PanelDispatch(message, wParam, lParam); });
}

LRESULT TAboutBox::PanelDispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: OnPanelPaint(); return 0;
    case WM_DRAWITEM: OnDrawProgramIcon(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_CTLCOLORSTATIC:
        return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam)))
            return TRUE;
        return DefWindowProcW(Panel1, message, wParam, lParam);
    case WM_COMMAND:
        // The links' double clicks go to the box.
        return SendMessageW(handle_, message, wParam, lParam);
    default: return DefWindowProcW(Panel1, message, wParam, lParam);
    }
}

// The panel's bevels: the outer one lowered, the inner one raised.
void TAboutBox::OnPanelPaint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Panel1, &paint);
    RECT edge{};
    GetClientRect(Panel1, &edge);
    DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    InflateRect(&edge, -1, -1);
    DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    EndPaint(Panel1, &paint);
}

// The program picture, stretched to the whole control.
void TAboutBox::OnDrawProgramIcon(const DRAWITEMSTRUCT& item)
{
    const Picture picture = LoadPicture("ProgramIcon", true);
    const RECT& r = item.rcItem;
    DrawPicture(item.hDC, picture, r.left, r.top, picture.width, picture.height, r.right - r.left,
                r.bottom - r.top);
}

LRESULT TAboutBox::OnControlColour(HDC dc, HWND label)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label == Label1 || label == Label2 ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

bool TAboutBox::OnSetCursor(HWND under)
{
    if (under != Label1 && under != Label2)
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}
