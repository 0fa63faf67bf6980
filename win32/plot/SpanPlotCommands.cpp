// The plot window's commands: the variant shown, the parameter, the axis, the
// range, copy and save, its keys, and the plot painted from the view's scene.

#include "platform/DecimalSeparator.h"
#include "platform/Exceptions.h"
#include "win32/Application.h"
#include "win32/MainForm.h"
#include "win32/TableCopy.h"
#include "win32/Text.h"
#include "win32/plot/PlotPicture.h"
#include "win32/plot/SpanPlotWindow.h"

#include <commctrl.h>

#include <algorithm>

namespace {
bool Held(int key) { return GetKeyState(key) < 0; }

std::string TextOf(HWND field) { return Utf8(WindowText(field)); }

// Setting a control to the text it holds does nothing (a screen reader hears nothing new).
void SetText(HWND control, const std::string& utf8)
{
    const std::wstring text = Wide(utf8);
    if (WindowText(control) != text)
        SetWindowTextW(control, text.c_str());
}

chart::Colour SystemColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// The clipboard's lines end as Windows text's do.
std::wstring WindowsLines(const std::string& text)
{
    std::wstring out;
    for (wchar_t c : Wide(text)) {
        if (c == L'\n')
            out += L'\r';
        out += c;
    }
    return out;
}
} // namespace

void TSpanPlotWindow::ShowVariant(const SpindleParameters& variant, long double value)
{
    view_.SetSeparator(DecimalSeparator());
    view_.ShowVariant(variant, value);
    ShowState();
    if (!IsWindowVisible(handle_))
        PlaceBesideOwner();
    ShowWindow(handle_, SW_SHOWNORMAL);
    SetActiveWindow(handle_);
    SetFocus(Plot); // where Ctrl+C copies the curve
    lastFocus_ = Plot;
}

