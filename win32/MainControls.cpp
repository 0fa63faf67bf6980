// The main window's controls and menu, made and placed.

#include "win32/Application.h"
#include "win32/MainForm.h"
#include "win32/MainLayout.h"
#include "win32/Pictures.h"
#include "win32/Scaling.h"

#include <commctrl.h>

#include <algorithm>

namespace {
HWND CreateControl(HWND parent, const ControlPlace& place)
{
    const wchar_t* windowClass = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    switch (place.kind) {
    case ControlKind::Label: style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX; break;
    case ControlKind::Edit:
        windowClass = L"EDIT";
        style |= ES_LEFT | ES_AUTOHSCROLL;
        exStyle = WS_EX_CLIENTEDGE;
        style |= place.id == kResEd ? ES_READONLY : WS_TABSTOP;
        break;
    case ControlKind::Button:
        windowClass = L"BUTTON";
        // Drawn by the window, with its picture; BS_NOTIFY tells it of focus
        // changes, which move the default role.
        style |= BS_OWNERDRAW | BS_NOTIFY | WS_TABSTOP;
        break;
    case ControlKind::Table: return nullptr; // the results view makes its own
    }
    return CreateWindowExW(exStyle, windowClass, place.caption, style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), Application->Instance(),
                           nullptr);
}

void SetItemPicture(HMENU menu, int id, std::string_view picture)
{
    // The picture stands in the check-mark column, so the captions line up
    // whether an item has one or not.
    MENUINFO style{};
    style.cbSize = sizeof style;
    style.fMask = MIM_STYLE;
    style.dwStyle = MNS_CHECKORBMP;
    SetMenuInfo(menu, &style);
    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_BITMAP;
    item.hbmpItem = LoadPicture(picture).bitmap;
    SetMenuItemInfoW(menu, static_cast<UINT>(id), FALSE, &item);
}
} // namespace

void TForm1::CreateControls()
{
    for (int id : kCreationOrder) {
        const ControlPlace& place = *std::find_if(kMainControls.begin(), kMainControls.end(),
                                                  [id](const ControlPlace& p) { return p.id == id; });
        HWND control = place.kind == ControlKind::Table ? view_.Create(handle_, place.id)
                                                        : CreateControl(handle_, place);
        if (!control)
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    std::string(place.name));
        // The window procedure itself, not SetWindowSubclass: the common
        // controls find a subclass by a window property at every message,
        // which under wine is a call to its server each time.
        if (place.kind == ControlKind::Edit && place.id != kResEd) {
            SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            editClassProc_ = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
        }
    }
    J1Lb = Control(kJ1Lb), J2Lb = Control(kJ2Lb), D1Lb = Control(kD1Lb), D2Lb = Control(kD2Lb);
    Label5 = Control(kLabel5), Label6 = Control(kLabel6), Label7 = Control(kLabel7),
    Label8 = Control(kLabel8);
    J1Ed = Control(kJ1Ed), J2Ed = Control(kJ2Ed), d1Ed = Control(kd1Ed), d2Ed = Control(kd2Ed);
    aEd = Control(kaEd), bEd = Control(kbEd), doEd = Control(kdoEd), ResEd = Control(kResEd);
    StringGrid1 = Control(kStringGrid1);
    AddBBtn = Control(kAddBBtn), ClearBBtn = Control(kClearBBtn);
    ClearAllBBtn = Control(kClearAllBBtn), ExitBBtn = Control(kExitBBtn);
    // The texts the form description gives the fields, emptied by FormCreate.
    for (const ControlPlace& place : kMainControls)
        if (place.kind == ControlKind::Edit)
            SetWindowTextW(Control(place.id), std::wstring(place.name.begin(), place.name.end()).c_str());
}

void TForm1::CreateMenuBar()
{
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kN4, L"Добавить");
    AppendMenuW(file, MF_STRING, kN5, L"Очистить");
    AppendMenuW(file, MF_STRING, kN6, L"Очистить таблицу");
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(file, MF_STRING, kMiExit, L"Выход");
    SetItemPicture(file, kMiExit, "miExit");
    files_.AddToMenu(file);
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, kMiAbout, L"О программе");
    SetItemPicture(help, kMiAbout, "miAbout");
    MainMenu1 = CreateMenu();
    AppendMenuW(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"Файл");
    AppendMenuW(MainMenu1, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"Помощь");
}

void TForm1::PlaceControls()
{
    HFONT old = font_;
    font_ = CreateFormFont(dpi_);
    HDC dc = GetDC(handle_);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    for (const ControlPlace& place : kMainControls) {
        HWND control = Control(place.id);
        int width = Scaled(place.width, dpi_);
        // Labels size themselves to their captions, growing to the right.
        if (place.kind == ControlKind::Label) {
            RECT extent{};
            DrawTextW(dc, place.caption, -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            // Under wine's bitmap font the drawn text runs a few pixels past its
            // measure; the slack keeps the last letter from being cut.
            width = extent.right + Scaled(4, dpi_);
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        SetWindowPos(control, nullptr, Scaled(place.left, dpi_), Scaled(place.top, dpi_), width,
                     Scaled(place.height, dpi_), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(handle_, dc);
    view_.Place(dpi_, font_);
    InvalidateRect(handle_, nullptr, TRUE);
    if (old)
        DeleteObject(old);
}

void TForm1::PlaceWindow()
{
    RECT frame{0, 0, Scaled(kClientWidth, dpi_), Scaled(kClientHeight, dpi_)};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE)), TRUE,
                             static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_EXSTYLE)), dpi_);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    SetWindowPos(handle_, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // A menu bar of more than one line takes room the frame did not count.
    RECT client{};
    GetClientRect(handle_, &client);
    height += Scaled(kClientHeight, dpi_) - client.bottom;
    width += Scaled(kClientWidth, dpi_) - client.right;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(handle_, nullptr, left < 0 ? 0 : left, top < 0 ? 0 : top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
