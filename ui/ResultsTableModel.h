#pragma once
// The results table as a Qt table model, for the grid: the header row is the
// model's horizontal header, rows 1 onwards are its rows. Each command tells
// the view exactly which rows changed, so an Add costs the same at any size.

#include "calc/ResultsTable.h"
#include <array>
#include <optional>

#include <QAbstractTableModel>

#include <array>
#include <optional>
#include <string>

class ResultsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    const ResultsTable& Table() const { return table_; }

    // Writes the header row and sets the row counter to 0.
    void Start();
    // The Add command's table part: converts and computes (may throw, changes
    // nothing), then appends the row; returns the maximum's number text. The
    // texts are read, and the new ones written, with `decimalSeparator`.
    std::string Add(const FieldTexts& fields, char decimalSeparator);
    // Back to the header and one empty row.
    void Clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void FirstRowChanged();

    ResultsTable table_;
    // While the rows below row 1 are being removed, row 1 still shows what it
    // showed (its change comes after the removal, as a change of its own).
    std::optional<std::array<QString, ResultsTable::ColCount>> firstRowDuringRemoval_;
};
