#include "document/PastedRows.h"
#include "document/FileMessages.h"
#include "document/TableBound.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The worked examples' rows as the table writes them, with ",".
const std::string kRow1 = "100\t50\t100\t90\t300\t100\t50\t0,0200144866365979";
const std::string kRow2 = "200\t100\t80\t\t250\t80\t40\t0,00975467417998945";

std::string Message(const std::function<void()>& run)
{
    try {
        run();
    } catch (const Exception& failure) {
        return failure.what();
    }
    return "(nothing thrown)";
}

// The table's own Ctrl+C (header first, CR LF between the lines) comes back
// as its rows; a line that is no row is left out and named by its number.
TEST(PastedRows, RowsThatConvertGoInTheOthersAreNamed)
{
    const std::string header = "j1\tj2\td1\td2\ta\tb\tdo\tjшп";
    PastedRows pasted = ReadPastedRows(header + "\r\n" + kRow1 + "\r\n" + kRow2, ',', 1 << 20);
    ASSERT_EQ(pasted.rows.size(), 2u);
    EXPECT_EQ(pasted.rows[0].variant.fieldTexts[0], "100");
    EXPECT_EQ(pasted.rows[1].variant.fieldTexts[3], "");
    EXPECT_EQ(pasted.report.failedLines, 0u);
    EXPECT_NO_THROW(ThrowIfRowsLeftOut(pasted.report));

    pasted = ReadPastedRows(kRow1 + "\nкак-то так\n" + kRow2 + "\n", ',', 1 << 20);
    EXPECT_EQ(pasted.rows.size(), 2u);
    const std::string message = Message([&] { ThrowIfRowsLeftOut(pasted.report); });
    EXPECT_EQ(message.rfind("Не все вставленные строки добавлены (1 из 3):\nстрока 2, a: ", 0), 0u)
        << message;
}

// Nothing is added from a text that is too large or is not text at all.
TEST(PastedRows, TooLargeOrNotTextAddsNothing)
{
    const std::string text = kRow1 + "\n" + kRow2 + "\n";
    EXPECT_EQ(Message([&] { ReadPastedRows(text, ',', std::int64_t(text.size()) - 1); }),
              "Вставляемый текст слишком велик (0 МБ): вставляются таблицы до 0 МБ; ничего не добавлено");
    EXPECT_NO_THROW(ReadPastedRows(text, ',', std::int64_t(text.size())));
    EXPECT_EQ(Message([&] { ReadPastedRows(kRow1 + "\n1\t2" + std::string(1, '\0') + "\n", ',', 1 << 20); }),
              "Вставляемый текст — не таблица (нулевой байт в строке 2); ничего не добавлено");
}

TEST(TableBound, AQuarterOfMemoryBetween256MegabytesAndJustUnder4Gigabytes)
{
    constexpr std::int64_t MB = 1024 * 1024, GB = 1024 * MB;
    struct Case {
        std::int64_t memory, bound;
    };
    for (const Case& c : {Case{0, 1 * GB}, Case{512 * MB, 256 * MB}, Case{2 * GB, 512 * MB},
                          Case{8 * GB, 2 * GB}, Case{64 * GB, 4 * GB - 1}})
        EXPECT_EQ(TableBytesBound(c.memory), c.bound) << c.memory;
    EXPECT_EQ(Megabytes(1), "1 МБ");
    EXPECT_EQ(Megabytes(MB), "1 МБ");
    EXPECT_EQ(Megabytes(MB + 1), "2 МБ");
}

TEST(FileMessages, RowsTextTakesTheRussianPlural)
{
    struct Case {
        std::int64_t rows;
        const char* text;
    };
    for (const Case& c : {Case{1, "1 строка"}, Case{2, "2 строки"}, Case{4, "4 строки"}, Case{5, "5 строк"},
                          Case{11, "11 строк"}, Case{14, "14 строк"}, Case{21, "21 строка"},
                          Case{22, "22 строки"}, Case{111, "111 строк"}, Case{0, "0 строк"}})
        EXPECT_EQ(RowsText(c.rows), c.text);
}

// A file with no row that converts leaves the table as it was, and says why.
TEST(FileMessages, AFileWithoutRowsIsRefused)
{
    TableReadReport report;
    EXPECT_EQ(Message([&] { ThrowIfNoRows(report, "a.tsv"); }),
              "В файле «a.tsv» нет ни одной строки таблицы (он пуст или в нём один заголовок); таблица не "
              "изменена");
    report.failedLines = 1;
    report.failures.push_back({3, "не число", ""});
    EXPECT_EQ(Message([&] { ThrowIfNoRows(report, "a.tsv"); }),
              "В файле «a.tsv» нет ни одной строки, которая читается как вариант; таблица не изменена:\n"
              "строка 3: не число");
    report.rows = 2;
    EXPECT_NO_THROW(ThrowIfNoRows(report, "a.tsv"));
}

} // namespace
