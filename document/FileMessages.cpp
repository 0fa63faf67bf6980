#include "document/FileMessages.h"

#include "document/TableBound.h"

void ThrowIfNoRows(const TableReadReport& report, const std::string& name)
{
    const std::string quoted = "«" + name + "»";
    if (report.rows == 0 && report.failedLines > 0)
        throw Exception("В файле " + quoted +
                        " нет ни одной строки, которая читается как вариант; таблица не изменена:\n" +
                        FailureLines(report));
    if (report.rows == 0)
        throw Exception(
            "В файле " + quoted +
            " нет ни одной строки таблицы (он пуст или в нём один заголовок); таблица не изменена");
}

void ThrowIfNothingToRestore(std::size_t ended)
{
    if (ended == 0)
        throw Exception(
            "Нет таблицы для восстановления: ни одна программа, закончившая работу, её не оставила");
}

void ThrowIfNoRestoredRows(const ResultsTable& restored, const std::string& name)
{
    if (restored.RowCounter() == 0)
        throw Exception("В файле восстановления «" + name +
                        "» нет ни одной целой строки; таблица не изменена");
}

std::string EncodingText(const TableReadReport& report, const std::string& name)
{
    if (report.encoding == TextEncoding::Utf8)
        return {};
    std::string text = "Файл «" + name + "» не в UTF-8: он прочитан в кодировке " +
                       std::string(EncodingName(report.encoding));
    if (report.encoding == TextEncoding::Windows1251 && report.firstWindows1251Line > 0)
        text += " (первая такая строка — " + std::to_string(report.firstWindows1251Line) + ")";
    return text + ". «Сохранить» запишет таблицу в UTF-8 в файл, имя которого вы выберете";
}

std::string IncompleteOpenText(const TableReadReport& report, const std::string& name)
{
    return "Не все строки файла «" + name + "» прочитаны (" + std::to_string(report.failedLines) + " из " +
           std::to_string(report.failedLines + report.rows) + "):\n" + FailureLines(report) +
           "\nОстальные строки открыты. Чтобы не потерять непрочитанные строки, «Сохранить» запишет таблицу "
           "в файл, имя которого вы выберете";
}

std::string TornLinesText(const JournalReadReport& report)
{
    if (report.tornCount == 0)
        return {};
    std::string lines;
    for (std::uint64_t line : report.tornLines)
        lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    if (report.tornCount > report.tornLines.size())
        lines += " и ещё " + std::to_string(report.tornCount - report.tornLines.size());
    return "Не все строки таблицы восстановлены: строки " + lines +
           " файла восстановления записаны не целиком (запись была прервана) и пропущены";
}

std::string RowsText(std::int64_t rows)
{
    const std::int64_t tens = rows % 100, ones = rows % 10;
    const char* word = tens >= 11 && tens <= 14 ? "строк"
                       : ones == 1              ? "строка"
                       : ones >= 2 && ones <= 4 ? "строки"
                                                : "строк";
    return std::to_string(rows) + " " + word;
}
