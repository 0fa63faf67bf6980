#include "win32/ResultsView.h"

#include "win32/MainLayout.h"
#include "win32/Scaling.h"
#include "win32/Text.h"

#include <algorithm>

HWND ResultsView::Create(HWND parent, int id)
{
    handle_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER, 0, 0, 0, 0,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    ListView_SetExtendedListViewStyle(handle_, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (std::size_t i = 0; i < kTableColumns.size(); ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(kTableColumns[i].header);
        column.cx = kTableColumns[i].width;
        column.iSubItem = static_cast<int>(i);
        ListView_InsertColumn(handle_, static_cast<int>(i), &column);
    }
    Refresh(0);
    return handle_;
}

void ResultsView::Place(UINT dpi, HFONT font)
{
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    for (std::size_t i = 0; i < kTableColumns.size(); ++i)
        ListView_SetColumnWidth(handle_, static_cast<int>(i), Scaled(kTableColumns[i].width, dpi));
    // A report view's rows are as high as its small images: an image list of
    // nothing but that height sets them.
    HIMAGELIST old = rowHeight_;
    rowHeight_ = ImageList_Create(1, Scaled(kTableRowHeight, dpi) - 1, ILC_COLOR32, 0, 0);
    ListView_SetImageList(handle_, rowHeight_, LVSIL_SMALL);
    if (old)
        ImageList_Destroy(old);
}

void ResultsView::Refresh(int row)
{
    // Header row aside, the table always shows at least its one empty row.
    const int items = std::max(1, table_.RowCount() - 1);
    if (ListView_GetItemCount(handle_) != items) {
        // Rows come and go at the end: the list-view repaints the rows that
        // changed when they are in view (none for an Add below the visible
        // ones) and the scroll bar, not every visible row.
        ListView_SetItemCountEx(handle_, items, LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
        if (row <= 0)
            InvalidateRect(handle_, nullptr, TRUE);
    } else if (row > 0) {
        ListView_RedrawItems(handle_, row - 1, row - 1);
    } else {
        InvalidateRect(handle_, nullptr, TRUE);
    }
}

void ResultsView::FillCell(NMLVDISPINFOW& info) const
{
    LVITEMW& item = info.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0)
        return;
    const int row = item.iItem + 1;
    const std::wstring text =
        row < table_.RowCount() ? Wide(table_.Cell(item.iSubItem, row)) : std::wstring();
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::copy_n(text.data(), length, item.pszText);
    item.pszText[length] = L'\0';
}

int ResultsView::RowAt(POINT screen) const
{
    LVHITTESTINFO hit{};
    hit.pt = screen;
    ScreenToClient(handle_, &hit.pt);
    const int item = ListView_HitTest(handle_, &hit);
    return item >= 0 && (hit.flags & LVHT_ONITEM) ? item + 1 : 0;
}

int ResultsView::FocusedRow() const { return ListView_GetNextItem(handle_, -1, LVNI_FOCUSED) + 1; }

POINT ResultsView::RowPoint(int row) const
{
    RECT bounds{};
    POINT at{0, 0};
    if (row > 0 && ListView_GetItemRect(handle_, row - 1, &bounds, LVIR_LABEL))
        at = {bounds.left + (bounds.right - bounds.left) / 2, bounds.bottom};
    ClientToScreen(handle_, &at);
    return at;
}
