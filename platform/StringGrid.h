#pragma once
// A string grid in the classic look over any table model: the model's header
// texts as one fixed row in the button face colour that stays put when the grid
// scrolls, fixed column widths and row height with one-pixel lines between all
// cells, texts clipped at the cell edge (never elided), no editing, rectangular
// range selection with the mouse, focus by click only, Tab never moving between
// cells. The selected cells can be copied (Ctrl+C or the context menu) as
// tab-separated rows, for a spreadsheet or a report.

#include <QTableView>

#include <vector>

class TStringGrid : public QTableView {
    Q_OBJECT

public:
    static constexpr int kGridLineWidth = 1;

    explicit TStringGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // Widths and height of the cells themselves; the grid line comes on top.
    void SetColWidths(std::vector<int> widths);
    void SetDefaultRowHeight(int height);

    // The model index of the cell shown at (col, row), row 0 being the fixed row
    // (which has none).
    QModelIndex CellIndex(int col, int row) const;

    // The selected rectangle (or the current cell) as tab-separated rows, one
    // line a row, with the header texts first when it spans whole columns.
    QString SelectionText() const;
    // Puts SelectionText() on the clipboard.
    void CopySelection();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;

private:
    void ApplySizes();
    void MakeFirstCellCurrent();

    std::vector<int> colWidths_;
    int rowHeight_ = 24;
};
