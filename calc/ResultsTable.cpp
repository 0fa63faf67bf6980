#include "calc/ResultsTable.h"

#include "calc/NumberText.h"

void ResultsTable::Start()
{
    for (int col = 0; col < ColCount; ++col)
        header_[col] = col < kParameterColumns ? kParameterNames[col] : kResultName;
    rows_.clear();
    rowCounter_ = 0;
}

std::string_view ResultsTable::Cell(int col, int row) const
{
    if (col < 0 || col >= ColCount || row < 0)
        return {};
    if (row == 0)
        return header_[col];
    if (row > rowCounter_)
        return {};
    const Row& cells = rows_[row - 1];
    const std::uint32_t begin = col == 0 ? 0 : cells.ends[col - 1];
    return std::string_view(cells.texts).substr(begin, cells.ends[col] - begin);
}

const ResultsTable::RowValues* ResultsTable::Values(int row) const
{
    if (row < 1 || row > rowCounter_)
        return nullptr;
    return &rows_[row - 1].values;
}

ResultsTable::Variant ResultsTable::Compute(const FieldTexts& fields, char decimalSeparator)
{
    Variant v;
    const VariantValues values = ComputeVariant(fields.Texts(), decimalSeparator);
    v.parameters = values.parameters;
    v.value = values.value;
    v.fieldTexts = {fields.J1, fields.J2, fields.d1, fields.d2, fields.a, fields.b, fields.do_};
    return v;
}

void ResultsTable::AppendRow(Variant variant, char decimalSeparator)
{
    Row row;
    const std::string result = FormatNumberText(variant.value, decimalSeparator);
    std::size_t length = result.size();
    for (const std::string& text : variant.fieldTexts)
        length += text.size();
    row.texts.reserve(length);
    for (int col = 0; col < ColCount; ++col) {
        row.texts += col < ResultColumn ? variant.fieldTexts[col] : result;
        // A row's texts are far below 4 GB: a table file is at most 16 MB.
        row.ends[col] = static_cast<std::uint32_t>(row.texts.size());
    }
    row.values = {variant.parameters, variant.value};
    rows_.push_back(std::move(row));
    ++rowCounter_;

    // Rows are only ever appended, so the maximum of all rows is the old maximum
    // or the new row; a later row wins only when strictly greater.
    if (rows_.size() == 1 || rows_[maximumRow_].values.value < rows_.back().values.value)
        maximumRow_ = rows_.size() - 1;
}

std::string ResultsTable::Append(Variant variant, char decimalSeparator)
{
    AppendRow(std::move(variant), decimalSeparator);
    return MaximumText(decimalSeparator);
}

std::string ResultsTable::Add(const FieldTexts& fields, char decimalSeparator)
{
    return Append(Compute(fields, decimalSeparator), decimalSeparator);
}

std::string ResultsTable::MaximumText(char decimalSeparator) const
{
    return rows_.empty() ? std::string()
                         : FormatNumberText(rows_[maximumRow_].values.value, decimalSeparator);
}

void ResultsTable::Clear()
{
    rows_.clear();
    rowCounter_ = 0;
}
