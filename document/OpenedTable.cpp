#include "document/OpenedTable.h"

#include "platform/Exceptions.h"

void ReadOpenedTable(ByteSource& source, const std::string& name, char currentSeparator, OpenedTable& opened)
{
    opened.table.Start();
    try {
        opened.report = ReadTableRows(source, currentSeparator, [&](TableFileRow&& row) {
            opened.table.AppendRow(std::move(row.variant), row.separator);
        });
    } catch (const ENotText& failure) {
        throw Exception("Файл " + name + " — не текст (нулевой байт в строке " +
                        std::to_string(failure.line) + ")");
    } catch (const StreamError& failure) {
        throw Exception("Не удалось прочитать файл " + name + ": " + failure.what());
    }
}
