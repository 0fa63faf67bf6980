#include "document/JournalRows.h"

#include "calc/LineReader.h"
#include "calc/NumberText.h"

#include <cstring>
#include <optional>

namespace {
// Exactly the eight fields of a row, or nothing.
std::optional<std::array<std::string_view, ResultsTable::ColCount>> Fields(std::string_view text)
{
    std::array<std::string_view, ResultsTable::ColCount> fields;
    for (int field = 0; field < ResultsTable::ColCount; ++field) {
        const std::size_t end = text.find('\t');
        if ((end == std::string_view::npos) != (field == ResultsTable::ColCount - 1))
            return std::nullopt;
        fields[field] = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return fields;
}

// The row when its texts compute to its jшп text under `separator`.
std::optional<TableFileRow> RowIf(const ParameterTexts& texts, std::string_view result, char separator)
{
    try {
        TableFileRow row = ConvertRow(texts, separator);
        if (FormatNumberText(row.variant.value, separator) != result)
            return std::nullopt;
        return row;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

std::optional<TableFileRow> WholeRow(std::string_view text, char current)
{
    const auto fields = Fields(text);
    if (!fields)
        return std::nullopt;
    ParameterTexts texts;
    std::copy_n(fields->begin(), kParameterColumns, texts.begin());
    const std::string_view result = (*fields)[ResultsTable::ResultColumn];
    const char separator = RowDecimalSeparator(texts, result, current);
    if (auto row = RowIf(texts, result, separator))
        return row;
    return RowIf(texts, result, separator == ',' ? '.' : ',');
}
} // namespace

ENotJournal::ENotJournal() : Exception("not a recovery file: its first line is not the table's header") {}

JournalReadReport ReadJournalRows(ByteSource& source, char currentSeparator,
                                  const std::function<void(TableFileRow&&)>& take)
{
    const std::string header = TableHeaderLine();
    const std::string_view headerText(header.data(), header.size() - 1);
    JournalReadReport report;
    LineReader reader(source);
    InputLine line;
    std::uint64_t number = 0;
    while (reader.Next(line)) {
        ++number;
        if (std::memchr(line.text.data(), '\0', line.text.size()))
            throw ENotText(number);
        if (number == 1) {
            if (line.text != headerText || !line.terminated)
                throw ENotJournal();
            continue;
        }
        std::optional<TableFileRow> row;
        if (line.terminated && !line.crlf && !line.cr)
            row = WholeRow(line.text, currentSeparator);
        if (!row) {
            if (!line.terminated)
                continue; // the last append, cut short by the program's end
            if (report.tornLines.size() < JournalReadReport::kKeptLines)
                report.tornLines.push_back(number);
            ++report.tornCount;
            continue;
        }
        row->line = number;
        take(std::move(*row));
        ++report.rows;
    }
    return report;
}
