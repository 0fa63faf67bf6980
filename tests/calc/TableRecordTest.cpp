// Table files from spreadsheets and other programs, as the window opens and
// pastes them: quoted CSV, UTF-16 and Windows-1251 text, cells that the
// table's own file could not keep, and which field a failing row names.

#include "calc/Delimiter.h"
#include "calc/TableFile.h"
#include "tests/calc/Utf16Bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

bool SameBits(long double x, long double y) { return std::memcmp(&x, &y, 10) == 0; }

struct Read {
    std::vector<TableFileRow> rows;
    TableReadReport report;
};

Read ReadAll(std::string_view bytes, char current = '.', std::size_t maxRead = 5)
{
    MemorySource source(bytes, maxRead);
    Read read;
    read.report = ReadTableRows(source, current, [&](TableFileRow&& row) { read.rows.push_back(row); });
    return read;
}

std::vector<std::string> Failures(const TableReadReport& report)
{
    std::vector<std::string> texts;
    for (const TableLineFailure& failure : report.failures)
        texts.push_back(FailureText(failure));
    return texts;
}

// The file: a tab inside the d2 of a ";" file. Read as it was, the
// saved line had nine fields and reopened as a = 120, b = 300, do = 30.
TEST(TableFileCells, TabOrLineEndInACellIsRefusedWithItsLineAndField)
{
    const Read tab = ReadAll("j1;j2;d1;d2;a;b;do\n100;50;100;90\t120;300;30;50\n100;50;100;90;300;100;50\n");
    ASSERT_EQ(tab.rows.size(), 1u);
    EXPECT_EQ(tab.rows[0].line, 3u);
    EXPECT_EQ(Failures(tab.report),
              std::vector<std::string>{"строка 2, d2: в поле табуляция: в ячейке таблицы её быть не может"});

    const Read lineEnd = ReadAll("100,50,100,\"90\n120\",300,30,50\n100,50,100,90,300,100,50\n");
    ASSERT_EQ(lineEnd.rows.size(), 1u);
    EXPECT_EQ(lineEnd.rows[0].line, 3u); // the quoted line end kept the next row whole
    EXPECT_EQ(
        Failures(lineEnd.report),
        std::vector<std::string>{"строка 1, d2: в поле перевод строки: в ячейке таблицы его быть не может"});
}

// Whatever put such a cell into a table, its file is never written shifted.
TEST(TableFileCells, WriterRefusesACellItCannotKeepInItsColumn)
{
    for (const char* d2 : {"9\t0", "9\n0", "9\r0"}) {
        ResultsTable table;
        table.Start();
        table.Add({"100", "50", "100", "90", "300", "100", "50"}, '.');
        table.Add({"100", "50", "100", d2, "300", "100", "50"}, '.');
        StringSink sink;
        try {
            WriteTable(table, sink);
            ADD_FAILURE() << "written";
        } catch (const ECellNotWritable& failure) {
            EXPECT_EQ(failure.Message().rfind("Строка 2, d2:", 0), 0u) << failure.Message();
        }
        EXPECT_EQ(sink.text, "");
        EXPECT_THROW(TableRowLine(table, 2), ECellNotWritable);
    }
}

// A conversion's message names the field it is about.
TEST(TableFileCells, FailingRowNamesItsField)
{
    const Read read =
        ReadAll("100\t50\t\t90\t300\t100\t50\n100\t50\t100\t90\t300\tx\t\n1\t1\t1\t1\t1\t1\t1\n");
    EXPECT_EQ(Failures(read.report), (std::vector<std::string>{
                                         "строка 1, d1: '' is not a valid floating point value",
                                         "строка 2, b: 'x' is not a valid floating point value",
                                         "строка 3: Floating point division by zero",
                                     }));
}

// Spreadsheets' CSV: "," between fields and decimal commas in quotes (a
// Russian LibreOffice), every text quoted, doubled quotes, the delimiter in
// a cell. The values are those of the same numbers unquoted, bit for bit;
// written in the table's format and opened again, the same cells and bits.
TEST(TableFileQuoting, QuotedCsvReadAndRoundTripped)
{
    const Read quoted = ReadAll("\"j1\",\"j2\",\"d1\",\"d2\",\"a\",\"b\",\"do\"\r\n"
                                "\"100\",50,\"1,5E2\",\"Ø\"\"90\"\", 1;2\",\"300,25\",100,50\r\n"
                                "7,\"2,5\",100,\"a,\"\"b\"\"\",300,100,\"50\"\r\n");
    const Read plain = ReadAll("100;50;1,5E2;x;300,25;100;50\n7;2,5;100;;300;100;50\n");
    EXPECT_EQ(quoted.report.failedLines, 0u);
    ASSERT_EQ(quoted.rows.size(), 2u);
    ASSERT_EQ(plain.rows.size(), 2u);
    EXPECT_EQ(quoted.rows[0].variant.fieldTexts[kD2Column], "Ø\"90\", 1;2");
    EXPECT_EQ(quoted.rows[1].variant.fieldTexts[kD2Column], "a,\"b\"");
    EXPECT_EQ(quoted.rows[0].variant.fieldTexts[kAColumn], "300,25");
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(SameBits(quoted.rows[i].variant.value, plain.rows[i].variant.value)) << i;
        EXPECT_EQ(quoted.rows[i].separator, ',');
    }

    ResultsTable table;
    table.Start();
    for (TableFileRow row : quoted.rows)
        table.Append(std::move(row.variant), row.separator);
    StringSink file;
    WriteTable(table, file);
    const Read back = ReadAll(file.text, '.');
    ASSERT_EQ(back.rows.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.rows[i].variant.fieldTexts, quoted.rows[i].variant.fieldTexts);
        EXPECT_TRUE(SameBits(back.rows[i].variant.value, quoted.rows[i].variant.value));
    }
}

