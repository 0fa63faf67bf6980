// The main window's keyboard: the dialog keys, the focus moves, copy and
// paste on the table, the file commands' keys, and the key filter in front of
// the seven input fields.

#include "document/PastedRows.h"
#include "platform/DecimalSeparator.h"
#include "win32/Application.h"
#include "win32/FileHandle.h"
#include "win32/MainForm.h"
#include "win32/MainLayout.h"
#include "win32/TableCopy.h"
#include "win32/Text.h"
#include "win32/plot/SpanPlotWindow.h"

#include <commctrl.h>

namespace {
bool Held(int key) { return GetKeyState(key) < 0; }

int IndexInTabOrder(HWND parent, HWND control)
{
    for (std::size_t i = 0; i < kTabOrder.size(); ++i)
        if (GetDlgItem(parent, kTabOrder[i].id) == control)
            return static_cast<int>(i);
    return -1;
}
} // namespace

bool TForm1::PreviewKey(MSG& msg)
{
    if (spanPlot_ && spanPlot_->PreviewKey(msg))
        return true;
    if (msg.message != WM_KEYDOWN || !handle_ || (msg.hwnd != handle_ && !IsChild(handle_, msg.hwnd)))
        return false;
    const bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL), alt = Held(VK_MENU);
    const HWND focus = GetFocus();
    switch (msg.wParam) {
    case VK_TAB:
        if (ctrl || alt)
            return false;
        MoveFocus(shift ? -1 : 1, true);
        return true;
    case VK_RETURN:
        if (shift || ctrl || alt)
            return false;
        // The focused button, else Add; the focus stays where it is.
        if (IsButton(focus))
            OnCommand(GetDlgCtrlID(focus), BN_CLICKED);
        else
            AddBBtnClick();
        return true;
    case VK_ESCAPE:
        if (shift || ctrl || alt)
            return false;
        ClearBBtnClick();
        return true;
    case VK_RIGHT:
    case VK_DOWN:
    case VK_LEFT:
    case VK_UP:
        // On a button the arrows walk the whole tab order, the table and
        // ResEd included.
        if (!IsButton(focus))
            return false;
        MoveFocus(msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN ? 1 : -1, false);
        return true;
    case 'C':
        // Ctrl+C on the table copies its selected rows.
        if (focus != StringGrid1 || !ctrl || shift || alt)
            return false;
        miCopyClick();
        return true;
    case 'V':
        // Ctrl+V on the table adds the clipboard's rows; in a field it pastes text.
        if (focus != StringGrid1 || !ctrl || shift || alt)
            return false;
        miPasteClick();
        return true;
    case 'O':
        if (!ctrl || shift || alt)
            return false;
        files_.OpenWithDialog();
        return true;
    case 'S':
        if (!ctrl || alt)
            return false;
        if (shift)
            files_.SaveAs();
        else
            files_.Save();
        return true;
    default: return false;
    }
}

void TForm1::miCopyClick()
{
    const std::wstring text = SelectedRowsText(StringGrid1, results_);
    if (!text.empty())
        CopyToClipboard(handle_, text);
}

void TForm1::miPasteClick()
{
    const std::wstring text = ClipboardText(handle_);
    if (text.empty())
        return;
    PastedRows pasted = ReadPastedRows(Utf8(text), DecimalSeparator(), MaxTableFileBytes());
    if (!pasted.rows.empty()) {
        const int first = results_.RowCounter() + 1;
        const int count = static_cast<int>(pasted.rows.size());
        for (TableFileRow& row : pasted.rows)
            results_.AppendRow(std::move(row.variant), row.separator);
        view_.Refresh(0);
        SetWindowTextW(ResEd, Wide(results_.MaximumText(DecimalSeparator())).c_str());
        files_.RowsAdded(first, count);
    }
    ThrowIfRowsLeftOut(pasted.report);
}

void TForm1::MoveFocus(int step, bool tabStopsOnly)
{
    const int count = static_cast<int>(kTabOrder.size());
    int index = IndexInTabOrder(handle_, GetFocus());
    if (index < 0)
        index = step > 0 ? -1 : 0;
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (!tabStopsOnly || kTabOrder[static_cast<std::size_t>(index)].tabStop) {
            FocusControl(Control(kTabOrder[static_cast<std::size_t>(index)].id));
            return;
        }
    }
}

void TForm1::FocusControl(HWND control)
{
    SetFocus(control);
    lastFocus_ = control;
    const int id = GetDlgCtrlID(control);
    if (id >= kJ1Ed && id <= kResEd)
        SendMessageW(control, EM_SETSEL, 0, -1);
}

LRESULT CALLBACK TForm1::EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(edit, GWLP_USERDATA));
    if (message == WM_CHAR) {
        auto key = static_cast<wchar_t>(wParam);
        const LRESULT failed = Guarded(
            [&] {
                form->J1EdKeyPress(edit, key);
                return LRESULT{0};
            },
            1);
        if (failed || key == 0)
            return 0;
        return CallWindowProcW(form->editClassProc_, edit, message, key, lParam);
    }
    return CallWindowProcW(form->editClassProc_, edit, message, wParam, lParam);
}
