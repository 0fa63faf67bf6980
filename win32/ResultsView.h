#pragma once
// The results table on screen: a list-view in report view that asks the table
// for each cell as it draws it (a virtual list), so Add costs the same at any
// number of rows. Other programs read its cells with LVM_GETITEMTEXTW.

#include "calc/ResultsTable.h"

#include <windows.h>

#include <commctrl.h>

class ResultsView {
public:
    explicit ResultsView(const ResultsTable& table) : table_(table) {}

    HWND Create(HWND parent, int id);
    // Columns, row height and font at the window's DPI.
    void Place(UINT dpi, HFONT font);
    // The table changed: at `row` only, or everywhere (row 0).
    void Refresh(int row);
    // LVN_GETDISPINFOW: the text of one cell.
    void FillCell(NMLVDISPINFOW& info) const;
    // The table's row (1 for the first data row) at a point on the screen, 0
    // for none; the focused row, where the keyboard's context menu opens, and
    // the screen point of its first cell.
    int RowAt(POINT screen) const;
    int FocusedRow() const;
    POINT RowPoint(int row) const;

private:
    const ResultsTable& table_;
    HWND handle_ = nullptr;
    HIMAGELIST rowHeight_ = nullptr;
};
