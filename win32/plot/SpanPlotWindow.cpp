// The plot window itself: its class, its controls and where they stand, and
// its messages, one function each. The commands are SpanPlotCommands.cpp's.

#include "win32/plot/SpanPlotWindow.h"

#include "win32/Application.h"
#include "win32/Scaling.h"
#include "win32/Text.h"

#include <commctrl.h>

#include <algorithm>
#include <system_error>

namespace {
// Must match the class RegisterClasses registers and the name CreateWindowExW asks for.
constexpr wchar_t kClassName[] = L"TSpanPlotWindow";
// The plot child's class, whose messages PlotProc handles.
constexpr wchar_t kPlotClassName[] = L"TSpanPlot";
// WS_CLIPCHILDREN keeps the parent's background painting off its children, above all the plot,
// which erases nothing itself.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// WS_EX_CONTROLPARENT lets IsDialogMessageW tab into the children.
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
// Sizes at 96 DPI: the client area at first and at least, the margins, one row.
constexpr int kClientWidth = 600, kClientHeight = 480, kMinWidth = 460, kMinHeight = 340;
// These, like every size here, go through Scaled for the window's DPI before use.
constexpr int kMargin = 8, kGap = 6, kRowHeight = 21;

// One row of the controls table: the control's id, window class, first caption, the styles added
// to WS_CHILD | WS_VISIBLE, and its extended style.
struct ChildControl {
    int id;
    const wchar_t* windowClass;
    const wchar_t* caption;
    DWORD style;
    DWORD exStyle;
};

// In the tab order, which is also the order a screen reader walks.
constexpr ChildControl kControls[] = {
    {kPlot, kPlotClassName, L"Велтарон — jшп по a", WS_TABSTOP, 0},
    {kParameterLb, L"STATIC", L"по", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, 0},
    {kParameterCb, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
    {kLogAxisCb, L"BUTTON", L"логарифмическая ось", BS_AUTOCHECKBOX | WS_TABSTOP, 0},
    {kFromLb, L"STATIC", L"от", SS_RIGHT | SS_NOPREFIX | SS_CENTERIMAGE, 0},
    {kFromEd, L"EDIT", L"", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {kToLb, L"STATIC", L"до", SS_RIGHT | SS_NOPREFIX | SS_CENTERIMAGE, 0},
    {kToEd, L"EDIT", L"", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {kVariantLb, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0},
    {kOptimumLb, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0},
    {kCurveNoteLb, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, 0},
    {kSaveBtn, L"BUTTON", L"Сохранить как…", BS_PUSHBUTTON | WS_TABSTOP, 0},
};

void RegisterClasses(HINSTANCE instance, WNDPROC window, WNDPROC plot)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = window;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // COLOR_BTNFACE + 1 is the Windows way to name a system colour as a class's background brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
    WNDCLASSEXW plotClass{};
    plotClass.cbSize = sizeof plotClass;
    // CS_HREDRAW and CS_VREDRAW repaint the whole plot on every resize, since its layout depends
    // on its size.
    plotClass.style = CS_HREDRAW | CS_VREDRAW;
    plotClass.lpfnWndProc = plot;
    plotClass.hInstance = instance;
    plotClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    plotClass.lpszClassName = kPlotClassName;
    RegisterClassExW(&plotClass);
}

// The height a static's text takes at `width` pixels, wrapped at words.
int TextHeight(HWND label, HFONT font, int width)
{
    const std::wstring text = WindowText(label);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, font);
    RECT box{0, 0, width, 0};
    // An empty text is measured as one space, so an empty label still gets one line's height; the
    // box's top is 0, so its bottom is that height.
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    return box.bottom;
}

int CaptionWidth(HWND control, HFONT font)
{
    const std::wstring text = WindowText(control);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    // The caption's width on one line, without wrapping, in the font's device pixels.
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size.cx;
}
} // namespace

TSpanPlotWindow::TSpanPlotWindow(HWND owner) : owner_(owner)
{
    StartGdiPlus();
    RegisterClasses(Application->Instance(), WindowProc, PlotProc);
    // 100 by 100 is only a first size, replaced once the DPI is known; `this` arrives at
    // WindowProc's WM_NCCREATE through lpCreateParams.
    handle_ = CreateWindowExW(kExStyle, kClassName, L"Велтарон — jшп по a", kStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, 100, 100, owner, nullptr, Application->Instance(), this);
    if (!handle_)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "TSpanPlotWindow");
    // Read only once the window exists, since the DPI depends on the monitor it lands on.
    dpi_ = GetDpiForWindow(handle_);
    CreateControls();
    // 600 by 480 at 144 DPI gives a 900 by 720 client area, which AdjustWindowRectExForDpi grows
    // to the frame's size.
    RECT frame{0, 0, Scaled(kClientWidth, dpi_), Scaled(kClientHeight, dpi_)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    SetWindowPos(handle_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // Placed again explicitly, so fonts and positions exist even when SetWindowPos sent no
    // WM_SIZE.
    PlaceControls();
}

TSpanPlotWindow::~TSpanPlotWindow()
{
    // IsWindow skips windows already destroyed, such as when the owner went first.
    if (handle_ && IsWindow(handle_))
        DestroyWindow(handle_);
    // The controls' font is deleted only after the window and its controls are gone.
    if (font_)
        DeleteObject(font_);
}

void TSpanPlotWindow::CreateControls()
{
    for (const ChildControl& child : kControls) {
        // Created with no size; PlaceControls positions them. The id passed as HMENU becomes the
        // child's id.
        HWND control = CreateWindowExW(child.exStyle, child.windowClass, child.caption,
                                       WS_CHILD | WS_VISIBLE | child.style, 0, 0, 0, 0, handle_,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(child.id)),
                                       Application->Instance(), nullptr);
        if (!control)
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "TSpanPlotWindow");
    }
    auto item = [this](int id) { return GetDlgItem(handle_, id); };
    Plot = item(kPlot), ParameterLb = item(kParameterLb), ParameterCb = item(kParameterCb);
    LogAxisCb = item(kLogAxisCb), FromLb = item(kFromLb), FromEd = item(kFromEd), ToLb = item(kToLb);
    ToEd = item(kToEd), VariantLb = item(kVariantLb), OptimumLb = item(kOptimumLb);
    CurveNoteLb = item(kCurveNoteLb), SaveBtn = item(kSaveBtn);
    // Items are added in kSpindleParameters' order, so an item's index is the parameter's index,
    // as ShowState and ParameterCbChange assume.
    for (SpindleParameter parameter : kSpindleParameters)
        SendMessageW(ParameterCb, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(Wide(SpindleParameterName(parameter)).c_str()));
    SendMessageW(ParameterCb, CB_SETCURSEL, 0, 0);
    // The note stays hidden until ShowState has one, and PlaceControls gives a hidden note no
    // room.
    ShowWindow(CurveNoteLb, SW_HIDE);
    // The range fields take numbers through the input fields' key filter.
    for (HWND field : {FromEd, ToEd})
        SetWindowSubclass(field, FieldProc, 0, reinterpret_cast<DWORD_PTR>(this));
}