void TSpanPlotWindow::ShowState()
{
    const auto index = std::find(kSpindleParameters.begin(), kSpindleParameters.end(), view_.Parameter()) -
                       kSpindleParameters.begin();
    SendMessageW(ParameterCb, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(LogAxisCb, BM_SETCHECK,
                 view_.Scale() == AxisScale::Logarithmic ? BST_CHECKED : BST_UNCHECKED, 0);
    SetText(FromEd, view_.FromText());
    SetText(ToEd, view_.ToText());
    SetText(handle_, view_.Title());
    SetText(Plot, view_.Title()); // the plot's name for a screen reader
    SetText(VariantLb, view_.VariantLine());
    SetText(OptimumLb, view_.OptimumLine());
    const std::string note = view_.CurveNote();
    SetText(CurveNoteLb, note);
    ShowWindow(CurveNoteLb, note.empty() ? SW_HIDE : SW_SHOWNA);
    PlaceControls(); // the lines' heights follow their texts
    InvalidateRect(Plot, nullptr, FALSE);
}

void TSpanPlotWindow::OnCommand(int id, int code)
{
    if (id == kParameterCb && code == CBN_SELCHANGE)
        ParameterCbChange();
    else if (id == kLogAxisCb && code == BN_CLICKED)
        LogAxisCbClick();
    else if (id == kSaveBtn && code == BN_CLICKED)
        SaveBtnClick();
}

void TSpanPlotWindow::RangeEdReturnPressed()
{
    view_.SetSeparator(DecimalSeparator());
    const std::string refusal = view_.ApplyRange(TextOf(FromEd), TextOf(ToEd));
    if (!refusal.empty())
        throw EConvertError(refusal);
    ShowState();
}

void TSpanPlotWindow::ParameterCbChange()
{
    const auto index = SendMessageW(ParameterCb, CB_GETCURSEL, 0, 0);
    if (index < 0 || index >= static_cast<LRESULT>(kSpindleParameters.size()))
        return;
    view_.SetSeparator(DecimalSeparator());
    view_.SetParameter(kSpindleParameters[static_cast<std::size_t>(index)]);
    ShowState();
}

void TSpanPlotWindow::LogAxisCbClick()
{
    view_.SetSeparator(DecimalSeparator());
    const bool checked = SendMessageW(LogAxisCb, BM_GETCHECK, 0, 0) == BST_CHECKED;
    view_.SetScale(checked ? AxisScale::Logarithmic : AxisScale::Linear);
    ShowState();
}

void TSpanPlotWindow::CopyClick()
{
    const HWND focus = GetFocus();
    if (focus == FromEd || focus == ToEd) {
        DWORD start = 0, end = 0;
        SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        if (start != end) {
            SendMessageW(focus, WM_COPY, 0, 0);
            return;
        }
    }
    view_.SetSeparator(DecimalSeparator());
    if (!CopyToClipboard(handle_, WindowsLines(view_.CurveText())))
        throw Exception("Буфер обмена занят другой программой; кривая не скопирована");
}

void TSpanPlotWindow::SaveBtnClick()
{
    const std::wstring fileName = AskPlotFileName(handle_, Wide(view_.SuggestedFileName()));
    if (fileName.empty())
        return;
    RECT client{};
    GetClientRect(Plot, &client);
    const double scale = sceneFont_->Scale();
    SavePlotPicture(
        fileName, [this](double width, double height) { return SceneOf(width, height); },
        client.right / scale, client.bottom / scale, *sceneFont_, view_.Title());
}

chart::Scene TSpanPlotWindow::SceneOf(double width, double height) const
{
    const chart::Palette palette{SystemColour(COLOR_WINDOWTEXT), SystemColour(COLOR_WINDOW)};
    return chart::LayOutSpanPlot(view_.Curve(), chart::Rect{0, 0, width, height}, *sceneFont_, palette,
                                 DecimalSeparator(), 1 / sceneFont_->Scale());
}

// Painted whole into a picture first, then put on the screen at once. A
// failure is written on the plot: an error box here would come back with
// every paint.
void TSpanPlotWindow::OnPaintPlot()
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(Plot, &paint);
    RECT client{};
    GetClientRect(Plot, &client);
    try {
        ScenePicture picture(client.right, client.bottom);
        const double scale = sceneFont_->Scale();
        picture.Paint(SceneOf(client.right / scale, client.bottom / scale), *sceneFont_);
        if (GetFocus() == Plot) {
            RECT focus = client;
            InflateRect(&focus, -1, -1);
            DrawFocusRect(picture.Dc(), &focus);
        }
        BitBlt(dc, 0, 0, client.right, client.bottom, picture.Dc(), 0, 0, SRCCOPY);
    } catch (const std::exception& failure) {
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        const std::wstring text = L"График не нарисован: " + Wide(failure.what());
        DrawTextW(dc, text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    EndPaint(Plot, &paint);
}

bool TSpanPlotWindow::PreviewKey(MSG& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !handle_ ||
        (msg.hwnd != handle_ && !IsChild(handle_, msg.hwnd)))
        return false;
    if (msg.message == WM_KEYDOWN) {
        const bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL), alt = Held(VK_MENU);
        const HWND focus = GetFocus();
        if (msg.wParam == VK_RETURN && !shift && !ctrl && !alt && (focus == FromEd || focus == ToEd)) {
            RangeEdReturnPressed();
            return true;
        }
        // Enter on the focused button presses it, as in a dialog.
        if (msg.wParam == VK_RETURN && !shift && !ctrl && !alt && focus == SaveBtn) {
            SaveBtnClick();
            return true;
        }
        if (msg.wParam == 'C' && ctrl && !shift && !alt) {
            CopyClick();
            return true;
        }
    }
    // Tab, Shift+Tab, the arrows in the check box, Space on a button, and
    // the characters into the fields, as in a dialog.
    return IsDialogMessageW(handle_, &msg) != FALSE;
}

// The key filter of the input fields, for "от" and "до".
LRESULT CALLBACK TSpanPlotWindow::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR)
{
    if (message == WM_CHAR) {
        auto key = static_cast<wchar_t>(wParam);
        const LRESULT failed = Guarded(
            [&] {
                FilterFieldKeystroke(field, key);
                return LRESULT{0};
            },
            1);
        if (failed || key == 0)
            return 0;
        return DefSubclassProc(field, message, key, lParam);
    }
    if (message == WM_GETDLGCODE && wParam == VK_RETURN)
        return DLGC_WANTALLKEYS; // Enter applies the field: not the dialog's default button
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(field, FieldProc, 0);
    return DefSubclassProc(field, message, wParam, lParam);
}