// The one rule of where a quoted record ends, as the readers and the
// threads' cutting both use it.
TEST(TableFileQuoting, QuoteOpenAfterALine)
{
    EXPECT_FALSE(QuoteOpenAfter("1,\"2,3\",4", ',', false));
    EXPECT_TRUE(QuoteOpenAfter("1,\"2", ',', false));
    EXPECT_FALSE(QuoteOpenAfter("1,2\"3", ',', false)); // a quote inside a field is a character
    EXPECT_TRUE(QuoteOpenAfter("1,\"\"\"", ',', false));
    EXPECT_FALSE(QuoteOpenAfter("end\",5", ',', true));
    EXPECT_TRUE(QuoteOpenAfter("still \"\" open", ',', true));
}

// What stands inside quotes does not choose the delimiter; "," with decimal
// commas only where the line quotes.
TEST(TableFileQuoting, DelimiterFoundOutsideQuotes)
{
    struct Case {
        std::string_view line;
        char separator, delimiter;
    };
    const Case cases[] = {
        {"1\t2;3,4", '.', '\t'},     {"\"a;b\",1,2", '.', ','}, {"1;\"2,5\"", ',', ';'},
        {"\"1,5\",\"2\"", ',', ','}, {"1,5", ',', '\t'},        {"1,5", '.', ','},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectDelimiter(c.line, c.separator), c.delimiter) << c.line;
}

TEST(TableFileQuoting, FieldsQuotedOnlyWhereNeeded)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"100", "100"}, {"1,5", "\"1,5\""}, {"a\"b", "\"a\"\"b\""}, {"x\ny", "\"x\ny\""}, {"a;b", "a;b"}};
    for (const auto& [field, written] : cases) {
        std::string out;
        AppendField(out, field, ',');
        EXPECT_EQ(out, written);
    }
    std::string tab;
    AppendField(tab, "a\"b", '\t');
    EXPECT_EQ(tab, "a\"b"); // the table's own format has no quoting
}

// Excel's "Unicode text" (UTF-16 LE, and BE) and Windows-1251: read into UTF-8
// cells, the report saying which encoding was taken.
TEST(TableFileEncoding, Utf16AndWindows1251ReadAsUtf8)
{
    const std::string utf8 = "j1\tj2\td1\td2\ta\tb\tdo\r\n100\t50\t100\tØ90 «вал»\t300\t100\t50\r\n";
    const Read reference = ReadAll(utf8);
    ASSERT_EQ(reference.rows.size(), 1u);
    EXPECT_EQ(reference.report.encoding, TextEncoding::Utf8);
    for (const bool bigEndian : {false, true}) {
        const Read read = ReadAll(
            Utf16(u"j1\tj2\td1\td2\ta\tb\tdo\r\n100\t50\t100\tØ90 «вал»\t300\t100\t50\r\n", bigEndian), '.',
            3);
        ASSERT_EQ(read.rows.size(), 1u) << bigEndian;
        EXPECT_EQ(read.rows[0].variant.fieldTexts, reference.rows[0].variant.fieldTexts);
        EXPECT_TRUE(SameBits(read.rows[0].variant.value, reference.rows[0].variant.value));
        EXPECT_EQ(read.report.encoding, bigEndian ? TextEncoding::Utf16BE : TextEncoding::Utf16LE);
    }

    // "Жёсткость" and "№" in Windows-1251.
    const Read cp1251 = ReadAll("\xC6\xB8\xF1\xF2\xEA\xEE\xF1\xF2\xFC;j2;d1;d2;a;b;do\n"
                                "100;50;100;\xB9"
                                "90;300;100;50\n");
    ASSERT_EQ(cp1251.rows.size(), 1u);
    EXPECT_EQ(cp1251.rows[0].variant.fieldTexts[kD2Column], "№90");
    EXPECT_EQ(cp1251.report.encoding, TextEncoding::Windows1251);
    EXPECT_EQ(cp1251.report.firstWindows1251Line, 1u);
    EXPECT_EQ(EncodingName(cp1251.report.encoding), "Windows-1251");
}

TEST(TableFileEncoding, Utf8Validity)
{
    EXPECT_TRUE(IsValidUtf8("jшп Ø €😀"));
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xB9"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    std::string out;
    EXPECT_FALSE(AppendWindows1251AsUtf8(out, "a\x98"));
    EXPECT_EQ(out, "");
}

} // namespace
