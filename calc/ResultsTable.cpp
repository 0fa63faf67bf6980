#include "calc/ResultsTable.h"

#include "calc/NumberText.h"
#include "calc/Stiffness.h"

void ResultsTable::Start()
{
    for (int col = 0; col < ColCount; ++col)
        header_[col] = kHeaderTexts[col];
    rows_.clear();
    rowCounter_ = 0;
}

const std::string& ResultsTable::Cell(int col, int row) const
{
    static const std::string empty;
    if (col < 0 || col >= ColCount || row < 0)
        return empty;
    if (row == 0)
        return header_[col];
    if (row > rowCounter_)
        return empty;
    return rows_[row - 1].cells[col];
}

const ResultsTable::RowValues* ResultsTable::Values(int row) const
{
    if (row < 1 || row > rowCounter_)
        return nullptr;
    return &rows_[row - 1].values;
}

ResultsTable::Variant ResultsTable::Compute(const FieldTexts& fields)
{
    const long double a = ParseNumberText(fields.a);
    const long double b = ParseNumberText(fields.b);
    const long double j1 = ParseNumberText(fields.J1);
    const long double j2 = ParseNumberText(fields.J2);
    const long double d1 = ParseNumberText(fields.d1);
    const long double do_ = ParseNumberText(fields.do_);
    Variant v;
    v.parameters = {a, b, j1, j2, d1, do_};
    v.value = SpindleStiffness(v.parameters);
    v.fieldTexts = {fields.J1, fields.J2, fields.d1, fields.d2, fields.a, fields.b, fields.do_};
    return v;
}

std::string ResultsTable::Append(Variant variant)
{
    Row row;
    for (int col = 0; col < ColCount - 1; ++col)
        row.cells[col] = std::move(variant.fieldTexts[col]);
    row.cells[ResultColumn] = FormatNumberText(variant.value);
    row.values = {variant.parameters, variant.value};
    rows_.push_back(std::move(row));
    ++rowCounter_;

    // Rows are only ever appended, so the maximum of all rows is the old maximum
    // or the new row; a later row wins only when strictly greater.
    if (rows_.size() == 1 || rows_[maximumRow_].values.value < rows_.back().values.value)
        maximumRow_ = rows_.size() - 1;
    return FormatNumberText(rows_[maximumRow_].values.value);
}

std::string ResultsTable::Add(const FieldTexts& fields) { return Append(Compute(fields)); }

void ResultsTable::Clear()
{
    rows_.clear();
    rowCounter_ = 0;
}