void TSpanPlotWindow::PlaceControls()
{
    // The fonts follow the DPI: the controls' and the plot's, the same face.
    if (!sceneFont_ || sceneFont_->Dpi() != dpi_) {
        // The old font is kept until every control has switched to the new one, then deleted.
        HFONT old = font_;
        font_ = CreateFormFont(dpi_);
        // Recreated only on the first call or after a DPI change, which keeps SceneOf and
        // OnPaintPlot measuring at the current DPI.
        sceneFont_ = std::make_unique<SceneFont>(dpi_);
        for (const ChildControl& child : kControls)
            SendMessageW(GetDlgItem(handle_, child.id), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (old)
            DeleteObject(old);
    }

    auto s = [this](int pixels) { return Scaled(pixels, dpi_); };
    RECT client{};
    GetClientRect(handle_, &client);
    // The content's width between the two side margins.
    const int width = client.right - 2 * s(kMargin);
    auto place = [](HWND control, int x, int y, int w, int h) {
        SetWindowPos(control, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // From the bottom up: the button, the note, the two lines, the axis row; the plot takes the rest.
    int bottom = client.bottom - s(kMargin);
    // At least 110 DIPs wide, wider when the caption plus 16 needs more.
    const int buttonWidth = std::max(s(110), CaptionWidth(SaveBtn, font_) + s(16));
    place(SaveBtn, client.right - s(kMargin) - buttonWidth, bottom - s(25), buttonWidth, s(25));
    bottom -= s(25) + s(kGap);
    // From the bottom up: the note sits nearest the button, the optimum above it, the variant at
    // the top.
    for (HWND line : {CurveNoteLb, OptimumLb, VariantLb}) {
        if (!IsWindowVisible(line) && line == CurveNoteLb)
            continue;
        // Each line takes the height its wrapped text needs at the full width.
        const int height = TextHeight(line, font_, width);
        place(line, s(kMargin), bottom - height, width, height);
        bottom -= height + s(2);
    }
    // The last 2-pixel spacing is replaced by a full gap, so the row ends kGap above the topmost
    // line.
    bottom -= s(kGap) - s(2);
    const int row = bottom - s(kRowHeight);
    int x = s(kMargin);
    const int parameterWidth = CaptionWidth(ParameterLb, font_) + s(4);
    place(ParameterLb, x, row, parameterWidth, s(kRowHeight));
    x += parameterWidth + s(2);
    // A drop-down combo box's height includes its dropped list.
    place(ParameterCb, x, row, s(56), s(200)); // its height with the list dropped
    x += s(56) + s(12);
    place(LogAxisCb, x, row, CaptionWidth(LogAxisCb, font_) + s(24), s(kRowHeight));
    int right = client.right - s(kMargin);
    // Placed right to left: each label sits 2 pixels left of its field, and 8 pixels separate the
    // "to" pair from the "from" pair.
    for (HWND field : {ToEd, ToLb, FromEd, FromLb}) {
        const bool isLabel = field == ToLb || field == FromLb;
        const int w = isLabel ? CaptionWidth(field, font_) + s(6) : s(100);
        place(field, right - w, row, w, s(kRowHeight));
        right -= w + (isLabel ? s(8) : s(2));
    }
    // The plot takes everything above the row; max keeps its height from going negative in a very
    // small window.
    place(Plot, s(kMargin), s(kMargin), width, std::max(0, row - s(kGap) - s(kMargin)));
    // The whole window is erased, so the background under moved controls is repainted.
    InvalidateRect(handle_, nullptr, TRUE);
}

void TSpanPlotWindow::PlaceBesideOwner()
{
    RECT owner{}, frame{};
    GetWindowRect(owner_, &owner);
    GetWindowRect(handle_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    // No larger than the screen's room (the least size still holds).
    const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    // Beside the main window, on the side with more room, inside the screen.
    const bool right = work.right - owner.right >= owner.left - work.left;
    int left = right ? owner.right : owner.left - width;
    // The max keeps clamp's upper bound at least its lower one when the window is as wide as the
    // work area.
    left = std::clamp(left, static_cast<int>(work.left), std::max<int>(work.left, work.right - width));
    const int top = std::clamp(static_cast<int>(owner.top), static_cast<int>(work.top),
                               std::max<int>(work.top, work.bottom - height));
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TSpanPlotWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        // WM_NCCREATE is the first message to carry lpCreateParams; storing the pointer there lets
        // every later message find the object, while earlier ones go to DefWindowProcW.
        auto* self = static_cast<TSpanPlotWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->handle_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TSpanPlotWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return Guarded([&] { return self->Dispatch(message, wParam, lParam); });
}

LRESULT TSpanPlotWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // LOWORD is the control's id, HIWORD the notification code.
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_SIZE: OnSize(); return 0;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    // The new DPI is in wParam's high word, and lParam points to the suggested window rectangle.
    case WM_DPICHANGED: OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_ACTIVATE: OnActivate(wParam); return 0;
    // Closing only hides, so the window and its state serve the next ShowVariant.
    case WM_CLOSE: Hide(); return 0; // made once, kept for the next plot
    default: return DefWindowProcW(handle_, message, wParam, lParam);
    }
}

void TSpanPlotWindow::OnSize()
{
    // WM_SIZE can arrive during CreateWindowExW, before the controls exist and while Plot is still
    // null.
    if (Plot)
        PlaceControls();
}

void TSpanPlotWindow::OnGetMinMaxInfo(MINMAXINFO& limits) const
{
    RECT frame{0, 0, Scaled(kMinWidth, dpi_), Scaled(kMinHeight, dpi_)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, kExStyle, dpi_);
    // The least size in frame pixels at the current DPI, so it grows with the DPI.
    limits.ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
}

void TSpanPlotWindow::OnDpiChanged(UINT dpi, const RECT& suggested)
{
    // Set before SetWindowPos so that the resulting WM_SIZE and PlaceControls already build fonts
    // at the new DPI.
    dpi_ = dpi;
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceControls();
}

// The focus comes back where it was when the window is active again.
void TSpanPlotWindow::OnActivate(WPARAM state)
{
    // On deactivation the focused child is remembered; on activation it gets the focus back, or
    // the plot when it no longer exists.
    if (LOWORD(state) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(handle_, focus))
            lastFocus_ = focus;
    } else if (!IsIconic(handle_)) {
        // A minimized window sets no focus; it comes back on the next activation.
        SetFocus(lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : Plot);
    }
}

void TSpanPlotWindow::Hide() { ShowWindow(handle_, SW_HIDE); }

LRESULT CALLBACK TSpanPlotWindow::PlotProc(HWND plot, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The plot finds the object through its parent's stored pointer; until CreateControls sets
    // Plot, its messages go to DefWindowProcW.
    auto* self = reinterpret_cast<TSpanPlotWindow*>(GetWindowLongPtrW(GetParent(plot), GWLP_USERDATA));
    if (!self || !self->Plot)
        return DefWindowProcW(plot, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: self->OnPaintPlot(); return 0;
    // Returning 1 reports the background as erased, so painting does not flicker.
    case WM_ERASEBKGND: return 1; // the picture covers it all
    case WM_LBUTTONDOWN:
    // A click gives the plot the focus, so Ctrl+C then copies the curve.
    case WM_RBUTTONDOWN: SetFocus(plot); return 0;
    case WM_SETFOCUS:
    // Repainted to draw or remove the focus rectangle that OnPaintPlot adds when the plot has the
    // focus.
    case WM_KILLFOCUS: InvalidateRect(plot, nullptr, FALSE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS; // the arrows do not walk away from it
    default: return DefWindowProcW(plot, message, wParam, lParam);
    }
}
