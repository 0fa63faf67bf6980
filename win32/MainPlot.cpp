// The results table's context menu and the plot it opens: "График по a…" on
// a data row whose variant has a curve over a, as in the Linux window.

#include "chart/SpanPlotView.h"
#include "win32/MainForm.h"
#include "win32/plot/SpanPlotWindow.h"

#include <windowsx.h>

namespace {
enum PlotMenuId : int { kMiSpanPlot = 541 };
} // namespace

// WM_CONTEXTMENU: from the mouse at a point on the screen, from the keyboard
// (Shift+F10, the menu key) at -1, for the focused row.
void TForm1::OnContextMenu(HWND control, LPARAM at)
{
    if (control != StringGrid1)
        return;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    const bool fromKeyboard = at == -1;
    const int row = fromKeyboard ? view_.FocusedRow() : view_.RowAt(point);
    if (fromKeyboard)
        point = view_.RowPoint(row);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | (CanPlotSpan(row) ? 0 : MF_GRAYED), kMiSpanPlot, L"График по a…");
    const int chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y,
                                      0, handle_, nullptr);
    DestroyMenu(menu);
    if (chosen == kMiSpanPlot)
        miSpanPlotClick(row);
}

bool TForm1::CanPlotSpan(int row) const { return chart::HasSpanPlot(results_, row); }

void TForm1::miSpanPlotClick(int row)
{
    if (!CanPlotSpan(row))
        return;
    if (!spanPlot_)
        spanPlot_ = std::make_unique<TSpanPlotWindow>(handle_);
    const ResultsTable::RowValues* values = results_.Values(row);
    spanPlot_->ShowVariant(values->parameters, values->value);
}

void TForm1::HideSpanPlot()
{
    if (spanPlot_)
        spanPlot_->Hide();
}
