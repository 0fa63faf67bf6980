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

// The line's first seven fields, and its eighth (jшп) when it has one.
struct SplitLine {
    ParameterTexts fields{};
    std::string_view result;
};

SplitLine Split(std::string_view text, char delimiter)
{
    SplitLine split;
    std::size_t begin = 0;
    for (int field = 0; field <= kParameterColumns; ++field) {
        const std::size_t end = std::min(text.find(delimiter, begin), text.size());
        const std::string_view part = text.substr(begin, end - begin);
        if (field < kParameterColumns)
            split.fields[field] = part;
        else
            split.result = part;
        if (end == text.size())
            break;
        begin = end + 1;
    }
    return split;
}

TableFileRow Convert(const SplitLine& split, char separator)
{
    TableFileRow row;
    const VariantValues values = ComputeVariant(split.fields, separator);
    row.variant.parameters = values.parameters;
    row.variant.value = values.value;
    for (int col = 0; col < kParameterColumns; ++col)
        row.variant.fieldTexts[col] = std::string(split.fields[col]);
    row.separator = separator;
    return row;
}

void AppendRowLine(std::string& out, const ResultsTable& table, int row)
{
    for (int col = 0; col < ResultsTable::ColCount; ++col) {
        if (col > 0)
            out += '\t';
        out += table.Cell(col, row);
    }
    out += '\n';
}
} // namespace

ENotText::ENotText(std::uint64_t line)
    : Exception("line " + std::to_string(line) + ": a NUL byte"), line(line)
{}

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
    LineReader reader(source);
    InputLine line;
    std::uint64_t number = 0;
    char delimiter = '\t';
    bool first = true;
    while (reader.Next(line)) {
        ++number;
        if (std::memchr(line.text.data(), '\0', line.text.size()))
            throw ENotText(number);
        if (line.text.empty() || (dropUnendedLastLine && !line.terminated))
            continue;
        if (first)
            // The point, so that "," can be the delimiter: a comma-separated
            // line cannot be one field of decimal commas.
            report.delimiter = delimiter = DetectDelimiter(line.text, '.');
        const SplitLine split = Split(line.text, delimiter);
        const char separator = RowDecimalSeparator(split.fields, split.result, currentSeparator);
        if (first) {
            first = false;
            if (IsHeaderLine(split.fields, separator))
                continue;
        }
        try {
            TableFileRow row;
            try {
                row = Convert(split, separator);
            } catch (const EConvertError& failure) {
                // Texts without a separator convert alike under both, so the
                // other one can only help a row whose texts name it.
                try {
                    row = Convert(split, OtherSeparator(separator));
                } catch (const Exception&) {
                    throw failure;
                }
            }
            row.line = number;
            take(std::move(row));
            ++report.rows;
        } catch (const Exception& failure) {
            if (report.failures.size() < TableReadReport::kKeptFailures)
                report.failures.push_back({number, failure.Message()});
            ++report.failedLines;
        }
    }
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
