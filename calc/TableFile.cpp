#include "calc/TableFile.h"

#include "calc/Delimiter.h"
#include "calc/HeaderLine.h"
#include "calc/LineReader.h"

#include <cstring>

namespace {
constexpr ParameterColumn kConvertedColumns[] = {kAColumn,  kBColumn,  kJ1Column,
                                                 kJ2Column, kD1Column, kDoColumn};

char SeparatorIn(std::string_view text)
{
    for (char c : text)
        if (c == '.' || c == ',')
            return c;
    return 0;
}

char OtherSeparator(char separator) { return separator == ',' ? '.' : ','; }

void AppendRowLine(std::string& out, const ResultsTable& table, int row)
{
    for (int col = 0; col < ResultsTable::ColCount; ++col) {
        const std::string_view cell = table.Cell(col, row);
        if (cell.find_first_of("\t\r\n") != std::string_view::npos)
            throw ECellNotWritable(row, col);
        if (col > 0)
            out += '\t';
        out += cell;
    }
    out += '\n';
}

std::string ColumnTitle(int column)
{
    return std::string(column < kParameterColumns ? kParameterNames[column] : kResultName);
}
} // namespace

TableFileRow ConvertRow(const ParameterTexts& fields, char separator)
{
    TableFileRow row;
    const VariantValues values = ComputeVariant(fields, separator);
    row.variant.parameters = values.parameters;
    row.variant.value = values.value;
    for (int col = 0; col < kParameterColumns; ++col)
        row.variant.fieldTexts[col] = std::string(fields[col]);
    row.separator = separator;
    return row;
}

ECellNotWritable::ECellNotWritable(int row, int column)
    : Exception("Строка " + std::to_string(row) + ", " + ColumnTitle(column) +
                ": в ячейке табуляция или перевод строки; в файле таблицы столбцы сместились бы, "
                "поэтому таблица не записана")
{}

std::string FailureText(const TableLineFailure& failure)
{
    std::string text = "строка " + std::to_string(failure.line);
    if (!failure.field.empty())
        text += ", " + failure.field;
    return text + ": " + failure.reason;
}

char RowDecimalSeparator(const ParameterTexts& fields, std::string_view result, char current)
{
    for (ParameterColumn column : kConvertedColumns)
        if (const char found = SeparatorIn(fields[column]))
            return found;
    if (const char found = SeparatorIn(result))
        return found;
    return current;
}

TableReadReport ReadTableRows(ByteSource& source, char currentSeparator,
                              const std::function<void(TableFileRow&&)>& take, bool dropUnendedLastLine)
{
    TableReadReport report;
    const auto fail = [&](std::uint64_t line, std::string reason, std::string_view field) {
        if (report.failures.size() < TableReadReport::kKeptFailures)
            report.failures.push_back({line, std::move(reason), std::string(field)});
        ++report.failedLines;
    };
    DecodingSource decoded(source);
    LineReader lines(decoded);
    bool first = false; // the record is the one whose first line set the delimiter
    RecordReader reader(lines, [&](const InputLine& line) {
        first = true;
        // The point, so that "," can be the delimiter: a comma-separated
        // line cannot be one field of decimal commas.
        return report.delimiter = DetectDelimiter(line.text, '.');
    });
    TableRecord record;
    while (reader.Next(record)) {
        const bool firstRecord = first;
        first = false;
        if (record.windows1251 && report.firstWindows1251Line == 0)
            report.firstWindows1251Line = record.line;
        if (record.Empty() || (dropUnendedLastLine && !record.end.terminated))
            continue;
        if (record.fault != RecordFault::None) {
            fail(record.line, RecordFaultMessage(record.fault, static_cast<std::size_t>(-1)), {});
            continue;
        }
        const ParameterTexts fields = record.Parameters();
        const char separator = RowDecimalSeparator(fields, record.Result(), currentSeparator);
        if (firstRecord && IsHeaderLine(fields, separator))
            continue;
        if (const auto fault = RecordFieldFault(record)) {
            fail(record.line, fault->reason, ColumnName(fault->column));
            continue;
        }
        try {
            TableFileRow row;
            try {
                row = ConvertRow(fields, separator);
            } catch (const EConvertError& failure) {
                // Texts without a separator convert alike under both, so the
                // other one can only help a row whose texts name it.
                try {
                    row = ConvertRow(fields, OtherSeparator(separator));
                } catch (const Exception&) {
                    const auto column = UnconvertedColumn(fields, separator);
                    fail(record.line, failure.Message(), column ? ColumnName(*column) : std::string_view());
                    continue;
                }
            }
            row.line = record.line;
            take(std::move(row));
            ++report.rows;
        } catch (const Exception& failure) {
            fail(record.line, failure.Message(), {});
        }
    }
    report.encoding = report.firstWindows1251Line != 0 ? TextEncoding::Windows1251 : decoded.Encoding();
    return report;
}

std::string TableHeaderLine()
{
    std::string out;
    for (std::string_view name : kParameterNames) {
        out += name;
        out += '\t';
    }
    out += kResultName;
    out += '\n';
    return out;
}

std::string TableRowLine(const ResultsTable& table, int row)
{
    std::string out;
    AppendRowLine(out, table, row);
    return out;
}

void WriteTable(const ResultsTable& table, ByteSink& sink)
{
    std::string block = TableHeaderLine();
    for (int row = 1; row <= table.RowCounter(); ++row) {
        AppendRowLine(block, table, row);
        if (block.size() >= 64 * 1024) {
            sink.Write(block);
            block.clear();
        }
    }
    sink.Write(block);
    sink.Flush();
}
