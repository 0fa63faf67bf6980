#pragma once
// The results table: a header row and one row per computed variant (the seven
// field texts and the number text of its stiffness), with the largest value.
// The window's grid is a view of it.

#include "calc/BlockList.h"
#include "calc/Variant.h"
#include "platform/Exceptions.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The texts of the seven input fields, as typed.
struct FieldTexts {
    std::string J1, J2, d1, d2, a, b, do_;

    // The same texts in the table's column order.
    ParameterTexts Texts() const { return {J1, J2, d1, d2, a, b, do_}; }
};

class ResultsTable {
public:
    static constexpr int ColCount = kParameterColumns + 1;
    static constexpr int ResultColumn = kParameterColumns;

    // A variant converted and computed, not yet in the table.
    struct Variant {
        std::array<std::string, ColCount - 1> fieldTexts; // columns 0 to 6
        SpindleParameters parameters{};                   // as converted from the texts
        long double value = 0;
    };

    // What a data row holds besides its texts: the six values its Add converted
    // and its exact stiffness, so nothing is ever read back from a cell's text.
    using RowValues = VariantValues;

    // The start state: header row written, no variants, row 1 empty.
    void Start();

    std::int32_t RowCounter() const { return rowCounter_; }
    // Header plus one row per variant, but never below 2: row 1 stays as an empty row.
    int RowCount() const { return rowCounter_ < 1 ? 2 : rowCounter_ + 1; }
    // The text of cell (col, row); the empty text where nothing was written.
    // Valid until the table is cleared or replaced.
    std::string_view Cell(int col, int row) const;
    // The values of data row `row` (1 to RowCounter()); null for the header row
    // and the empty row.
    const RowValues* Values(int row) const;

    // Converts the texts with ComputeVariant (d2 is only copied). Throws
    // EConvertError for the first text that is not a number, or the formula's
    // fault. Changes nothing.
    static Variant Compute(const FieldTexts& fields, char decimalSeparator);
    // Appends the variant and returns the number text of the largest value so
    // far, for the maximum field; both number texts are written with
    // `decimalSeparator`. Cannot fail.
    std::string Append(Variant variant, char decimalSeparator);
    // Appends the variant, its value written with `decimalSeparator`, and
    // leaves the maximum's text unwritten: for reading many rows, whose
    // maximum is shown once at the end. Cannot fail.
    void AppendRow(Variant variant, char decimalSeparator);
    // Compute, then Append.
    std::string Add(const FieldTexts& fields, char decimalSeparator);

    // The number text of the largest value, written with `decimalSeparator`;
    // the empty text while the table has no variant.
    std::string MaximumText(char decimalSeparator) const;

    // Empties the table back to its header and one empty row.
    void Clear();

private:
    // A row's eight texts one after another, with where each ends: half
    // the room of eight strings, for a table of 100,000 rows held twice while
    // a file opens over it.
    struct Row {
        std::string texts;
        std::array<std::uint32_t, ColCount> ends{};
        RowValues values; // exact, so the maximum never depends on re-reading texts
    };
    std::array<std::string, ColCount> header_;
    BlockList<Row> rows_; // grown without a copy: a file of 100,000 rows is held once
    std::int32_t rowCounter_ = 0;
    std::size_t maximumRow_ = 0; // index into rows_, valid while rows_ is not empty
};
