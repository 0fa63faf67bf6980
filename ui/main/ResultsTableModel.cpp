#include "ui/main/ResultsTableModel.h"

#include <algorithm>

namespace {
QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// No cell of the grid shows more than a few dozen characters; a longer text
// (a d2 of megabytes, from a file) is shown by its start, so that painting
// the table never lays out the whole of it.
constexpr qsizetype kShownCharacters = 256;
constexpr std::size_t kMaxBytesPerCharacter = 4; // in UTF-8

QString ShownText(std::string_view text)
{
    if (text.size() <= static_cast<std::size_t>(kShownCharacters))
        return FromUtf8(text); // a byte at least per character
    const std::size_t enough = static_cast<std::size_t>(kShownCharacters) * kMaxBytesPerCharacter;
    QString head = FromUtf8(text.substr(0, std::min(text.size(), enough)));
    if (text.size() <= enough && head.size() <= kShownCharacters)
        return head;
    qsizetype keep = kShownCharacters - 1;
    if (head.at(keep - 1).isHighSurrogate())
        --keep; // never half a character
    head.truncate(keep);
    return head + u'…';
}
} // namespace

void ResultsTableModel::Start()
{
    beginResetModel();
    table_.Start();
    endResetModel();
}

std::string ResultsTableModel::Add(const FieldTexts& fields, char decimalSeparator)
{
    ResultsTable::Variant variant = ResultsTable::Compute(fields, decimalSeparator);
    // The first row after a start or a clear fills the empty row 1; every later
    // one is a new row.
    const bool newRow = table_.RowCounter() >= 1;
    const int row = table_.RowCounter(); // model row of table row RowCounter + 1
    if (newRow)
        beginInsertRows({}, row, row);
    std::string maximum = table_.Append(std::move(variant), decimalSeparator);
    if (newRow)
        endInsertRows();
    else
        FirstRowChanged();
    emit RowsAdded(table_.RowCounter(), 1);
    return maximum;
}

void ResultsTableModel::Replace(ResultsTable table)
{
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
    emit TableReplaced();
}

std::string ResultsTableModel::AppendRows(std::vector<TableFileRow> rows, char decimalSeparator)
{
    const int before = table_.RowCounter();
    const int count = static_cast<int>(rows.size());
    if (count == 0)
        return table_.MaximumText(decimalSeparator);
    // Row 1 is there already, empty, until the first variant fills it.
    const int modelRows = rowCount();
    const int inserted = before >= 1 ? count : count - 1;
    if (inserted > 0)
        beginInsertRows({}, modelRows, modelRows + inserted - 1);
    for (TableFileRow& row : rows)
        table_.AppendRow(std::move(row.variant), row.separator);
    if (inserted > 0)
        endInsertRows();
    if (before == 0)
        FirstRowChanged();
    emit RowsAdded(before + 1, count);
    return table_.MaximumText(decimalSeparator);
}

void ResultsTableModel::Clear()
{
    const int rows = rowCount();
    if (rows > 1) {
        std::array<QString, ResultsTable::ColCount> firstRow;
        for (int col = 0; col < ResultsTable::ColCount; ++col)
            firstRow[col] = FromUtf8(table_.Cell(col, 1));
        firstRowDuringRemoval_ = firstRow;
        beginRemoveRows({}, 1, rows - 1);
        table_.Clear();
        endRemoveRows();
        firstRowDuringRemoval_.reset();
    } else {
        table_.Clear();
    }
    FirstRowChanged();
    emit TableReplaced();
}

void ResultsTableModel::FirstRowChanged()
{
    emit dataChanged(index(0, 0), index(0, ResultsTable::ColCount - 1), {Qt::DisplayRole});
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.RowCount() - 1;
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ResultsTable::ColCount;
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid())
        return {};
    if (firstRowDuringRemoval_ && index.row() == 0)
        return (*firstRowDuringRemoval_)[index.column()];
    const std::string_view text = table_.Cell(index.column(), index.row() + 1);
    return role == Qt::EditRole ? FromUtf8(text) : ShownText(text);
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return FromUtf8(table_.Cell(section, 0));
}

Qt::ItemFlags ResultsTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
